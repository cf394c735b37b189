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
//   call.GetError()               the error object of a failed run (the
//                                 kernel error it raised), else blank
//   JuxMethodKey(-1, -1)          the key of a call that names no entry of
//                                 the method's own table; accepted, unused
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

struct JuxMethodKey {
  JuxMethodKey(std::int32_t first, std::int32_t second) : first(first), second(second) {}
  std::int32_t first;
  std::int32_t second;
};

class JuxMethodEngineCall {
 public:
  JuxMethodEngineCall(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& method,
                      const JuxLib::CJuxObject& object);
  JuxMethodEngineCall(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& method,
                      const JuxLib::CJuxObject& object, const JuxMethodKey& key);

  // S_OK once prepared; OLE_E_BLANK when nothing is bound to the method.
  [[nodiscard]] HRESULT GetStatus() const;
  [[nodiscard]] HRESULT SetParameter(std::uint32_t index, const JuxLib::CJuxObject& type,
                                     const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT Run();
  JuxLib::CJuxValue GetParameterValue(std::uint32_t index, const JuxLib::CJuxObject& type) const;
  const JuxLib::CJuxValue& GetError() const { return error_; }

 private:
  JuxLib::CJuxTransaction transaction_;
  JuxLib::CJuxObject object_;
  JuxLib::CJuxMethod method_;
  JuxLib::CJuxValue error_;
};

HRESULT JuxMethodEngine(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxObject& method, const JuxLib::CJuxObject& object);

}  // namespace JuxTools
