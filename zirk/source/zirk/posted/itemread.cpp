#include "posted/itemread.h"

#include "forms/grid/layoutitem.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "posted/focuskeys.h"
#include "posted/postedindex.h"
#include "posted/valueread.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/tree/page.h"
#include "wytgui/trace.h"

#include <string_view>

using JuxLib::CJuxValue;

namespace {

// The engine's transaction boolean that shows every value read-only.
constexpr std::uint32_t kReaderDisplayOnlyVariable = 17;

bool WritesNoInputs(const ViewProcessContext& context) {
  return context.zoom_read_only ||
         context.transaction
             .GetVariable(*JuxRef_TxVarEngine(), kReaderDisplayOnlyVariable, *JuxRef_Boolean())
             .ToBoolean();
}

// The page's items as the page writer numbers them, walked forward: the
// posted indices come in order.
class NumberedItems {
 public:
  explicit NumberedItems(Page& page) : node_(page.items.GetHead()) { SkipUnnumbered(); }

  // The item numbered `position`; null past the last, or behind the walk.
  Item* At(std::uint32_t position) {
    while (node_ != nullptr && index_ < position) {
      node_ = node_->next;
      ++index_;
      SkipUnnumbered();
    }
    return node_ != nullptr && index_ == position ? node_->element : nullptr;
  }

 private:
  void SkipUnnumbered() {
    while (node_ != nullptr && !IsNumbered(*node_->element)) node_ = node_->next;
  }
  static bool IsNumbered(const Item& item) {
    return IsIncludedItem(item) && !item.mirror && !item.IsLayoutOnly();
  }

  WytGuiBase::ListNode<Item*>* node_;
  std::uint32_t index_ = 0;
};

void TraceDropped(std::string_view field, const char* why) {
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk", "posted field %.*s dropped: %s",
                        static_cast<int>(field.size()), field.data(), why);
}

// The posted fields of one item read into its value, stored when the value
// changed; a failure is the field's read error.
void ReadItem(Item& item, ViewProcessContext& context, const CJuxValue& root,
              const ValueReadOptions& options, PostedFieldList& fields, std::string_view field,
              bool& changed, JuxLib::CJuxValueArray* posted_definitions) {
  CJuxValue current;
  HRESULT result = item.LoadAttribute(context, current, nullptr, root, true, false);
  CJuxValue value;
  bool value_changed = false;
  if (SUCCEEDED(result)) {
    result = ReadPostedValue(item, context, options, fields, current, value, value_changed);
  }
  bool stored_change = false;
  if (SUCCEEDED(result) && value_changed) {
    result = item.StoreAttribute(context, value, false, 1, root, stored_change);
  }
  if (FAILED(result)) {
    RecordReadError(context.read_errors, result, field, std::nullopt, kReadErrorCode);
    return;
  }
  changed = changed || stored_change;
  if (posted_definitions != nullptr) {
    DropResult("listing a posted member", posted_definitions->Append(item.definition));
  }
}

}  // namespace

HRESULT ReadPageItems(Page& page, ViewProcessContext& context, PostedFieldList& group,
                      const PageReadOptions& options, bool& changed) {
  ItemPreparation preparation;
  preparation.output = false;
  preparation.inline_edit = options.edit;
  preparation.edit = options.edit;
  const bool no_inputs = WritesNoInputs(context);
  const CJuxValue root = context.object;
  ValueReadOptions reading;
  reading.keep_empty_lines = options.keep_empty_lines;
  reading.preparation = preparation;
  // The kernel fetches the object whole once rather than field by field.
  if (JuxLib::HasValue(root)) {
    DropResult("loading the object's attributes",
               JuxLib::CJuxRuntime::LoadAllAttributes(context.transaction, root));
  }
  NumberedItems items(page);
  PostedFieldList fields;
  HRESULT read = ReadPostedIndex(group, fields, true, true);
  for (; read == S_OK; read = ReadPostedIndex(group, fields, false, true)) {
    // The field's name without its letter is its index path: "3_1".
    const std::string_view field = fields.current_name.View().substr(1);
    Item* item = items.At(group.index);
    if (item == nullptr) {
      TraceDropped(field, "no item");
      continue;
    }
    if (const HRESULT prepared = item->PrepareItem(context, preparation, false); FAILED(prepared)) {
      return prepared;
    }
    if (options.ignore_values || !PostedNameMatchesKeys(field, options.keys, true)) continue;
    if (!item->edit || no_inputs) {
      TraceDropped(field, "not an input");
      continue;
    }
    ReadItem(*item, context, root, reading, fields, field, changed, options.posted_definitions);
  }
  return FAILED(read) ? read : S_OK;
}
