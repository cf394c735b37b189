// Explanation aggregates: the kernel's form of the explanation entries a
// view part collected (one aggregate of type JUX.1.1001.1.91440 per entry),
// which the view's kernel actions may adjust; and the choice of the entry
// of a multilingual list whose language stands first in the engine's
// language list.
//
// The language list is the caller's: RAZLang::GetLanguages
// (resources/languages/userlanguages.h) with the list option the caller needs.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/explanations/explanationset.h"
#include "wytgui/ansistr.h"

#include <cstdint>

// Empties the set's aggregates, sets its status to S_FALSE (unless it holds
// that already) and appends one aggregate per entry, in order: the text in
// JUX.1.1001.1.91424, the address in 32598, the title in 91426, the second
// text in 91427 (each blank when empty) and the kinds as enumeration
// values in JUX.1.1.1.6215 (1 for a hint, 4 for a warning, in this order).
// When `view` is set, its kernel action adjusts the aggregates (in and
// out): JUX.1.1001.1.32585 with `object` as a one-element list when that is
// set, else JUX.1.1001.1.32584 with `values`; when the action fails the
// aggregates are emptied. Always S_OK.
[[nodiscard]] HRESULT BuildExplanationAggregates(ExplanationSet& set,
                                                 const JuxLib::CJuxTransaction& transaction,
                                                 const JuxLib::CJuxValue& view,
                                                 const JuxLib::CJuxValue& object,
                                                 const JuxLib::CJuxValue& values);

// The multilingual help texts of the set's source aggregate (its list
// JUX.1.1.1.6217) for every entry: the entry's text becomes the help text
// of the chosen language (GetLanguageHelpText), and the aggregates are made
// anew as BuildExplanationAggregates makes them, but with no kinds and
// without adjustment. Nothing happens without a source aggregate or
// without entries. Always S_OK.
[[nodiscard]] HRESULT BuildLanguageExplanations(ExplanationSet& set,
                                                const JuxLib::CJuxValue& languages,
                                                const JuxLib::CJuxTransaction& transaction);

// The entry of `entries` (aggregates with a language in JUX.1.1.1.75) whose
// language stands first in `languages`: an entry without a language ranks
// where `languages` holds its first unset element; among entries of the
// same rank the first wins. -1 when no entry's language is in the list.
std::int32_t FindLanguageEntryIndex(const JuxLib::CJuxValue& languages,
                                    const JuxLib::CJuxValue& entries);

// The text of the content JUX.1.1.1.77 under JUX.1.1.1.4567 of the entry
// that FindLanguageEntryIndex chooses. OLE_E_BLANK, with `text` empty,
// when no entry is chosen or it holds no content.
[[nodiscard]] HRESULT GetLanguageHelpText(const JuxLib::CJuxValue& languages,
                                          const JuxLib::CJuxTransaction& transaction,
                                          WytGuiBase::AnsiStr& text,
                                          const JuxLib::CJuxValue& entries);
