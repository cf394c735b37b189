// A compiled XSLT 1.0 stylesheet and its parameters.
//
// Stylesheets run closed: document(), xsl:import, xsl:include and
// xsl:document may neither read nor write a file or the network; the only
// output is the result that Transform writes to the file its caller names.
// Parameter values are strings, never evaluated as XPath. A template may be
// compiled once and applied many times; it belongs to one thread at a time.
#pragma once

#include "com/hresult.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace WytOssXml {

class CXmlDocument;

class CXslTemplate {
 public:
  ~CXslTemplate();
  CXslTemplate(const CXslTemplate&) = delete;
  CXslTemplate& operator=(const CXslTemplate&) = delete;

  // Compiles the loaded stylesheet document (which stays usable); on failure
  // `xsl_template` is null and the thread's last error says why.
  static HRESULT Create(std::unique_ptr<CXslTemplate>& xsl_template,
                        const CXmlDocument& stylesheet);

  // Sets the top-level xsl:param `name` (in `namespace_uri`, empty for none)
  // to the string `value`, for every later transformation.
  HRESULT SetParameter(std::string_view name, std::string_view namespace_uri,
                       std::string_view value);

  // Transforms `document` and writes the serialised result to `output_path`.
  HRESULT Transform(const CXmlDocument& document, std::string_view output_path) const;
  HRESULT TransformToText(const CXmlDocument& document, std::string& text) const;

 private:
  struct Stylesheet;
  explicit CXslTemplate(std::unique_ptr<Stylesheet> stylesheet);

  std::unique_ptr<Stylesheet> stylesheet_;
  std::vector<std::pair<std::string, std::string>> parameters_;  // Clark name, value
};

}  // namespace WytOssXml
