// The items of a form page written through the flat view: prepared, laid
// out on a grid and each written into its cell, in one of the page's
// modes: a page zoomed to one item, single-field mode (the value of the one
// writable focus item alone), a comparison of several objects (only the
// items whose values differ), or the whole page.
#include "forms/grid/invokecalls.h"
#include "forms/grid/layoutitem.h"
#include "forms/writers/entryparts.h"
#include "h/droppedresult.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <algorithm>
#include <optional>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// The view writes all its pages at once: pages without an object do not
// leave the page to one field.
constexpr std::uint32_t kAllPagesOption = 0x20;

// What the walk over a page's items shares.
struct PageWrite {
  Page& page;
  ViewProcessContext& context;
  VCFlatViewWriter& writer;
  const QueryTextTerms* query = nullptr;
  GridWriter grid;
  // The zoomed item's index; none without a zoom.
  std::optional<std::uint32_t> zoomed;
  bool single_field = false;
  Item* head = nullptr;
  std::uint32_t compared = 0;
  bool prefixed = false;
  // The depth of the index path below which the items are numbered.
  std::uint32_t level = 0;
  HRESULT result = S_OK;
};

HRESULT PrepareItems(Page& page, ViewProcessContext& context, bool edit, bool restrict,
                     bool force) {
  ItemPreparation preparation;
  preparation.check = !page.value_form;
  preparation.inline_edit = edit;
  preparation.edit = edit;
  preparation.restrict = restrict;
  ChildPreparation children;
  children.suppress_sole = context.app_view != nullptr && context.app_view->property65;
  return PrepareChildren(page.items, context, preparation, force, children);
}

std::uint32_t ValueCount(const CJuxValue& value) {
  if (value.IsArray()) return value.GetValueCount();
  return JuxLib::HasValue(value) ? 1 : 0;
}

// At least two pages of the view are shown (their condition holds) and
// name no object of their own.
bool HasPagesWithoutObject(const AppView& view) {
  std::uint32_t count = 0;
  for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
    const Page& page = *node->element;
    if (page.result && !JuxLib::HasValue(page.page_object)) ++count;
  }
  return count >= 2;
}

bool IsSingleField(Page& page, const ViewProcessContext& context) {
  if (JuxLib::HasValue(context.single_attribute_value)) return true;
  if (HasUnreadZoomEntry(context.zoom)) return false;
  const AppView* view = context.app_view;
  if (view != nullptr && (view->options & kAllPagesOption) != 0 && HasPagesWithoutObject(*view)) {
    return false;
  }
  if (view != nullptr && view->property65) return false;
  const Item* focus = page.items.GetFocusItem();
  return focus != nullptr && focus->IsWritable();
}

// The leading item of a value form: its owner asks for one and the page's
// first item takes part.
Item* HeadItem(Page& page, const Item* owner) {
  if (owner == nullptr || !owner->leading_item) return nullptr;
  auto* first = page.items.GetHead();
  if (first == nullptr || !IsIncludedItem(*first->element)) return nullptr;
  return first->element;
}

// The items a prefixed answer (a widget) shows at most; 0 sets no limit.
std::uint32_t WidgetItemLimit(const ViewProcessContext& context) {
  CJuxValue size;
  if (FAILED(context.GetVariable("sys_ctrlwidgetsize", &size))) return 0;
  const std::int64_t number = size.Scalar().ToInteger();
  return number > 0 ? static_cast<std::uint32_t>(number) : 0;
}

HRESULT LoadItemValue(Item& item, PageWrite& write, CJuxValue& value) {
  return item.LoadAttributeForObject(write.context, GetPageObject(write.context), &value,
                                     CJuxValue(), 0);
}

// ---- The frame around the items

HRESULT WriteValueFormHead(PageWrite& write, Item& owner) {
  HRESULT result = S_OK;
  if (!owner.has_help_entry || owner.help_entry) {
    for (std::uint32_t i = 0; i < write.page.help_values.GetCount() && SUCCEEDED(result); ++i) {
      const CJuxValue& help = write.page.help_values[i];
      const char* text =
          help.GetTag() == JuxLib::JuxTag::kString ? JuxLib::CJuxString::GetChars(help) : "";
      result = WriteFlatHelp(write.context, write.writer, nullptr, text);
    }
  }
  if (FAILED(result) || write.head == nullptr) return result;
  result = PushPathIndex(write.context, write.level, 0, write.head);
  if (SUCCEEDED(result) && JuxLib::HasValue(write.context.object)) {
    result = write.head->WriteValue(write.context, 0, write.context.object, 0, nullptr);
  }
  return result;
}

// The grid's column widths, the cell record of the frame; none without a
// grid.
std::optional<CJuxValueArray> FrameCells(const GridWriter& grid) {
  if (grid.grid == nullptr) return std::nullopt;
  CJuxValueArray widths;
  for (const std::uint32_t width : grid.grid->GetColumnWidths()) {
    DropResult("noting a column width", widths.Append(JuxLib::CJuxInteger::FromInt64(width)));
  }
  return widths;
}

const CJuxValueArray* CellsOrNone(const std::optional<CJuxValueArray>& cells) {
  return cells ? &*cells : nullptr;
}

