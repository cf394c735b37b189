// The kernel's search action, built in for every object:
//
//   SearchObjectsAsync (JUX.1.1.1.12630)   1 the query text, 2 out: the
//       search (searchresult.h) as an interface value
//       (CJuxSearchResult::ToValue), run in the call's transaction as
//       CJuxRuntime::SearchObjectsAsync runs it. A query that does not parse
//       or names nothing fitting is no failure of the call: the search it
//       hands out carries the failure as its status.
//   SearchObjects (JUX.1.1.1.12397)   1 the query text, 2 out: the objects
//       found, as CJuxRuntime::SearchObjects finds them in the call's
//       transaction. A query that does not parse or names nothing fitting
//       fails the call (E_INVALIDARG) and leaves parameter 2.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionSearchObjectsAsync = MakeId(1, 12630);
inline constexpr ObjectId kActionSearchObjects = MakeId(1, 12397);

void RegisterSearchAction(ActionRegistry& registry);

}  // namespace JuxLib
