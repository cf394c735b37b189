/*
 * Reads the posted fields of a page into its items in two passes, first values, then list
 * selections. Both passes walk the item groups and hand each item with its fields to a callback,
 * which filters by the posted keys. ReadItem and ReadSelection load the current value, apply the
 * posted text and store the result under conditions. Their failures are recorded as read errors of
 * the field instead of being returned, so one bad field does not stop the others. `changed`
 * gathers over both passes and is set but not reset.
 */
#include "posted/itemread.h"

#include "forms/grid/layoutitem.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "posted/focuskeys.h"
#include "posted/linevalues.h"
#include "posted/numbereditems.h"
#include "posted/postedindex.h"
#include "posted/queryfield.h"
#include "posted/selectionread.h"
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

// Either source is enough: the context's own flag, or the boolean in the transaction, which is
// looked up only when the flag is off.
bool WritesNoInputs(const ViewProcessContext& context) {
  return context.zoom_read_only ||
         context.transaction
             .GetVariable(*JuxRef_TxVarEngine(), kReaderDisplayOnlyVariable, *JuxRef_Boolean())
             .ToBoolean();
}

// The length is passed along with the text because a string_view need not end in a null character.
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
  // The stored value is needed first: reading the posted fields takes it as input and reports
  // whether the new value differs.
  HRESULT result = item.LoadAttribute(context, current, nullptr, root, true, false);
  CJuxValue value;
  bool value_changed = false;
  if (SUCCEEDED(result)) {
    result = ReadPostedValue(item, context, options, fields, current, value, value_changed);
  }
  bool stored_change = false;
  // An unchanged value skips the store, so it cannot mark the page as changed.
  if (SUCCEEDED(result) && value_changed) {
    result = item.StoreAttribute(context, value, false, 1, root, stored_change);
  }
  // One exit for a failed load, read or store. It comes before the recording below, so a failed
  // item is not listed as read.
  if (FAILED(result)) {
    RecordReadError(context.read_errors, result, field, std::nullopt, kReadErrorCode);
    return;
  }
  changed = changed || stored_change;
  // Reached also when the value did not change: the lists name what was read, not what was stored.
  DropResult("recording the value read", context.read_values.Append(item.definition));
  if (posted_definitions != nullptr) {
    DropResult("listing a posted member", posted_definitions->Append(item.definition));
  }
}

// The posted selection of a list applied to its rows or its view
// variables; marked rows are stored when the item is an input.
void ReadSelection(Item& item, ViewProcessContext& context, const CJuxValue& root, bool inputs,
                   std::string_view text, std::string_view field, bool& changed) {
  CJuxValue value;
  HRESULT result = item.LoadAttribute(context, value, nullptr, root, true, false);
  JuxLib::CJuxValueArray rows;
  // The rows come from the item's value; if the load failed, the list stays empty and the next
  // steps are skipped.
  if (SUCCEEDED(result)) result = rows.AssignOrEmpty(value);
  bool marked = false;
  if (SUCCEEDED(result)) {
    result = ReadListSelection(context, text, rows, item.identifier_path.View(),
                               item.selection_attribute, !item.selection_key.IsEmpty(), marked);
  }
  bool stored_change = false;
  // The selection is applied even without inputs; only storing the marked rows needs a writable
  // context and an editable item.
  if (SUCCEEDED(result) && marked && inputs && item.edit) {
    result = item.StoreAttribute(context, rows, false, 1, root, stored_change);
  }
  if (FAILED(result)) {
    RecordReadError(context.read_errors, result, field, std::nullopt, kReadErrorCode);
    return;
  }
  changed = changed || stored_change;
}

// Runs over its own group of fields and does not ask for `edit`, so selections of display lists
// are read too. Inactive items and fields outside the posted keys are passed over.
HRESULT ReadSelectionGroups(Page& page, ViewProcessContext& context, PostedFieldList& group,
                            const ItemPreparation& preparation, const PageReadOptions& options,
                            bool inputs, bool& changed) {
  return WalkItemGroups(page, context, group, preparation,
                        [&](Item& item, PostedFieldList& fields, std::string_view field) {
                          if (!item.active || !PostedNameMatchesKeys(field, options.keys, true)) {
                            return S_OK;
                          }
                          // The list may stand at another position after the walk, so it is set
                          // back; the text of the first field alone is the selection.
                          fields.Rewind();
                          if (!fields.Next()) return S_OK;
                          ReadSelection(item, context, context.object, inputs,
                                        fields.GetStoredText(), field, changed);
                          return S_OK;
                        });
}

}  // namespace

// Returns the failure of a walk, while errors of single values and selections are found in the
// context's read errors. When the value pass fails, the selection pass does not run.
HRESULT ReadPageItems(Page& page, ViewProcessContext& context, PostedFieldList& group,
                      const PageReadOptions& options, bool& changed) {
  ItemPreparation preparation;
  preparation.output = false;
  // The same preparation serves both walks and the reading of values, so the items are prepared
  // alike in each.
  preparation.inline_edit = options.edit;
  preparation.edit = options.edit;
  const bool no_inputs = WritesNoInputs(context);
  const CJuxValue root = context.object;
  ValueReadOptions reading;
  reading.keep_empty_lines = options.keep_empty_lines;
  reading.preparation = preparation;
  // The kernel fetches the object whole once rather than field by field.
  if (JuxLib::HasValue(root)) {
    // A failure here is dropped because ReadItem still loads each attribute itself and reports its
    // own errors.
    DropResult("loading the object's attributes",
               JuxLib::CJuxRuntime::LoadAllAttributes(context.transaction, root));
  }
  const HRESULT read = WalkItemGroups(
      page, context, group, preparation,
      [&](Item& item, PostedFieldList& fields, std::string_view field) {
        if (options.ignore_values || !PostedNameMatchesKeys(field, options.keys, true)) {
          return S_OK;
        }
        // Search items are settled before the input test, so query fields are read even when the
        // context writes no inputs. Without a query to fill they are skipped silently.
        if (item.search_item) {
          if (options.query == nullptr) return S_OK;
          return ReadQueryField(item, context, fields, *options.query,
                                {.keep_empty_lines = options.keep_empty_lines,
                                 .ignore_values = options.ignore_values});
        }
        // A posted value for an item that is not editable is traced and ignored, and the walk goes
        // on as after a success.
        if (!item.edit || no_inputs) {
          TraceDropped(field, "not an input");
          return S_OK;
        }
        // Table cells are left alone here when they are edited in place, so that their values are
        // not stored by this pass as well.
        if (options.cells_in_place && IsTableItem(item)) {
          TraceDropped(field, "left to the in-place step");
          return S_OK;
        }
        ReadItem(item, context, root, reading, fields, field, changed, options.posted_definitions);
        return S_OK;
      });
  if (FAILED(read)) return read;
  // Selections are optional, and ignoring values leaves them out too.
  if (options.selections == nullptr || options.ignore_values) return S_OK;
  // A read-only context still reads selections; the negated flag merely keeps marked rows from
  // being stored.
  return ReadSelectionGroups(page, context, *options.selections, preparation, options, !no_inputs,
                             changed);
}
