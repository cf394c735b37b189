/*
 * Loads XML from a file or a text into a shared tree and answers queries by passing them to the
 * document node. Both load paths open an ErrorScope, drop the old tree, check their arguments and
 * meet in ParseTree, which sets the new tree only after all checks. The namespace bindings live
 * beside the tree and are handed to each new one, which is how they outlast a load.
 */
#include "wytxml/xmldocument.h"

#include "wytxml/errorscope.h"
#include "wytxml/xmltree.h"

#include <fmt/format.h>
#include <libxml/entities.h>
#include <libxml/parser.h>

#include <climits>
#include <fstream>
#include <iterator>

namespace WytOssXml {
namespace {

// No entity substitution, no DTD loading, no network.
constexpr int kParseOptions = XML_PARSE_NONET;

constexpr HRESULT kNotWellFormed = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

struct ParserFree {
  void operator()(xmlParserCtxtPtr ctxt) const { xmlFreeParserCtxt(ctxt); }
};
struct DocFree {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};

// The first external entity the document declares, if any.
xmlEntityPtr ExternalEntity(xmlDocPtr doc) {
  // Entity declarations are looked for in the internal subset; a document without a DOCTYPE has
  // none.
  if (doc->intSubset == nullptr) return nullptr;
  for (xmlNodePtr node = doc->intSubset->children; node != nullptr; node = node->next) {
    if (node->type != XML_ENTITY_DECL) continue;
    // The cast relies on libxml2 starting its entity struct with the common node fields, `type`
    // among them.
    auto* entity = reinterpret_cast<xmlEntityPtr>(node);
    if (entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY ||
        entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY ||
        entity->etype == XML_EXTERNAL_PARAMETER_ENTITY) {
      return entity;
    }
  }
  return nullptr;
}

// Parses `bytes`; `source` names them in errors and is the base URI.
HRESULT ParseTree(Detail::ErrorScope& scope, std::string_view bytes, const std::string& source,
                  const char* encoding, std::shared_ptr<Detail::NamespaceBindings> bindings,
                  std::shared_ptr<Detail::XmlTree>& tree) {
  // libxml2 takes the length as an int, so the size is checked before the cast further down.
  if (bytes.size() > INT_MAX) return scope.Fail(E_INVALIDARG, "the document is too large", source);
  std::unique_ptr<xmlParserCtxt, ParserFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) return scope.Fail(E_OUTOFMEMORY, "out of memory", source);
  std::unique_ptr<xmlDoc, DocFree> doc(
      xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()),
                        source.empty() ? nullptr : source.c_str(), encoding, kParseOptions));
  // A tree alone is not enough: a namespace error such as the undeclared prefix in <p:a/> still
  // yields a document but clears nsWellFormed.
  if (!doc || !ctxt->nsWellFormed) {
    return scope.Fail(kNotWellFormed, "the document is not well-formed", source);
  }
  // The parser accepts external declarations without loading them, so they are refused here, even
  // when nothing refers to the entity.
  if (xmlEntityPtr entity = ExternalEntity(doc.get())) {
    return scope.Fail(
        E_ACCESSDENIED,
        fmt::format("external entity \"{}\" refused", reinterpret_cast<const char*>(entity->name)),
        source);
  }
  // release() ends the local ownership, so DocFree does not free the document that the tree now
  // holds.
  tree = std::make_shared<Detail::XmlTree>(doc.release(), std::move(bindings));
  return S_OK;
}

}  // namespace

CXmlDocument::CXmlDocument() : bindings_(std::make_shared<Detail::NamespaceBindings>()) {}

CXmlDocument::~CXmlDocument() = default;

std::unique_ptr<CXmlDocument> CXmlDocument::Create(int parser_kind, int default_encoding) {
  if (parser_kind != kXmlParserDom || default_encoding != kXmlEncodingDefault) return nullptr;
  return std::make_unique<CXmlDocument>();
}

HRESULT CXmlDocument::Load(std::string_view path, bool local_file) {
  Detail::ErrorScope scope;
  // Dropped before any check, so that every failure leaves the document empty. Nodes that share
  // the old tree keep it alive.
  tree_.reset();
  std::string source(path);
  if (!local_file) return scope.Fail(E_INVALIDARG, "only local files are loaded", source);
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    return scope.Fail(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                      fmt::format("cannot open \"{}\"", source), source);
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The null encoding lets the file's own XML declaration decide.
  return ParseTree(scope, bytes, source, nullptr, bindings_, tree_);
}

HRESULT CXmlDocument::LoadFromStr(std::string_view text, int encoding) {
  Detail::ErrorScope scope;
  tree_.reset();
  if (encoding != kXmlEncodingDefault) {
    return scope.Fail(E_INVALIDARG, fmt::format("unknown encoding {}", encoding));
  }
  // The named encoding overrides a declaration inside the text, which is already UTF-8 whatever it
  // claims.
  return ParseTree(scope, text, {}, "UTF-8", bindings_, tree_);
}

CXmlNode CXmlDocument::GetDocumentNode() const {
  return tree_ ? CXmlNode(tree_, tree_->doc) : CXmlNode();
}

CXmlNode CXmlDocument::GetDocumentElement() const {
  // The root element need not be the document's first child: a comment may stand before it.
  return tree_ ? CXmlNode(tree_, xmlDocGetRootElement(tree_->doc)) : CXmlNode();
}

HRESULT CXmlDocument::SetNamespace(std::string_view prefix, std::string_view uri) {
  return bindings_->Bind(prefix, uri);
}

HRESULT CXmlDocument::SelectNodes(std::string_view xpath, CXmlNodeList& nodes) const {
  // Without a tree this queries a null node, so the result is that of CXmlNode.
  return GetDocumentNode().SelectNodes(xpath, nodes);
}

HRESULT CXmlDocument::SelectSingleNode(std::string_view xpath, CXmlNode& node) const {
  return GetDocumentNode().SelectSingleNode(xpath, node);
}

}  // namespace WytOssXml
