#include "gate/whitelist.h"

#include "h/juxvaluearray.h"
#include "wytregex/regex.h"

bool MatchesWhiteList(const JuxLib::CJuxValue& list, std::string_view text,
                      const InvalidExpressionHandler& on_invalid) {
  for (const JuxLib::CJuxValue* entry = JuxLib::CJuxValueArray::GetData(list);
       entry != JuxLib::ValueArrayEnd(list); ++entry) {
    if (entry->GetTag() != JuxLib::JuxTag::kString) continue;
    const WytGuiBase::AnsiStr expression = JuxLib::CJuxString::ToAnsiStrDirect(*entry);
    if (expression.IsEmpty()) continue;
    const WytOssRegexCli::Regex regex(expression.View(), WytOssRegexCli::kRegexFullMatch);
    if (!regex.IsValid()) {
      if (on_invalid) on_invalid(expression.View());
      continue;
    }
    if (regex.Match(text) > 0) return true;
  }
  return false;
}
