/*
 * Lays a container's items out in rows and writes them cell by cell. BuildGridLayout fills the
 * slot's grid first, WriteLayoutItem or WriteGridItem is then called per item, and CloseGridRow
 * ends a row left open. Both item functions hand the grid a callback for the cell's content, so
 * the grid decides whether and when it runs. Items written without failure go into the slot's
 * parallel lists, from which GridWriter::WriteNamedCells announces them.
 */
#include "forms/grid/layoutitem.h"

#include "forms/grid/invokecalls.h"
#include "h/indexpath.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemcontainer.h"

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

// Dispatchers with this option write each cell as one entry.
constexpr std::int64_t kLayoutItemOneEntryOption = 4;

// What the grid reads of an item for its cell.
GridItemLayout LayoutOf(const Item& item, const ViewProcessContext& context) {
  GridItemLayout layout;
  // The rows are made by the build; an item never breaks one itself.
  layout.stays_in_row = true;
  layout.writable = item.IsWritable();
  layout.labelled = !item.IsLayoutOnly();
  layout.layout_flag1 = item.layout_cell[0];
  layout.layout_flag2 = item.layout_cell[1];
  // Such an item is still added to the grid, so it takes part in the layout of its row.
  layout.not_written = item.IsLayoutOnly() || !item.shown;
  layout.has_label_text = !item.caption.IsEmpty();
  GridItemTexts& texts = layout.texts;
  texts.prefix = item.GetControlIdPrefix(context, AnsiStr()).GetChars();
  texts.control_id = texts.prefix;
  texts.labels[0] = item.caption.GetChars();
  texts.head_name = item.GetEffectiveName().GetChars();
  texts.view_setting = item.GetListViewKind(false);
  texts.control_view_kind = texts.view_setting;
  texts.entry_flag = (item.layout_word & 0x20) != 0;
  // An item that cannot be edited is not marked mandatory, even when its own flag is set.
  texts.mandatory = item.edit && item.mandatory;
  texts.editable = item.edit;
  return layout;
}

// The value into the item's cell: its value between BeginValue and EndValue.
HRESULT WriteCellValue(Item& item, ViewProcessContext& context, VCFlatViewWriter& writer,
                       std::int32_t level, const CJuxValue& value, HRESULT load_result) {
  // A failed load is no failure of the form: the cell gets no value, and S_OK lets the remaining
  // items follow.
  if (FAILED(load_result)) return S_OK;
  HRESULT result = InvokeBeginValue(context, writer, nullptr, nullptr);
  AnsiStr text;
  // The value lies one level below its item. WriteValue is given `text` to fill, and EndValue
  // takes it, so the two calls cannot change places.
  if (SUCCEEDED(result)) result = item.WriteValue(context, level + 1, value, 0, &text);
  if (SUCCEEDED(result)) {
    result =
        InvokeEndValue(context, writer, text.GetChars(), item.value_mode == Item::kRawTextValue);
  }
  return result;
}

// The item's search field: the condition the record files for it.
HRESULT WriteCellQuery(Item& item, ViewProcessContext& context, VCFlatViewWriter& writer,
                       std::int32_t level, const QueryTextTerms& query) {
  HRESULT result = InvokeBeginValue(context, writer, nullptr, nullptr);
  if (SUCCEEDED(result)) result = item.WriteQueryField(context, level + 1, query);
  // Unlike a value, the search field has no text to hand to EndValue.
  if (SUCCEEDED(result)) result = InvokeEndValue(context, writer, nullptr, false);
  return result;
}

HRESULT WriteGridCell(GridLayout& grid, ViewProcessContext& context, VCFlatViewWriter& writer,
                      Item& item, const GridLayout::ControlWrite& content, bool pass_over) {
  // The scope stays open during the whole grid call, so the content callback runs inside it and
  // enters the same writer again for its own calls.
  const WriterScope<IFlatViewWriter> scope = VC::EnterWriterScope(context, writer);
  if (FAILED(scope.Result())) return scope.Result();
  return grid.WriteItem(context, *scope.get(), &item, item.identifier.GetChars(),
                        context.HasDispatcherOption(kLayoutItemOneEntryOption) ? 1 : 0, content,
                        pass_over);
}

// The item and its index path noted for the grid's named cells, unless it
// is a mirror or a cell of the layout only.
void NoteNamedItem(GridWriter& slot, const ViewProcessContext& context, Item& item) {
  if (item.mirror || item.IsLayoutOnly()) return;
  slot.named_items.push_back(&item);
  // Built exactly as in GridWriter::WriteGridItem, since WriteNamedCells reads the ids of both.
  // Item and id must be added together, because they are matched by position.
  slot.named_ids.emplace_back(
      FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_').GetChars());
}

}  // namespace

