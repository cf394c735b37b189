/*
 * Builds the children of an item from form entries in one pass over the sorted list. Each entry is
 * wrapped in a FormCell, put through TakeEntryCell and tested for display; what remains is
 * appended to the parent and set up in place, and a column then also gets its tree node. The
 * `seen` list lives for one call, so an attribute is matched against the entries of that list and
 * not against children the parent already has. The status in `result` stops the loop, and the
 * entries are released on success and failure alike.
 */
#include "forms/entryitems.h"

#include "forms/appenditem.h"
#include "forms/attributeitem.h"
#include "forms/cells/formcell.h"
#include "forms/columntree.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/juxtoolsforms.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// Whether the cell becomes a child; `seen` gathers the attributes shown.
HRESULT TakeEntryCell(const ViewSetup& setup, const Item& parent, const FormCell& cell,
                      CJuxValueArray& seen, bool& take) {
  take = false;
  // Cells of these kinds skip the attribute checks and are not recorded in `seen`, so repeats
  // among them are all taken.
  if (cell.kind >= FormCell::kStaticCell && cell.kind <= FormCell::kSecondFormPageCell) {
    take = true;
  } else if (cell.kind == FormCell::kAttributeCell || cell.kind == FormCell::kDisplayItemsCell) {
    const JuxLib::CJuxTransaction& transaction = setup.transaction;
    if (!JuxLib::HasValue(cell.attribute) ||
        !JuxTools::IsVisibleAttribute(transaction, cell.attribute) ||
        (setup.search_view && !JuxTools::IsSearchableAttribute(transaction, cell.attribute)) ||
        !IsAttributeAllowedInView(setup, cell.attribute)) {
      // An attribute that may not be shown is skipped with success, so the walk goes on with the
      // next entry.
      return S_OK;
    }
    if (JuxLib::ValueArrayFindObject(seen, cell.attribute, 0) != JuxLib::kNotFound) {
      // A repeated attribute needs a path of at least two steps: after a first title, another
      // title with a path count of 1 is dropped and one with a count of 2 is kept.
      take = cell.path.GetCount() > 1;
    } else {
      if (const HRESULT hr = seen.Append(cell.attribute); FAILED(hr)) return hr;
      take = true;
    }
  }
  if (take && JuxLib::HasValue(parent.excluded_attribute) &&
      JuxLib::CJuxObject::FromValue(parent.excluded_attribute) == cell.entry_object) {
    take = false;
  }
  return S_OK;
}

// A new child of `parent`, a column for columns; null out of memory.
Item* AppendChild(Item& parent, const EntryItemsSource& source) {
  Item* child = source.as_columns ? AppendNewItem<ColumnItem>(parent.children, source.item_mode)
                                  : AppendNewItem<Item>(parent.children, 0, source.item_mode);
  if (child != nullptr) child->parent = &parent;
  return child;
}

HRESULT AddColumnNode(const ViewSetup& setup, Item& parent, const FormCell& cell) {
  const AnsiStr caption =
      JuxLib::HasValue(cell.entry_settings)
          ? JuxLib::CJuxString::ToAnsiStr(CJuxAggregate::FromValue(cell.entry_settings)
                                              .GetStr(setup.transaction, *JuxRef_entrycaption()))
          : AnsiStr();
  CJuxAggregate node;
  if (const HRESULT hr = CreateTreeNodeAggregate(cell.entry_object, caption, node); FAILED(hr)) {
    return hr;
  }
  return AppendTreeNode(parent, node, false);
}

}  // namespace

HRESULT AddEntryItems(ViewSetup& setup, FormReader& reader, Item& parent, CJuxValue& entries,
                      const EntryItemsSource& source) {
  if (entries.GetValueCount() == 0) {
    entries.Release();
    return S_OK;
  }
  CJuxValueArray positions;
  // After the sort the two lists run in parallel: entry n has the number positions[n], which goes
  // into its identifier in place of the loop index.
  HRESULT result = JuxTools::SortDisplayItemList(setup.transaction, entries, positions);
  CJuxValueArray seen;
  for (std::uint32_t n = 0; SUCCEEDED(result) && n < positions.GetCount(); ++n) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(CJuxValueArray::GetData(entries)[n]);
    const AnsiStr identifier(std::string(source.identifier_prefix.View()) + "(" +
                             std::to_string(positions[n].ToInteger()) + ")");
    FormCell cell;
    FormCell::FromEntry(cell, setup.transaction, entry, source.form, identifier);
    bool take = false;
    result = TakeEntryCell(setup, parent, cell, seen, take);
    // A failure takes this `continue` too; the loop condition then ends the walk with `result`
    // kept.
    if (FAILED(result) || !take || !cell.IsEntryDisplayed(setup.transaction)) continue;
    Item* child = AppendChild(parent, source);
    if (child == nullptr) {
      result = E_OUTOFMEMORY;
      break;
    }
    // The child is already in the parent's list here, so a failed setup leaves it there.
    result = child->SetupFromCell(cell, reader, source.object,
                                  cell.EntryOptions(setup.transaction, source.default_options),
                                  {.cell_flag = true, .rules = true, .search_column = false});
    // The node follows a successful setup, so a column whose setup failed gets none.
    if (SUCCEEDED(result) && source.as_columns) result = AddColumnNode(setup, parent, cell);
  }
  entries.Release();
  return result;
}
