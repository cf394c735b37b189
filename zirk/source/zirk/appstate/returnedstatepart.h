// Opening a state part that came back from the client: its tag is verified
// before anything in it is used.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "state/pagestatetag.h"

#include <cstdint>
#include <string>
#include <string_view>

class CZIRKControl;

// The validity a tag is checked against: the configured transaction
// validity in seconds, kDefaultStateValidity when it is unset or blank.
std::int64_t TagValidity(const JuxLib::CJuxValue& transaction_validity);

// Verifies `tagged` as `part` (of the page `page_id`, or of any page when it
// is empty, which it then names) and puts the part's text in `text`. A
// refused part is the kernel error ErrStatePartRefused with the part's name
// and why (the text itself is never named), with `date` the issue time (RFC 1123)
// of a part whose tag matched, empty otherwise.
// `verdict`, when given, gets why the part was refused (kValid otherwise).
[[nodiscard]] HRESULT OpenStatePart(StatePart part, std::int64_t validity, std::string& page_id,
                                    std::string_view tagged, std::string& text, std::string& date,
                                    TagVerdict* verdict = nullptr);

// OpenStatePart, where a refused part is a failed state restore: the result
// of ReportStateRestoreFailure (staterestoreerror.h) with the refusal, told
// as expired when the part outlived its validity.
[[nodiscard]] HRESULT OpenReturnedStatePart(CZIRKControl* control,
                                            const JuxLib::CJuxTransaction& transaction,
                                            StatePart part, std::int64_t validity,
                                            std::string& page_id, std::string_view tagged,
                                            std::string& text);

// A part refused for `why` although its tag holds (a part its page wrote
// that did not come back): a failed state restore that names the part.
[[nodiscard]] HRESULT ReportRefusedStatePart(CZIRKControl* control,
                                             const JuxLib::CJuxTransaction& transaction,
                                             StatePart part, std::string_view why);
