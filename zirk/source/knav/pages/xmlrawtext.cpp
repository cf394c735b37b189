/*
 * Writes a control's value into the page as raw text, in one of three ways that ViewValue tries in
 * order. A template name renders the template to a temporary file whose text goes straight to the
 * response buffer; failing that, a content source has its content generated; otherwise the value's
 * own text is used. The first two share the argument dictionary from BuildArguments, and the last
 * two end in WriteRawText. ViewValue resets the control's state first and hands the outcome on as
 * a running result, which each way takes over. The template name and the patch service must
 * therefore be set before the value is shown.
 */
#include "pages/xmlrawtext.h"

#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "juxlib/juxruntime.h"
#include "pages/contexturls.h"
#include "pages/rawtextelement.h"
#include "values/joinedtexts.h"
#include "wytgui/file.h"
#include "wytgui/memoryfile.h"

#include <string>
#include <string_view>
#include <utility>

using JuxLib::CJuxContent;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// A one-element list, the shape of every argument entry.
CJuxValueArray OneValueList(const CJuxValue& value) {
  return CJuxValueArray::FromValues(&value, 1);
}

// The outcome of the lookup is not passed on, so callers test the returned value itself.
CJuxValue OptionOf(UICtx& context, const char* name) {
  CJuxValue option;
  GetControlParameter(context, &option, WytGuiBase::AnsiStr(name));
  return option;
}

// Gives an empty text both when there is no content and when the content has no characters. The
// result is a copy, since the characters belong to a string that ends with this function.
std::string TextOfContent(const CJuxValue& value, const JuxLib::CJuxTransaction& transaction) {
  const auto content = CJuxContent::FromValue(value);
  if (!JuxLib::HasValue(content)) return {};
  const CJuxString text = content.GetContent(transaction, 1, 0);
  const char* chars = text.GetChars();
  return chars != nullptr ? chars : "";
}

// Way 3's content: an object's content aggregate, an aggregate's content
// field, or the content itself.
CJuxValue ContentOfValue(const CJuxValue& value, CJuxType type,
                         const JuxLib::CJuxTransaction& transaction) {
  CJuxValue aggregate = value;
  if (type == CJuxType::CONTENT) return value;
  if (type == CJuxType::OBJECT) {
    aggregate = JuxLib::CJuxAggregate::FromValue(
        CJuxObject::FromValue(value).GetAttribute(transaction, *JuxRef_objcontent()));
    // An object without a content aggregate gives a blank value, which TextOfContent then turns
    // into an empty text.
    if (!JuxLib::HasValue(aggregate)) return CJuxValue();
  }
  return JuxLib::CJuxAggregate::FromValue(aggregate).GetAttribute(*JuxRef_contcontent());
}

// An empty text becomes a string with no value, so that later steps see "nothing" instead of a
// text of length zero.
CJuxString StringOrUnset(const std::string& text) {
  return text.empty() ? CJuxString() : CJuxString::FromCStr(text.c_str());
}

}  // namespace

HRESULT CXMLRawText::SetSite(IUnknown* new_site) {
  // The base's own siting: SetSiteWithPatchService would call back here.
  if (HRESULT hr = CXMLRawTextBase::SetSite(new_site); FAILED(hr)) return hr;
  // The result of siting is that of fetching this service. ViewPlainValue still tests the pointer
  // before it expands a text.
  return GetPatchService(patch_service);
}

// Starts from 32 on each call, so repeated calls do not pile up bits. A Height of exactly "100%"
// adds 16 and gives 48; any other height leaves 32. A null pointer returns early and leaves the
// stored word alone.
HRESULT CXMLRawText::GetLayout(std::uint32_t* layout) {
  if (layout == nullptr) return S_OK;
  layout_word_ = 32;
  const CJuxValue height = OptionOf(*this, "Height");
  if (CJuxString::EqualsCStr(CJuxString::FromValue(height), "100%")) layout_word_ |= 16;
  *layout = layout_word_;
  return S_OK;
}

