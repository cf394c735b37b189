// Reading a control's options: the entries of its combined parameters
// (UICtx::GetCombinedParameters) by option name, as they are or converted
// by the kernel's typed assignment. The readers never fail: a missing
// option reads as the blank value or the default.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"
#include "wytgui/ansistr.h"

// The entry under `name` (the empty name is the empty key), blank when
// there is none.
void GetControlParameter(UICtx& context, JuxLib::CJuxValue* value, const WytGuiBase::AnsiStr& name);

// The entry when it is a set scalar or a list of at least one element;
// otherwise a copy of `fallback`.
void GetControlParameterOr(UICtx& context, JuxLib::CJuxValue* value,
                           const WytGuiBase::AnsiStr& name, const JuxLib::CJuxValue& fallback);

// The option "ShowReference" as a boolean; when it is not true, bit 6 of
// the flag word decides.
JuxLib::CJuxBoolean GetShowReferenceOption(UICtx& context);
// The option "ApplicationView" as an object.
JuxLib::CJuxObject GetApplicationViewOption(UICtx& context);
// The option "IsCTLStructure" (a structure tree) as a boolean.
JuxLib::CJuxBoolean GetIsCTLStructureOption(UICtx& context);