bool IsIncludedItem(const Item& item) { return item.active && !item.excluded && item.readable; }

bool IsLabelHalf(const Item& item) {
  return item.cell_setup.label_position == ItemSetup::kLabelOnly;
}

HRESULT BuildGridLayout(GridWriter& slot, const ViewProcessContext& context, ItemContainer& items,
                        const GridBuild& build) {
  // A grid that exists is kept, so a repeated call neither adds the items twice nor computes the
  // positions again.
  if (!build.build || slot.grid != nullptr) return S_OK;
  slot.grid.reset(new GridLayout());
  if (slot.grid == nullptr) return E_OUTOFMEMORY;
  HRESULT result = S_OK;
  bool passed_new_row = false;
  std::uint32_t column = 0;
  for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
    Item& item = *node->element;
    if (!IsIncludedItem(item)) {
      // The flag is replaced, not collected: if excluded X has it set and excluded Y after it does
      // not, the next included item starts no row on X's account.
      passed_new_row = item.new_row;
      continue;
    }
    // Take A with its same-row flag clear, B with it set, an excluded C with the new-row flag, and
    // D with the same-row flag set: A opens a row, B joins it, and D opens the second one because
    // of C. After a failure the walk goes on but adds nothing more.
    if (SUCCEEDED(result) && (!item.same_row || item.new_row || passed_new_row)) {
      result = slot.grid->AddRow(true);
      column = 0;
    }
    passed_new_row = false;
    if (SUCCEEDED(result)) {
      result = slot.grid->AddItem(&item, LayoutOf(item, context), true, build.columns, column);
    }
  }
  if (FAILED(result)) return result;
  // Without the layout flag the positions are computed with a column count of 0, although AddItem
  // was given the real one.
  return slot.grid->ComputePositions(build.layout ? build.columns : 0, false);
}

HRESULT CloseGridRow(GridWriter& slot, ViewProcessContext& context, VCFlatViewWriter& writer) {
  if (slot.grid == nullptr) return S_OK;
  // CloseOpenRow writes through the interface this scope yields, so the writer has to be entered
  // first.
  const WriterScope<IFlatViewWriter> scope = VC::EnterWriterScope(context, writer);
  if (FAILED(scope.Result())) return scope.Result();
  return slot.grid->CloseOpenRow(context, *scope.get(), 0);
}

HRESULT WriteLayoutItem(GridWriter& slot, ViewProcessContext& context, VCFlatViewWriter& writer,
                        Item& item, std::int32_t level, const CJuxValue& value, HRESULT load_result,
                        const CJuxValue* captions) {
  HRESULT result = S_OK;
  if (slot.grid != nullptr) {
    // The callback holds references to the arguments of this call and must not be kept beyond it.
    const GridLayout::ControlWrite content = [&](const GridCell&) {
      return WriteCellValue(item, context, writer, level, value, load_result);
    };
    const bool pass_over = item.hide_when_empty && JuxLib::IsEmptyValue(value);
    result = WriteGridCell(*slot.grid, context, writer, item, content, pass_over);
  } else if (item.shown) {
    result = item.WriteFloatEntry(context, level, value, writer, load_result, captions);
  }
  // An item that is not shown is noted as well, since skipping its float entry leaves `result` at
  // S_OK.
  if (SUCCEEDED(result)) NoteNamedItem(slot, context, item);
  return result;
}

HRESULT WriteGridItem(GridWriter& slot, ViewProcessContext& context, VCFlatViewWriter& writer,
                      Item& item, std::int32_t level, const QueryTextTerms* query) {
  if (slot.grid == nullptr) return E_POINTER;
  HRESULT result = S_OK;
  if (query != nullptr) {
    const GridLayout::ControlWrite content = [&](const GridCell&) {
      return WriteCellQuery(item, context, writer, level, *query);
    };
    // Nothing is passed over here: the search field is offered even for an item that hides its
    // empty value.
    result = WriteGridCell(*slot.grid, context, writer, item, content, false);
  } else {
    CJuxValue value;
    // An item that is not shown is not loaded; its value stays blank, and the grid is still asked
    // for its cell.
    const HRESULT loaded =
        item.shown ? item.LoadAttributeForObject(context, context.object, &value, CJuxValue(), 0)
                   : S_OK;
    const GridLayout::ControlWrite content = [&](const GridCell&) {
      return WriteCellValue(item, context, writer, level, value, loaded);
    };
    const bool pass_over = item.hide_when_empty && JuxLib::IsEmptyValue(value);
    result = WriteGridCell(*slot.grid, context, writer, item, content, pass_over);
  }
  if (SUCCEEDED(result)) NoteNamedItem(slot, context, item);
  return result;
}
