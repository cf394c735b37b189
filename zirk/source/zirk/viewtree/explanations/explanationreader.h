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

// Adds the best kind-1 entry of `definitions`, then the best kind-4 entry,
// each from the definition chosen for it, which becomes the set's `source`.
// A definition's home (JUX.1.1.1.6216, else the component JUX.1.1.1.144 of
// `context_object`) must stand in `priority`: the earliest position wins
// (the walk ends at the first element), else the first definition whose home
// is that component; an empty priority chooses none. A hint and, unless
// `check_only`, a warning are added with their text in the user's language,
// and dropped without one. With `check_only` (form items and cells) a
// warning is added only when it has a text for the user's language, which it
// then marks (`has_language_content`) without reading. The first failure
// (a language entry without a readable content), else the last result.
[[nodiscard]] HRESULT CollectExplanations(ExplanationSet& set,
                                          const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxValue& priority,
                                          const JuxLib::CJuxValue& definitions,
                                          const JuxLib::CJuxValue& context_object, bool check_only);

// Whether the multilingual list `texts` has, in its entry for the user's
// language, an aggregate JUX.1.1.1.4567 that holds a value; `has` is set
// only when it has. The list's status.
[[nodiscard]] HRESULT HasExplanationText(const JuxLib::CJuxTransaction& transaction, bool& has,
                                         const JuxLib::CJuxValue& texts);
