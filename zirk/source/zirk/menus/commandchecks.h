// Whether a command may run in a menu: the application that implements it
// against the menu's unwanted hints (menus/unwantedhints.h), and, for a
// command that works on the selection, its fallback command against every
// selected class.
//
//   bool selection_required = false, show = true;
//   if (!CheckMenuCommand(builder, command, application, false,
//                         selection_required, show)) ...  // disabled or hidden
//
// A kernel call that fails counts as a refusal of its test. The used
// accelerator letters of a menu are kept by TakeAccessKey
// (viewtree/branches/takeaccesskey.h).
#pragma once

#include "h/juxvalue.h"

class MenuBuilder;
class MenuTreeBuilder;

// The application that `class_or_aspect` assigns to the command `key`
// (state/classappvalue.h); blank when it is blank or assigns none.
JuxLib::CJuxObject FindClassApplication(const MenuBuilder& builder,
                                        const JuxLib::CJuxObject& class_or_aspect,
                                        const JuxLib::CJuxObject& key);

// True when `command` may run through `application` here; never without an
// application, which leaves both flags as they were. Hints 1 and 17
// are let go for a selection-aware command (JUX.1.1.1.3645 1 or 2) when
// every selected object grants JUX.1.1.1.339 or JUX.1.1.1.1911. With the
// application's selection tests on (JUX.1.1001.1.32538), a selection-aware
// command's fallback command (JUX.1.1.1.3646) must run for each selected
// class (each class or aspect tested once) or, without a selection, for the
// menu object; mode 1 without a selection sets `selection_required` and is
// refused. A refusal for a hiding kind clears `show`. A command acting on
// the alternative target (`alternative_target`) skips the selection tests.
bool CheckMenuCommand(const MenuTreeBuilder& builder, const JuxLib::CJuxObject& command,
                      const JuxLib::CJuxObject& application, bool alternative_target,
                      bool& selection_required, bool& show);

// True when `application` is set, is not JUX.1.1001.1.91491 and has none of
// `hints` among its hint kinds (JUX.1.1001.1.32530); a hint kind that hides
// clears `show`.
bool IsApplicationAllowed(const MenuTreeBuilder& builder, const JuxLib::CJuxObject& application,
                          const JuxLib::CJuxValue& hints, bool& show);
