// The kernel tools' model methods.
//
//   JuxMethodEngineCall call(tx, method, object)
//                                 prepares the model method (or action)
//                                 `method` for `object`; GetStatus() is
//                                 OLE_E_BLANK when nothing is bound to it
//   call.SetParameter(i, type, v) sets parameter i (from 1), converted to
//                                 `type` (method.h); the call's status first
//   call.Run()                    runs it in `tx`: the call's result
//   call.GetParameterValue(i, t)  parameter i after the run, as `t`; blank
//                                 when absent or not prepared
//   JuxMethodEngine(tx, method, object)
//                                 prepares and runs it without parameters
//
//   JuxTools::JuxMethodEngineCall compare(tx, action, type_object);
//   HRESULT hr = compare.SetParameter(1, type, first);
//   if (SUCCEEDED(hr)) hr = compare.Run();
//   const CJuxValue answer = compare.GetParameterValue(3, result_type);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace JuxTools {

class JuxMethodEngineCall {
 public:
  JuxMethodEngineCall(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& method,
                      const JuxLib::CJuxObject& object);

  // S_OK once prepared; OLE_E_BLANK when nothing is bound to the method.
  [[nodiscard]] HRESULT GetStatus() const;
  [[nodiscard]] HRESULT SetParameter(std::uint32_t index, const JuxLib::CJuxObject& type,
                                     const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT Run();
  JuxLib::CJuxValue GetParameterValue(std::uint32_t index, const JuxLib::CJuxObject& type) const;

 private:
  JuxLib::CJuxTransaction transaction_;
  JuxLib::CJuxObject object_;
  JuxLib::CJuxMethod method_;
};

HRESULT JuxMethodEngine(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxObject& method, const JuxLib::CJuxObject& object);

}  // namespace JuxTools