// Both outputs are written even when only one of the options is set, and either pointer may be
// null. S_FALSE still passes a SUCCEEDED test, so a caller that needs both must compare with S_OK.
HRESULT CXMLRawText::GetTemplateLook(CJuxValue* component, CJuxValue* base_name) {
  const CJuxObject look = CJuxObject::FromValue(OptionOf(*this, "LookComponent"));
  const CJuxString name = CJuxString::FromValue(OptionOf(*this, "LookBaseName"));
  const bool both = JuxLib::HasValue(look) && JuxLib::HasValue(name);
  if (component != nullptr) *component = look;
  if (base_name != nullptr) *base_name = name;
  return both ? S_OK : S_FALSE;
}

// Once the name holds a value, ViewValue takes the template way, ahead of even a Content option.
HRESULT CXMLRawText::SetTemplateName(const char* name) {
  CJuxString text;
  text.AssignCStr(name);
  template_name = text;
  return S_OK;
}

HRESULT CXMLRawText::ViewValue(const CJuxValue* value) {
  // The reset forgets the field name, so the prefix it takes is a copy.
  reset_prefix_ = WytGuiBase::AnsiStr(GetFieldName());
  const HRESULT result = ResetState(1, 0, reset_prefix_.GetChars(), false, true);
  // A null value is treated as blank and does not end the call, because a template or a Content
  // option can produce output without any value.
  const CJuxValue shown = value != nullptr ? *value : CJuxValue();
  if (JuxLib::HasValue(template_name)) return ViewTemplate(shown, result);
  const CJuxObject source = ContentSourceOf(shown);
  if (JuxLib::HasValue(source)) return ViewContent(shown, source, result);
  return ViewPlainValue(shown, result);
}

// Fills `arguments` afresh, discarding what the caller had in it. The first four entries are
// required and end the call when they fail; those that come from the site's services are added
// only when the service and its value are available.
HRESULT CXMLRawText::BuildArguments(const CJuxValue& value, bool private_copy,
                                    CJuxDictionary& arguments) {
  arguments = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT hr = S_OK;
  if (private_copy) {
    hr = arguments.GetResult();
    if (SUCCEEDED(hr)) hr = arguments.Split();
    if (FAILED(hr)) return hr;
  }
  const std::pair<const char*, CJuxValue> entries[] = {
      {"sys_value", value},
      {"sys_id", CJuxString::FromCStr(GetFieldName())},
      {"sys_lookpath", *UICtx::GetThemeResourceURL()},
      {"sys_attrdef", attribute_definition},
  };
  for (const auto& [key, entry] : entries) {
    hr = arguments.SetEntry(key, OneValueList(entry));
    if (FAILED(hr)) return hr;
  }
  ComPtr<IPeekService> peek;
  if (SUCCEEDED(GetPeekService(peek))) {
    CJuxValue parameters;
    if (SUCCEEDED(peek->PeekValue(2, &parameters))) {
      hr = arguments.SetEntry("sys_parameters", OneValueList(parameters));
    }
    CJuxValue root;
    // Checking `hr` first keeps a failure to store sys_parameters from being overwritten by a
    // later success.
    if (SUCCEEDED(hr) && SUCCEEDED(peek->PeekValue(1, &root))) {
      hr = arguments.SetEntry("sys_root", OneValueList(root));
    }
  }
  if (SUCCEEDED(GetValueHintServiceEx(value_hint_service))) {
    CJuxValue hint;
    if (SUCCEEDED(value_hint_service->GetValueHint(&hint))) {
      // The hint is stored even after an earlier failure, but its own status counts only if
      // everything before it succeeded, so the first failure is the one returned.
      const HRESULT set = arguments.SetEntry("sys_valuehint", OneValueList(hint));
      if (SUCCEEDED(hr)) hr = set;
    }
  }
  return hr;
}

// The object that the actions are called on: the current object, or the user when there is none.
CJuxObject CXMLRawText::CallingObject() {
  const auto current = CJuxObject::FromValue(GetCurrentObject());
  if (JuxLib::HasValue(current)) return current;
  GetContextNumber();
  return JuxLib::CJuxRuntime::GetCurrentUser();
}

