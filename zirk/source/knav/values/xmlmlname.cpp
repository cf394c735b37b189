#include "values/xmlmlname.h"

#include "framework/changeoption.h"
#include "framework/controlparameters.h"
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "framework/schemabasewriter.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/rpcctx.h"
#include "juxlib/juxfindaggregate.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolslocalobjects.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "values/objectvaluecontextreads.h"
#include "values/preferredentry.h"
#include "values/queryrelation.h"
#include "values/uitextstringex.h"

#include <algorithm>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using NameElement = CmGen::OVTZIRK_1_1001_SchemaMLName::Element;
using NameAttribute = CmGen::OVTZIRK_1_1001_SchemaMLName::Attribute;

namespace {

// The flag-word bit that asks for the inputs outside edit mode.
constexpr std::uint64_t kFlagNameInputs = 1ull << 1;
constexpr char kAddVerb[] = "ADD";

CJuxObject EntryLanguage(const CJuxValue& entry) {
  return CJuxObject::FromValue(
      CJuxAggregate::FromValue(entry.Scalar()).GetAttributeValue(*JuxRef_language(), 0));
}

std::string EntryText(const CJuxValue& entry) {
  return CJuxString::ConvertToString(
      CJuxAggregate::FromValue(entry.Scalar()).GetAttributeValue(*JuxRef_langstring(), 0));
}

// A new entry of `language` holding `text` (none: no text).
CJuxAggregate NewEntry(const CJuxObject& language, const std::string* text, HRESULT& hr) {
  JuxLib::CJuxRuntime::BootStatic();
  CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_LanguageString());
  if (!JuxLib::HasValue(entry)) {
    hr = E_OUTOFMEMORY;
    return entry;
  }
  hr = entry.SetAttribute(*JuxRef_language(), CJuxValueArray::FromObject(language));
  if (SUCCEEDED(hr) && text != nullptr) {
    hr = entry.SetAttribute(*JuxRef_langstring(),
                            CJuxValueArray::FromString(CJuxString::FromCStr(text->c_str())));
  }
  return entry;
}

bool HoldsLanguage(const std::vector<CJuxObject>& languages, const CJuxObject& language) {
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

std::string LanguageName(const JuxLib::CJuxTransaction& transaction, const CJuxObject& language) {
  return CJuxString::ToString(language.GetName(transaction));
}

std::string LanguageTag(const JuxLib::CJuxTransaction& transaction, const CJuxObject& language) {
  return CJuxString::ToString(JuxTools::GetLanguageTag(transaction, language));
}

bool EndsWith(const std::string& text, const char* end) {
  const std::string_view tail(end);
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

HRESULT CXMLMLName::BindAttribute(const CJuxValue* attribute, const char* name,
                                  std::uint64_t reserved) {
  // The name's options ("multlanginp=1") are the framework's to keep.
  if (const HRESULT hr = CXMLMLNameBase::BindAttribute(attribute, name, reserved); FAILED(hr)) {
    return hr;
  }
  language_attribute = *JuxRef_language();
  JuxLib::CJuxRuntime::BootStatic();
  const JuxLib::CJuxTransaction transaction(1);
  max_text_length = JuxRef_langstring()->GetAttribute(transaction, *JuxRef_attrdigits()).Scalar();
  return S_OK;
}

HRESULT CXMLMLName::EndPageElement(std::uint64_t, std::uint64_t) {
  DropResult("ending the page", ResetState(0, 0, nullptr, true, true));
  DecideInputMode();
  return S_OK;
}

void CXMLMLName::DecideInputMode() {
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr("multlanginp"));
  if (JuxLib::HasValue(option.Scalar())) {
    multilingual_input =
        JuxLib::CJuxBoolean::FromBool(GetBooleanOption(*this, "multlanginp", false));
    return;
  }
  GetContextNumber();
  multilingual_input = JuxLib::CJuxBoolean::FromBool(
      ObjectGetBoolean_envmultilingual(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                       GetTransaction())
          .ToBoolean());
}

HRESULT CXMLMLName::GetLayout(std::uint32_t* layout) {
  if (layout != nullptr) *layout = 4 + (multilingual_input.ToBoolean() ? 1 : 0);
  return S_OK;
}

void CXMLMLName::RefreshUserLanguage(bool force) {
  if (!force && JuxLib::HasValue(user_language)) return;
  GetContextNumber();
  const CJuxObject language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  if (JuxLib::HasValue(user_language) && CJuxObject::FromValue(user_language) == language) return;
  user_language = language;
  fallback_languages = CJuxValueArray();
  std::vector<CJuxObject> chain{language};
  CJuxObject current = language;
  while (chain.size() <= kMostFallbacks) {
    const CJuxObject next = CJuxObject::FromValue(
        current.GetAttributeValue(GetTransaction(), *JuxRef_langfallback(), 0));
    // A chain that comes back to a language of its own ends there.
    if (!JuxLib::HasValue(next) || HoldsLanguage(chain, next)) break;
    chain.push_back(next);
    DropResult("following the fallback languages", fallback_languages.Append(next));
    current = next;
  }
}

std::int32_t CXMLMLName::MaxLength() const {
  const std::int64_t length = max_text_length.ToInteger();
  return length < 1 ? UITextStringEx::kDefaultMaxLength : static_cast<std::int32_t>(length);
}

std::uint32_t CXMLMLName::PreferredIndex(const CJuxValue& entries) {
  const std::int32_t found =
      FindPreferredEntry(GetTransaction(), user_language, fallback_languages, entries);
  return found < 0 || static_cast<std::uint32_t>(found) >= entries.GetValueCount()
             ? 0
             : static_cast<std::uint32_t>(found);
}

std::string CXMLMLName::PreferredText(const CJuxValue& value) {
  if (value.GetValueCount() == 0) return {};
  return EntryText(JuxLib::GetListElement(value, PreferredIndex(value)));
}

HRESULT CXMLMLName::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLMLName");
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  if (value == nullptr || (value->GetValueCount() == 0 && JuxLib::IsNullValue(*value))) {
    return S_OK;
  }
  return WriteMultilingualValue(*value);
}

