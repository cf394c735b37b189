// The condition a text search field files for what the user typed, in the
// kernel query language with the field's path written "$":
//
//   TextCondition("report 1", TextMatch::kPart)   $ LIKE "*report 1*"
//   TextCondition("brown fox", TextMatch::kWords) $ LIKE "%%brown fox"
//
// The typed text is a quoted literal (ExtendedQuote), so that no text can
// end it; the pattern characters "*", "%", "_" and "?" it holds stay
// patterns. An empty text files no condition.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class TextMatch : std::uint8_t {
  kPart,   // the text anywhere in the value
  kWords,  // each word of the text anywhere in the value (full text)
};

std::string TextCondition(std::string_view typed, TextMatch match);

// The query a text search field reads back from its `posted` text (none
// counts as empty) into `query`: TextCondition with `match`. E_POINTER
// without `query`, else S_OK.
HRESULT ReadTextQuery(const char* posted, TextMatch match, WytGuiBase::AnsiStr* query);
