/*
 * Turns a float byte count into text: SplitByteCount scales it, then digits, separator and unit
 * are joined and written to parameter 2. A negative or non-finite count returns before the write,
 * so parameter 2 stays as it was.
 */
#include "envshared/kernelcalls.h"
#include "formatting/bytecount.h"
#include "formatting/formattingusecases.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "wytgui/setup.h"

#include <string>

namespace {

// The unit of `steps` divisions by 1000.
std::string UnitText(int steps) {
  switch (steps) {
    case 0:
      return JuxStringRef_StrSizeBytes()->GetChars();
    case 1:
      return JuxStringRef_StrSizeKilobytes()->GetChars();
    case 2:
      return JuxStringRef_StrSizeMegabytes()->GetChars();
    case 3:
      return JuxStringRef_StrSizeGigabytes()->GetChars();
    default:
      // Step 4 picks index 3, giving "TB"; step 8, the highest SplitByteCount returns, picks "YB".
      return std::string(1, "KMGTPEZY"[steps - 1]) + "B";
  }
}

double ReadByteCount(const JuxLib::CJuxMethod& method) {
  JuxLib::CJuxFloat count;
  if (FAILED(count.Assign(JuxLib::GetParameterValue(method, 1)))) return 0;
  return count.ToDouble();
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKFormatBytes) {
  if (method == nullptr) return E_POINTER;
  MoskFormatting::ByteCount count;
  if (!MoskFormatting::SplitByteCount(ReadByteCount(*method), count)) return E_INVALIDARG;
  std::string text = count.integer_digits;
  // 1536 splits into "1" and '5' and shows a decimal; 1050 splits into "1" and '0' and shows none.
  if (count.first_decimal != '0') {
    text += WytGuiBase::Setup::GetComma();
    text += count.first_decimal;
  }
  text += ' ';
  text += UnitText(count.steps);
  return EnvShared::WriteSingleParameter(*method, 2, *JuxRef_String(),
                                         JuxLib::CJuxString::FromCStr(text.c_str()));
}
