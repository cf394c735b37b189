/*
 * Gives out list entries as node handles that share the list's tree.
 */
#include "wytxml/xmlnodelist.h"

namespace WytOssXml {

CXmlNode CXmlNodeList::GetItem(long index) const {
  if (index < 0 || index >= GetLength()) return {};
  return CXmlNode(tree_, nodes_[static_cast<std::size_t>(index)]);
}

}  // namespace WytOssXml
