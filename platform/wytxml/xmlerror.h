// The last error of the XML layer, kept per thread.
#pragma once

#include <string>

namespace WytOssXml {

struct XmlError {
  std::string text;
  std::string source;  // the file the error is in; empty for a text or a query
  long line = 0;       // 1-based; 0 when unknown
  long position = 0;   // column in the line, 1-based; 0 when unknown
};

// The error of the last load, query, compilation or transformation on this
// thread; empty when that call succeeded.
const XmlError& GetLastXmlError();

}  // namespace WytOssXml
