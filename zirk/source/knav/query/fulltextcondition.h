// The conditions of the full-text fields: a content field searches the
// words typed into it with CONTAINS, the research field its text with LIKE
// in the attribute, the object's content, or both (Q(t) t quoted):
//
//   content                     $ CONTAINS Q(words)
//   content of a content part   $.JUXSYSTEM@1.1:contcontent CONTAINS Q(words)
//   research, content only      (JUXSYSTEM@1.1:CONTENT LIKE Q(text))
//   research, attribute         ($ LIKE Q(text))
//   research, both              ($ LIKE Q(text) OR JUXSYSTEM@1.1:CONTENT LIKE Q(text))
//
// The text is searched as typed, no wildcard added.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string_view>

// The longest text a content field searches.
inline constexpr std::int32_t kContentQueryMaxLength = 255;

// `text` read as a string of at most 255 characters (a longer one is
// refused, `out` as it was), then BuildContainsCondition.
[[nodiscard]] HRESULT ReadContentQuery(bool content_part, const char* text,
                                       WytGuiBase::AnsiStr& out);

// The CONTAINS condition of `value`, on the content part when
// `content_part`; `out` untouched when the value holds nothing. S_OK.
HRESULT BuildContainsCondition(const JuxLib::CJuxValue& value, WytGuiBase::AnsiStr& out,
                               bool content_part);

// The research condition of `text`; `out` untouched for an empty text.
// S_OK.
HRESULT BuildResearchCondition(std::string_view text, bool also_content, bool content_only,
                               WytGuiBase::AnsiStr& out);
