// The cache tests' control library: one control class under two class ids.
#include "viewtree/testdata/cachetestcontrol.h"

#include "com/comobject.h"
#include "com/comptr.h"
#include "h/contract/comserver.h"
#include "h/contract/controlcontract.h"
#include "viewtree/controldefinitions/cachedcontrollookup.h"

#include <cstring>

namespace {

// Does just enough to be created, sited and initialized: it keeps its site, accepts attributes
// without storing them and declines the schema name and display value calls.
class CCacheTestControl : public ComObjectRoot, public IControl {
 public:
  using Interfaces = ComInterfaces<IObjectWithSite, IControl>;

  HRESULT SetSite(IUnknown* site) override {
    site_ = ComPtr<IUnknown>(site);
    return S_OK;
  }
  HRESULT GetSite(REFIID riid, void** site) override {
    if (site == nullptr) return E_POINTER;
    *site = nullptr;
    // The out pointer is already null here, so a control without a site returns E_FAIL with
    // nothing for the caller to release. Otherwise the site itself decides whether it has the
    // interface.
    return site_ ? site_->QueryInterface(riid, site) : E_FAIL;
  }
  HRESULT BindAttribute(const JuxLib::CJuxValue*, const char*, std::uint64_t) override {
    return S_OK;
  }
  HRESULT InitializeEx(const JuxLib::CJuxValue*, const JuxLib::CJuxValue*, const char*,
                       const char* name, const JuxLib::CJuxDictionary*, std::uint64_t) override {
    // The null check must come first, as strcmp needs a real string; a missing name counts as an
    // ordinary control and succeeds.
    return name != nullptr && std::strcmp(name, kFailInitializeName) == 0 ? E_INVALIDARG : S_OK;
  }
  HRESULT ShortenSchemaNames(WytGuiBase::AnsiStr*) override { return E_NOTIMPL; }
  HRESULT GetDisplayValue(const JuxLib::CJuxValue*, JuxLib::CJuxValue*) override {
    return E_NOTIMPL;
  }

 private:
  ComPtr<IUnknown> site_;
};

// Both rows create the same class, so the two controls behave alike and differ only in the ids and
// description they are registered with.
constexpr ComClassEntry kClasses[] = {
    {kCacheTestControlClsid, kCacheTestControlProgId, kCacheTestControlVersionedProgId,
     "Control for the control cache tests", &CreateComInstance<CCacheTestControl>},
    {kBaseControlClassId, kBaseControlProgId, kBaseControlVersionedProgId,
     "Base control for the control cache tests", &CreateComInstance<CCacheTestControl>},
};

}  // namespace

OVT_COM_SERVER(kClasses);
