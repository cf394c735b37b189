// The decisions of a command entry (MenuTreeBuilder::AddEntry,
// menus/commandentry.cpp) that other entries share: the fallback command
// and its application, and whether a command runs in a new transaction.
#pragma once

#include "h/juxvalue.h"

class EngineState;
class MenuBuilder;

// `fallback` := the command's fallback command (JUX.1.1.1.3646); when it
// is set, `application` := its application for `other_aspect` (else the
// menu object's aspect) and, when that finds none, for `other_class` (else
// the menu object's class).
void ResolveFallbackCommand(const MenuBuilder& builder, const JuxLib::CJuxObject& command,
                            JuxLib::CJuxObject& fallback, JuxLib::CJuxObject& application,
                            const JuxLib::CJuxObject& other_class,
                            const JuxLib::CJuxObject& other_aspect);

// The transaction mode of `application` (JUX.1.1001.1.156278):
//   unset, not a number, or 0   new false; same true when the mode is set
//   1                           new true
//   2                           new true in menu context 8 or when the
//                               running view has the explore branch flag
//   any other                   new := JUX.1.1001.1.156251 (blank if unset)
// `same_transaction` is only ever set here, never cleared.
void DecideEntryTransaction(const MenuBuilder& builder, JuxLib::CJuxValue& new_transaction,
                            const JuxLib::CJuxObject& application,
                            JuxLib::CJuxValue& same_transaction);

// Whether the view the run of `state` shows has bit 0 of its branch flags
// (viewtree/cachedviews/viewbranchflags.h); false when no frame shows one.
bool CurrentViewHasBranchFlag(EngineState& state);
