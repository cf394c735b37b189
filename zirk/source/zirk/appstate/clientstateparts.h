// The client state parts as a page request receives them: "s2" (the view
// state), "s3" (the transaction) and "s4" (the transaction changes), each
// empty, serialised state or a state token (statetoken.h), and each tagged
// (state/pagestatetag.h) as the part it is, all three of one page.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

#include <string>
#include <vector>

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
// `continued_keys`, when given, gets the service keys of the tokens it
// replaced: the entries the request continues.
[[nodiscard]] HRESULT UpdateStates(CZIRKControl* control,
                                   const JuxLib::CJuxTransaction& transaction, std::string& s2,
                                   std::string& s3, std::string& s4, std::string* page_id = nullptr,
                                   std::vector<std::string>* continued_keys = nullptr);

// Removes the entries of `keys` (UpdateStates' continued keys) once the
// request that continued them has saved its own state or ended its run: a
// page's state on the service serves one post-back, so that the run's
// entries are gone when it ends and a replay of an earlier page is a
// missing state. A failure is reported by the client and not passed on.
void DeleteContinuedStates(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                           const std::vector<std::string>& keys);
