/*
 * Turns a bound XML value into the text of one element by running a compiled XSL template into a
 * temporary file and copying that file's bytes out. BindAttribute settles xml_kind; ViewValue then
 * takes one of two paths, each of which ends in Transform unless a piece is missing, and writes
 * the element after the path succeeds. The parsed XML, the compiled template and
 * stylesheet_language outlive a call, so a later view in the same language can reuse the template.
 * That reuse is right only while stylesheet_language is recorded after a successful
 * LoadStylesheet.
 */
#include "pages/xmlattr.h"

#include "framework/controltelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsexpression.h"
#include "pages/contexturls.h"
#include "values/joinedtexts.h"
#include "wytgui/file.h"
#include "wytgui/memoryfile.h"
#include "wytxml/xmlerror.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using JuxLib::CJuxContent;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Reports the XML layer's last error on this thread as a control error.
HRESULT ReportXmlError() {
  static constexpr char kFormat[] = "%s (source=\"%s\" line=\"%ld\", pos=\"%ld\"";
  const WytOssXml::XmlError& error = WytOssXml::GetLastXmlError();
  // With a null buffer of size 0, snprintf just returns the length needed, without the terminating
  // zero. A negative return, an encoding error, leads to an empty message instead of a huge size.
  const int length = std::snprintf(nullptr, 0, kFormat, error.text.c_str(), error.source.c_str(),
                                   error.line, error.position);
  std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // The size counts the terminator, which std::string keeps behind its last character; snprintf
  // writes a zero there, the one value allowed in that place.
  std::snprintf(message.data(), message.size() + 1, kFormat, error.text.c_str(),
                error.source.c_str(), error.line, error.position);
  return ReportControlErrorText(message.c_str());
}

// The single element of a one-element list, else the value itself (copied:
// the caller may pass a temporary).
CJuxValue ScalarOf(const CJuxValue& value) { return value.Scalar(); }

// The first element of a list, the value itself for a scalar.
CJuxValue FirstOf(const CJuxValue& value) {
  if (!value.IsArray()) return value;
  // An empty list has no element 0 to read, so it gives an unset value, which callers recognise
  // with HasValue.
  return value.GetValueCount() > 0 ? CJuxValueArray::GetData(value)[0] : CJuxValue();
}

// The call's own output file: owner only and uniquely named, since requests
// render in parallel; removed with the call.
class OutputFile {
 public:
  OutputFile() : file_(WytGuiBase::FileType::kTemporary, "output.htm", true) {}
  ~OutputFile() {
    if (file_.Exists()) file_.Remove(true);
  }
  // A copy would name the same path, and whichever object went first would remove the file under
  // the other.
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& GetPath() const { return file_.GetPath(); }

 private:
  const WytGuiBase::File file_;
};

}  // namespace

// Sets xml_kind even when the base binding failed, and returns the base's result unchanged.
HRESULT CXMLXMLAttr::BindAttribute(const CJuxValue* attribute, const char* name,
                                   std::uint64_t reserved) {
  const HRESULT hr = CXMLXMLAttrBase::BindAttribute(attribute, name, reserved);
  const auto definition = CJuxObject::FromValue(attribute_definition);
  if (definition.HasClass(*JuxRef_XmlTextAttribute()).ToBoolean()) {
    xml_kind = kXmlTextAttribute;
  } else if (definition.HasClass(*JuxRef_XmlContentAttribute()).ToBoolean()) {
    xml_kind = kXmlContentAttribute;
  } else {
    xml_kind = kFromParentValue;
  }
  return hr;
}

HRESULT CXMLXMLAttr::ViewValue(const CJuxValue* value) {
  ResetState(0, 0, nullptr, false, true);
  // Lives until ViewValue returns, so the file is still there when WriteOutput reads it and is
  // removed on the failure paths too.
  const OutputFile output;
  // Without its file the call can show nothing: a failure, not an empty view.
  if (output.GetPath().empty()) return ReportControlErrorText("cannot create the output file");
  const CJuxValue shown = value != nullptr ? *value : CJuxValue();
  // Both XML kinds take the same path. For the parent kind the shown value is not looked at, so a
  // null value can still show the parent's XML.
  const HRESULT result = xml_kind == kFromParentValue ? TransformParentValue(output.GetPath())
                                                      : TransformValue(shown, output.GetPath());
  if (FAILED(result)) return result;
  return WriteOutput(output.GetPath());
}

