// Use cases the kernel calls while it assembles task lists and menus.
//
//   OVTZIRKGetGlobalTasks       1 the selection, 3 an object of the caller;
//                               out 2 the global tasks (action
//                               JUX.1.1.1.12981 on the selection's one
//                               object, else on the called object), an
//                               empty list when the action gives none
//   OVTZIRKFilterMenuEntries    1 the menu entries (in and out), order kept:
//                               called on a task group (JUX.1.1.1.8273) an
//                               application stays only when its hint kinds
//                               hold 8, every other entry stays; called on
//                               anything else only menus (JUX.1.1.1.690)
//                               stay
//
// Neither reports a failing kernel call; the result is that of writing the
// output parameter.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetGlobalTasks(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKFilterMenuEntries(JuxLib::CJuxObject* object,
                                                      JuxLib::CJuxTransaction* transaction,
                                                      JuxLib::CJuxMethod* method);
