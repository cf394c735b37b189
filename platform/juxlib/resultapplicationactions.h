// The kernel's defaults for the result applications of a request, as
// built-in actions for every object:
//
//   1001.156488  start of a result application (request control, application,
//                parameter dictionary): accepted; the model's own binding
//                runs the application
//   1001.32558   a class's application for a queued one (application, out
//                resolved): the application itself, an object or the object
//                whose address the text gives; untouched for anything else
//
// A test or model binding replaces either (ActionRegistry::Script).
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionStartResultApplication = MakeId(1001, 156488);
inline constexpr ObjectId kActionResolveClassApplication = MakeId(1001, 32558);

void RegisterResultApplicationActions(ActionRegistry& registry);

}  // namespace JuxLib
