/*
 * Shows, edits, reads back and searches text held as a string, a list of lines, a content or an
 * aggregate with a content field. BindAttribute must run first: it derives `text_kind` from the
 * attribute's type, and the other operations switch on that. View and edit share WriteTextValue
 * and differ in how they reset the state beforehand, while ReadValue goes the opposite way, from
 * posted text to stored value. A height the user drags arrives through HandleRequest and is stored
 * in the customization, from which Rows takes it for the next output.
 */
#include "values/xmltext.h"

#include "framework/controlparameters.h"
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "framework/schemabasewriter.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "query/fulltextcondition.h"
#include "values/queryrelation.h"
#include "values/uitextstringex.h"
#include "wytgui/numbers.h"

#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxContent;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Content modes of the kernel: plain text, and text whose encoding the
// kernel detects; the code page of a text written.
constexpr std::uint32_t kPlainContentMode = 1;
constexpr std::uint32_t kDetectedContentMode = 5;
constexpr std::uint32_t kUtf8CodePage = 65001;
// The flag-word bit of a read-only field.
constexpr std::uint64_t kTextFlagReadOnly = 1ull << 3;
constexpr char kUnknownKind[] = "unknown type of text control";

// The list of a posted text: a line each, an empty line as one blank, a
// last blank line for a final line feed.
CJuxValueArray TextLines(std::string_view text) {
  // For "a\n\nb\n" the loop adds "a", a blank and "b"; nothing is left after the last line feed,
  // so the final test adds one more blank. The list is "a", " ", "b", " ".
  std::vector<CJuxValue> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos;
       start = end + 1, end = text.find('\n', start)) {
    const std::string line(text.substr(start, end - start));
    lines.push_back(CJuxString::FromCStr(line.empty() ? " " : line.c_str()));
  }
  // After a final line feed `start` equals the length, which substr allows and answers with an
  // empty text.
  const std::string rest(text.substr(start));
  if (!rest.empty()) lines.push_back(CJuxString::FromCStr(rest.c_str()));
  if (!text.empty() && text.back() == '\n') lines.push_back(CJuxString::FromCStr(" "));
  return CJuxValueArray::FromStrings(lines.data(), static_cast<std::uint32_t>(lines.size()));
}

CJuxValue FieldOfContent(const CJuxValue& aggregate) {
  return CJuxAggregate::FromValue(aggregate.Scalar()).GetAttributeValue(*JuxRef_contcontent(), 0);
}

}  // namespace

bool ReadTextHeight(std::string_view text, std::int32_t& rows) {
  // Allowing digits alone rules out signs and spaces, and the limit of three characters keeps the
  // number small before it is converted. A text such as "0012" is refused for its length.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos ||
      text.size() > 3) {
    return false;
  }
  std::int32_t number = 0;
  if (WytGuiBase::Str2Long(text, number) != 0) return false;
  if (number < CXMLText::kFewestRows || number > CXMLText::kMostRows) return false;
  // The result is written after the last test, so a refused text leaves the caller's number as it
  // was.
  rows = number;
  return true;
}

HRESULT CXMLText::BindAttribute(const CJuxValue* attribute, const char* name,
                                std::uint64_t reserved) {
  // The name's options ("Rows=3") are the framework's to keep.
  if (const HRESULT hr = CXMLTextBase::BindAttribute(attribute, name, reserved); FAILED(hr)) {
    return hr;
  }
  const JuxLib::CJuxTransaction transaction(1);
  const CJuxObject definition = CJuxObject::FromValue(attribute_definition);
  attribute_type = definition.GetAttribute(transaction, *JuxRef_attrtype()).Scalar();
  // Binding starts again from no kind. A type that matches none of the branches below keeps it,
  // and viewing and reading then do nothing and answer S_OK.
  text_kind = kNoText;
  const CJuxObject type = CJuxObject::FromValue(attribute_type);
  // A control without an attribute definition is treated as a plain string field.
  if (!JuxLib::HasValue(definition)) {
    text_kind = kString;
  } else if (JuxLib::HasValue(type) && type.HasClass(*JuxRef_StringType()).ToBoolean()) {
    text_kind =
        JuxTools::IsMultipleAttribute(transaction, attribute_definition) ? kStringList : kString;
    // The length limit is read for string types only; the content kinds do not set it here.
    max_length = definition.GetAttribute(transaction, *JuxRef_attrdigits()).Scalar();
  } else if (type == *JuxRef_Content()) {
    text_kind = kContent;
  } else if (type == *JuxRef_ContentAggregate()) {
    text_kind = kContentAggregate;
  } else {
    const std::string message =
        "no builtin support for " + CJuxString::ToString(definition.GetReference());
    // The unsupported type is reported, but binding itself still succeeds.
    DropResult("reporting an attribute the text control cannot show",
               ReportControlErrorText(message.c_str()));
  }
  return S_OK;
}