bool HasFrame(const PageWrite& write) {
  return write.page.items.GetHead() != nullptr && (!write.page.kind4 || write.compared > 1);
}

HRESULT OpenFrame(PageWrite& write, Item* owner) {
  Page& page = write.page;
  const bool comparison = (page.options & Page::kComparisonPage) != 0;
  const bool build = !comparison && !page.kind4 &&
                     (write.context.zoom == nullptr || write.context.HasDispatcherOption(4));
  HRESULT result =
      BuildGridLayout(write.grid, write.context, page.items,
                      {.build = build, .layout = page.has_layout, .columns = page.column_count});
  if (SUCCEEDED(result)) {
    result = ListEnter(write.context, write.writer, page.value_form ? 1 : 0, page.floating ? 1 : 0,
                       page.has_layout ? 1 : 0);
  }
  if (SUCCEEDED(result) && page.value_form && owner != nullptr) {
    result = WriteValueFormHead(write, *owner);
  }
  if (SUCCEEDED(result) && HasFrame(write)) {
    result = InvokeViewEnter(write.context, write.writer, 0, 0, 0, false,
                             CellsOrNone(FrameCells(write.grid)));
  }
  return result;
}

HRESULT CloseFrame(PageWrite& write) {
  const WriterScope<IFlatViewWriter> scope = VC::EnterWriterScope(write.context, write.writer);
  if (FAILED(scope.Result())) return scope.Result();
  HRESULT result = S_OK;
  if (HasFrame(write)) {
    if (write.grid.grid != nullptr) {
      result = write.grid.grid->CloseOpenRow(write.context, *scope.get(), 0);
    }
    if (SUCCEEDED(result)) {
      const std::optional<CJuxValueArray> cells = FrameCells(write.grid);
      result = scope->ViewLeave(cells ? 1 : 0);
    }
  }
  if (SUCCEEDED(result)) result = write.grid.WriteNamedCells(write.context, *scope.get());
  if (SUCCEEDED(result)) result = scope->ListLeave();
  return result;
}

// ---- The items

// A comparison page: the runs of compared objects that share the item's
// value, each written once with the labels of its objects, inside one
// section; nothing when all share one value.
HRESULT WriteComparisonRuns(PageWrite& write, Item& item) {
  ViewProcessContext& context = write.context;
  const std::uint32_t level = context.index_count;
  const CJuxValue saved_object = context.object;
  const std::uint32_t n = write.compared;
  CJuxValue previous;
  HRESULT previous_result = S_OK;
  std::uint32_t start = 0;
  bool open = false;
  HRESULT result = S_OK;
  const auto write_run = [&](std::uint32_t end) {
    CJuxValueArray labels;
    for (std::uint32_t k = start; k < end; ++k) {
      const CJuxValue label = k < context.compared_prefixes.GetCount()
                                  ? CJuxValue(context.compared_prefixes[k])
                                  : CJuxValue();
      DropResult("noting a compared object's label", labels.Append(label));
    }
    start = end;
    if (!open && SUCCEEDED(result)) {
      result = CallWriter(context, write.writer, &IFlatViewWriter::BeginViewSection,
                          item.caption.GetChars());
      open = true;
    }
    context.object = context.compared_objects[end - 1];
    if (SUCCEEDED(result)) result = PushPathIndex(context, level, end, &item);
    if (SUCCEEDED(result)) {
      result = WriteLayoutItem(write.grid, context, write.writer, item, 0, previous,
                               previous_result, &labels);
    }
  };
  for (std::uint32_t k = 0; k < n && SUCCEEDED(result); ++k) {
    CJuxValue value;
    const HRESULT loaded =
        item.LoadAttributeForObject(context, context.compared_objects[k], &value, CJuxValue(), 0);
    if (k > 0 &&
        (loaded != previous_result || !item.ValuesEqual(context.transaction, value, previous))) {
      write_run(k);
    }
    previous = value;
    previous_result = loaded;
  }
  if (open && SUCCEEDED(result)) {
    write_run(n);
    if (SUCCEEDED(result)) {
      result = CallWriter(context, write.writer, &IFlatViewWriter::EndViewSection);
    }
  }
  context.object = saved_object;
  return result;
}

// A mirror or a layout-only cell: no index of its own.
HRESULT WriteLayoutCell(PageWrite& write, Item& item) {
  if (write.single_field || write.context.zoom != nullptr || write.compared >= 2) return S_OK;
  if (write.page.grid_mode) {
    return WriteGridItem(write.grid, write.context, write.writer, item, 0, write.query);
  }
  CJuxValue value;
  HRESULT loaded = S_OK;
  if (item.shown && item.mirror && item.hide_when_empty) loaded = LoadItemValue(item, write, value);
  return WriteLayoutItem(write.grid, write.context, write.writer, item, 0, value, loaded, nullptr);
}

