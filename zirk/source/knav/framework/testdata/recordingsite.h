// A recording site: a test double of the engine service object over a real
// element stack and buffer, answering the services a control context reads
// and counting each service query.
#pragma once

#include "com/comobject.h"
#include "h/elementstack.h"
#include "h/engineservices.h"
#include "h/rpcctx.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <map>
#include <string>

namespace knav_testing {

using JuxLib::CJuxValue;

// The engine's site as a control sees it: the services a control context
// reads, the element stack and buffer of an RPC context, and a count of the
// queries per service.
class RecordingSite : public ComObjectRoot,
                      public IServiceProvider,
                      public IFlagService,
                      public IContextService,
                      public IEditService,
                      public IRequestService {
 public:
  using Interfaces = ComInterfaces<IServiceProvider>;

  std::map<std::string, int> queries;  // by interface id text
  std::uint64_t flags = 0;
  int flag_calls = 0;
  std::int32_t context_number = -5;
  int context_number_calls = 0;
  int current_object_calls = 0;
  CJuxValue current_object = JuxLib::CJuxString::FromCStr("first");
  std::string field_prefix = "3_0_12";
  ComPtr<CRpcCtx<CmGen::CommonSchema>> output = CRpcCtx<CmGen::CommonSchema>::Create();

  template <class Service>
  int Queries() {
    return queries[FormatGuid(Service::kIid)];
  }
  std::string Json() {
    output->GenerateOutput(ElementStack::kOutputJson, output.Get());
    StrBuffer* buffer = nullptr;
    output->GetBuffer(&buffer);
    std::string text(buffer->View());
    buffer->Reset();
    return text;
  }

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    ++queries[FormatGuid(service)];
    if (service == IElementStackService::kIid || service == IStrBufferService::kIid) {
      return output->QueryInterface(riid, ppv);
    }
    *ppv = nullptr;
    if (service == IFlagService::kIid) *ppv = static_cast<IFlagService*>(this);
    if (service == IContextService::kIid) *ppv = static_cast<IContextService*>(this);
    if (service == IEditService::kIid) *ppv = static_cast<IEditService*>(this);
    if (service == IRequestService::kIid) *ppv = static_cast<IRequestService*>(this);
    if (*ppv == nullptr) return E_NOINTERFACE;
    static_cast<IServiceProvider*>(this)->AddRef();
    return S_OK;
  }

  HRESULT GetFlags(std::uint64_t* out) override {
    ++flag_calls;
    *out = flags;
    return S_OK;
  }

  HRESULT GetRuntimeHandle(std::int32_t* handle) override {
    ++context_number_calls;
    *handle = context_number;
    return context_number;
  }
  HRESULT GetTransaction(JuxLib::CJuxTransaction* transaction) override {
    *transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    return transaction->GetStatus();
  }
  HRESULT GetCurrentObject(CJuxValue* object) override {
    ++current_object_calls;
    *object = current_object;
    return object->GetResult();
  }
  HRESULT GetDispatcherStartURL(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetRequestKind(std::int32_t* kind) override {
    *kind = 3;
    return S_OK;
  }
  HRESULT GetOpenPages(JuxLib::CJuxValueArray*, JuxLib::CJuxValueArray*, CJuxValue*) override {
    return E_NOTIMPL;
  }
  HRESULT GetPageEntries(const CJuxValue&, JuxLib::CJuxValueArray*,
                         JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  HRESULT GetContextValueA(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetProperty(std::int32_t, CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetPropertyFlag(std::int32_t, CJuxValue*) override { return E_NOTIMPL; }
  HRESULT HasDispatcherOption(std::int32_t, CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetContextValueB(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetContextFlag(std::uint8_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestNumber(std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestValueNumber(std::int32_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestFlag(std::uint8_t*) override { return E_NOTIMPL; }
  HRESULT GetStateServiceSettings(std::uint8_t*, CJuxValue*, CJuxValue*) override {
    return E_NOTIMPL;
  }
  HRESULT GetClientDebug(std::uint8_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestText(WytGuiBase::AnsiStr*) override { return E_NOTIMPL; }
  HRESULT GetSecurityFlag(std::uint8_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestFlagAndValue(std::uint8_t*, CJuxValue*) override { return E_NOTIMPL; }
  HRESULT WriteStartPage(const StartPageArguments&) override { return E_NOTIMPL; }
  HRESULT ParseArguments(const CJuxValue&, CJuxValue*) override { return E_NOTIMPL; }

  HRESULT GetFieldNamePrefix(WytGuiBase::AnsiStr* prefix) override {
    *prefix = WytGuiBase::AnsiStr(field_prefix.c_str());
    return S_OK;
  }
  HRESULT GetSelection(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT SetSelection(const CJuxValue&) override { return E_NOTIMPL; }

  HRESULT GetHostChannel(IUnknown**) override { return E_NOTIMPL; }
  HRESULT CallHostExtension(IUnknown*) override { return E_NOTIMPL; }
  HRESULT GetRequestObject(CJuxValue* request) override {
    *request = JuxLib::CJuxString::FromCStr("request");
    return S_OK;
  }
  HRESULT GetDispatcher(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetRequestArguments(CJuxValue*) override { return E_NOTIMPL; }
};

}  // namespace knav_testing
