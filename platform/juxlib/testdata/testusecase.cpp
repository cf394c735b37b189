// Use cases of a stand-in system library, loaded by the action tests.
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#include <stdexcept>
#include <string>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// Parameter 2 := 2 * parameter 1; fails for a negative parameter 1, after
// writing parameter 2, so that the caller must not see it.
OVT_EXPORT HRESULT OVTJUXTESTDouble(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  const std::int64_t value = JuxLib::GetParameterValue(*method, 1).ToInteger();
  JuxLib::SetParameterValue(*method, 2, CJuxObject(), JuxLib::CJuxInteger::FromInt64(2 * value));
  return value < 0 ? E_INVALIDARG : S_OK;
}

OVT_EXPORT HRESULT OVTJUXTESTThrow(CJuxObject*, CJuxTransaction*, CJuxMethod*) {
  throw std::runtime_error("use case failed");
}

// Calls the action of parameter 1 on the object with parameter 2 as its
// one argument, written back.
OVT_EXPORT HRESULT OVTJUXTESTNested(CJuxObject* object, CJuxTransaction* transaction,
                                    CJuxMethod* method) {
  CJuxObject inner;
  static_cast<CJuxValue&>(inner) = JuxLib::GetParameterValue(*method, 1);
  CJuxValue answer = JuxLib::GetParameterValue(*method, 2);
  CJuxValue* arguments[] = {&answer};
  const HRESULT result = object->CallActionEx(*transaction, inner, 1, 1, arguments);
  JuxLib::SetParameter(*method, 2, CJuxObject(), answer);
  return result;
}

namespace {
int shutdowns = 0;
}  // namespace

// The host's last call; counted for OVTJUXTESTShutdowns.
OVT_EXPORT void ShutdownLibrary() { ++shutdowns; }

// Parameter 1 := how often ShutdownLibrary was called.
OVT_EXPORT HRESULT OVTJUXTESTShutdowns(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  return JuxLib::SetParameter(*method, 1, CJuxObject(), JuxLib::CJuxInteger::FromInt64(shutdowns));
}

// Parameter 2 := "echo:" and the text of parameter 1.
OVT_EXPORT HRESULT OVTJUXTESTEcho(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  const std::string text =
      std::string("echo:") + JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(*method, 1));
  return JuxLib::SetParameter(*method, 2, CJuxObject(), JuxLib::CJuxString::FromCStr(text.c_str()));
}