// A value that is no content gives an unset path. TransformParentValue takes that as a missing
// piece and stops quietly, while LoadStylesheet goes by the result code the path value carries.
CJuxValue CXMLXMLAttr::LocalFileOf(const CJuxValue& content) {
  const auto typed = CJuxContent::FromValue(content);
  if (!JuxLib::HasValue(typed)) return CJuxValue();
  return typed.GetFile(GetTransaction(), CJuxValue(), 3);
}

HRESULT CXMLXMLAttr::TransformParentValue(const std::string& output) {
  if (!parent_value_service) {
    // Fetched on first use and kept, so later views of this control skip the lookup.
    if (HRESULT hr = GetParentValueService(parent_value_service); FAILED(hr)) return hr;
  }
  CJuxValue given;
  HRESULT result = parent_value_service->GetParentValue(&given);
  const CJuxValue parent = ScalarOf(given);
  // A missing piece returns the success code of GetParentValue from here on, which makes ViewValue
  // write an empty element rather than fail.
  if (FAILED(result) || !JuxLib::HasValue(parent)) return result;
  const CJuxType type = parent.GetType();
  if (type != CJuxType::OBJECT && type != CJuxType::AGGREGATE) return result;

  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxValue xml_aggregate =
      ScalarOf(parent.GetAttribute(transaction, *JuxRef_xmlaggregate()));
  if (!JuxLib::HasValue(xml_aggregate)) return result;
  const CJuxValue stylesheet = ScalarOf(parent.GetAttribute(transaction, *JuxRef_xmlstylesheet()));
  if (!JuxLib::HasValue(stylesheet)) return result;
  // The stylesheet is one step further away than the XML: an object, whose objcontent aggregate
  // holds the content, whereas xmlaggregate holds its content directly.
  const CJuxValue stylesheet_aggregate =
      ScalarOf(stylesheet.GetAttribute(transaction, *JuxRef_objcontent()));
  if (!JuxLib::HasValue(stylesheet_aggregate)) return result;
  const CJuxValue xml_file =
      LocalFileOf(ScalarOf(xml_aggregate.GetAttribute(transaction, *JuxRef_contcontent())));
  const CJuxValue stylesheet_file =
      LocalFileOf(ScalarOf(stylesheet_aggregate.GetAttribute(transaction, *JuxRef_contcontent())));
  // Both paths are needed before anything is loaded, so an incomplete parent leaves the held
  // template and document as they were.
  if (!JuxLib::HasValue(xml_file) || !JuxLib::HasValue(stylesheet_file)) return result;

  // Loaded anew at each view: this path neither reads nor sets stylesheet_language.
  result = LoadStylesheet(stylesheet_file);
  if (FAILED(result)) return result;
  if (FAILED(xml_document_.Load(CJuxString::ToString(xml_file), true))) return ReportXmlError();
  return Transform(output);
}

HRESULT CXMLXMLAttr::TransformValue(const CJuxValue& value, const std::string& output) {
  if (!JuxLib::HasValue(value)) return S_OK;
  GetContextNumber();
  const CJuxValue user_language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  CJuxValue aggregate;
  CJuxValue content;
  HRESULT result = StylesheetByExpression(aggregate, content);
  if (FAILED(result)) return result;
  const bool by_expression = JuxLib::HasValue(aggregate) || JuxLib::HasValue(content);
  CJuxValue language = user_language;
  // The language recorded is that of the entry used, not the user's. A German user with a German
  // entry keeps the template on the next view; an Italian user served by the French entry has
  // French recorded, so the comparison fails and the list is walked again.
  const bool keep_template = !by_expression && JuxLib::HasValue(stylesheet_language) &&
                             stylesheet_language == user_language;
  if (!by_expression && !keep_template) {
    result = StylesheetByLanguage(language, aggregate);
    if (FAILED(result)) return result;
  }
  if (!keep_template) {
    // An expression may have given the content directly; an aggregate still has to be opened for
    // it.
    if (!JuxLib::HasValue(content) && JuxLib::HasValue(aggregate)) {
      content = ScalarOf(aggregate.GetAttribute(GetTransaction(), *JuxRef_contcontent()));
    }
    if (JuxLib::HasValue(content)) {
      // Forgotten first: a failed load leaves no template that a language
      // could claim. A template from the expression belongs to no language.
      stylesheet_language = CJuxValue();
      result = LoadStylesheet(LocalFileOf(content));
      if (FAILED(result)) return result;
      if (!by_expression) stylesheet_language = language;
    }
  }
  result = LoadXml(value);
  if (FAILED(result)) return result;
  return Transform(output);
}

