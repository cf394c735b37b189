// The kernel's defaults for the main road of a web request, as built-in
// actions for every object, so that a model without its own bindings runs
// a request from the login to its end:
//
//   1001.32562  login procedure (control, application): accepted
//   1001.32456  start of an application (5 arguments): accepted
//   1001.32457  end of an application (5 arguments): accepted
//   1.10341     end of a use case (): accepted
//   1001.32564  direct call (control, result, text, origin): accepted; the
//               model's own binding answers the request
//   1001.145704 transaction variables to carry (1 out list): accepted,
//               none carried
//   1001.145705 restore of carried transaction variables (1 list):
//               accepted
//   1.22016     active state id (1 out text): the domain's state id
//               (attribute kActiveStateId), untouched when it holds none
//   1001.154329 the server's own web address (1 out text), as the host
//               names it (SetServerWebAddress); untouched while none is
//               named
//   1001.439463 whether a source (1, an Origin or Referer) comes from the
//               server's web address (2): true (3 out) for the address's
//               origin and for that of each name the host serves it under
//               (SetServedHostNames), under the address's scheme and port
//   1001.145737 a dictionary (1) as the JSON text of an object (2 out):
//               its entries in order, integers as numbers, booleans as
//               true and false, dictionaries as objects, every other
//               value as its text (an entry without values as ""); an
//               entry marked multiple, or holding more than one value, as
//               the list of its values
//   1001.32584  a view's adjustment of its explanation aggregates (values,
//   1001.32585  in/out aggregates; objects, in/out aggregates): accepted,
//               the aggregates unchanged
//   1.13725     the user-profile filter of a list (in/out list, access
//               type, object, place, list, value): under the right-check
//               type 1.13727 only the objects on which the user holds the
//               right (the object argument) stay; any other type, or an
//               object argument that is no right (a menu's object), lets
//               every object through
//   1.13422     the form of an object (8 arguments): accepted, no form
//   1.12981     the global tasks of an object (selection, out list,
//               object): accepted, none
//   1001.91450  the help root (object, in/out root): accepted, unchanged
//   1001.32588  the additional branches of an object (object, out list):
//               accepted, none
//   1001.238867 the dashboard value of the object a page shows (1 out):
//               accepted, none
//
// A test or model binding replaces any of them (ActionRegistry::Script).
#pragma once

#include "juxlib/action.h"

#include <string>
#include <vector>

namespace JuxLib {

inline constexpr ObjectId kActionLoginProcedure = MakeId(1001, 32562);
inline constexpr ObjectId kActionStartApplication = MakeId(1001, 32456);
inline constexpr ObjectId kActionEndApplication = MakeId(1001, 32457);
inline constexpr ObjectId kActionEndUseCase = MakeId(1, 10341);
inline constexpr ObjectId kActionDirectCall = MakeId(1001, 32564);
inline constexpr ObjectId kActionSaveTransactionVariables = MakeId(1001, 145704);
inline constexpr ObjectId kActionRestoreTransactionVariables = MakeId(1001, 145705);
inline constexpr ObjectId kActionGetActiveStateId = MakeId(1, 22016);
inline constexpr ObjectId kActionGetServerAddress = MakeId(1001, 154329);
inline constexpr ObjectId kActionMatchServerAddress = MakeId(1001, 439463);
inline constexpr ObjectId kActionEncodeClientText = MakeId(1001, 145737);
inline constexpr ObjectId kActionAdjustExplanations = MakeId(1001, 32584);
inline constexpr ObjectId kActionAdjustObjectExplanations = MakeId(1001, 32585);
inline constexpr ObjectId kActionFilterObjectList = MakeId(1, 13725);
inline constexpr ObjectId kFilterTypeRightCheck = MakeId(1, 13727);
inline constexpr ObjectId kActionDetermineForm = MakeId(1, 13422);
inline constexpr ObjectId kActionGetGlobalTasks = MakeId(1, 12981);
inline constexpr ObjectId kActionDetermineHelpRoot = MakeId(1001, 91450);
inline constexpr ObjectId kActionGetAdditionalBranches = MakeId(1001, 32588);
inline constexpr ObjectId kActionGetDashboardValue = MakeId(1001, 238867);
// The string attribute of a domain that holds its active state id.
inline constexpr ObjectId kActiveStateId = MakeId(1, 22015);

void RegisterMainRoadActions(ActionRegistry& registry);

// The address ("http://127.0.0.1:8080") that 1001.154329 answers from now
// on; empty: none.
void SetServerWebAddress(std::string address);

// The names ("localhost", "app.example.test", "[2001:db8::7]") besides the
// address's own host that the host serves the address under; 1001.439463
// accepts their origins from now on.
void SetServedHostNames(std::vector<std::string> names);

}  // namespace JuxLib
