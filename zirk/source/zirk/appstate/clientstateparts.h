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

// The state-service entries a post-back continues: the view state and the
// transaction backup it took from the service (with their values, so that
// a request that fails can give them back) and the key of its transaction
// changes, removed once it has answered.
struct ContinuedStates {
  struct Taken {
    std::string key;
    std::string value;
    bool transaction = false;  // the backup "s3", else the view state "s2"
  };
  std::vector<Taken> taken;
  std::vector<std::string> keys;
};

// Turns the three tagged parts into what the state restore reads:
//   - every non-empty part must verify (part name, user, one page, age);
//     the first that does not is a failed state restore;
//   - without a state service the verified texts are the result, tokens
//     included;
//   - with one, serialised "s2" or "s3" is accepted after kernel event
//     kSerialisedStateEvent, tokens of "s2" and "s3" are replaced by the
//     values the service hands over as it removes them (ZirkStateServer::
//     Take: of two post-backs of one page one gets them, the other a failed
//     state restore, "The page cannot be continued"); a failed take is a
//     failed state restore, and "s3" is not taken after a failed "s2". A
//     token of "s4" is replaced by its key.
// A failed state restore is the result of ReportStateRestoreFailure and leaves
// all three texts as they came.
// With `page_id`, the parts must belong to that page (any page while it is
// empty, which it then names), as parts verified before them did.
// `continued`, when given, gets what was taken and the changes' key, also
// when a later take fails: the caller settles it with EndContinuedStates or
// ReturnContinuedStates. Without it taken entries are not given back.
[[nodiscard]] HRESULT UpdateStates(CZIRKControl* control,
                                   const JuxLib::CJuxTransaction& transaction, std::string& s2,
                                   std::string& s3, std::string& s4, std::string* page_id = nullptr,
                                   ContinuedStates* continued = nullptr);

// Once the request that continued `continued` has saved its own state or
// ended its run: removes the changes' entry and forgets what was taken, so
// that the run's entries are gone when it ends and a replay of an earlier
// page is a missing state. A failure is reported by the client and not
// passed on.
void EndContinuedStates(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                        ContinuedStates& continued);

// After a request that failed: stores the taken entries again under their
// keys, so that the page can be sent again, and forgets them. A failure is
// reported by the client and not passed on.
void ReturnContinuedStates(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                           ContinuedStates& continued);
