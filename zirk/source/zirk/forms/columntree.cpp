/*
 * Makes the nodes of a list item's column trees and the column items that stand beside them as
 * children. The two are separate steps: appending a column item adds no node, and appending a node
 * adds no item, so a caller that wants both calls both.
 */
#include "forms/columntree.h"

#include "forms/appenditem.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

HRESULT CreateTreeNodeAggregate(const CJuxValue& attribute, const WytGuiBase::AnsiStr& caption,
                                CJuxAggregate& node) {
  CJuxAggregate made = CJuxAggregate::Create(*JuxRef_ColumnSetting());
  HRESULT hr = made.SetAttribute(*JuxRef_columnpath(), CJuxValueArray::FromObject(attribute));
  if (SUCCEEDED(hr)) {
    hr = made.SetAttribute(
        *JuxRef_fieldlabel(),
        CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr(caption.GetChars())));
  }
  node = SUCCEEDED(hr) ? made : CJuxAggregate();
  return hr;
}

HRESULT AppendTreeNode(Item& item, const CJuxAggregate& node, bool second) {
  const std::size_t index = second ? 1 : 0;
  // The root has to exist before the reference to it is taken below.
  if (const HRESULT hr = item.EnsureColumnTreeRoot(index); FAILED(hr)) return hr;
  CJuxAggregate& root = item.column_trees[index];
  // The node list goes through a local array: read from the root, extended, then stored back under
  // the same attribute. A failure at one step skips the rest.
  CJuxValueArray nodes;
  if (const HRESULT hr = nodes.Assign(root.GetAttribute(*JuxRef_viewcolumns())); FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = nodes.Append(node); FAILED(hr)) return hr;
  return root.SetAttribute(*JuxRef_viewcolumns(), nodes);
}

ColumnItem* AppendColumnItem(Item& parent, std::int32_t mode) {
  ColumnItem* child = AppendNewItem<ColumnItem>(parent.children, mode);
  // AppendNewItem is given just the child list, so the link back to the parent is set here.
  if (child != nullptr) child->parent = &parent;
  return child;
}