HRESULT CXMLText::GetLayout(std::uint32_t* layout) {
  if (layout == nullptr) return S_OK;
  // A read-only field answers 0 and leaves the stored layout word alone.
  if (IsReadOnly() || (GetFlags() & kTextFlagReadOnly) != 0) {
    *layout = 0;
    return S_OK;
  }
  // The bits are added to the stored word with OR, so asking again gives the same answer.
  if (GetHtmlStringDefOption() || GetMultiLineOption()) layout_word_ |= 4;
  layout_word_ |= 0x10;
  *layout = layout_word_;
  return S_OK;
}

std::int32_t CXMLText::GetRowsOption() {
  return static_cast<std::int32_t>(GetIntegerOption(*this, "Rows", 0));
}
std::int32_t CXMLText::GetColsOption() {
  return static_cast<std::int32_t>(GetIntegerOption(*this, "Cols", 0));
}
bool CXMLText::GetMultiLineOption() { return GetBooleanOption(*this, "MultiLine", false); }
bool CXMLText::GetHtmlStringDefOption() { return GetBooleanOption(*this, "HTMLStringDef", false); }
bool CXMLText::GetShowResizebarOption() { return GetBooleanOption(*this, "ShowResizebar", true); }
bool CXMLText::GetDetectEncodingOption() {
  return GetBooleanOption(*this, "DetectEncoding", false);
}

// The height comes from three sources in rising order: the default, the "Rows" option, then a
// valid height in the customization. "Rows=3" with nothing stored gives 3; with no option the
// number is 0, which falls back to the default.
std::int32_t CXMLText::Rows() {
  std::int32_t rows = GetRowsOption();
  CJuxValue customization;
  if (SUCCEEDED(GetCustomization(&customization)) && customization.IsDictionary()) {
    const CJuxValue stored = CJuxDictionary::FromValue(customization).GetEntryValue("textheight");
    // A stored height out of range counts as none.
    std::int32_t dragged = 0;
    if (ReadTextHeight(CJuxString::ConvertToString(stored), dragged)) rows = dragged;
  }
  return rows < 1 ? kDefaultRows : rows;
}

std::string CXMLText::ContentText(const CJuxContent& content) {
  // The mode affects reading only: with detection off the content is read as plain text, and
  // StoreContentText writes in plain mode either way.
  const std::uint32_t mode = GetDetectEncodingOption() ? kDetectedContentMode : kPlainContentMode;
  return CJuxString::ToString(content.GetContent(GetTransaction(), mode, 0));
}

HRESULT CXMLText::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLText");
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  return WriteTextValue(value != nullptr ? *value : CJuxValue());
}

HRESULT CXMLText::EditValue(const CJuxValue* value, const char* field_name) {
  ControlOperationEvents events(kControlEventEditValue, "CXMLText");
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  return WriteTextValue(value != nullptr ? *value : CJuxValue());
}

HRESULT CXMLText::WriteTextValue(const CJuxValue& value) {
  // The values are passed by position, so their order has to match the writer's own. The two last
  // ones can be switched off again below for an empty content.
  TextValueWriter writer{*this,
                         *this,
                         Rows(),
                         GetColsOption(),
                         GetShowResizebarOption(),
                         GetHtmlStringDefOption(),
                         GetMultiLineOption()};
  switch (text_kind) {
    case kNoText:
      return S_OK;
    case kString: {
      const std::string text = CJuxString::ConvertToString(value);
      // Emptiness is judged on the converted text, not on the value it came from.
      return writer.WriteText(JuxLib::IsEmptyValue(CJuxString::FromCStr(text.c_str())), text);
    }
    case kStringList:
      return writer.WriteTextList(JuxLib::IsEmptyValue(value), value);
    case kContent:
    case kContentAggregate: {
      // For an aggregate the content sits in a field, so the aggregate can have a value while the
      // content is null. Both are tested before the content is used.
      const CJuxValue held = text_kind == kContent ? value.Scalar() : FieldOfContent(value);
      if (JuxLib::IsEmptyValue(value) || JuxLib::IsNullValue(held)) {
        // With no content there is no text to format, so both modes are turned off and an empty
        // list is written.
        writer.html_string_def = false;
        writer.multi_line = false;
        return writer.WriteTextList(true, CJuxValueArray());
      }
      const CJuxContent content = CJuxContent::FromValue(held);
      // A content that cannot be obtained ends the output with its own error instead of showing an
      // empty text.
      if (FAILED(content.GetResult())) return content.GetResult();
      return writer.WriteText(false, ContentText(content));
    }
    default:
      return ReportControlErrorText(kUnknownKind);
  }
}