HRESULT CXMLRawText::ViewTemplate(const CJuxValue& value, HRESULT result) {
  // A file of this call's own: requests render in parallel.
  const WytGuiBase::File file(WytGuiBase::FileType::kTemporary, "cmsrawtext", true);
  const CJuxString path = StringOrUnset(file.GetPath());
  CJuxDictionary arguments;
  // From here on each step is guarded by `result` and none returns early, so that every path
  // reaches the removal of the file at the end.
  if (SUCCEEDED(result)) result = BuildArguments(value, true, arguments);
  if (SUCCEEDED(result))
    result = arguments.SetEntryValue("encoding", CJuxString::FromCStr("UTF-8"));
  const CJuxObject caller = CallingObject();
  if (SUCCEEDED(result)) result = caller.GetResult();
  if (SUCCEEDED(result)) {
    CJuxValue written;
    result =
        ObjectCallAction_RenderTemplateToFile(caller, GetTransaction(), GetCurrentObject(),
                                              template_name, path, arguments, written, CJuxValue());
  }
  if (SUCCEEDED(result)) {
    WytGuiBase::MemoryFile bytes;
    if (bytes.Open(file, WytGuiBase::MemoryFile::Mode::kRead)) {
      const std::string_view all(bytes.GetData(), bytes.GetSize());
      // The text ends at the first zero byte, so "ab", a zero byte and "cd" give "ab"; without a
      // zero byte the whole file is taken.
      const std::string_view text = all.substr(0, all.find('\0'));
      // The text is still a view into `bytes`, so it must be appended inside this block. `bytes`
      // is gone when the block ends, before the file is removed.
      if (StrBuffer* buffer = GetResponseBuffer()) {
        buffer->Append(text);
        result = buffer->GetStatus();
      } else {
        result = str_buffer_status;
      }
    }
  }
  if (file.Exists()) file.Remove(true);
  return result;
}

CJuxObject CXMLRawText::ContentSourceOf(const CJuxValue& value) {
  CJuxObject source = CJuxObject::FromValue(OptionOf(*this, "Content"));
  if (!JuxLib::HasValue(source)) {
    const CJuxType type = value.GetType();
    if (type == CJuxType::STRING) {
      const CJuxString text = CJuxString::FromValue(value);
      // A string_view must not be built from a null pointer, hence the empty fallback. `text` has
      // to outlive the view.
      const std::string_view chars = text.GetChars() != nullptr ? text.GetChars() : "";
      CJuxObject found;
      if (chars.size() > 3 && chars.substr(0, 4) == "JUX.") {
        found = JuxLib::CJuxRuntime::GetObjectA(text.GetChars(), true);
      } else if (chars.find('@') != chars.npos && chars.find('.') != chars.npos) {
        found = JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_ComponentObject(), text.GetChars(),
                                                        true);
      }
      if (JuxLib::HasValue(found)) source = found;
    } else if (type == CJuxType::OBJECT) {
      source = CJuxObject::FromValue(value);
    }
  }
  if (!JuxLib::HasValue(source)) return CJuxObject();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxObject& attribute = *JuxRef_contentsource();
  // An object that has no content source attribute, or an empty one, is no source; ViewValue then
  // passes the value on to ViewPlainValue.
  if (!source.HasAttribute(transaction, attribute).ToBoolean()) return CJuxObject();
  // Any set value counts: the model keeps a content there, not an aggregate.
  const CJuxValue given = source.GetAttribute(transaction, attribute);
  return JuxLib::IsEmptyValue(given) ? CJuxObject() : source;
}

