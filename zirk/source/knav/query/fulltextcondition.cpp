/*
 * Writes CONTAINS and LIKE conditions around text quoted by ExtendedQuote. `out` is assigned only
 * when there is something to search for, so after an empty input a caller sees its earlier
 * contents and has to set them beforehand.
 */
#include "query/fulltextcondition.h"

#include "query/stringtext.h"
#include "wytgui/escape.h"

#include <string>

HRESULT ReadContentQuery(bool content_part, const char* text, WytGuiBase::AnsiStr& out) {
  JuxLib::CJuxValue value;
  if (const HRESULT hr = ReadStringText(kContentQueryMaxLength, text, &value); FAILED(hr)) {
    return hr;
  }
  return BuildContainsCondition(value, out, content_part);
}

HRESULT BuildContainsCondition(const JuxLib::CJuxValue& value, WytGuiBase::AnsiStr& out,
                               bool content_part) {
  if (!JuxLib::HasValue(value)) return S_OK;
  const std::string quoted = WytGuiBase::ExtendedQuote(JuxLib::CJuxString::ConvertToString(value));
  out = WytGuiBase::AnsiStr(
      (content_part ? "$.JUXSYSTEM@1.1:contcontent CONTAINS " : "$ CONTAINS ") + quoted);
  return S_OK;
}

HRESULT BuildResearchCondition(std::string_view text, bool also_content, bool content_only,
                               WytGuiBase::AnsiStr& out) {
  if (text.empty()) return S_OK;
  const std::string quoted = WytGuiBase::ExtendedQuote(text);
  // Wins over `also_content`: with both flags set the attribute itself is not searched.
  if (content_only) {
    out = WytGuiBase::AnsiStr("(JUXSYSTEM@1.1:CONTENT LIKE " + quoted + ")");
    return S_OK;
  }
  // The parentheses keep the OR together when the condition is joined to others with AND.
  std::string condition = "($ LIKE " + quoted;
  if (also_content) condition += " OR JUXSYSTEM@1.1:CONTENT LIKE " + quoted;
  out = WytGuiBase::AnsiStr(condition + ")");
  return S_OK;
}
