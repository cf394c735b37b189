// The nodes an XPath query selected, in document order. Like a node, the
// list keeps its tree alive.
#pragma once

#include "wytxml/xmlnode.h"

#include <memory>
#include <vector>

namespace WytOssXml {

class CXmlNodeList {
 public:
  CXmlNodeList() = default;

  long GetLength() const { return static_cast<long>(nodes_.size()); }
  // A null node outside 0 .. GetLength() - 1.
  CXmlNode GetItem(long index) const;

 private:
  friend class CXmlNode;
  CXmlNodeList(std::shared_ptr<Detail::XmlTree> tree, std::vector<void*> nodes)
      : tree_(std::move(tree)), nodes_(std::move(nodes)) {}

  std::shared_ptr<Detail::XmlTree> tree_;
  std::vector<void*> nodes_;
};

}  // namespace WytOssXml
