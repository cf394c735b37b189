/*
 * Writes the mode first, then looks for a text, so the mode changes even when the query text
 * stays.
 */
#include "viewcache/contextquerytext.h"

#include "viewcache/viewprocesscontext.h"

void SetContextQueryText(ViewProcessContext& context, std::uint8_t mode,
                         const JuxLib::CJuxValue& dictionary) {
  context.query_mode = mode;
  if (dictionary.GetTag() != JuxLib::JuxTag::kDictionary) return;
  const JuxLib::CJuxValue text =
      JuxLib::CJuxDictionary::FromValue(dictionary).GetEntryValue("sys_query");
  // The tag is tested before GetChars, so a number or a missing entry is not read as text.
  if (text.GetTag() == JuxLib::JuxTag::kString) {
    context.query_text = JuxLib::CJuxString::GetChars(text);
  }
}
