// The test control's library: one class, sited like every control.
#include "entry/testdata/servicecontrol.h"

#include "com/comobject.h"
#include "com/comptr.h"
#include "com/objectwithsite.h"
#include "h/cmgenschemas.h"
#include "h/contract/comserver.h"
#include "h/contract/engineservices.h"

#include <iterator>

namespace {

class CServiceControl : public ComObjectRoot, public IObjectWithSite, public IServiceControlProbe {
 public:
  using Interfaces = ComInterfaces<IObjectWithSite, IServiceControlProbe>;

  HRESULT SetSite(IUnknown* site) override {
    site_ = ComPtr<IUnknown>(site);
    provider_.Reset();
    if (site != nullptr) site->QueryInterface(IServiceProvider::kIid, provider_.PutVoid());
    return S_OK;
  }
  HRESULT GetSite(REFIID riid, void** site) override {
    if (site == nullptr) return E_POINTER;
    *site = nullptr;
    return site_ ? site_->QueryInterface(riid, site) : E_FAIL;
  }

  HRESULT QueryServices(std::uint32_t* answered, std::uint32_t* refused) override {
    if (!provider_) return E_UNEXPECTED;
    *answered = 0;
    *refused = 0;
    const std::size_t count = std::size(kEngineServiceIids);
    for (std::size_t i = 0; i < count; ++i) {
      ComPtr<IUnknown> service;
      if (provider_->QueryService(*kEngineServiceIids[i], *kEngineServiceIids[i],
                                  service.PutVoid()) == S_OK) {
        ++*answered;
      }
      const IID& other = *kEngineServiceIids[(i + 1) % count];
      if (provider_->QueryService(*kEngineServiceIids[i], other, service.PutVoid()) ==
          E_NOINTERFACE) {
        ++*refused;
      }
    }
    return S_OK;
  }

  HRESULT WriteEvents(const char* const* texts, std::uint32_t count) override {
    ComPtr<IElementStackService> stack = Service<IElementStackService>();
    ComPtr<IStrBufferService> buffer = Service<IStrBufferService>();
    if (!stack || !buffer) return E_NOINTERFACE;
    CmGen::OVTZIRK_1_1001_Page page;
    page.Bind(buffer.Get(), stack.Get());
    for (std::uint32_t i = 0; i < count; ++i) {
      if (HRESULT hr = page.WriteDocQueuedEvent(ElementValue::Text(texts[i])); FAILED(hr)) {
        return hr;
      }
      if (HRESULT hr = stack->PopElement(nullptr, true); FAILED(hr)) return hr;
    }
    return S_OK;
  }

  HRESULT ReadArguments(JuxLib::CJuxValue* arguments) override {
    ComPtr<IRequestService> request = Service<IRequestService>();
    return request ? request->GetRequestArguments(arguments) : E_NOINTERFACE;
  }
  HRESULT ReadThemes(JuxLib::CJuxValueArray* names, JuxLib::CJuxValueArray* themes) override {
    ComPtr<IColorService> colors = Service<IColorService>();
    return colors ? colors->GetThemes(names, themes) : E_NOINTERFACE;
  }
  HRESULT ReadResourceURL(JuxLib::CJuxValue* url) override {
    ComPtr<ILookService> look = Service<ILookService>();
    return look ? look->GetDispatcherResourceURL(url, true) : E_NOINTERFACE;
  }

  HRESULT ReadScope(std::uint64_t* flags, std::int32_t id, JuxLib::CJuxValue* property,
                    JuxLib::CJuxValue* hint) override {
    ComPtr<IFlagService> flag_service = Service<IFlagService>();
    ComPtr<IContextService> context = Service<IContextService>();
    ComPtr<IValueHintService> hints = Service<IValueHintService>();
    if (!flag_service || !context || !hints) return E_NOINTERFACE;
    if (HRESULT hr = flag_service->GetFlags(flags); FAILED(hr)) return hr;
    if (HRESULT hr = context->GetProperty(id, property); FAILED(hr)) return hr;
    return hints->GetValueHint(hint);
  }
  HRESULT WriteBranch(const JuxLib::CJuxValue& pattern, const char* mode,
                      std::uint32_t last) override {
    const JuxLib::CJuxValue none;
    return WriteBranchWithTexts(pattern, none, none, mode, last);
  }
  HRESULT CloseBranch() override {
    ComPtr<IBranchService> branches = Service<IBranchService>();
    return branches ? branches->CloseBranch() : E_NOINTERFACE;
  }
  HRESULT WriteBranchWithTexts(const JuxLib::CJuxValue& pattern, const JuxLib::CJuxValue& caption,
                               const JuxLib::CJuxValue& description, const char* mode,
                               std::uint32_t last) override {
    ComPtr<IBranchService> branches = Service<IBranchService>();
    const JuxLib::CJuxValue none;
    return branches
               ? branches->AddBranch(pattern, 0, none, none, caption, description, none, mode, last)
               : E_NOINTERFACE;
  }

 private:
  template <class I>
  ComPtr<I> Service() const {
    ComPtr<I> service;
    if (provider_) provider_->QueryService(I::kIid, I::kIid, service.PutVoid());
    return service;
  }

  ComPtr<IUnknown> site_;
  ComPtr<IServiceProvider> provider_;
};

constexpr ComClassEntry kClasses[] = {
    {kServiceControlClsid, kServiceControlProgId, kServiceControlVersionedProgId,
     "Control for the engine service tests", &CreateComInstance<CServiceControl>},
};

}  // namespace

OVT_COM_SERVER(kClasses);
