// Internal to wytxml. A parsed tree, shared by its document and every node
// handle taken from it.
#pragma once

#include "com/hresult.h"

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace WytOssXml::Detail {

// Prefix -> namespace URI for XPath queries; one table per document object,
// kept across loads.
class NamespaceBindings {
 public:
  // E_INVALIDARG for an empty or qualified prefix or text holding NUL.
  HRESULT Bind(std::string_view prefix, std::string_view uri);
  const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

struct XmlTree {
  XmlTree(xmlDocPtr doc, std::shared_ptr<NamespaceBindings> bindings)
      : doc(doc), bindings(std::move(bindings)) {}
  ~XmlTree() { xmlFreeDoc(doc); }
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;

  xmlDocPtr doc;
  std::shared_ptr<NamespaceBindings> bindings;
};

}  // namespace WytOssXml::Detail