HRESULT CXMLMLName::EditValue(const CJuxValue* value, const char* field_name) {
  ControlOperationEvents events(kControlEventEditValue, "CXMLMLName");
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  return WriteMultilingualValue(value != nullptr ? *value : CJuxValue());
}

CJuxValueArray CXMLMLName::OfferedLanguages() {
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr("multlanginplangs"));
  CJuxValueArray offered;
  DropResult("reading the offered languages", offered.Assign(option, JuxLib::CJuxType::OBJECT));
  if (offered.GetCount() > 0) return offered;
  CJuxValue configured;
  DropResult("reading the configured languages",
             ObjectCallAction_GetConfigurationList(
                 *JuxRef_LanguageConfiguration(), GetTransaction(), *JuxRef_multilanguages(),
                 configured, CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue()));
  DropResult("listing the configured languages",
             offered.Assign(configured, JuxLib::CJuxType::OBJECT));
  return offered;
}

CJuxValueArray CXMLMLName::KnownLanguages(const CJuxValue& owner) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  return JuxTools::GetLocalObjects(transaction, owner, *JuxRef_language(), 2, false,
                                   GetLocalObjectsLimit(transaction), CJuxValue(), CJuxValue(),
                                   CJuxValue());
}

CJuxValueArray CXMLMLName::OfferedRows(const CJuxValueArray& entries,
                                       const CJuxValueArray& offered) {
  // Editing a list copies its shared block: the caller's entries stay.
  CJuxValueArray rest = entries;
  CJuxValueArray rows;
  for (std::uint32_t i = 0; i < offered.GetCount(); ++i) {
    HRESULT hr = S_OK;
    CJuxAggregate row = NewEntry(CJuxObject::FromValue(offered[i]), nullptr, hr);
    if (FAILED(hr)) continue;
    const std::int32_t found = JuxLib::JuxFindAggregate(rest, row, GetTransaction());
    if (found >= 0) {
      const std::string text = EntryText(rest[static_cast<std::uint32_t>(found)]);
      DropResult("copying the text",
                 row.SetAttribute(*JuxRef_langstring(),
                                  CJuxValueArray::FromString(CJuxString::FromCStr(text.c_str()))));
      DropResult("taking the entry", rest.Delete(static_cast<std::uint32_t>(found)));
    }
    DropResult("adding a row", rows.Append(row));
  }
  for (std::uint32_t i = 0; i < rest.GetCount(); ++i) {
    DropResult("adding an entry", rows.Append(rest[i]));
  }
  return rows;
}

