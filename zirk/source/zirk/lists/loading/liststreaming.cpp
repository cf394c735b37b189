// Whether an item's list is loaded in slices, and the slice its control
// asked for.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "lists/loading/attributecount.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

namespace {

// Lists of up to this many values are always loaded whole.
constexpr std::uint32_t kWholeListLimit = 100;
// The state entries of a slice request, spelled as the list control writes
// them.
constexpr char kOffsetEntry[] = "streamingoffest";
constexpr char kLimitEntry[] = "streaminglimit";

}  // namespace

std::uint32_t CountAttributeValues(const ViewProcessContext& context,
                                   const JuxLib::CJuxValue& object,
                                   const JuxLib::CJuxObject& attribute) {
  const JuxLib::CJuxValue values = object.Scalar().GetAttribute(context.transaction, attribute);
  if (values.IsArray()) return values.GetValueCount();
  return JuxLib::HasValue(values) ? 1 : 0;
}

bool Item::AllowsStreaming(const ViewProcessContext& context) const {
  return ObjectGetBoolean_liststreaming(definition, context.transaction).ToBoolean();
}

bool Item::MayStream(const ViewProcessContext& context) const {
  return AllowsStreaming(context) && !computed_value[0] && !computed_value[1] &&
         attribute_path.GetCount() == 1;
}

bool Item::IsStreamedList(ViewProcessContext& context) const {
  return IsStreamedList(context, ItemLoadChecks{.may_stream = MayStream(context)});
}

bool Item::IsStreamedList(ViewProcessContext& context, const ItemLoadChecks& checks) const {
  if (!checks.may_stream) return false;
  if (context.control != nullptr && context.control->IsInTimeTravel()) return false;
  return CountAttributeValues(context, context.object, definition) > kWholeListLimit;
}

bool Item::TakeStreamingWindow(ViewProcessContext& context, std::int64_t& offset,
                               std::int64_t& limit) {
  JuxLib::CJuxValue state;
  if (FAILED(GetState(&context, &state)) || !state.Scalar().IsDictionary()) return false;
  JuxLib::CJuxDictionary entries = JuxLib::CJuxDictionary::FromValue(state.Scalar());
  if (!entries.HasEntry(kOffsetEntry) || !entries.HasEntry(kLimitEntry)) return false;
  offset = entries.GetEntryValue(kOffsetEntry).ToInteger();
  limit = entries.GetEntryValue(kLimitEntry).ToInteger();
  // A request left in the state would be taken again by the next load.
  DropResult("removing the slice request", entries.ClearEntry(kOffsetEntry));
  DropResult("removing the slice request", entries.ClearEntry(kLimitEntry));
  return true;
}
