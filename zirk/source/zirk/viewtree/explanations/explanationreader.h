// The explanation reader: turns the explanation definitions of an object
// (aggregates of its list JUX.1.1.1.6218) into entries of an explanation
// set, at most one hint (kind 1) and then one link-kind entry (kind 4) per
// call, each the definition whose home stands first in a priority list.
//
// Every producer of entries appends through AppendExplanationEntry, so that
// one acceptance rule and one user-agent filter hold for all of them.
//
// The user's language is the current user's language alone; the language
// chain of the user's settings comes with the form builder.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/explanations/explanationset.h"

#include <string_view>

// Appends a copy of `entry` when it has a kind and a text, an address, a
// second text or content in the user's language, and when `user_agent`
// fits the entry's pattern ('?' one byte, '*' any run, case counts); an
// empty agent or pattern lets every entry through. Whether it was appended.
bool AppendExplanationEntry(ExplanationSet& set, const ExplanationEntry& entry,
                            std::string_view user_agent);

// Adds the best kind-1 entry of `definitions`, then the best kind-4 entry.
// A definition's home (JUX.1.1.1.6216, else the component JUX.1.1.1.144 of
// `context_object`) must stand in `priority`; the earliest position wins,
// else the first definition whose home is that component. `check_only`
// (form items and cells) reads of a kind-4 definition only whether it has
// content in the user's language. The first failure, else the last result.
[[nodiscard]] HRESULT CollectExplanations(ExplanationSet& set,
                                          const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxValue& priority,
                                          const JuxLib::CJuxValue& definitions,
                                          const JuxLib::CJuxValue& context_object, bool check_only);

// Whether the multilingual list `texts` has content (JUX.1.1.1.4567) for
// the user's language; `has` is set only when it has. The list's own
// status when it fails or holds no entry for the language, OLE_E_BLANK for
// the entry without content, the content's error value's code.
[[nodiscard]] HRESULT HasLanguageExplanation(const JuxLib::CJuxTransaction& transaction, bool& has,
                                             const JuxLib::CJuxValue& texts);
