// The column items of a list item from the nested layouts of its cell, and
// the cell a layout page form holds for one attribute.
#include "forms/layoutcolumns.h"

#include "forms/cells/formcell.h"
#include "forms/columntree.h"
#include "forms/formpage.h"
#include "forms/layout/celltreenode.h"
#include "forms/layout/formlayout.h"
#include "forms/layout/layoutplacement.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclasses.h"
#include "viewtree/item/formfielditem.h"
#include "viewtree/scopes/objecttreenode.h"
#include "viewtree/tree/columnitem.h"

#include <cstddef>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Selects the mode of the column items, and whether they are set up with `rules`, which is done
// for kSimple alone.
enum class ColumnLayout : std::uint8_t { kDetail, kSimple };

// The reader keeps a pointer to `setup` and must not outlive it. It starts as a nested one;
// functions that place a single attribute clear `nested` afterwards.
FormReader ColumnReader(ViewSetup& setup) {
  FormReader reader;
  reader.transaction = setup.transaction;
  reader.search = setup.search_view;
  reader.nested = true;
  reader.view = &setup;
  return reader;
}

// What stays the same for all cells of one nested layout. It holds references and a borrowed
// pointer, so it lives no longer than the call that builds it.
struct ColumnWalk {
  ViewSetup& setup;
  Item& item;
  const CJuxObject& form;
  ColumnLayout layout;
  // Index into the item's `column_trees`: 0 for the first tree, 1 for the second.
  std::size_t tree;
  // Receives the attributes of the visible columns; null for a detail layout, whose caller wants
  // no list.
  CJuxValueArray* layout_columns;
};

// One nested cell: its column item, and for a visible attribute its node
// and its column.
HRESULT AddColumn(ColumnWalk& walk, FormReader& reader, const WytOssXml::CXmlNode& element,
                  std::uint32_t index) {
  FormCell cell;
  FormCell::FromLayoutCell(cell, walk.setup, element, index, CellDepth::kNested);
  const bool simple = walk.layout == ColumnLayout::kSimple;
  // The child is appended before visibility is tested, so a cell with an invisible attribute still
  // leaves a child, though one without name, node or set-up. Children therefore match the cells
  // one to one, while tree nodes may be fewer.
  ColumnItem* child = AppendColumnItem(walk.item, simple ? kSimpleColumnMode : kDetailColumnMode);
  if (child == nullptr) return E_OUTOFMEMORY;
  if (!JuxTools::IsVisibleAttribute(walk.setup.transaction, cell.attribute)) return S_OK;
  CJuxAggregate node;
  if (const HRESULT hr = CreateCellTreeNodeAggregate(walk.setup.transaction, cell.setup, node);
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = AddTreeNodeFromAggregate(*child, walk.setup.transaction, walk.form, node,
                                                  walk.item.tree_nodes, false, false);
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = AppendTreeNode(walk.item, node, walk.tree == 1); FAILED(hr)) return hr;
  // Reached after the node has joined the tree, so an attribute in the list has a node there. An
  // invisible attribute has returned above and is not listed.
  if (walk.layout_columns != nullptr) {
    if (FAILED(walk.layout_columns->Append(cell.attribute))) return E_OUTOFMEMORY;
    // One such attribute is enough: the flag is set here and not cleared by a later column.
    if (cell.attribute.HasClass(*JuxRef_LineDisplayAttribute()).ToBoolean()) {
      walk.item.extra_columns = true;
    }
  }
  return child->SetupFromCell(cell, reader, walk.item.object, CJuxValueArray(),
                              {.cell_flag = true, .rules = simple, .search_column = false});
}

// A failure part way leaves the children and nodes of the earlier cells in the item; nothing is
// rolled back.
HRESULT AddLayoutColumns(ColumnWalk& walk, const WytOssXml::CXmlNode& element) {
  if (element.IsNull()) return S_OK;
  NestedLayout nested;
  ReadNestedLayout(element, nested);
  if (const HRESULT hr = ResolveLayoutPage(walk.setup, element, nested); FAILED(hr)) return hr;
  FormReader reader = ColumnReader(walk.setup);
  for (std::uint32_t i = 0; i < nested.cells.size(); ++i) {
    if (const HRESULT hr = AddColumn(walk, reader, nested.cells[i], i); FAILED(hr)) return hr;
  }
  if (nested.filter.IsNull()) return S_OK;
  // The filter is stored on the tree's root, and a layout may have a filter but no visible cell,
  // so the root is ensured here and not taken for granted.
  if (const HRESULT hr = walk.item.EnsureColumnTreeRoot(walk.tree); FAILED(hr)) return hr;
  return walk.item.column_trees[walk.tree].SetAttributeValue(*JuxRef_filterobject(),
                                                             ReadFilterReference(nested.filter), 0);
}

// The first entry naming the attribute decides. If it is not displayed the search ends with
// `placed` unchanged, even when a later entry names the same attribute. Callers must have set
// `placed` to false.
HRESULT PlaceTargetedEntry(ViewSetup& setup, Item& item, const CJuxObject& attribute,
                           const CJuxValueArray& path, const CJuxObject& layout_page,
                           bool& placed) {
  FormPageBuild build{.form = layout_page};
  CJuxValueArray entries;
  WytGuiBase::AnsiStr title;
  CJuxValue icon;
  if (const HRESULT hr = GetFormEntries(setup, build, entries, title, icon); FAILED(hr)) return hr;
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(entries[i]);
    if (!(AggregateGetObject_entryobject(entry) == attribute)) continue;
    FormCell cell;
    FormCell::FromAttribute(cell, attribute, path);
    cell.entry = entry;
    if (!cell.IsEntryDisplayed(setup.transaction)) return S_OK;
    // Set before the set-up runs, so a failing set-up returns its error with `placed` true: the
    // entry was found.
    placed = true;
    FormReader reader = ColumnReader(setup);
    reader.nested = false;
    return item.SetupFromCell(cell, reader, item.object, CJuxValueArray(), {});
  }
  return S_OK;
}

}  // namespace

