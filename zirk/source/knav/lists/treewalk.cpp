// The tree walk: IViewValue::ViewValue, WriteTreeNode and WriteChildRange.
#include "lists/xmltreecontrol.h"

HRESULT CXMLTree::ViewValue(const JuxLib::CJuxValue*) { return E_NOTIMPL; }

HRESULT CXMLTree::WriteTreeNode(TreeWalk&, const TreeNodeCall&) { return E_NOTIMPL; }

HRESULT CXMLTree::WriteChildRange(TreeWalk&, const JuxLib::CJuxObject&, std::int64_t, std::uint32_t,
                                  std::string_view, const TreeNodeRecord*,
                                  const JuxLib::CJuxObject&) {
  return E_NOTIMPL;
}
