// An item's value field and search field as the form and grid writers write
// them: the item's branches first, in the flat view's own scope, then the
// value between IFlatViewWriter::BeginValue and EndValue.
#include "viewtree/item/item.h"
#include "viewtree/item/itemvaluecalls.h"

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The walk over the item's branches that a field writes before its value:
// each with its key, none deferred or skipped.
constexpr TemplateBranchWalk kFieldBranches{.with_key = true};

// The value kind whose value text is flagged at the end of the value.
constexpr std::int64_t kFlaggedTextKind = 4;

// The fixed value as text; empty when it is none or no text.
AnsiStr FixedValueText(const Item& item) {
  if (item.fixed_value.Scalar().GetTag() != JuxLib::JuxTag::kString) return AnsiStr();
  return JuxLib::CJuxString::ToAnsiStr(item.fixed_value);
}

// A list item writes branches with its value only when it has entries of
// its own.
bool WritesBranchesWithValue(const Item& item) {
  return !item.list_entry || item.own_entries.GetCount() != 0;
}

// Ends the branch a field's walk left open, once the value is written; the
// first failure of the two.
HRESULT CloseFieldBranch(Item& item, ViewProcessContext& context, HRESULT written) {
  if (FAILED(written)) return written;
  const HRESULT closed = item.DetachControl(&context);
  return FAILED(closed) ? closed : written;
}

}  // namespace

HRESULT Item::WriteValueField(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                              std::int32_t level, const CJuxValue& field_value, HRESULT state) {
  if (FAILED(state)) return S_OK;
  // Without the flat view's branch interface the enclosing scope's stands.
  const WriterScope<ITemplateBranch> scope = VC::EnterScope(context, container);
  const bool with_branches = WritesBranchesWithValue(*this);
  if (with_branches) {
    const HRESULT branched = WriteTemplateBranches(context, application_branches, kFieldBranches);
    if (FAILED(branched)) return branched;
  }
  // The weight colour and name of the value: the item computes no weight
  // yet.
  const char* const weight_color = "";
  const char* const weight_name = "";
  HRESULT written = S_OK;
  if (JuxLib::HasValue(fixed_value)) {
    const AnsiStr fixed = FixedValueText(*this);
    if (!fixed.IsEmpty()) {
      written = WriteItemValueBegin(context, container, weight_color, weight_name);
      if (SUCCEEDED(written)) written = WriteItemValueEnd(context, container, fixed.GetChars(), 0);
    }
  } else {
    written = WriteItemValueBegin(context, container, weight_color, weight_name);
    if (SUCCEEDED(written)) written = WriteValue(context, level + 1, field_value, false, nullptr);
    // The control wrote the value itself: no text to give the entry.
    const std::uint8_t flag = value_kind == kFlaggedTextKind ? 1 : 0;
    if (SUCCEEDED(written)) written = WriteItemValueEnd(context, container, "", flag);
  }
  return with_branches ? CloseFieldBranch(*this, context, written) : written;
}

HRESULT Item::WriteSearchField(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                               std::int32_t level, const QueryTextTerms& query, HRESULT state) {
  if (FAILED(state)) return S_OK;
  const WriterScope<ITemplateBranch> scope = VC::EnterScope(context, container);
  const HRESULT branched = WriteTemplateBranches(context, application_branches, kFieldBranches);
  if (FAILED(branched)) return branched;
  HRESULT written = WriteItemValueBegin(context, container, nullptr, nullptr);
  const AnsiStr fixed = FixedValueText(*this);
  if (SUCCEEDED(written) && !fixed.IsEmpty()) {
    written = WriteItemValueEnd(context, container, fixed.GetChars(), 0);
  } else if (SUCCEEDED(written)) {
    written = WriteQueryField(context, level + 1, query);
    if (SUCCEEDED(written)) written = WriteItemValueEnd(context, container, nullptr, 0);
  }
  return CloseFieldBranch(*this, context, written);
}
