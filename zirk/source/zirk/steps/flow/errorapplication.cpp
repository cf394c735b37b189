#include "steps/flow/errorapplication.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

#include <charconv>
#include <cstdint>
#include <utility>

using JuxLib::CJuxValue;

namespace {

// The request argument `name`, when the request has a non-empty one.
bool RequestArgument(APPControl& adapter, std::string_view name, WytGuiBase::AnsiStr& value) {
  return SUCCEEDED(adapter.GetQueryValue(name, &value)) && !value.View().empty();
}

}  // namespace

HRESULT RunErrorApplication(APPControl& adapter, HRESULT failure) {
  const CJuxValue text = JuxLib::CJuxResult::GetResultString(failure);
  const CJuxValue error = JuxLib::CJuxResult::GetError(failure);
  CJuxValue application;
  CJuxValue parameters;
  if (CZIRKControl* control = adapter.DataControl(); control != nullptr) {
    application = std::exchange(control->ErrorApplication(), CJuxValue());
    parameters = std::exchange(control->ErrorApplicationArguments(), CJuxValue());
  }
  JuxLib::CJuxDictionary arguments = JuxLib::CJuxDictionary::FromValue(parameters);
  if (arguments.GetTag() != JuxLib::JuxTag::kDictionary) {
    arguments = JuxLib::CJuxRuntime::CreateDictionary();
  }
  WytGuiBase::AnsiStr value;
  if (std::int64_t mode = 0;
      RequestArgument(adapter, "cm", value) &&
      std::from_chars(value.View().data(), value.View().data() + value.View().size(), mode).ec ==
          std::errc()) {
    DropResult("error page argument cm",
               arguments.SetEntryValue("cm", JuxLib::CJuxInteger::FromInt64(mode)));
  }
  if (RequestArgument(adapter, "ru", value)) {
    DropResult("error page argument ru",
               arguments.SetEntryValue("ru", JuxLib::CJuxString::FromCStr(value.GetChars())));
  }
  // The error page runs with what it can get: a missing argument is better
  // than no error page.
  DropResult("error page argument sys_errorstring",
             arguments.SetEntryValue("sys_errorstring", text));
  DropResult("error page argument sys_errorobject",
             arguments.SetEntryValue("sys_errorobject", error));
  const EngineState* failed = GetEngineStateCache()->top;
  if (failed == nullptr) return failure;
  // A run of its own, as every application runs: with the failed run's
  // request and transaction, the arguments as its state.
  EngineState run(failed->GetCallKind(), failed->GetTransaction(), failed->GetCallValue(),
                  JuxLib::CJuxObject::FromValue(application), JuxLib::CJuxValueArray(), arguments);
  return run.ProcessRequest(application, arguments);
}
