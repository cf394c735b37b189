#include "forms/entryitems.h"

#include "forms/attributeitem.h"
#include "forms/columntree.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/juxtoolsforms.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"

#include <memory>
#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::uint32_t kMultipleCheckFlag = 0x2;

// Whether the cell becomes a child; `seen` gathers the attributes shown.
HRESULT TakeEntryCell(const ViewSetup& setup, const Item& parent, const EntryCell& cell,
                      CJuxValueArray& seen, bool& take) {
  take = false;
  if (cell.kind >= 3 && cell.kind <= 6) {
    take = true;
  } else if (cell.kind == 1 || cell.kind == 2) {
    const JuxLib::CJuxTransaction& transaction = setup.transaction;
    if (!JuxLib::HasValue(cell.attribute) ||
        !JuxTools::IsVisibleAttribute(transaction, cell.attribute) ||
        (setup.search_view && !JuxTools::IsSearchableAttribute(transaction, cell.attribute)) ||
        ((setup.flags & kMultipleCheckFlag) != 0 &&
         !IsMultipleAttributeAllowed(transaction, cell.attribute))) {
      return S_OK;
    }
    if (JuxLib::ValueArrayFindObject(seen, cell.attribute, 0) != JuxLib::kNotFound) {
      take = cell.path_length > 1;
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

// A new child of `parent`, a column with `as_columns`; null out of memory.
Item* AppendChild(Item& parent, bool as_columns) {
  std::unique_ptr<Item> child;
  if (as_columns) {
    child.reset(new ColumnItem(0));
  } else {
    child.reset(new Item(0, 0));
  }
  if (child == nullptr || !parent.children.Append(child.get())) return nullptr;
  child->parent = &parent;
  return child.release();
}

HRESULT AddColumnNode(const ViewSetup& setup, Item& parent, const EntryCell& cell) {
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

HRESULT AddEntryItems(ViewSetup& setup, Item& parent, CJuxValue& entries,
                      const AnsiStr& identifier_prefix, bool as_columns, EntryCellWriter& writer) {
  if (entries.GetValueCount() == 0) {
    entries.Release();
    return S_OK;
  }
  CJuxValueArray positions;
  HRESULT result = JuxTools::SortDisplayItemList(setup.transaction, entries, positions);
  CJuxValueArray seen;
  for (std::uint32_t n = 0; SUCCEEDED(result) && n < positions.GetCount(); ++n) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(CJuxValueArray::GetData(entries)[n]);
    const AnsiStr identifier(std::string(identifier_prefix.View()) + "(" +
                             std::to_string(positions[n].ToInteger()) + ")");
    EntryCell cell;
    result = writer.MakeCell(entry, identifier, cell);
    bool take = false;
    if (SUCCEEDED(result)) result = TakeEntryCell(setup, parent, cell, seen, take);
    if (FAILED(result) || !take || !writer.IsDisplayed(cell)) continue;
    Item* child = AppendChild(parent, as_columns);
    if (child == nullptr) {
      result = E_OUTOFMEMORY;
      break;
    }
    result = writer.WriteCell(entry, cell, *child);
    if (SUCCEEDED(result) && as_columns) result = AddColumnNode(setup, parent, cell);
  }
  entries.Release();
  return result;
}
