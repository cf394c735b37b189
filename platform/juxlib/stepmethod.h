// The kernel step method (JUX.1.1001.1.32451): the engine calls it on a step
// object of a class it does not run itself, with the eleven step parameters
// (scope dictionary, dispatcher, frame object, index path, global dictionary,
// path depth, enter kind, continuation, step entries, request object, scope
// depth), and reads back the continuation (parameter 8).
//
// A step class defines its method by binding the action for the class (and
// so for its derived classes), with any implementation the registry offers:
//
//   ActionRegistry::Get().Bind(kActionStepMethod,
//                              ActionBinding{ExpressionBinding{"..."}}, stepClass);
//
// The default, bound for every object, answers for a step whose class
// defines none: kErrNoImplementation naming the step method and the class.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionStepMethod = MakeId(1001, 32451);

void RegisterStepMethod(ActionRegistry& registry);

}  // namespace JuxLib
