/*
 * Wraps two kernel configuration actions that take their arguments as an array of pointers with a
 * bit mask. Both readers collect the answer in local values and assign the caller's value after
 * the call, so a failure leaves no old or partial content there.
 */
#include "input/configreader.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/webconfig.h"

#include <array>
#include <utility>

HRESULT ReadConfigValue(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxObject& configuration, const JuxLib::CJuxObject& key,
                        JuxLib::CJuxValue& value) {
  // The argument array needs pointers to changeable values, so the constant key is copied.
  JuxLib::CJuxValue key_object = key;
  JuxLib::CJuxValue read;
  JuxLib::CJuxValue* arguments[] = {&key_object, &read};
  const HRESULT result =
      configuration.CallActionEx(transaction, *JuxRef_GetConfigurationValue(), 2, 0b10, arguments);
  value = SUCCEEDED(result) ? std::move(read) : JuxLib::CJuxValue();
  return result;
}

HRESULT ReadConfigList(const JuxLib::CJuxTransaction& transaction,
                       const JuxLib::CJuxObject& configuration, const JuxLib::CJuxObject& key,
                       JuxLib::CJuxValue& list) {
  JuxLib::CJuxValue key_object = key;
  std::array<JuxLib::CJuxValue, 5> outs;
  JuxLib::CJuxValue* arguments[] = {&key_object, &outs[0], &outs[1], &outs[2], &outs[3], &outs[4]};
  // Bits 1 to 5 mark the five outs, and bit 0, the key, stays clear. Only the first out is used.
  const HRESULT result = configuration.CallActionEx(transaction, *JuxRef_GetConfigurationList(), 6,
                                                    0b111110, arguments);
  // A null answer from a successful read becomes an empty list too, while the result still reports
  // success.
  list = SUCCEEDED(result) && !JuxLib::IsNullValue(outs[0]) ? std::move(outs[0])
                                                            : JuxLib::CJuxValueArray();
  return result;
}
