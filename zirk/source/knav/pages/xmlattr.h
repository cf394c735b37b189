// CXMLXMLAttr ("RIDUZI.XMLXMLAttr"): shows an XML value transformed by an XSL
// stylesheet on the server, as the text of one XMLAttr element.
//
// Where XML and stylesheet come from depends on the bound attribute
// definition's class:
//   - an XML attribute (either of its two classes): the shown value is the
//     XML (a text, texts joined without separator, or a content); the
//     stylesheet is what the definition's expression gives, else the entry of
//     its per-language list for the user's language, a language it falls back
//     to, or the first entry;
//   - any other attribute: the parent value (an object or aggregate) holds
//     the XML content and the stylesheet object.
// The stylesheet sees "sys_id" (the field name) and "sys_url" (the
// dispatcher URL). XML and XSLT run through wytxml, closed to files and the
// network; the result passes through a private temporary file removed before
// the call returns.
#pragma once

#include "framework/controlclasses.h"
#include "wytxml/xmldocument.h"
#include "wytxml/xsltemplate.h"

#include <cstdint>
#include <memory>
#include <string>

class CXMLXMLAttr : public CXMLXMLAttrBase {
 public:
  // Where the XML comes from (xml_kind).
  static constexpr std::int32_t kXmlTextAttribute = 0;
  static constexpr std::int32_t kXmlContentAttribute = 1;
  static constexpr std::int32_t kFromParentValue = 2;

  // The default binding, then the source by the definition's class.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // Writes XMLAttr with the transformation's output; an empty XMLAttr when
  // there is nothing to transform; nothing on a failure.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;

 protected:
  ~CXMLXMLAttr() override = default;

 private:
  // Kinds 0 and 1: the value is the XML. S_OK without a value.
  [[nodiscard]] HRESULT TransformValue(const JuxLib::CJuxValue& value, const std::string& output);
  // Kind 2: XML and stylesheet from the parent value. S_OK when a piece is
  // missing.
  [[nodiscard]] HRESULT TransformParentValue(const std::string& output);
  // The stylesheet the definition's expression gives: an aggregate or a
  // content (`aggregate`, `content`), or neither.
  [[nodiscard]] HRESULT StylesheetByExpression(JuxLib::CJuxValue& aggregate,
                                               JuxLib::CJuxValue& content);
  // The stylesheet aggregate of the per-language list for `language`, which
  // becomes the language of the entry used.
  [[nodiscard]] HRESULT StylesheetByLanguage(JuxLib::CJuxValue& language,
                                             JuxLib::CJuxValue& aggregate);
  // Loads and compiles the stylesheet file at `path` (a string value).
  [[nodiscard]] HRESULT LoadStylesheet(const JuxLib::CJuxValue& path);
  // Replaces the XML document by the value's XML; other types keep it.
  [[nodiscard]] HRESULT LoadXml(const JuxLib::CJuxValue& value);
  // Runs the template over the XML document into the file at `output`.
  [[nodiscard]] HRESULT Transform(const std::string& output);
  [[nodiscard]] HRESULT WriteOutput(const std::string& output);
  // The path of a local file holding `content`; not set when there is none.
  JuxLib::CJuxValue LocalFileOf(const JuxLib::CJuxValue& content);

  WytOssXml::CXmlDocument xml_document_;
  std::unique_ptr<WytOssXml::CXslTemplate> xsl_template_;
};
