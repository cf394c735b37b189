/*
 * Reads and queries a libxml2 tree through handles that pair a raw node pointer with a share in
 * its tree. Navigation follows the tree's own links and passes over hidden nodes; both Select
 * methods go through Evaluate, which collects raw pointers that the caller then wraps with the
 * same tree. The prefix bindings sit in the tree's shared table, so what one handle binds applies
 * to later queries from the others.
 */
#include "wytxml/xmlnode.h"

#include "wytxml/errorscope.h"
#include "wytxml/xmlnodelist.h"
#include "wytxml/xmltree.h"

#include <fmt/format.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace WytOssXml {
namespace {

xmlNodePtr AsNode(void* node) { return static_cast<xmlNodePtr>(node); }

const xmlChar* Chars(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

std::string Text(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// Frees what libxml2 allocated once it is copied.
std::string Take(xmlChar* text) {
  std::string copy = Text(text);
  xmlFree(text);
  return copy;
}

// White-space-only text and the DOCTYPE are not for the readers.
bool IsHidden(xmlNodePtr node) {
  return (node->type == XML_TEXT_NODE && xmlIsBlankNode(node)) || node->type == XML_DTD_NODE;
}

// Walks along the siblings from `node` itself; null when nothing visible is left, which the
// callers turn into a null handle.
xmlNodePtr FirstVisible(xmlNodePtr node) {
  while (node != nullptr && IsHidden(node)) node = node->next;
  return node;
}

struct ContextFree {
  void operator()(xmlXPathContextPtr ctx) const { xmlXPathFreeContext(ctx); }
};
struct ObjectFree {
  void operator()(xmlXPathObjectPtr object) const { xmlXPathFreeObject(object); }
};

// The nodes that `xpath` selects from `start`, in document order.
HRESULT Evaluate(const Detail::XmlTree* tree, xmlNodePtr start, std::string_view xpath,
                 std::vector<void*>& found) {
  Detail::ErrorScope scope;
  if (tree == nullptr) return scope.Fail(E_UNEXPECTED, "the node is null");
  std::string expression(xpath);
  // The library reads the expression up to the first NUL, so "a\0b" would otherwise run as "a".
  if (expression.find('\0') != std::string::npos) {
    return scope.Fail(E_INVALIDARG, "the XPath expression holds a NUL character");
  }
  std::unique_ptr<xmlXPathContext, ContextFree> ctx(xmlXPathNewContext(tree->doc));
  if (!ctx) return scope.Fail(E_OUTOFMEMORY, "out of memory");
  // Relative paths start at this node, while "//x" still searches the whole document.
  ctx->node = start;
  // The context is new for each query, so the bindings are registered anew and a change counts
  // from the next query on.
  for (const auto& [prefix, uri] : tree->bindings->Pairs()) {
    if (xmlXPathRegisterNs(ctx.get(), Chars(prefix), Chars(uri)) != 0) {
      return scope.Fail(E_OUTOFMEMORY, "out of memory");
    }
  }
  std::unique_ptr<xmlXPathObject, ObjectFree> result(
      xmlXPathEvalExpression(Chars(expression), ctx.get()));
  // An expression such as count(//a) evaluates well but gives a number, so it is refused like one
  // that does not compile.
  if (!result || result->type != XPATH_NODESET) {
    return scope.Fail(E_INVALIDARG, fmt::format("not a node-set expression: {}", expression));
  }
  xmlNodeSetPtr nodes = result->nodesetval;
  // An empty result may have no node set at all; that is a success with nothing found.
  if (nodes == nullptr) return S_OK;
  // A union or a reverse axis need not yield document order, and SelectSingleNode relies on it
  // when it takes the front element.
  xmlXPathNodeSetSort(nodes);
  for (int i = 0; i < nodes->nodeNr; ++i) {
    xmlNodePtr node = nodes->nodeTab[i];
    // Namespace nodes are copies that die with the result.
    if (node->type != XML_NAMESPACE_DECL && !IsHidden(node)) found.push_back(node);
  }
  return S_OK;
}

}  // namespace

// Without a node the tree is dropped too, so a null handle keeps no document alive and
// SetNamespace on it gives E_UNEXPECTED.
CXmlNode::CXmlNode(std::shared_ptr<Detail::XmlTree> tree, void* node)
    : tree_(node ? std::move(tree) : nullptr), node_(node) {}

int CXmlNode::GetNodeType() const { return node_ ? AsNode(node_)->type : 0; }

std::string CXmlNode::GetNodeName() const {
  if (node_ == nullptr) return {};
  xmlNodePtr node = AsNode(node_);
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
      // An element a with prefix x is named "x:a"; one in a default namespace has no prefix and is
      // just "a".
      if (node->ns != nullptr && node->ns->prefix != nullptr) {
        return Text(node->ns->prefix) + ":" + Text(node->name);
      }
      return Text(node->name);
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
      return "#document";
    default:
      return Text(node->name);
  }
}

bool CXmlNode::IsNamed(std::string_view name) const { return node_ && GetNodeName() == name; }

HRESULT CXmlNode::GetAttribute(std::string_view name, std::string& value) const {
  std::string key(name);
  if (node_ == nullptr || AsNode(node_)->type != XML_ELEMENT_NODE ||
      key.find('\0') != std::string::npos) {
    return E_FAIL;
  }
  xmlChar* text = xmlGetProp(AsNode(node_), Chars(key));
  // Null means there is no such attribute, and `value` stays as it was; an attribute with an empty
  // value gives S_OK and "".
  if (text == nullptr) return E_FAIL;
  value = Take(text);
  return S_OK;
}

std::string CXmlNode::GetText() const {
  return node_ ? Take(xmlNodeGetContent(AsNode(node_))) : std::string();
}

CXmlNode CXmlNode::GetFirstChild() const {
  if (node_ == nullptr) return {};
  xmlNodePtr node = AsNode(node_);
  // Only these hold children of their own; an entity reference points into
  // the DTD.
  bool has_children = node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE ||
                      node->type == XML_ATTRIBUTE_NODE;
  return has_children ? CXmlNode(tree_, FirstVisible(node->children)) : CXmlNode();
}

CXmlNode CXmlNode::GetNextSibling() const {
  // The `next` of an attribute is the element's next attribute, not content, so attributes count
  // as having no siblings.
  if (node_ == nullptr || AsNode(node_)->type == XML_ATTRIBUTE_NODE) return {};
  return CXmlNode(tree_, FirstVisible(AsNode(node_)->next));
}

HRESULT CXmlNode::SetNamespace(std::string_view prefix, std::string_view uri) const {
  return tree_ ? tree_->bindings->Bind(prefix, uri) : E_UNEXPECTED;
}

HRESULT CXmlNode::SelectNodes(std::string_view xpath, CXmlNodeList& nodes) const {
  std::vector<void*> found;
  HRESULT hr = Evaluate(tree_.get(), AsNode(node_), xpath, found);
  if (SUCCEEDED(hr)) nodes = CXmlNodeList(tree_, std::move(found));
  return hr;
}

// On failure `node` stays untouched. No match is S_FALSE, which passes SUCCEEDED, so callers must
// compare with S_OK or test IsNull.
HRESULT CXmlNode::SelectSingleNode(std::string_view xpath, CXmlNode& node) const {
  std::vector<void*> found;
  if (HRESULT hr = Evaluate(tree_.get(), AsNode(node_), xpath, found); FAILED(hr)) return hr;
  node = found.empty() ? CXmlNode() : CXmlNode(tree_, found.front());
  return found.empty() ? S_FALSE : S_OK;
}

}  // namespace WytOssXml
