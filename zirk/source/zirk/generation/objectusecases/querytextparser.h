// Reads the query text of a search view back into its terms, with the
// kernel's own tokenizer, so that strings, object references and comments
// count exactly as the kernel counts them.
#pragma once

#include "viewtree/scopes/queryterms.h"
#include "wytgui/ansistr.h"

// Fills `terms` from `text`: the head before the word WHERE (any case; the
// whole text without one) and, after it, one condition per part between
// "AND"s. A condition's attribute path (".<object>" steps) is written " $ "
// in its condition text; a path met before joins its condition with
// " AND ". A path compared with ">", "<", ">=", "<=", LIKE, IN, NOT or
// CONTAINS adds a column (once, on its first condition). A comment holding
// "TERM BEGIN <address>" adds that stored term once and skips the text up to
// the comment holding "TERM END". S_OK, or the code of the kernel error
// "lexical error" at the token the kernel could not read; what was read
// before stays.
[[nodiscard]] HRESULT ParseQueryText(QueryTextTerms& terms, const WytGuiBase::AnsiStr& text);