HRESULT CXMLMLName::WriteAddRow(const CJuxValueArray& addable) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const bool choice = addable.GetCount() >= 2;
  CJuxObject preselected = CJuxObject::FromValue(addable[0]);
  if (choice) {
    // The caption without its access-key marks: no "&" reaches the page.
    std::string caption = JuxStringRef_StrAddLanguage()->GetChars();
    std::erase(caption, '&');
    HRESULT hr = AddBranch(CJuxString::FromCStr("Add"), CJuxString::FromCStr(kAddVerb),
                           JuxRef_SymbolCreateBranch()->GetAddress(), CJuxValue(),
                           CJuxString::FromCStr(caption.c_str()), CJuxValue(), "c", 0);
    if (SUCCEEDED(hr)) hr = CloseBranch();
    if (FAILED(hr)) return hr;
    for (std::uint32_t i = 0; i < addable.GetCount(); ++i) {
      if (CJuxObject::FromValue(addable[i]) == CJuxObject::FromValue(user_language)) {
        preselected = CJuxObject::FromValue(user_language);
      }
    }
  }
  const std::string name = LanguageName(transaction, preselected);
  const std::string tag = LanguageTag(transaction, preselected);
  if (const HRESULT hr =
          WriteEditLanguageEntry(ElementValue::FromText(name), ElementValue::FromText(tag));
      FAILED(hr)) {
    return hr;
  }
  if (choice) {
    CRpcCtx<CmGen::CommonSchema> options(*this);
    for (std::uint32_t i = 0; i < addable.GetCount(); ++i) {
      const CJuxObject language = CJuxObject::FromValue(addable[i]);
      const std::string option_name = LanguageName(transaction, language);
      const std::string option_tag = LanguageTag(transaction, language);
      HRESULT hr = options.WriteOption(ElementValue::FromText(option_name),
                                       ElementValue::FromText(option_tag));
      if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(options);
      if (FAILED(hr)) return hr;
    }
  }
  SchemaBaseWriter base(*this);
  if (const HRESULT hr = UITextStringEx(*this, base, MaxLength(), nullptr).FormatValue(CJuxValue());
      FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLMLName::WriteEditRows(const CJuxValueArray& entries) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxValueArray offered = OfferedLanguages();
  const CJuxValueArray rows = offered.GetCount() > 0 ? OfferedRows(entries, offered) : entries;
  SchemaBaseWriter base(*this);
  std::vector<CJuxObject> written;
  for (std::uint32_t i = 0; i < rows.GetCount(); ++i) {
    const CJuxObject language = EntryLanguage(rows[i]);
    const std::string name = LanguageName(transaction, language);
    const std::string tag = LanguageTag(transaction, language);
    const std::string text = EntryText(rows[i]);
    if (const HRESULT hr =
            WriteEditLanguageEntry(ElementValue::FromText(name), ElementValue::FromText(tag));
        FAILED(hr)) {
      return hr;
    }
    if (const HRESULT hr = UITextStringEx(*this, base, MaxLength(), nullptr)
                               .FormatValue(CJuxString::FromCStr(text.c_str()));
        FAILED(hr)) {
      return hr;
    }
    if (const HRESULT hr = CmGen::CloseSchemaElement(*this); FAILED(hr)) return hr;
    written.push_back(language);
  }
  if (offered.GetCount() > 0) return S_OK;
  const CJuxValueArray known = KnownLanguages(GetCurrentObject());
  CJuxValueArray addable;
  for (std::uint32_t i = 0; i < known.GetCount(); ++i) {
    if (!HoldsLanguage(written, CJuxObject::FromValue(known[i]))) {
      DropResult("listing an addable language", addable.Append(known[i]));
    }
  }
  return addable.GetCount() > 0 ? WriteAddRow(addable) : S_OK;
}

