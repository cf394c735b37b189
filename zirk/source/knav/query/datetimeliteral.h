// The literal of a date-time bound in a search condition: the kernel's
// text of the date-time, unquoted («2024-05-01 00:00:00»), which the query
// lexer reads as one date-time token.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"
#include "wytgui/datetime.h"

// Appends the literal of `record` to `out`; S_OK. A record that is no
// date-time (30 February) is refused (RefusePostedText) with `out` as it
// was: its error would otherwise stand in the condition as a literal.
[[nodiscard]] HRESULT FormatDateTimeLiteral(const WytGuiBase::DateTime& record,
                                            WytGuiBase::AnsiStr& out);
