// The posted text of an object input, read back for the field's value and
// for its search condition. The object value context reads through it
// (ObjectValueContext::ReadObjectText).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"
#include "wytgui/ansistr.h"

#include <cstdint>

// The flag-word bit that asks for the class of a read object to be checked.
inline constexpr std::uint64_t kFlagCheckObjectClass = 1ull << 45;

// Reads `text` posted for the object field of `attribute` on the control
// of `context`. An empty (or null) text makes `out` blank. With
// `list_keyword` given, "IN" and "INCLUDES" in any case make `out` blank
// and go there as posted. Otherwise the text must be the address of an
// object the user may read (and, with flag bit 45, of a class the attribute
// allows for the value's owner); anything else is refused
// (RefusePostedText) and `out` keeps its value, since the text comes from
// the client. An object other than `current` is handed to the view's local
// objects, whose failure is the result; S_OK otherwise.
[[nodiscard]] HRESULT ReadObjectText(UICtx& context, const JuxLib::CJuxValue& attribute,
                                     const char* text, const JuxLib::CJuxValue& current,
                                     JuxLib::CJuxValue* out, WytGuiBase::AnsiStr* list_keyword);