// The value of a dashboard that shows the page: the item's container value
// as a list of objects with one more element, the list of the objects of
// the page's visible children in order. E_OUTOFMEMORY when a list cannot
// grow.
HRESULT DashboardValue(const Item& item, const Page& page, CJuxValue& value) {
  CJuxValueArray container;
  HRESULT result = container.AssignOrEmpty(item.value);
  // A fresh list: the container's own stays as it is.
  CJuxValueArray objects;
  for (std::uint32_t i = 0; i < container.GetCount() && SUCCEEDED(result); ++i) {
    result = objects.Append(container[i]);
  }
  CJuxValueArray children;
  for (const Page* child : page.visible_children) {
    if (SUCCEEDED(result)) result = children.Append(child->page_object);
  }
  if (SUCCEEDED(result)) result = objects.Append(children);
  if (SUCCEEDED(result)) value = objects;
  return result;
}

// The value an indexed item is written with: a page's dashboard shows the
// page's children, a feeded list fills itself, any other shown item loads
// its attribute. The load's result.
HRESULT ItemValue(Item& item, PageWrite& write, CJuxValue& value) {
  if (!item.shown) return S_OK;
  if (HasDashboardDefinition(item.control_writer, kFormPageUsage)) {
    return DashboardValue(item, write.page, value);
  }
  if (item.HasFeededListControl()) return S_OK;
  return LoadItemValue(item, write, value);
}

// An item in single-field mode: its value alone, and the load's failure
// after it.
HRESULT WriteSingleField(PageWrite& write, Item& item, const CJuxValue& value, HRESULT loaded) {
  if (!item.shown) return S_OK;
  const HRESULT written = item.WriteValue(write.context, 0, value, 0, nullptr);
  return FAILED(written) ? written : loaded;
}

// Whether the walk ends after `item`.
enum class Next { kGoOn, kStop, kStopWithoutClosing };

Next WriteIndexedItem(PageWrite& write, Item& item, std::uint32_t index) {
  ViewProcessContext& context = write.context;
  if (write.page.grid_mode) {
    write.result = WriteGridItem(write.grid, context, write.writer, item, 0, write.query);
    return Next::kGoOn;
  }
  if (write.zoomed && *write.zoomed != index) return Next::kGoOn;
  if (write.compared >= 2) {
    write.result = WriteComparisonRuns(write, item);
  } else {
    CJuxValue value;
    const HRESULT loaded = ItemValue(item, write, value);
    if (write.single_field) {
      write.result = WriteSingleField(write, item, value, loaded);
      return item.shown ? Next::kStopWithoutClosing : Next::kGoOn;
    }
    write.result =
        WriteLayoutItem(write.grid, context, write.writer, item, 0, value, loaded, nullptr);
  }
  return write.zoomed ? Next::kStop : Next::kGoOn;
}

// The walk over the page's items; whether the frame is to be closed.
bool WriteItemsOfPage(PageWrite& write) {
  ViewProcessContext& context = write.context;
  const std::uint32_t level = write.level;
  const std::uint32_t widget_limit = write.prefixed ? WidgetItemLimit(context) : 0;
  std::uint32_t index = 0;
  std::uint32_t shown_written = 0;
  for (auto* node = write.page.items.GetHead(); node != nullptr && SUCCEEDED(write.result);
       node = node->next) {
    Item& item = *node->element;
    if (&item == write.head) {
      ++index;
      continue;
    }
    if (!IsIncludedItem(item)) continue;
    if (item.mirror || item.IsLayoutOnly()) {
      write.result = WriteLayoutCell(write, item);
      continue;
    }
    write.result = PushPathIndex(context, level, index, &item);
    if (FAILED(write.result)) break;
    const Next next = WriteIndexedItem(write, item, index);
    if (next == Next::kStopWithoutClosing) return false;
    if (next == Next::kStop) break;
    ++index;
    if (item.shown && ++shown_written == widget_limit) break;
  }
  return true;
}

}  // namespace

HRESULT Page::WriteItems(ViewProcessContext& context, VCFlatViewWriter& writer, bool edit,
                         bool restrict, const QueryTextTerms* query, Item* owner) {
  PageWrite write{.page = *this, .context = context, .writer = writer, .query = query};
  write.prefixed = IsPageOrControlIdPrefixed(context);
  write.result = PrepareItems(*this, context, edit, restrict, write.prefixed);
  if (context.zoom != nullptr && SUCCEEDED(write.result)) {
    std::uint32_t entry = 0;
    if (ReadZoomEntry(context.zoom, entry)) {
      write.zoomed = entry;
    } else {
      write.result = E_FAIL;
    }
  }
  write.single_field = IsSingleField(*this, context);
  write.head = HeadItem(*this, owner);
  if ((options & kComparisonPage) != 0) write.compared = ValueCount(context.compared_objects);
  const std::uint32_t depth = context.index_count;
  write.level = depth;
  // The head item is written ahead of the others and not by the walk.
  if (write.head != nullptr) write.head->active = false;
  if (!write.single_field && SUCCEEDED(write.result)) write.result = OpenFrame(write, owner);
  if (write.head != nullptr) write.head->active = true;
  const bool close = WriteItemsOfPage(write);
  if (!write.single_field && close && SUCCEEDED(write.result)) write.result = CloseFrame(write);
  context.index_count = std::min(context.index_count, depth);
  return write.result;
}