HRESULT CXMLRawText::ViewContent(const CJuxValue& value, const CJuxObject& source, HRESULT result) {
  CJuxDictionary arguments;
  if (SUCCEEDED(result)) result = BuildArguments(value, false, arguments);
  const CJuxObject caller = CallingObject();
  // Returns before the transaction variable is touched, so there is nothing to restore on this
  // path.
  if (FAILED(result)) return result;
  CJuxValue content = JuxLib::CJuxRuntime::CreateContent(caller);
  // A handle on the context's transaction.
  JuxLib::CJuxTransaction transaction = GetTransaction();
  const CJuxObject& component = *JuxRef_TxVarContentArguments();
  CJuxObject saved_type = transaction.GetVariableTypeDefinition(component, 1);
  // Without a recorded type the variable is saved and put back as a dictionary, because both calls
  // need a type.
  if (!JuxLib::HasValue(saved_type)) saved_type = *JuxRef_Dictionary();
  const CJuxValue saved = transaction.GetVariable(component, 1, saved_type);
  // The action takes its arguments from this variable, not from its parameter list, so they must
  // be in place before the call.
  transaction.SetVariableValue(component, 1, *JuxRef_Dictionary(), arguments);
  CJuxValue third = JuxLib::CJuxInteger::FromInt64(0);
  CJuxValue fourth;
  CJuxValue seventh;
  result = ObjectCallAction_GenerateContent(caller, transaction, source,
                                            JuxLib::CJuxBoolean::FromBool(0), third, fourth,
                                            content, CJuxValue(), seventh);
  // Put back before the result is checked, so a failed generation also restores it. Otherwise an
  // outer generation on the same transaction would go on with the arguments of this one.
  transaction.SetVariable(component, 1, saved_type, saved);
  if (FAILED(result) || !JuxLib::HasValue(content)) return result;
  return WriteRawText(StringOrUnset(TextOfContent(content, transaction)));
}

HRESULT CXMLRawText::ViewPlainValue(const CJuxValue& value, HRESULT result) {
  // A blank value writes no element at all, whereas a value whose text turns out empty still
  // reaches WriteRawText.
  if (!JuxLib::HasValue(value)) return result;
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxType type = value.GetType();
  std::string text;
  switch (type) {
    case CJuxType::STRING:
    case CJuxType::STRINGARRAY:
      // Several strings become lines of one text: "a" and "b" give "a", a line break and "b".
      text = JoinedTexts(value, "\n");
      break;
    case CJuxType::OBJECT:
    case CJuxType::AGGREGATE:
    case CJuxType::CONTENT:
      text = TextOfContent(ContentOfValue(value, type, transaction), transaction);
      break;
    default: {
      const std::string message =
          "no builtin support for type " + std::to_string(static_cast<long>(type));
      // Returns from inside the switch, so an unsupported type is reported even when the reset had
      // already failed; `result` is only checked after the switch.
      return ReportControlErrorText(message.c_str());
    }
  }
  if (FAILED(result)) return result;
  if (patch_service) {
    CJuxValue expanded = StringOrUnset(text);
    // Names and values are matched by position, so both arrays and the two counts of 3 have to
    // change together.
    const CJuxValue names[] = {CJuxString::FromCStr("sys_id"), CJuxString::FromCStr("sys_url"),
                               CJuxString::FromCStr("sys_lookpath")};
    const CJuxValue values[] = {CJuxString::FromCStr(GetFieldName()), GetDispatcherURL(*this),
                                *UICtx::GetThemeResourceURL()};
    // `expanded` is both input and output: it goes in as the raw text and comes back with the
    // placeholders filled in.
    result = patch_service->ExpandTemplate(&expanded, CJuxValueArray::FromValues(names, 3),
                                           CJuxValueArray::FromValues(values, 3));
    if (FAILED(result)) return result;
    const char* chars = CJuxString::GetChars(expanded);
    text = chars != nullptr ? chars : "";
  }
  return WriteRawText(StringOrUnset(text));
}

HRESULT CXMLRawText::WriteRawText(const CJuxValue& text) {
  CJuxValue use_role;
  // The role is on unless the option says otherwise, since true is the default handed to the
  // lookup.
  GetControlParameterOr(*this, &use_role, WytGuiBase::AnsiStr("UseAriaRole"),
                        JuxLib::CJuxBoolean::FromBool(1));
  const bool on = JuxLib::CJuxBoolean::FromValue(use_role).ToBoolean();
  return WriteRawTextElement(*this, text, ElementValue::Boolean(on), ElementValue());
}
