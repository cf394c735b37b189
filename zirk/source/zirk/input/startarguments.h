// The arguments of an application's start request, copied into its start
// dictionary. Each value is read as a literal (literalreader.h): a number,
// boolean, quoted string or readable object; any other text is stored as
// the string it is. Nothing of it is evaluated.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <string_view>
#include <vector>

// The request arguments that steer the engine and never become start
// arguments.
extern const std::vector<std::string_view> kReservedStartArguments;

// Stores each pair under its name (a later pair replaces an earlier one of
// the same name) as a one-element list, skipping empty values, reserved
// names (exact compare), names the dictionary held before the copy and
// values longer than seven bytes that begin "evalexpr". The engine's own
// entries are never the request's to set: names beginning "sys_",
// "zirkexpr_" or "mosk_" and the keys "commit" and "cm0" are skipped with a
// trace line. The first failure to store ends the copy and is answered.
[[nodiscard]] HRESULT CopyStartArguments(JuxLib::CJuxDictionary& start,
                                         const std::vector<WytGuiBase::AnsiStr>& names,
                                         const std::vector<WytGuiBase::AnsiStr>& values,
                                         const std::vector<std::string_view>& reserved,
                                         const JuxLib::CJuxTransaction& transaction);
