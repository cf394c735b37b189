// A view state or a state dictionary that cannot be restored (a part whose
// tag does not verify, a failed fetch from the state service, a text the
// kernel refuses): the error the user is shown, a trace and a kernel event
// for the operator. Neither names the restored text or key in the clear.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"
#include "wytgui/datetime.h"

#include <cstdint>
#include <string_view>

class CZIRKControl;

// How old a state may be before its failure counts as expired.
inline constexpr std::int64_t kExpiredStateSeconds = 2 * 86400;

// Whether the failure is told as an expired state: by the state's date, or
// always (a part whose tag outlived its validity).
enum class StateAge { kByDate, kExpired };

// True when `date` (RFC 1123) reads and `now` (universal time) lies strictly
// more than kExpiredStateSeconds after it.
bool IsExpiredState(std::string_view date, const WytGuiBase::DateTime& now);

// Traces "restore failed with error: <text of failure>" (event 116), writes
// kernel event 118 "Error restoring state" and returns the code of
// ErrStateExpired (with ErrPageNotContinued's text and the date's day) when
// the state is expired by `age` and `date` (RFC 1123, of the token or tag)
// reads, else of ErrStateRestore (with ErrPageNotContinued's text).
[[nodiscard]] HRESULT ReportStateRestoreFailure(CZIRKControl* control,
                                                const JuxLib::CJuxTransaction& transaction,
                                                std::string_view restored, std::string_view date,
                                                HRESULT failure, StateAge age = StateAge::kByDate);

// Writes kernel event 117 "Error restoring state dictionary" and returns the
// code of ErrStateDictionaryRestore.
[[nodiscard]] HRESULT ReportStateDictionaryRestoreFailure(HRESULT failure,
                                                          std::string_view restored);
