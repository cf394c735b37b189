// The kernel actions that the list column settings (JUX.1.1.1.17824 with
// argument 1 written back, JUX.1.1.1.17778 with arguments 3 and 4), a list
// view operation and the writing of an item's value (JUX.1.1.1.16858 with
// argument 2) call, under the names those callers use. What they compute is
// the kernel's.
#pragma once

#include "h/juxrefs.h"

inline constexpr auto& CallKernelAction16858 = ObjectCallAction_ListViewAction;
inline constexpr auto& CallKernelAction17824 = ObjectCallAction_ColumnSettingAction;
inline constexpr auto& CallKernelAction17778 = ObjectCallAction_ColumnValuesAction;