// Fills at most one of the two outputs. S_OK with both unset means the definition has no usable
// expression, and TransformValue then turns to the per-language list.
HRESULT CXMLXMLAttr::StylesheetByExpression(CJuxValue& aggregate, CJuxValue& content) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const auto definition = CJuxObject::FromValue(attribute_definition);
  const CJuxObject& attribute = *JuxRef_xslexpression();
  if (!definition.HasAttribute(transaction, attribute).ToBoolean()) return S_OK;
  const CJuxValue lines = definition.GetAttribute(transaction, attribute);
  if (lines.GetValueCount() == 0) return S_OK;
  const JuxLib::CJuxExpression expression =
      JuxTools::GetKernelExpression(lines, JuxLib::kParseCompile);
  if (HRESULT hr = expression.GetStatus(); FAILED(hr)) return hr;

  GetContextNumber();
  JuxLib::CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  if (const HRESULT split = scope.Split(); FAILED(split)) return split;
  const CJuxValue current = GetCurrentObject();
  const CJuxValue evaluated =
      JuxLib::Evaluate(expression, transaction, CJuxValueArray::FromValues(&scope, 1),
                       CJuxValueArray::FromValues(&current, 1), 0, current, CJuxObject());
  HRESULT result = evaluated.GetResult();
  if (FAILED(result)) return result;
  CJuxValue object;
  // An empty array leaves its output unset through FirstOf, and a result of another type matches
  // no case; both count as no stylesheet from the expression.
  switch (evaluated.GetType()) {
    case CJuxType::OBJECT:
    case CJuxType::OBJECTARRAY:
      object = FirstOf(evaluated);
      break;
    case CJuxType::AGGREGATE:
    case CJuxType::AGGREGATEARRAY:
      aggregate = FirstOf(evaluated);
      break;
    case CJuxType::CONTENT:
    case CJuxType::CONTENTARRAY:
      content = FirstOf(evaluated);
      break;
    default:
      break;
  }
  // Only an object needs a further step; an aggregate or content is already what the caller wants.
  if (!JuxLib::HasValue(object)) return result;
  const CJuxValue own = ScalarOf(object.GetAttribute(transaction, *JuxRef_objcontent()));
  if (JuxLib::HasValue(own)) {
    aggregate = own;
    return result;
  }
  // E_FAIL: the object keeps no stylesheet of its own, so the per-language
  // list is asked.
  const HRESULT missing = own.GetResult();
  // Another failure code, such as OLE_E_BLANK for an object whose attribute was never filled,
  // fails the view even if the list has a fitting entry.
  return missing == E_FAIL ? result : missing;
}

// Scans the whole list for one language before moving to its fallback, so the chain's order
// outranks the list's. For an Italian user with entries German and French, Italian matches
// nothing, its fallback French does, and `language` returns as French.
HRESULT CXMLXMLAttr::StylesheetByLanguage(CJuxValue& language, CJuxValue& aggregate) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxValue entries =
      CJuxObject::FromValue(attribute_definition).GetAttribute(transaction, *JuxRef_xslentries());
  if (HRESULT hr = entries.GetResult(); FAILED(hr)) return hr;
  const CJuxValue* first = CJuxValueArray::GetData(entries);
  const CJuxValue* end = JuxLib::ValueArrayEnd(entries);
  if (first == end) return S_OK;
  const CJuxObject& entry_language = *JuxRef_language();
  const CJuxObject& entry_stylesheet = *JuxRef_langcontent();

  HRESULT result = S_OK;
  std::vector<CJuxValue> walked;
  while (JuxLib::HasValue(language)) {
    bool matched = false;
    for (const CJuxValue* entry = first; entry != end; ++entry) {
      if (!(ScalarOf(entry->GetAttribute(transaction, entry_language)) == language)) continue;
      // A later entry of the same language replaces an earlier one.
      aggregate = ScalarOf(entry->GetAttribute(transaction, entry_stylesheet));
      result = aggregate.GetResult();
      matched = true;
    }
    // A match ends the walk even if its stylesheet could not be read; that failure is returned,
    // not covered by a fallback.
    if (matched) return result;
    walked.push_back(language);
    language = FirstOf(language.GetAttribute(transaction, *JuxRef_langfallback()));
    // Stops a ring of fallbacks: Dutch leads to Danish and back to Dutch, which was already
    // walked, so the language is unset and the loop ends.
    const bool again = std::any_of(walked.begin(), walked.end(),
                                   [&](const CJuxValue& seen) { return seen == language; });
    if (again) language = CJuxValue();
  }
  aggregate = ScalarOf(first->GetAttribute(transaction, entry_stylesheet));
  result = aggregate.GetResult();
  if (FAILED(result)) return result;
  // The caller records this language with the template, so a first entry without one fails the
  // view although its stylesheet was found.
  language = ScalarOf(first->GetAttribute(transaction, entry_language));
  return language.GetResult();
}

