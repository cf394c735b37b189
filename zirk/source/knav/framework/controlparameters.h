// Reading a control's parameters: the entry under an option name, the entry
// or a default, and the verb and argument of a client request's branch
// expression. The readers never fail: a missing option is blank or the
// default.
//
// These are the cores on a parameter dictionary; the readers on a control's
// context hand them the context's combined parameters
// (UICtx::GetCombinedParameters).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <string_view>

// The entry of `parameters` under `name` (an empty name looks up the empty
// key); blank when there is none.
JuxLib::CJuxValue GetParameterEntry(const JuxLib::CJuxDictionary& parameters,
                                    std::string_view name);

// Whether an entry counts as given: a set scalar (not unset, no error value,
// no null reference) or a list of at least one element.
bool IsGivenParameter(const JuxLib::CJuxValue& entry);

// The entry under `name` when it is given, else a copy of `fallback`.
JuxLib::CJuxValue GetParameterEntryOr(const JuxLib::CJuxDictionary& parameters,
                                      std::string_view name, const JuxLib::CJuxValue& fallback);

// Splits `text` at its first ":": `first` the text before it and `second`
// the text after it. Without a colon `first` is the whole text and `second`
// stays as it was. S_OK.
[[nodiscard]] HRESULT SplitAtColon(std::string_view text, WytGuiBase::AnsiStr& first,
                                   WytGuiBase::AnsiStr& second);

// The verb and argument of the request's "sys_branchexpr" ("verb:argument",
// or a verb alone); a request without it gives an empty verb. S_OK.
[[nodiscard]] HRESULT ReadBranchExpression(const JuxLib::CJuxDictionary& request,
                                           WytGuiBase::AnsiStr& verb,
                                           WytGuiBase::AnsiStr& argument);
