// The tasks that apply to every object of a selection.
//
//   OVTZIRKGetSelDependentTasks   1 the selected objects; out 2 the tasks
//                                 common to all of them, in the order the
//                                 first one yields them (duplicates kept),
//                                 always set. An object's tasks are the
//                                 commands of its command tree (its root
//                                 JuxTools::GetCommand for the pair
//                                 JUX.1.1.1.12917, 12918): the root and
//                                 every group (JUX.1.1.1.17708) stand for
//                                 their members, which the group's method
//                                 JUX.1.1.1.12919 computes for the object,
//                                 followed by its list JUX.1.1.1.656; a
//                                 group met again is expanded once. Once no
//                                 task is common the other objects are not
//                                 visited. No kernel failure is reported.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetSelDependentTasks(JuxLib::CJuxObject* object,
                                                         JuxLib::CJuxTransaction* transaction,
                                                         JuxLib::CJuxMethod* method);
