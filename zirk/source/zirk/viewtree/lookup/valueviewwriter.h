// The writer of the value view of one object, which the forms build.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

class AppView;
struct ViewProcessContext;

// Writes the value view of the context's object as `view` shows it into the
// context's request; the four arguments are the value-view use case's own,
// passed unchanged. (forms/valueview.cpp)
[[nodiscard]] HRESULT WriteValueView(AppView& view, ViewProcessContext& context,
                                     const JuxLib::CJuxValue& second_object,
                                     const WytGuiBase::AnsiStr& first_text,
                                     const WytGuiBase::AnsiStr& second_text,
                                     const JuxLib::CJuxValue& values);
