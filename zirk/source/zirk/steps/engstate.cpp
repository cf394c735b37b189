#include "steps/engstate.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "state/enginestatecache.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

EngineState::EngineState(HRESULT call_kind, const CJuxTransaction& transaction,
                         const CJuxValue& call_value, const CJuxObject& application)
    : EngineContext(&top_frame_, nullptr),
      call_kind_(call_kind),
      call_value_(call_value),
      transaction_(transaction),
      application_(application),
      previous_(GetEngineStateCache()->top) {
  GetEngineStateCache()->top = this;
}

EngineState::EngineState(HRESULT call_kind, const CJuxTransaction& transaction,
                         const CJuxValue& call_value, const CJuxObject& application,
                         const CJuxValue& index_path, const CJuxValue& state_dictionary)
    : EngineState(call_kind, transaction, call_value, application) {
  index_path_ = index_path;
  state_dictionary_ = JuxLib::IsNullValue(state_dictionary)
                          ? CJuxValue(JuxLib::CJuxRuntime::CreateDictionary())
                          : state_dictionary;
}

EngineState::EngineState(HRESULT call_kind, const CJuxTransaction& transaction,
                         const CJuxValue& call_value, const CJuxObject& application,
                         const char* server_type, std::int32_t server_argument)
    : EngineState(call_kind, transaction, call_value, application) {
  index_path_ = JuxLib::CJuxValueArray();
  server_type_ = server_type != nullptr ? server_type : "";
  server_argument_ = server_argument;
}

EngineState::~EngineState() { GetEngineStateCache()->top = previous_; }

// Filled in with the step engine.
HRESULT EngineState::ProcessRequest(const CJuxValue&, const CJuxValue&) { return S_OK; }

HRESULT EngineState::SetupState(HRESULT, const CJuxTransaction&, std::string_view, bool) {
  return S_OK;
}
