/*
 * Walks the property aggregates of a view once, in order, and folds them into flags, a kind and a
 * template. Some bits follow from the property id alone, others from the prefixes of the property
 * text. Entries without a numeric id, or with branch targets, add nothing.
 */
#include "viewtree/cachedviews/viewbranchflags.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/texts/htmltemplate.h"

#include <array>
#include <string_view>
#include <utility>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

namespace {

// The text is matched against this table in a single pass, so reordering the rows would change
// which combined prefixes are recognised.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 6> kPrefixes = {{
    {"explore:", kExploreBranch},
    {"common:", kCommonBranch},
    {"research:", kResearchBranch},
    {"locate:", kLocateBranch},
    {"compare:", kCompareBranch},
    {"singleattr:", kSingleAttributeBranch},
}};

bool IsNumberWord(const CJuxValue& value) {
  const JuxLib::JuxTag tag = value.GetTag();
  return tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kEnum ||
         tag == JuxLib::JuxTag::kBoolean;
}

bool IsTemplateProperty(std::int64_t id) { return id == 5 || id == 16 || id == 17; }

// Sheds the prefixes of `text`, ORing their bits into `flags`.
std::string_view ShedPrefixes(std::string_view text, std::uint32_t& flags) {
  for (const auto& [prefix, bits] : kPrefixes) {
    if (!text.starts_with(prefix)) continue;
    flags |= bits;
    text.remove_prefix(prefix.size());
  }
  return text;
}

}  // namespace

HRESULT GetViewBranchFlags(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& view, std::uint32_t& flags,
                           std::uint64_t* kind, HtmlTemplate* node_template) {
  flags = 0;
  if (!view.HasAttribute(transaction, *JuxRef_viewproperties()).ToBoolean()) return S_OK;
  const CJuxValue properties = view.GetAttribute(transaction, *JuxRef_viewproperties());
  // A blank value does not count as a failure; any other failure ends the call with the flags
  // still 0.
  if (FAILED(properties.GetResult()) && properties.GetResult() != OLE_E_BLANK) {
    return properties.GetResult();
  }
  HRESULT result = S_OK;
  const CJuxValue* end = JuxLib::ValueArrayEnd(properties);
  for (const CJuxValue* entry = JuxLib::CJuxValueArray::GetData(properties); entry != end;
       ++entry) {
    const CJuxAggregate property = CJuxAggregate::FromValue(*entry);
    const CJuxValue id_value = property.GetAttributeValue(*JuxRef_propertyid(), 0);
    if (!IsNumberWord(id_value)) continue;
    if (AggregateGetAggregateList_branchtargets(property).GetCount() > 0) continue;
    const std::int64_t id = id_value.ToInteger();
    if (id == 1) flags |= kBranchProperty1;
    if (id == 36) flags |= kExploreBranch;
    if (!IsTemplateProperty(id)) continue;
    const WytGuiBase::AnsiStr text =
        JuxLib::CJuxString::ToAnsiStr(AggregateGetString_propertytext(property));
    // `rest` points into `text`, so `text` has to live until the template is parsed below.
    const std::string_view rest = ShedPrefixes(text.View(), flags);
    if (kind != nullptr) *kind = static_cast<std::uint64_t>(id);
    // After a failed parse no later template is parsed, so the first failure is returned, while
    // the flags and the kind still follow the later properties.
    if (node_template != nullptr && SUCCEEDED(result)) {
      result = node_template->Parse(WytGuiBase::AnsiStr(rest));
    }
  }
  return result;
}