HRESULT CXMLMLName::WriteMultilingualValue(const CJuxValue& value) {
  RefreshUserLanguage(true);
  // The field's own option holds for every page, also for the first, which
  // the engine writes before any page ended; without it the mode of the
  // last page's end stands.
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr("multlanginp"));
  if (JuxLib::HasValue(option.Scalar()) || !JuxLib::HasValue(multilingual_input)) {
    DecideInputMode();
  }
  CJuxValueArray entries;
  DropResult("reading the entries", entries.Assign(value, JuxLib::CJuxType::AGGREGATE));
  if (!multilingual_input.ToBoolean()) {
    SchemaBaseWriter base(*this);
    const std::string text = PreferredText(entries);
    return UITextStringEx(*this, base, MaxLength(), nullptr)
        .FormatValue(CJuxString::FromCStr(text.c_str()));
  }
  const bool inputs = IsEditState() || (GetFlags() & kFlagNameInputs) != 0;
  const WytGuiBase::AnsiStr change = inputs ? GetChangeOption(*this) : WytGuiBase::AnsiStr();
  if (const HRESULT hr =
          WriteElement(NameElement::kMLName, nullptr,
                       {{NameAttribute::kChangeop, ElementValue::FromAnsiStr(change)}});
      FAILED(hr)) {
    return hr;
  }
  if (inputs) {
    if (const HRESULT hr = WriteEditRows(entries); FAILED(hr)) return hr;
  } else {
    const JuxLib::CJuxTransaction& transaction = GetTransaction();
    for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
      const CJuxObject language = EntryLanguage(entries[i]);
      const std::string text = EntryText(entries[i]);
      const std::string name = LanguageName(transaction, language);
      const std::string tag = LanguageTag(transaction, language);
      const ElementValue content = ElementValue::FromText(text);
      if (const HRESULT hr =
              WriteElement(NameElement::kViewLanguageEntry, &content,
                           {{NameAttribute::kLangstring, ElementValue::FromText(name)},
                            {NameAttribute::kValue, ElementValue::FromText(tag)}});
          FAILED(hr)) {
        return hr;
      }
      if (const HRESULT hr = CmGen::CloseSchemaElement(*this); FAILED(hr)) return hr;
    }
  }
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLMLName::ReadSingleText(const char* text, CJuxValue* value) {
  CJuxValueArray entries;
  DropResult("reading the entries", entries.Assign(*value, JuxLib::CJuxType::AGGREGATE));
  const std::string posted = text != nullptr ? text : "";
  const std::uint32_t index = PreferredIndex(entries);
  const CJuxValue entry = index < entries.GetCount() ? entries[index] : CJuxValue();
  if (JuxLib::HasValue(entry) && EntryText(entry) == posted) return S_OK;
  const CJuxObject user = CJuxObject::FromValue(user_language);
  if (!JuxLib::HasValue(entry) || !(EntryLanguage(entry) == user)) {
    if (posted.empty()) return S_OK;
    HRESULT hr = S_OK;
    const CJuxAggregate added = NewEntry(user, &posted, hr);
    if (SUCCEEDED(hr)) hr = entries.Append(added);
    if (FAILED(hr)) return hr;
  } else if (posted.empty()) {
    if (const HRESULT hr = entries.Delete(index); FAILED(hr)) return hr;
  } else {
    CJuxAggregate changed = CJuxAggregate::FromValue(entry).Copy();
    HRESULT hr = changed.SetAttribute(
        *JuxRef_langstring(), CJuxValueArray::FromString(CJuxString::FromCStr(posted.c_str())));
    if (SUCCEEDED(hr)) hr = entries.Delete(index);
    if (SUCCEEDED(hr)) hr = entries.Insert(index, changed);
    if (FAILED(hr)) return hr;
  }
  *value = entries.GetCount() > 0 ? CJuxValue(entries) : CJuxValue();
  return S_OK;
}

