/*
 * Compiles a private copy of a stylesheet document and applies it to other documents. Create
 * builds the template, SetParameter collects values that stay for all later runs, and
 * TransformToText hands both to Apply, which sets up a new context for each run. Transform does
 * the same and then writes the text to a file.
 */
#include "wytxml/xsltemplate.h"

#include "wytxml/errorscope.h"
#include "wytxml/xmldocument.h"
#include "wytxml/xmllibrary.h"
#include "wytxml/xmltree.h"

#include <fmt/format.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <fstream>

namespace WytOssXml {
namespace {

struct TransformContextFree {
  void operator()(xsltTransformContextPtr ctxt) const { xsltFreeTransformContext(ctxt); }
};
struct ResultDocFree {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};

const xmlChar* ParamChars(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

// Empty when the tree carries no URL.
std::string SourceOf(xmlDocPtr doc) {
  return doc->URL ? reinterpret_cast<const char*>(doc->URL) : "";
}

bool HasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Runs `style` over `doc` and serialises the result as xsl:output says.
HRESULT Apply(Detail::ErrorScope& scope, xsltStylesheetPtr style,
              const std::vector<std::pair<std::string, std::string>>& parameters, xmlDocPtr doc,
              std::string& text) {
  std::unique_ptr<xsltTransformContext, TransformContextFree> ctxt(
      xsltNewTransformContext(style, doc));
  if (!ctxt) return scope.Fail(E_OUTOFMEMORY, "out of memory");
  // The preferences must be on the context before the run, since the library consults them
  // whenever the stylesheet asks for a document or an output file.
  xsltSetCtxtSecurityPrefs(Detail::ClosedSecurityPrefs(), ctxt.get());
  for (const auto& [name, value] : parameters) {
    // Quoted: the value becomes a string and is never read as an expression.
    if (xsltQuoteOneUserParam(ctxt.get(), ParamChars(name), ParamChars(value)) != 0) {
      return scope.Fail(E_FAIL, fmt::format("cannot set parameter {}", name));
    }
  }
  std::unique_ptr<xmlDoc, ResultDocFree> result(
      xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, ctxt.get()));
  // A stopped run can still leave a partial result, so the state is checked as well; otherwise
  // that part would pass for a success.
  if (!result || ctxt->state != XSLT_STATE_OK) {
    return scope.Fail(E_FAIL, "the transformation failed", SourceOf(style->doc));
  }
  xmlChar* buffer = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&buffer, &length, result.get(), style) != 0) {
    return scope.Fail(E_FAIL, "cannot serialise the result");
  }
  // An empty result may come without a buffer; the length is then 0 and the text becomes empty.
  text.assign(buffer ? reinterpret_cast<const char*>(buffer) : "",
              static_cast<std::size_t>(length));
  xmlFree(buffer);
  return S_OK;
}

}  // namespace

// Owns the compiled stylesheet and, through it, the copied tree. It cannot be copied, because two
// owners would free the same stylesheet twice.
struct CXslTemplate::Stylesheet {
  explicit Stylesheet(xsltStylesheetPtr style) : style(style) {}
  ~Stylesheet() { xsltFreeStylesheet(style); }
  Stylesheet(const Stylesheet&) = delete;
  Stylesheet& operator=(const Stylesheet&) = delete;

  xsltStylesheetPtr style;
};

CXslTemplate::CXslTemplate(std::unique_ptr<Stylesheet> stylesheet)
    : stylesheet_(std::move(stylesheet)) {}

// Defined here because the header only declares Stylesheet, and unique_ptr needs the complete type
// to delete it.
CXslTemplate::~CXslTemplate() = default;

HRESULT CXslTemplate::Create(std::unique_ptr<CXslTemplate>& xsl_template,
                             const CXmlDocument& stylesheet) {
  // Cleared first, so that every failure below leaves the caller with null.
  xsl_template.reset();
  Detail::ErrorScope scope;
  if (!stylesheet.tree_) return scope.Fail(E_UNEXPECTED, "no stylesheet is loaded");
  // The compiled stylesheet owns its tree; the caller keeps its document.
  xmlDocPtr copy = xmlCopyDoc(stylesheet.tree_->doc, 1);
  if (copy == nullptr) return scope.Fail(E_OUTOFMEMORY, "out of memory");
  xsltStylesheetPtr style = xsltParseStylesheetDoc(copy);
  if (style == nullptr) {
    // After a failed compilation the copy still belongs to this function. The source is read
    // before the free because the URL lives in the tree.
    std::string source = SourceOf(copy);
    xmlFreeDoc(copy);
    return scope.Fail(E_FAIL, "the stylesheet does not compile", source);
  }
  // The constructor is private, so make_unique cannot call it.
  xsl_template.reset(new CXslTemplate(std::make_unique<Stylesheet>(style)));
  return S_OK;
}

HRESULT CXslTemplate::SetParameter(std::string_view name, std::string_view namespace_uri,
                                   std::string_view value) {
  // The library takes NUL-terminated strings: a value "a\0b" would arrive as "a".
  if (name.empty() || HasNul(name) || HasNul(namespace_uri) || HasNul(value)) return E_INVALIDARG;
  // The doubled braces print as single ones: name "id" in "urn:x" becomes "{urn:x}id", and without
  // a namespace it stays "id".
  std::string key =
      namespace_uri.empty() ? std::string(name) : fmt::format("{{{}}}{}", namespace_uri, name);
  // A parameter set again keeps its place and takes the new value, so each key occurs once.
  for (auto& [existing, text] : parameters_) {
    if (existing == key) {
      text = value;
      return S_OK;
    }
  }
  parameters_.emplace_back(std::move(key), value);
  return S_OK;
}

HRESULT CXslTemplate::TransformToText(const CXmlDocument& document, std::string& text) const {
  Detail::ErrorScope scope;
  if (!document.tree_) return scope.Fail(E_UNEXPECTED, "no document is loaded");
  return Apply(scope, stylesheet_->style, parameters_, document.tree_->doc, text);
}

HRESULT CXslTemplate::Transform(const CXmlDocument& document, std::string_view output_path) const {
  std::string text;
  // The whole result is made in memory first, so a failed transformation leaves an existing output
  // file as it was.
  if (HRESULT hr = TransformToText(document, text); FAILED(hr)) return hr;
  Detail::ErrorScope scope;
  std::string path(output_path);
  // Binary mode keeps the serialised bytes, line ends included, as they are.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so the one test after it covers a failed open, write
  // or flush.
  out.close();
  if (!out) return scope.Fail(E_FAIL, fmt::format("cannot write \"{}\"", path), path);
  return S_OK;
}

}  // namespace WytOssXml
