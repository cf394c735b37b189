/*
 * Checks names and texts, then passes them to libxml2's text writer, which escapes them and writes
 * the file. The methods share one writer pointer: Open sets it, Close clears it, and while it is
 * null the others return E_UNEXPECTED. After Close the object can open another document.
 */
#include "wytxml/xmlwriter.h"

#include "wytxml/xmllibrary.h"

#include <libxml/parser.h>
#include <libxml/xmlwriter.h>

#include <string>

namespace WytOssXml {

namespace {

const xmlChar* WriterChars(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

// UTF-8 of characters XML 1.0 allows: no control character but tab and
// line ends.
bool IsXmlText(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, the bytes of multi-byte characters are negative (0xC3 is -61) and
    // would pass for control characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
  }
  const std::string copy(text);
  return xmlCheckUTF8(WriterChars(copy)) != 0;
}

bool IsName(std::string_view name) {
  const std::string text(name);
  // IsXmlText runs first, so the name check gets valid UTF-8 without a NUL that would cut the name
  // short.
  return !name.empty() && IsXmlText(name) && xmlValidateNameValue(WriterChars(text)) != 0;
}

// The writer functions return a byte count, or a negative number on error; 0 is a success.
HRESULT Status(int written) { return written < 0 ? E_FAIL : S_OK; }

}  // namespace

struct CXmlFileWriter::Imp {
  xmlTextWriterPtr writer = nullptr;
};

CXmlFileWriter::CXmlFileWriter() : imp_(std::make_unique<Imp>()) {}

CXmlFileWriter::~CXmlFileWriter() {
  if (imp_->writer != nullptr) xmlFreeTextWriter(imp_->writer);
}

HRESULT CXmlFileWriter::Open(std::string_view path) {
  if (imp_->writer != nullptr) return E_UNEXPECTED;
  Detail::EnsureXmlLibrary();
  const std::string file(path);
  imp_->writer = xmlNewTextWriterFilename(file.c_str(), 0);
  if (imp_->writer == nullptr) return E_FAIL;
  return Status(xmlTextWriterStartDocument(imp_->writer, nullptr, "UTF-8", nullptr));
}

HRESULT CXmlFileWriter::StartElement(std::string_view name) {
  if (imp_->writer == nullptr) return E_UNEXPECTED;
  if (!IsName(name)) return E_INVALIDARG;
  // The temporary string lives until the call has returned, so the pointer into it holds long
  // enough.
  return Status(xmlTextWriterStartElement(imp_->writer, WriterChars(std::string(name))));
}

HRESULT CXmlFileWriter::WriteAttribute(std::string_view name, std::string_view value) {
  if (imp_->writer == nullptr) return E_UNEXPECTED;
  if (!IsName(name) || !IsXmlText(value)) return E_INVALIDARG;
  return Status(xmlTextWriterWriteAttribute(imp_->writer, WriterChars(std::string(name)),
                                            WriterChars(std::string(value))));
}

HRESULT CXmlFileWriter::WriteText(std::string_view text) {
  if (imp_->writer == nullptr) return E_UNEXPECTED;
  if (!IsXmlText(text)) return E_INVALIDARG;
  return Status(xmlTextWriterWriteString(imp_->writer, WriterChars(std::string(text))));
}

HRESULT CXmlFileWriter::EndElement() {
  if (imp_->writer == nullptr) return E_UNEXPECTED;
  return Status(xmlTextWriterEndElement(imp_->writer));
}

HRESULT CXmlFileWriter::Close() {
  if (imp_->writer == nullptr) return E_UNEXPECTED;
  // Both results are kept rather than returned at once, so the writer is freed and the pointer
  // cleared even when writing failed.
  const int ended = xmlTextWriterEndDocument(imp_->writer);
  // Freeing the writer flushes and closes the file.
  const int flushed = xmlTextWriterFlush(imp_->writer);
  xmlFreeTextWriter(imp_->writer);
  imp_->writer = nullptr;
  return ended < 0 || flushed < 0 ? E_FAIL : S_OK;
}

}  // namespace WytOssXml
