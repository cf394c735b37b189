// An XML document written to a local file as it is made: elements with
// their attributes and text, escaped by the XML library, in UTF-8 with the
// XML declaration. Names must be XML names and texts UTF-8; anything else
// is refused with E_INVALIDARG and nothing of it is written.
//
//   CXmlFileWriter writer;
//   writer.Open(path);                     // replaces what the file held
//   writer.StartElement("object");
//   writer.WriteAttribute("name", name);
//   writer.WriteText(text);
//   writer.Close();                        // ends what is open
#pragma once

#include "com/hresult.h"

#include <memory>
#include <string_view>

namespace WytOssXml {

class CXmlFileWriter {
 public:
  CXmlFileWriter();
  ~CXmlFileWriter();
  CXmlFileWriter(const CXmlFileWriter&) = delete;
  CXmlFileWriter& operator=(const CXmlFileWriter&) = delete;

  // Starts the document in the file at `path`; E_FAIL when it cannot be
  // opened, E_UNEXPECTED when a document is open already.
  HRESULT Open(std::string_view path);
  HRESULT StartElement(std::string_view name);
  HRESULT WriteAttribute(std::string_view name, std::string_view value);
  HRESULT WriteText(std::string_view text);
  HRESULT EndElement();
  // Ends the open elements and the document and closes the file; E_FAIL
  // when the file could not be written whole.
  HRESULT Close();

 private:
  struct Imp;
  std::unique_ptr<Imp> imp_;
};

}  // namespace WytOssXml
