// The client state parts as a page request receives them: "s2" (the view
// state), "s3" (the transaction) and "s4" (the transaction changes), each
// empty, serialised state or a state token (statetoken.h), and each tagged
// (state/pagestatetag.h) as the part it is, all three of one page.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

#include <string>

class CZIRKControl;

// Kernel event of serialised state arriving while a state service is in use.
inline constexpr unsigned kSerialisedStateEvent = 120;

// Turns the three tagged parts into what the state restore reads:
//   - every non-empty part must verify (part name, user, one page, age);
//     the first that does not is a failed state restore;
//   - without a state service the verified texts are the result, tokens
//     included;
//   - with one, serialised "s2" or "s3" is accepted after kernel event
//     kSerialisedStateEvent, tokens of "s2" and "s3" are replaced by what the
//     service answers (a failed fetch is a failed state restore, and "s3" is
//     not fetched after a failed "s2"), and a token of "s4" by its key.
// A failed state restore is the result of ReportStateRestoreFailure and leaves
// all three texts as they came.
// With `page_id`, the parts must belong to that page (any page while it is
// empty, which it then names), as parts verified before them did.
[[nodiscard]] HRESULT UpdateStates(CZIRKControl* control,
                                   const JuxLib::CJuxTransaction& transaction, std::string& s2,
                                   std::string& s3, std::string& s4,
                                   std::string* page_id = nullptr);
