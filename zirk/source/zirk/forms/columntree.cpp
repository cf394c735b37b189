#include "forms/columntree.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The root of the item's tree `index`, made when there is none yet.
HRESULT EnsureRoot(Item& item, std::size_t index, CJuxAggregate& root) {
  CJuxValue& slot = item.column_trees[index];
  if (JuxLib::HasValue(slot)) {
    root = CJuxAggregate::FromValue(slot);
    return S_OK;
  }
  root = CJuxAggregate::Create(*JuxRef_DisplayView());
  if (const HRESULT hr =
          root.SetAttribute(*JuxRef_viewattribute(), CJuxValueArray::FromObject(item.definition));
      FAILED(hr)) {
    return hr;
  }
  slot = root;
  return S_OK;
}

}  // namespace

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
  CJuxAggregate root;
  if (const HRESULT hr = EnsureRoot(item, index, root); FAILED(hr)) return hr;
  CJuxValueArray nodes;
  if (const HRESULT hr = nodes.Assign(root.GetAttribute(*JuxRef_viewcolumns())); FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = nodes.Append(node); FAILED(hr)) return hr;
  if (const HRESULT hr = root.SetAttribute(*JuxRef_viewcolumns(), nodes); FAILED(hr)) return hr;
  item.column_trees[index] = root;
  return S_OK;
}