// Touches xsl_template_ in the last step alone. A failure before that leaves the earlier template
// in place, which is why TransformValue forgets stylesheet_language before calling.
HRESULT CXMLXMLAttr::LoadStylesheet(const CJuxValue& path) {
  if (HRESULT hr = path.GetResult(); FAILED(hr)) return hr;
  if (!xsl_document) return E_OUTOFMEMORY;
  // The document keeps its "xsl" prefix across loads, so "//xsl:output"
  // resolves at once.
  if (FAILED(xsl_document->Load(CJuxString::ToString(path), true))) return ReportXmlError();
  WytOssXml::CXmlNode output;
  if (FAILED(xsl_document->SelectSingleNode("//xsl:output", output))) return ReportXmlError();
  if (FAILED(WytOssXml::CXslTemplate::Create(xsl_template_, *xsl_document))) {
    return ReportXmlError();
  }
  return S_OK;
}

// Returns parse failures without ReportXmlError, unlike the loading of the parent's XML file.
HRESULT CXMLXMLAttr::LoadXml(const CJuxValue& value) {
  switch (value.GetType()) {
    case CJuxType::STRING:
      return xml_document_.LoadFromStr(CJuxString::ToString(value.Scalar()),
                                       WytOssXml::kXmlEncodingDefault);
    case CJuxType::STRINGARRAY:
      return xml_document_.LoadFromStr(JoinedTexts(value, ""), WytOssXml::kXmlEncodingDefault);
    case CJuxType::CONTENT: {
      const CJuxValue file = LocalFileOf(value.Scalar());
      return JuxLib::HasValue(file) ? xml_document_.Load(CJuxString::ToString(file), true) : S_OK;
    }
    default:
      return S_OK;
  }
}

HRESULT CXMLXMLAttr::Transform(const std::string& output) {
  // No stylesheet has been compiled for this control yet, for instance because the list is empty.
  if (!xsl_template_) return ReportXmlError();
  const CJuxValue& url = GetDispatcherURL(*this);
  const char* id = GetFieldName();
  // Each step runs only if the one before succeeded, so the first failure is the one reported.
  HRESULT hr = xsl_template_->SetParameter("sys_id", "", id != nullptr ? id : "");
  if (SUCCEEDED(hr))
    hr = xsl_template_->SetParameter("sys_url", "", CJuxString::ToString(url.Scalar()));
  if (SUCCEEDED(hr)) hr = xsl_template_->Transform(xml_document_, output);
  return SUCCEEDED(hr) ? hr : ReportXmlError();
}

HRESULT CXMLXMLAttr::WriteOutput(const std::string& output) {
  std::string text;
  WytGuiBase::MemoryFile bytes;
  // If the file cannot be opened, as when nothing was transformed, the text stays empty and the
  // element is still written.
  if (bytes.Open(WytGuiBase::File(output), WytGuiBase::MemoryFile::Mode::kRead)) {
    text.assign(bytes.GetData(), bytes.GetSize());
  }
  const ElementValue chars = ElementValue::FromText(text);
  if (HRESULT hr = WriteElement(Element::kXMLAttr, &chars, {}); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(*this);
}
