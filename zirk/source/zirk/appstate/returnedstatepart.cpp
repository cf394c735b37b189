#include "appstate/returnedstatepart.h"

#include "h/engineerror.h"
#include "wytgui/datetime.h"

#include <fmt/format.h>

namespace {

std::string Rfc1123Of(std::int64_t seconds) {
  WytGuiBase::DateTime date{1970, 1, 1, 0, 0, 0};
  WytGuiBase::AddSeconds(date, seconds);
  return WytGuiBase::UniversalDateTime2RFC1123Str(date);
}

}  // namespace

std::int64_t TagValidity(const JuxLib::CJuxValue& transaction_validity) {
  return JuxLib::HasValue(transaction_validity) ? transaction_validity.ToInteger()
                                                : kDefaultStateValidity;
}

HRESULT OpenStatePart(StatePart part, std::int64_t validity, std::string& page_id,
                      std::string_view tagged, std::string& text, std::string& date) {
  std::int64_t issued = 0;
  const TagVerdict verdict = VerifyStatePart(part, validity, page_id, tagged, text, &issued);
  date = issued > 0 ? Rfc1123Of(issued) : std::string();
  if (verdict == TagVerdict::kValid) return S_OK;
  return ReportEngineError(WytGuiBase::AnsiStr(fmt::format(
      "The state part {} is refused: {}", StatePartName(part), TagVerdictText(verdict))));
}