// Puts the text into an existing content or creates one first, handing it back through `content`.
// The caller must still store that in its value or aggregate, and does so only on success.
HRESULT CXMLText::StoreContentText(CJuxContent& content, const char* text) {
  std::string old_text;
  if (JuxLib::HasValue(content)) {
    old_text = ContentText(content);
  } else {
    GetContextNumber();
    content = JuxLib::CJuxRuntime::CreateContent();
    if (!JuxLib::HasValue(content)) {
      return FAILED(content.GetResult()) ? content.GetResult() : E_OUTOFMEMORY;
    }
  }
  // An unchanged text is not written again. The comparison uses the same reading mode as the
  // display, so a text posted back just as it was shown leaves the content alone.
  if (old_text == text) return S_OK;
  return content.SetContent(GetTransaction(), text, kPlainContentMode, kUtf8CodePage);
}

HRESULT CXMLText::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  ControlOperationEvents events(kControlEventReadValue, "CXMLText");
  DropResult("starting the read", ResetState(1, 0, nullptr, false, false));
  // A null post counts as an empty text from here on.
  const std::string text = posted != nullptr ? posted : "";
  switch (text_kind) {
    case kString:
      *value = text.empty() ? CJuxValue() : CJuxValue(CJuxString::FromCStr(text.c_str()));
      return S_OK;
    case kStringList:
      *value = text.empty() ? CJuxValue() : CJuxValue(TextLines(text));
      return S_OK;
    case kContent: {
      if (text.empty()) {
        *value = CJuxValue();
        return S_OK;
      }
      // The content already stored is reused, so a changed text goes into the same content rather
      // than a new one.
      CJuxContent content = CJuxContent::FromValue(value->Scalar());
      const HRESULT hr = StoreContentText(content, text.c_str());
      if (SUCCEEDED(hr)) *value = content;
      return hr;
    }
    case kContentAggregate: {
      // With nothing stored and nothing posted the value stays blank; otherwise an empty field
      // would create an aggregate.
      if (!JuxLib::HasValue(value->Scalar()) && text.empty()) {
        *value = CJuxValue();
        return S_OK;
      }
      CJuxAggregate aggregate = CJuxAggregate::FromValue(value->Scalar());
      HRESULT hr = S_OK;
      // A new aggregate is created with the attribute's own type and gets the extension "txt"
      // before any content. A failure here skips the storing of the text and is returned at the
      // end.
      if (!JuxLib::HasValue(aggregate)) {
        GetContextNumber();
        aggregate = JuxLib::CJuxRuntime::CreateAggregate(CJuxObject::FromValue(attribute_type));
        hr = JuxLib::HasValue(aggregate)
                 ? aggregate.SetAttributeValue(*JuxRef_contextension(), CJuxString::FromCStr("txt"))
                 : E_OUTOFMEMORY;
      }
      // An empty text removes the content field but keeps the aggregate, so its other attributes
      // survive.
      if (text.empty() || FAILED(hr)) {
        if (JuxLib::HasValue(aggregate)) {
          DropResult("clearing the aggregate's content",
                     aggregate.SetAttribute(*JuxRef_contcontent(), CJuxValueArray()));
        }
      } else {
        // A new aggregate has no content yet; StoreContentText then creates one, which the next
        // step puts into the field.
        CJuxContent content = CJuxContent::FromValue(FieldOfContent(aggregate));
        hr = StoreContentText(content, text.c_str());
        if (SUCCEEDED(hr)) hr = aggregate.SetAttributeValue(*JuxRef_contcontent(), content);
      }
      // On failure the caller's value is not replaced.
      if (SUCCEEDED(hr)) *value = aggregate;
      return hr;
    }
    case kNoText:
      return S_OK;
    default:
      return ReportControlErrorText(kUnknownKind);
  }
}

