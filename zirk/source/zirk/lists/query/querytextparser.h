// Reads the query text of a search view (lists/query/querytextbuilder.h
// writes it) back into its terms, with the kernel's own tokenizer, so that
// strings, object references and comments count exactly as the kernel
// counts them.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

class KernelTokenReader;
struct QueryTextTerms;

// Fills `terms` from `text`: the head before the word WHERE (any case; the
// whole text without one); with a search object, the free-text element
// right after WHERE (ParseTextSearchCondition); then one condition per part
// between "AND"s. A condition's attribute path (".<object>" steps) is
// written " $ " in its condition text; a path met before joins its
// condition with " AND ". A path compared with ">", "<", ">=", "<=", LIKE,
// IN, NOT or CONTAINS adds a column (once, on its first condition). A
// comment holding "TERM BEGIN <address>" adds that stored term once and
// skips the text up to the comment holding "TERM END". S_OK, or the code of
// the kernel error "lexical error" at the token the kernel could not read;
// what was read before stays. (lists/query/querytextparser.cpp)
[[nodiscard]] HRESULT ParseQueryText(QueryTextTerms& terms, const WytGuiBase::AnsiStr& text);

// Reads the free-text element from the reader's position up to the next
// "AND" (or the end). The full-text switch starts as the search object's
// JUX.1.1.1.6353 and the search text empty. The first string becomes the
// search text and sets `found` when it is compared with a search
// attribute's path (JUX.1.1.1.6350) or, with `found` already set, with
// anything; without search attributes, when the full text (JUX.1.1.1.38 or
// JUX.1.1.1.21) was named before it. Once `found`, the switch tells
// whether the full text was named. S_OK.
[[nodiscard]] HRESULT ParseTextSearchCondition(QueryTextTerms& terms, KernelTokenReader& reader,
                                               bool& found);
