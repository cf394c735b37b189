/*
 * Turns a tagged state part that came back from the client into its plain text, or into a kernel
 * error. OpenStatePart does the check through VerifyStatePart and derives the issue date.
 * OpenReturnedStatePart wraps it and passes a refusal on to ReportStateRestoreFailure, while
 * ReportRefusedStatePart takes the same way out for a part refused for another reason. A caller
 * may use the text only after a succeeded result.
 */
#include "appstate/returnedstatepart.h"

#include "appstate/staterestoreerror.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "wytgui/datetime.h"

namespace {

// Counts from the Unix epoch in universal time, so 86400 becomes "Fri, 02 Jan 1970 00:00:00 GMT".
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
                      std::string_view tagged, std::string& text, std::string& date,
                      TagVerdict* verdict) {
  std::int64_t issued = 0;
  const TagVerdict found = VerifyStatePart(part, validity, page_id, tagged, text, &issued);
  // An issue time still at 0 means there is no date to show, and the epoch must not appear as one.
  date = issued > 0 ? Rfc1123Of(issued) : std::string();
  if (verdict != nullptr) *verdict = found;
  if (found == TagVerdict::kValid) return S_OK;
  return JuxLib::RaiseKernelError(JuxId_ErrStatePartRefused,
                                  {StatePartName(part), TagVerdictText(found)});
}

HRESULT OpenReturnedStatePart(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                              StatePart part, std::int64_t validity, std::string& page_id,
                              std::string_view tagged, std::string& text) {
  std::string date;
  TagVerdict verdict = TagVerdict::kValid;
  const HRESULT status = OpenStatePart(part, validity, page_id, tagged, text, date, &verdict);
  if (SUCCEEDED(status)) return status;
  // Only an outlived validity forces the expired message; for other verdicts the age of the date
  // decides.
  return ReportStateRestoreFailure(
      control, transaction, tagged, date, status,
      verdict == TagVerdict::kExpired ? StateAge::kExpired : StateAge::kByDate);
}

HRESULT ReportRefusedStatePart(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                               StatePart part, std::string_view why) {
  const HRESULT refused =
      JuxLib::RaiseKernelError(JuxId_ErrStatePartRefused, {StatePartName(part), why});
  return ReportStateRestoreFailure(control, transaction, "", "", refused);
}
