// An XML document parsed from a local file or a UTF-8 text.
//
// Parsing never reaches outside the input: no DTD is loaded, no network is
// used, entities are not substituted, and a document that declares an
// external entity is refused. Entity expansion that grows without bound is
// refused by the parser. A failed load leaves the document empty and sets
// the thread's last error (xmlerror.h).
//
// The namespace prefixes bound with SetNamespace belong to the document
// object: they hold for every node of it and survive later loads. A document
// and the handles taken from it belong to one thread at a time.
#pragma once

#include "com/hresult.h"
#include "wytxml/xmlnode.h"
#include "wytxml/xmlnodelist.h"

#include <memory>
#include <string_view>

namespace WytOssXml {

namespace Detail {
class NamespaceBindings;
}
class CXslTemplate;

enum XmlParserKind : int {
  kXmlParserDom = 2,  // a tree with XPath queries
};

enum XmlEncoding : int {
  // Files: the encoding they declare, else UTF-8. Texts: UTF-8.
  kXmlEncodingDefault = 0,
};

class CXmlDocument {
 public:
  CXmlDocument();
  ~CXmlDocument();
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // Null for an unknown parser kind or encoding.
  static std::unique_ptr<CXmlDocument> Create(int parser_kind, int default_encoding);

  // Parses a local file; `local_file` must be true, the layer opens nothing
  // else (E_INVALIDARG).
  HRESULT Load(std::string_view path, bool local_file);
  // Parses UTF-8 text; a declared encoding in it is ignored.
  HRESULT LoadFromStr(std::string_view text, int encoding = kXmlEncodingDefault);

  bool IsLoaded() const { return tree_ != nullptr; }
  // The document node (type 9) itself; null before a successful load.
  CXmlNode GetDocumentNode() const;
  CXmlNode GetDocumentElement() const;

  HRESULT SetNamespace(std::string_view prefix, std::string_view uri);
  // As on the document node; E_UNEXPECTED before a successful load.
  HRESULT SelectNodes(std::string_view xpath, CXmlNodeList& nodes) const;
  HRESULT SelectSingleNode(std::string_view xpath, CXmlNode& node) const;

 private:
  friend class CXslTemplate;

  std::shared_ptr<Detail::NamespaceBindings> bindings_;
  std::shared_ptr<Detail::XmlTree> tree_;
};

}  // namespace WytOssXml
