/*
 * Turns a text such as "2024-3-7-12-30-0;" followed by an object address into the client text of a
 * date-time after an interval action has run on it. Parameter 1 is split at ";": ReadDateTime
 * makes a value of the first slice, the second names the interval object. The value goes through
 * the interval action, PartsOf unpacks it into a dictionary, and the encode action makes the text
 * from that. A failing HRESULT from one of these steps ends the call, so parameter 2 is written
 * only when they have succeeded.
 */
#include "envshared/kernelcalls.h"
#include "formatting/formattingusecases.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "wytgui/numbers.h"
#include "wytgui/textiterator.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

using JuxLib::CJuxValue;

namespace {

// The date-time of "year-month-day-hour-minute-second": blank with fewer
// than six parts, the error value OLE_E_CANTCONVERT when a part is no
// decimal number or the parts make no date-time.
CJuxValue ReadDateTime(std::string_view text) {
  WytGuiBase::SliceIterator slices(text, "-");
  std::array<std::int32_t, 6> parts{};
  std::size_t read = 0;
  bool numbers = true;
  // The count is tested before ToNext, so `read` stays a valid index into the six parts, and
  // slices after the sixth are left unread.
  while (read < parts.size() && slices.ToNext()) {
    // After one bad part the && skips further conversions, but the slices are still counted, since
    // a text with too few parts gives another result than one with a bad number.
    numbers = numbers && WytGuiBase::Str2Long(slices.GetSlice(), parts[read]) == 0;
    ++read;
  }
  CJuxValue date_time;
  // The count is judged before the numbers: "2024-x" gives a blank value, "2024-x-7-12-30-0" the
  // error value.
  if (read < parts.size()) return date_time;
  if (!numbers) {
    JuxLib::SetStatusValue(date_time, OLE_E_CANTCONVERT);
    return date_time;
  }
  return JuxLib::CJuxDateTime::FromDateTime(
      {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]});
}

// The parts of `date_time` as a new dictionary of decimal texts, in the
// order the text action reads them.
HRESULT PartsOf(const CJuxValue& date_time, JuxLib::CJuxDictionary& parts) {
  if (const HRESULT made = EnvShared::NewDictionary(parts); FAILED(made)) return made;
  WytGuiBase::DateTime unpacked;
  JuxLib::CJuxDateTime::Unpack(date_time, unpacked);
  const std::pair<const char*, std::int32_t> entries[] = {
      {"day", unpacked.day},   {"month", unpacked.month},   {"year", unpacked.year},
      {"hour", unpacked.hour}, {"minute", unpacked.minute}, {"second", unpacked.second}};
  for (const auto& [name, number] : entries) {
    const std::string digits = WytGuiBase::Long2Str(number);
    if (const HRESULT put = parts.SetEntryValue(name, JuxLib::CJuxString::FromCStr(digits.c_str()));
        FAILED(put)) {
      return put;
    }
  }
  return S_OK;
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKCalcTimeInterval) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const JuxLib::CJuxString input = EnvShared::ReadTextParameter(*method, 1);
  WytGuiBase::SliceIterator slices(JuxLib::CJuxString::GetChars(input), ";");
  CJuxValue date_time;
  std::string address;
  if (slices.ToNext()) date_time = ReadDateTime(slices.GetSlice());
  if (slices.ToNext()) address = slices.GetSlice();
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  const JuxLib::CJuxObject interval_object =
      JuxLib::CJuxRuntime::GetObjectA(address.c_str(), false);
  if (const HRESULT moved =
          ObjectCallAction_CalcIntervalDate(user, *transaction, date_time, interval_object);
      FAILED(moved)) {
    return moved;
  }
  JuxLib::CJuxDictionary parts;
  if (const HRESULT split = PartsOf(date_time, parts); FAILED(split)) return split;
  CJuxValue text;
  if (const HRESULT encoded = ObjectCallAction_EncodeClientText(
          user, *transaction, parts, text, CJuxValue(), JuxLib::CJuxValueArray());
      FAILED(encoded)) {
    return encoded;
  }
  return EnvShared::WriteSingleParameter(*method, 2, *JuxRef_String(), text);
}
