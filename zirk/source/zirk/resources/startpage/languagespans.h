// Language spans: terms of another language than the reader's, wrapped in
// <span lang="code">...</span> so that the browser treats them as text of
// their own language.
//
// Marking makes one pass over the text for all the terms it applies:
//   - a term is matched literally (no character of it is special) and only
//     as whole words, by Unicode word boundaries, case-sensitive;
//   - markup is never searched: tags (quoted attribute values may hold ">"),
//     comments and character references stay as they are, and the spans
//     inserted are not searched again;
//   - where several terms match at one place the longest wins; a term that
//     several languages list belongs to the first of them;
//   - empty terms and values that are no strings mark nothing;
//   - when matching gives up (its bounds are exceeded) the text is left as
//     it was.
#pragma once

#include "h/juxvalue.h"
#include "resources/startpage/languageentry.h"
#include "wytgui/ansistr.h"

#include <span>

namespace JuxLib {
class CJuxTransaction;
}  // namespace JuxLib

// Marks the terms of every entry whose language is neither `contextLanguage`
// nor one that it falls back to: the chain of attribute JUX.1.1.1.4710 (its
// first object), read in `transaction`. The walk ends at a language that it
// met before, so a cyclic chain is harmless.
void SetLanguageHtml(std::span<const LanguageEntry> entries,
                     const JuxLib::CJuxTransaction& transaction,
                     const JuxLib::CJuxObject& context_language, WytGuiBase::AnsiStr& text);

// Marks the terms of one language.
void WrapLanguageSpans(const LanguageEntry& entry, WytGuiBase::AnsiStr& text);