HRESULT CXMLText::SaveTextHeight(const CJuxDictionary& request,
                                 const WytGuiBase::AnsiStr& argument) {
  std::int32_t rows = 0;
  // The height goes into the user's settings: only a number of rows.
  if (!ReadTextHeight(argument.View(), rows)) return E_INVALIDARG;
  CJuxValue customization;
  // Without a customization dictionary there is nowhere to put the height, which is not treated as
  // an error.
  if (FAILED(GetCustomization(&customization)) || !customization.IsDictionary()) return S_OK;
  CJuxDictionary store = CJuxDictionary::FromValue(customization);
  // The checked number is written out again, so a posted "007" would be kept as "7" if that height
  // is in range.
  const std::string height = std::to_string(rows);
  if (const HRESULT hr = store.SetEntryValue("textheight", CJuxString::FromCStr(height.c_str()));
      FAILED(hr)) {
    return hr;
  }
  const CJuxDictionary copy = store.Copy();
  const std::string branch_field =
      CJuxString::ConvertToString(request.GetEntryValue("sys_branchfield"));
  const CJuxObject object = CJuxObject::FromValue(request.GetEntryValue("sys_object"));
  CJuxValue key;
  // The settings are filed under the address of the object shown, or under a page variable if the
  // request names no object.
  if (JuxLib::HasValue(object)) {
    key = object.GetAddress();
  } else {
    DropResult("reading the settings key", PeekVariable(2, "sys_settingskey", &key));
  }
  const std::string key_text = CJuxString::ConvertToString(key.Scalar());
  // Without a field, a key or a copy the user's settings are skipped; the entry made above
  // remains.
  if (branch_field.empty() || key_text.empty() || !JuxLib::HasValue(copy)) return S_OK;
  GetContextNumber();
  // The height stands for this page whether or not the settings keep it.
  DropResult("keeping the text height for the user",
             ObjectCallAction_SaveUserSettings(
                 JuxLib::CJuxRuntime::GetCurrentUser(), GetTransaction(),
                 JuxLib::CJuxEnum::FromInt64(0), copy, CJuxString::FromCStr(branch_field.c_str()),
                 CJuxString::FromCStr(key_text.c_str()), CJuxValue(), CJuxValue()));
  return S_OK;
}

HRESULT CXMLText::HandleRequest(const CJuxDictionary* request, const CJuxValue*, std::uint8_t*) {
  const HRESULT reset = ResetState(1, 0, nullptr, false, true);
  if (FAILED(reset) || request == nullptr) return reset;
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  if (const HRESULT hr = ReadBranchExpression(*request, verb, argument); FAILED(hr)) return hr;
  // The resize command is handled before the kind is looked at, so it works for an unsupported
  // type too.
  if (verb.View() == "RESIZE_HEIGHT") return SaveTextHeight(*request, argument);
  if (text_kind == kNoText) return S_OK;
  SchemaBaseWriter writer(*this);
  UITextStringEx blank(*this, writer, UITextStringEx::kDefaultMaxLength, nullptr);
  // Strings offer inequality and the text operators in a search form; the content kinds offer full
  // text search alone.
  const bool strings = text_kind == kString || text_kind == kStringList;
  return HandleQueryRelationRequest(
      {*this, writer, "String", false,
       strings ? OperatorSwitches{.not_equal = true, .text_operators = true}
               : OperatorSwitches{.full_text_only = true}},
      *request, [&] { return blank.FormatValue(CJuxValue()); });
}

HRESULT CXMLText::ReadQuery(const char* posted, const char*, WytGuiBase::AnsiStr* query,
                            const char*) {
  if (query == nullptr) return E_POINTER;
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  switch (text_kind) {
    // An unsupported type adds no condition and leaves `query` as it was.
    case kNoText:
      return S_OK;
    case kString:
    case kStringList: {
      // The string kinds leave fetching the entry to the text helper, which is not given `posted`;
      // the content kinds below pass it on.
      SchemaBaseWriter writer(*this);
      return UITextStringEx(*this, writer, UITextStringEx::kDefaultMaxLength, nullptr)
          .ReadQuery(*query, "$");
    }
    case kContent:
      return ReadContentQuery(false, posted, *query);
    case kContentAggregate:
      return ReadContentQuery(true, posted, *query);
    default:
      return ReportControlErrorText("unknown type of text control");
  }
}
