// A handle to one node of a parsed XML document.
//
// A handle shares ownership of its tree: it stays valid when its document is
// loaded anew or destroyed. A null handle (default constructed, or what a
// reader gives when there is nothing) answers type 0 and empty texts.
// White-space-only text nodes are invisible: navigation and queries skip
// them. Queries are XPath 1.0 with the namespace prefixes bound on the
// document (SetNamespace here binds on the node's document too); their
// results come in document order.
#pragma once

#include "com/hresult.h"

#include <memory>
#include <string>
#include <string_view>

namespace WytOssXml {

namespace Detail {
struct XmlTree;
}
class CXmlDocument;
class CXmlNodeList;

enum XmlNodeType : int {
  kXmlElementNode = 1,
  kXmlAttributeNode = 2,
  kXmlTextNode = 3,
  kXmlCDataNode = 4,
  kXmlEntityReferenceNode = 5,
  kXmlProcessingInstructionNode = 7,
  kXmlCommentNode = 8,
  kXmlDocumentNode = 9,
};

class CXmlNode {
 public:
  CXmlNode() = default;

  bool IsNull() const { return node_ == nullptr; }
  // An XmlNodeType; 0 for a null handle.
  int GetNodeType() const;
  // The qualified name of an element or attribute, the target of a processing
  // instruction, else "#text", "#cdata-section", "#comment" or "#document".
  std::string GetNodeName() const;
  // GetNodeName() == name.
  bool IsNamed(std::string_view name) const;
  // The value of the attribute of that name; E_FAIL when there is none or the
  // node is no element.
  HRESULT GetAttribute(std::string_view name, std::string& value) const;
  // The text of the node and all its descendants.
  std::string GetText() const;

  CXmlNode GetFirstChild() const;
  CXmlNode GetNextSibling() const;

  HRESULT SetNamespace(std::string_view prefix, std::string_view uri) const;
  // E_INVALIDARG for an expression that does not compile or gives no nodes.
  HRESULT SelectNodes(std::string_view xpath, CXmlNodeList& nodes) const;
  // The first match in document order; S_FALSE and a null node without one.
  HRESULT SelectSingleNode(std::string_view xpath, CXmlNode& node) const;

 private:
  friend class CXmlDocument;
  friend class CXmlNodeList;
  CXmlNode(std::shared_ptr<Detail::XmlTree> tree, void* node);

  std::shared_ptr<Detail::XmlTree> tree_;
  void* node_ = nullptr;  // libxml2's node, kept opaque here
};

}  // namespace WytOssXml
