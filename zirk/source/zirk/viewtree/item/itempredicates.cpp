#include "viewtree/item/itempredicates.h"

#include "h/droppedresult.h"
#include "h/indexpath.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/userobjectaction.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/objectcontainer.h"

#include <string_view>

using JuxLib::CJuxValue;

namespace {

// The request kind assumed without a request control.
constexpr std::int32_t kDefaultRequestKind = 2;
constexpr std::int32_t kTransformRequestKind = 4;
// The value kind of a page part written for a control-id-prefixed answer.
constexpr std::int64_t kPagePartKind = 7;
// Item option word bit 4: the item is never written as an input.
constexpr std::uint32_t kNoInputOption = 0x10;
// Item modes GetItemMode answers by itself.
constexpr std::int32_t kReadOnlyMode = 1;
constexpr std::int32_t kContainerMode = 3;

}  // namespace

bool IsControlIdPrefixed(const ViewProcessContext& context) {
  const CJuxValue values =
      JuxLib::CJuxDictionary::FromValue(context.variables).GetEntry("sys_ctrlidpfx");
  if (values.GetValueCount() > 1) return true;
  const CJuxValue& prefix = values.Scalar();
  return prefix.IsArray() || TextLength(prefix) > 0;
}

bool IsPageOrControlIdPrefixed(const ViewProcessContext& context) {
  return context.current_value.ToInteger() == kPagePartKind || IsControlIdPrefixed(context);
}

bool IsPtRequest(ViewProcessContext& context) {
  if (context.pt_request < 0) {
    context.pt_request = context.control != nullptr && context.control->IsPtFlag() ? 1 : 0;
  }
  return context.pt_request != 0;
}

bool IsTransformRequest(const ViewProcessContext& context) {
  const std::int32_t kind = context.control != nullptr
                                ? static_cast<std::int32_t>(context.control->GetResponseKind())
                                : kDefaultRequestKind;
  return kind == kTransformRequestKind;
}

bool HasOption31(const ItemSettings& settings) { return settings.HasOption(31); }

bool ReadUserFlagSetting(const ViewProcessContext& context) {
  CJuxValue setting;
  // Without the user's setting the flag reads false.
  DropResult("reading the user flag setting",
             CallUserObjectAction(context.transaction, setting, *JuxRef_UserFlagSetting()));
  return setting.ToBoolean();
}

const char* GetValueKindAbbreviation(std::int64_t kind) {
  switch (kind) {
    case 2:
      return "tn";
    case 6:
      return "cv";
    case 7:
      return "co";
    case 8:
      return "pg";
    default:
      return "";
  }
}

std::uint32_t TextLength(const CJuxValue& value) {
  if (value.GetTag() != JuxLib::JuxTag::kString) return 0;
  return JuxLib::CJuxString::ToAnsiStrDirect(value).GetLength();
}

bool IsAggregateFlagSet(const CJuxValue& aggregate, std::optional<bool> answer) {
  if (answer) return *answer;
  if (aggregate.Scalar().GetTag() != JuxLib::JuxTag::kAggregate) return false;
  return JuxLib::CJuxAggregate::FromValue(aggregate)
      .GetAttributeValue(*JuxRef_entryselected(), 0)
      .ToBoolean();
}

JuxLib::CJuxString GetNameOfLastObject(const CJuxValue& list,
                                       const JuxLib::CJuxTransaction& transaction) {
  const std::uint32_t count = list.GetValueCount();
  if (count == 0) return JuxLib::CJuxString();
  return JuxLib::CJuxObject::FromValue(JuxLib::CJuxValueArray::GetData(list)[count - 1])
      .GetName(transaction);
}

bool HasNoValue(const Item& item) { return !JuxLib::HasValue(item.value); }

bool Item::IsWritable() const {
  if (property65 || (!attribute_byte1 && !attribute_byte2) || read_only) return false;
  return (option_word & kNoInputOption) == 0 && (!property1 || override_byte) && !container &&
         (children.GetCount() > 0 || input_container);
}

bool Item::IsChangeable(const ViewProcessContext& context) const {
  return changeable || (edit && (immediate_commit || IsControlIdPrefixed(context)));
}

std::int32_t Item::GetItemMode(bool ignore_entry) const {
  if (!ignore_entry && control_entry_present) return control_entry_mode;
  if (JuxLib::HasValue(mode_value)) return static_cast<std::int32_t>(mode_value.ToInteger());
  if (container || leaf_container || children.GetCount() > 0 || IsObjectContainer(*this)) {
    return kContainerMode;
  }
  if (read_only) return kReadOnlyMode;
  return static_cast<std::int32_t>(attribute_path.mode);
}

const WytGuiBase::AnsiStr& Item::GetEffectiveName() const {
  return alternative_name_enabled && !alternative_name.IsEmpty() ? alternative_name : name;
}

WytGuiBase::AnsiStr Item::GetControlIdPrefix(const ViewProcessContext& context,
                                             const WytGuiBase::AnsiStr& given) const {
  if (!context.generated_ids && (option_word & kNoInputOption) == 0) return control_id_prefix;
  if (!given.IsEmpty()) return given;
  return FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_');
}

bool Item::HasChildrenWithoutText() const {
  return children.GetCount() > 0 && template_text.IsEmpty();
}

bool Item::IsReadOnlyObjectList() const { return value_kind == kObjectListKind && read_only; }

bool Item::IsPageOrContainerKind() const {
  const std::string_view code = GetValueKindAbbreviation(value_kind);
  return code == "pg" || code == "co";
}
