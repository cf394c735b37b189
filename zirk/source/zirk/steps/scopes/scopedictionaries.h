// Scope dictionaries: one kernel dictionary for each transaction scope the
// running application has entered, kept in its state dictionary under
// "sys_scopes" (depth 0 first), so that they travel with the application's
// state between requests. The list follows the frames' scope depth:
// entering a scope sets the dictionary at its depth, leaving one truncates
// the list to the depth left. Bookkeeping out of step is an engine error
// (ReportEngineError): "Cannot set inconsistent scope: count <n> scopedepth
// <d>" and "Cannot trunc inconsistent scope: count <n> scopedepth <d>".
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

// Puts the dictionary of scope `depth` into `scope`:
//   - below the list's count with `take`: the one there, emptied for the
//     scope entered anew (the list holds the same dictionary), and the
//     dictionaries of deeper scopes dropped;
//   - below the count without `take`: the one there, as it is;
//   - equal to the count: a new dictionary of its own, appended;
//   - above the count: the engine error.
[[nodiscard]] HRESULT SetScopeDictionary(JuxLib::CJuxDictionary& state, std::uint32_t depth,
                                         JuxLib::CJuxDictionary& scope, bool take);

// Keeps the dictionaries of the scopes below `depth`. S_OK and nothing to do
// when `depth` equals the count; above it, the engine error.
[[nodiscard]] HRESULT TruncScopeDictionaries(JuxLib::CJuxDictionary& state, std::uint32_t depth);