// Can be called repeatedly: an existing root is kept. The root is named after the item's
// `definition`, or its `attribute` when there is no definition.
HRESULT Item::EnsureColumnTreeRoot(std::size_t which) {
  CJuxAggregate& root = column_trees[which];
  if (JuxLib::HasValue(root)) return S_OK;
  CJuxAggregate made = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_DisplayView());
  if (!JuxLib::HasValue(made)) return E_OUTOFMEMORY;
  const JuxLib::CJuxObject& named = JuxLib::HasValue(definition) ? definition : attribute;
  if (const HRESULT hr = made.SetAttributeValue(*JuxRef_viewattribute(), named, 0); FAILED(hr)) {
    return hr;
  }
  // Stored once it is complete, so a failure above leaves the slot empty and a later call tries
  // again instead of taking a root without its attribute.
  root = made;
  return S_OK;
}

HRESULT AddDetailLayoutColumns(ViewSetup& setup, Item& item, const CJuxObject& form) {
  ColumnWalk walk{setup, item, form, ColumnLayout::kDetail, 0, nullptr};
  return AddLayoutColumns(walk, item.cell_setup.detail);
}

HRESULT AddSimpleLayoutColumns(ViewSetup& setup, Item& item, const CJuxObject& form,
                               CJuxValueArray& layout_columns, bool second_tree) {
  ColumnWalk walk{setup, item, form, ColumnLayout::kSimple, second_tree ? 1u : 0u, &layout_columns};
  const HRESULT hr = AddLayoutColumns(walk, item.cell_setup.simple);
  // Set even when the walk failed, provided a column was listed before. The whole list counts,
  // including what the caller had put into it.
  if (layout_columns.GetCount() != 0) item.second_columns = true;
  return hr;
}

HRESULT PlaceTargetedCell(ViewSetup& setup, Item& item, const CJuxObject& attribute,
                          const CJuxValueArray& path, const CJuxObject& layout_page, bool& placed) {
  // Cleared first, as the paths that find nothing return S_OK without touching it.
  placed = false;
  WytOssXml::CXmlNode root;
  // A layout that cannot be loaded sends the search to the entry list. One that loads decides
  // alone: if it has no matching cell, the entries are not consulted.
  if (FAILED(LoadFormLayout(setup, layout_page, root))) {
    return PlaceTargetedEntry(setup, item, attribute, path, layout_page, placed);
  }
  // An attribute without reference has no cell: no target names it.
  const WytGuiBase::AnsiStr reference = JuxLib::CJuxString::ToAnsiStr(attribute.GetReference());
  const WytOssXml::CXmlNode found =
      reference.IsEmpty() ? WytOssXml::CXmlNode() : FindTargetCell(root, reference.View());
  if (found.IsNull()) return S_OK;
  FormCell cell;
  FormCell::FromAttribute(cell, attribute, path);
  // The cell is built from the attribute and takes just these flags from the element found, so a
  // label or a "rowspan" written there has no effect on the item.
  ReadBehaviorFlags(cell.setup, found);
  placed = true;
  FormReader reader = ColumnReader(setup);
  reader.nested = false;
  return item.SetupFromCell(cell, reader, item.object, CJuxValueArray(), {});
}

HRESULT PlaceAttributeCell(ViewSetup& setup, Item& item, const CJuxObject& attribute,
                           const CJuxValueArray& path) {
  FormCell cell;
  FormCell::FromAttribute(cell, attribute, path);
  FormReader reader = ColumnReader(setup);
  reader.nested = false;
  return item.SetupFromCell(cell, reader, item.object, CJuxValueArray(), {});
}

// The grid's cells become children of `parent` without nodes in its column trees, unlike those of
// AddLayoutColumns. The reader stays nested here.
HRESULT PlaceLayoutColumns(ViewSetup& setup, Item& parent, const WytOssXml::CXmlNode& layout) {
  FormReader reader = ColumnReader(setup);
  CJuxValueArray shown;
  CJuxValueArray shown_texts;
  const CJuxValueArray restriction;
  LayoutPlacement placement;
  // The walk requires a `placement` to fill, but its column count and floating flag are not used
  // here.
  return PlaceLayoutCells(
      setup, layout, {},
      [&](PlacedCell& placed) {
        const ShownCells cells{
            .shown = shown, .shown_texts = shown_texts, .restriction = restriction};
        // A cell that is not shown returns S_OK, so the walk goes on, and it leaves no child.
        // AddColumn differs: there the child exists before the visibility test.
        if (!placed.cell.IsShown(setup, cells)) return S_OK;
        ColumnItem* child = AppendColumnItem(parent, kDetailColumnMode);
        if (child == nullptr) return E_OUTOFMEMORY;
        return child->SetupFromCell(placed.cell, reader, parent.object, CJuxValueArray(), {});
      },
      placement);
}
