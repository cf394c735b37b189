// A request for the engine service object's tests and benchmarks: a fake
// host's request object with its adapter, a view processing context over
// both, and a view scope double that records the slots called.
#pragma once

#include "entry/engineservices/engineviewservice.h"
#include "h/droppedresult.h"
#include "request/appcontrol.h"
#include "request/testing/fakehost.h"
#include "viewcache/engineviewscope.h"
#include "viewcache/viewprocesscontext.h"

#include <string>
#include <vector>

struct EngineViewRequest {
  EngineViewRequest() {
    control->AttachRequest(host.Get());
    control->SetResponseKind(CZIRKControl::kPageLoad);
    DropResult("attaching the request adapter", adapter.Attach(control->AsUnknown()));
    context.adapter = &adapter;
    context.control = control.Get();
  }

  ComPtr<ComObject<TestingHost::FullHost>> host = TestingHost::MakeHost<TestingHost::FullHost>();
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  APPControl adapter;
  ViewProcessContext context{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
};

// Records each slot by name with the context it got; answers `answer`.
class RecordingScope : public IEngineViewScope {
 public:
  struct Call {
    std::string slot;
    ViewProcessContext* context;
    std::int32_t number;
  };
  std::vector<Call> calls;
  HRESULT answer = S_OK;

  HRESULT GetProperty(ViewProcessContext* c, std::int32_t id, JuxLib::CJuxValue*) override {
    return Record("GetProperty", c, id);
  }
  HRESULT GetPropertyFlag(ViewProcessContext* c, std::int32_t id, JuxLib::CJuxValue*) override {
    return Record("GetPropertyFlag", c, id);
  }
  HRESULT WriteBranch(ViewProcessContext* c, const JuxLib::CJuxValue&, std::int32_t,
                      const JuxLib::CJuxValue&, const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                      const JuxLib::CJuxValue&, const JuxLib::CJuxValue&, const char*,
                      std::uint32_t last) override {
    return Record("WriteBranch", c, static_cast<std::int32_t>(last));
  }
  HRESULT DetachControl(ViewProcessContext* c) override { return Record("DetachControl", c); }
  HRESULT GetVariable(ViewProcessContext* c, JuxLib::CJuxValue*) override {
    return Record("GetVariable", c);
  }
  HRESULT SetVariable(ViewProcessContext* c, const JuxLib::CJuxValue&) override {
    return Record("SetVariable", c);
  }
  HRESULT SetVariableWithHint(ViewProcessContext* c, const JuxLib::CJuxValue&,
                              std::uint8_t flag) override {
    return Record("SetVariableWithHint", c, flag);
  }
  HRESULT GetState(ViewProcessContext* c, JuxLib::CJuxValue*) override {
    return Record("GetState", c);
  }
  HRESULT GetFlags(ViewProcessContext* c, std::uint64_t* flags) override {
    *flags = 0x80;
    return Record("GetFlags", c);
  }
  HRESULT GetValue(ViewProcessContext* c, JuxLib::CJuxValue*) override {
    return Record("GetValue", c);
  }
  HRESULT SetValue(ViewProcessContext* c, const JuxLib::CJuxValue&) override {
    return Record("SetValue", c);
  }
  HRESULT GetContextValue(ViewProcessContext* c, JuxLib::CJuxValue*) override {
    return Record("GetContextValue", c);
  }
  HRESULT GetAttributePath(ViewProcessContext* c, JuxLib::CJuxValueArray*,
                           JuxLib::CJuxValueArray*) override {
    return Record("GetAttributePath", c);
  }
  HRESULT GetVariables(ViewProcessContext* c, JuxLib::CJuxValueArray*, JuxLib::CJuxValueArray*,
                       std::uint8_t use_first) override {
    return Record("GetVariables", c, use_first);
  }
  HRESULT GetVariableValues(ViewProcessContext* c, JuxLib::CJuxValueArray*,
                            JuxLib::CJuxValueArray*) override {
    return Record("GetVariableValues", c);
  }
  HRESULT ValidateValue(ViewProcessContext* c, const JuxLib::CJuxValue&,
                        std::int32_t number) override {
    return Record("ValidateValue", c, number);
  }
  HRESULT GetSelection(ViewProcessContext* c, JuxLib::CJuxValue*) override {
    return Record("GetSelection", c);
  }
  HRESULT SetSelection(ViewProcessContext* c, const JuxLib::CJuxValue&,
                       std::int32_t clear_column) override {
    return Record("SetSelection", c, clear_column);
  }

 private:
  HRESULT Record(const char* slot, ViewProcessContext* context, std::int32_t number = 0) {
    calls.push_back({slot, context, number});
    return answer;
  }
};
