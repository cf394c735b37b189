// A format text of the kernel's model (a string resource such as
// JuxStringRef_StrValueCount, "%s%d values") filled with its arguments, in
// the current user's language. The model decides the text, so a specifier
// that does not fit its argument, or has none, is written as it stands
// (WytGuiBase::FmtArgs).
//
//   FmtArgs(JuxStringRef_StrValueCount(), {std::string_view(""), std::int64_t{3}})
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"
#include "wytgui/fmtargs.h"

#include <initializer_list>

// The resource's text with `arguments`; the empty text without a resource.
WytGuiBase::AnsiStr FmtArgs(const JuxLib::CJuxStringCache* text,
                            std::initializer_list<WytGuiBase::FmtArg> arguments);