HRESULT CXMLMLName::ReadRows(const CJuxValueArray& texts, const CJuxValueArray& names,
                             CJuxValue* value) {
  const CJuxValue& current = GetCurrentObject();
  CJuxValueArray known = KnownLanguages(JuxLib::HasValue(current.Scalar())
                                            ? current
                                            : CJuxValue(JuxLib::CJuxRuntime::GetCurrentUser()));
  CJuxValueArray entries;
  DropResult("reading the entries", entries.Assign(*value, JuxLib::CJuxType::AGGREGATE));
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const CJuxObject language = EntryLanguage(entries[i]);
    if (JuxLib::ValueArrayFindObject(known, language, 0) == JuxLib::kNotFound) {
      DropResult("knowing an entry's language", known.Append(language));
    }
  }
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  std::vector<CJuxObject> taken;
  CJuxValueArray result;
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < names.GetCount() && SUCCEEDED(hr); ++i) {
    const std::string name = CJuxString::ConvertToString(names[i]);
    if (!EndsWith(name, "_v")) continue;
    const std::string tag = CJuxString::ConvertToString(texts[i]);
    CJuxObject language;
    for (std::uint32_t k = 0; k < known.GetCount() && !JuxLib::HasValue(language); ++k) {
      const CJuxObject candidate = CJuxObject::FromValue(known[k]);
      if (LanguageTag(transaction, candidate) == tag) language = candidate;
    }
    const std::string text_name = name.substr(0, name.size() - 2) + "_s";
    std::string text;
    for (std::uint32_t k = 0; k < names.GetCount() && text.empty(); ++k) {
      if (CJuxString::ConvertToString(names[k]) == text_name) {
        text = CJuxString::ConvertToString(texts[k]);
      }
    }
    if (!JuxLib::HasValue(language) || text.empty() || HoldsLanguage(taken, language)) continue;
    taken.push_back(language);
    const CJuxAggregate entry = NewEntry(language, &text, hr);
    if (SUCCEEDED(hr)) hr = result.Append(entry);
  }
  *value = result.GetCount() > 0 ? CJuxValue(result) : CJuxValue();
  return hr;
}

HRESULT CXMLMLName::ReadValue(const char*, CJuxValue* value, CJuxValue*, const char*) {
  ControlOperationEvents events(kControlEventReadValue, "CXMLMLName");
  const JuxLib::CJuxTransaction type_read(1);
  const CJuxObject type =
      CJuxObject::FromValue(CJuxObject::FromValue(attribute_definition)
                                .GetAttributeValue(type_read, *JuxRef_attrtype(), 0));
  if (!(type == *JuxRef_LanguageString())) return S_OK;
  DropResult("starting the read", ResetState(1, 0, nullptr, false, false));
  RefreshUserLanguage(false);
  CJuxValueArray texts;
  CJuxValueArray names;
  if (const HRESULT hr = ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  if (texts.GetCount() == 1 && names.GetCount() == 1) {
    return ReadSingleText(CJuxString::GetChars(texts[0]), value);
  }
  return ReadRows(texts, names, value);
}

std::int32_t CXMLMLName::CompareValues(const JuxLib::CJuxTransaction&, const CJuxValue& first,
                                       const CJuxValue& second) {
  RefreshUserLanguage(true);
  return WytGuiBase::AnsiStr::Compare(PreferredText(first), PreferredText(second));
}

std::int32_t CXMLMLName::CompareGroups(const JuxLib::CJuxTransaction&, const CJuxValue& first,
                                       const CJuxValue& second, std::int32_t mode) {
  RefreshUserLanguage(true);
  const std::string a = PreferredText(first);
  const std::string b = PreferredText(second);
  if (mode == UITextStringEx::kGroupByFirstCharacter) {
    return WytGuiBase::AnsiStr::NCompare(a, b, 1, true);
  }
  return WytGuiBase::AnsiStr::Compare(a, b);
}

HRESULT CXMLMLName::HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue*,
                                  std::uint8_t* flag) {
  DropResult("starting the request", ResetState(1, 0, nullptr, false, true));
  if (request == nullptr) return S_OK;
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  if (const HRESULT hr = ReadBranchExpression(*request, verb, argument); FAILED(hr)) return hr;
  if (verb.View() == kAddVerb) {
    if (flag != nullptr) *flag = 1;
    return S_OK;
  }
  SchemaBaseWriter writer(*this);
  UITextStringEx blank(*this, writer, MaxLength(), nullptr);
  return HandleQueryRelationRequest(
      {*this, writer, "String", false, {.not_equal = true, .text_operators = true}}, *request,
      [&] { return blank.FormatValue(CJuxValue()); });
}

HRESULT CXMLMLName::ReadQuery(const char*, const char*, WytGuiBase::AnsiStr* query, const char*) {
  if (query == nullptr) return E_POINTER;
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  SchemaBaseWriter writer(*this);
  return UITextStringEx(*this, writer, UITextStringEx::kDefaultMaxLength, nullptr)
      .ReadQuery(*query, "$.JUXSYSTEM@1.1:langstring");
}
