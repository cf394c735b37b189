/*
 * Offers strings computed at run time and translates between a stored position and the string it
 * stands for. Binding decides whether the field holds free text or a position, and viewing,
 * editing, reading and option writing branch on that choice. The strings come from GetListValues,
 * which evaluates an expression or falls back to the value hints. The result is not kept between
 * calls, so a position is looked up in a newly computed list, and its meaning depends on the
 * strings coming back in the same order.
 */
#include "values/xmlstrlist.h"

#include "framework/changeoption.h"
#include "framework/controlparameters.h"
#include "framework/controlparametertext.h"
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "framework/schemabasewriter.h"
#include "framework/valuepathvariables.h"
#include "h/juxrefs.h"
#include "h/rpcctx.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "query/refusedinput.h"
#include "values/stringvaluecontext.h"
#include "values/uitextstringex.h"
#include "wytgui/numbers.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using ListElement = CmGen::OVTZIRK_1_1001_SchemaBase::Element;
using ListAttribute = CmGen::OVTZIRK_1_1001_SchemaBase::Attribute;

namespace {

constexpr std::uint32_t kExpressionParseMode = 2;
constexpr std::uint64_t kListFlagReadOnly = 1ull << 3;

// A posted position as a whole decimal number.
bool ReadListPosition(const char* text, std::int64_t& position) {
  const std::string_view view(text);
  std::size_t stop = 0;
  // The number has to reach the end of the text: for "1x" a stop after the digit falls short of
  // the length 2, so the text is refused.
  return WytGuiBase::Str2Hyper(view, position, true, 20, &stop) == 0 && stop == view.size();
}

}  // namespace

HRESULT CXMLStrList::BindAttribute(const CJuxValue* attribute, const char* name,
                                   std::uint64_t reserved) {
  const HRESULT hr = CXMLStrListBase::BindAttribute(attribute, name, reserved);
  // This flag settles what is stored: the text itself for a string attribute, otherwise an index
  // into the list.
  free_text =
      CJuxObject::FromValue(attribute_definition).HasClass(*JuxRef_StringAttribute()).ToBoolean()
          ? 1
          : 0;
  const JuxLib::CJuxTransaction transaction(1);
  layout_word_ = JuxTools::IsMultipleAttribute(transaction, attribute_definition) ? 6 : 4;
  return hr;
}

bool CXMLStrList::GetAutocompleteOption() { return GetBooleanOption(*this, "Autocomplete", false); }

bool CXMLStrList::GetWildcardSearchOption() {
  return GetBooleanOption(*this, "WildcardSearch", true);
}

HRESULT CXMLStrList::GetListValues(CJuxValueArray* list, const CJuxValue& filter,
                                   CJuxValue* complete, CJuxValue* object) {
  *list = CJuxValueArray();
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr("Values"));
  CJuxObject named = CJuxObject::FromValue(option.Scalar());
  // The option may hold the object itself or a string that refers to it; a string is resolved to
  // its object first.
  if (option.Scalar().GetType() == JuxLib::CJuxType::STRING) {
    JuxLib::AssignObjectFromValue(named, option.Scalar(), true);
  }
  // The expression is fetched again when the option names a different object from the last call,
  // so repeated calls for the same object reuse the parsed one.
  if (!(named == CJuxObject::FromValue(values_object))) {
    values_object = named;
    if (JuxLib::HasValue(named)) {
      values_expression = JuxTools::GetKernelExpression(
          GetTransaction(), named, *JuxRef_valuesexpression(), kExpressionParseMode);
    }
  }
  // Without a usable expression the hints are the strings. This path returns S_OK even if the
  // hints cannot be read, with an empty list, and leaves `complete` and `object` as the caller
  // passed them.
  if (values_expression.GetImp() == nullptr || FAILED(values_expression.GetStatus())) {
    CJuxValueArray hints;
    DropResult("reading the value hint", GetValueHintValues(&hints));
    if (FAILED(list->Assign(hints, JuxLib::CJuxType::STRING))) *list = CJuxValueArray();
    return S_OK;
  }
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  CJuxValueArray definitions;
  CJuxValueArray indices;
  DropResult("reading the value path", GetValuePath(&definitions, &indices));
  // The path variables are set for the evaluation and cleared after it. From here to the clearing,
  // errors are carried in `hr` rather than returned at once, because an early return would leave
  // the variables set.
  DropResult("setting the value path", SetValuePathVariables(transaction, definitions, indices));
  GetContextNumber();
  CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("making the scope its own", scope.Split());
  // Either the control's state or the flag bit makes the field read-only; the expression sees the
  // opposite as "isvalue".
  const bool read_only = IsReadOnly() || (GetFlags() & kListFlagReadOnly) != 0;
  HRESULT hr = scope.SetEntry("attribute", CJuxValueArray::FromValue(attribute_definition));
  if (SUCCEEDED(hr)) {
    hr = scope.SetEntry("isvalue",
                        CJuxValueArray::FromValue(JuxLib::CJuxBoolean::FromBool(!read_only)));
  }
  // With no filter the entry is left out altogether, so an expression that reads LOCAL.value fails
  // instead of seeing an empty text.
  if (SUCCEEDED(hr) && JuxLib::HasValue(filter)) {
    hr = scope.SetEntry("value", CJuxValueArray::FromValue(filter));
  }
  // The caller's object wins; a blank one is replaced by the current object, which the caller gets
  // back through the same parameter.
  if (!JuxLib::HasValue(object->Scalar())) *object = GetCurrentObject();
  if (SUCCEEDED(hr)) {
    const CJuxValue result =
        values_expression.Evaluate(transaction, CJuxValueArray::FromValue(scope),
                                   CJuxValueArray::FromValue(*object), 0, *object, CJuxValue());
    // A failed result counts as an error only if it carries no value; one that has a value is
    // still converted to strings.
    hr = FAILED(result.GetResult()) && !JuxLib::HasValue(result) ? result.GetResult() : S_OK;
    if (SUCCEEDED(hr)) hr = list->Assign(result, JuxLib::CJuxType::STRING);
    // The scope also carries an answer back: the expression may set "iscomplete" in it. If it does
    // not, `complete` keeps the caller's value.
    const CJuxValue told = scope.GetEntryValue("iscomplete");
    if (JuxLib::HasValue(told)) *complete = JuxLib::CJuxBoolean::FromBool(told.ToBoolean());
  }
  DropResult("clearing the value path",
             SetValuePathVariables(transaction, CJuxValueArray(), CJuxValueArray()));
  return hr;
}

CJuxValueArray CXMLStrList::ListValues() {
  CJuxValueArray list;
  CJuxValue complete;
  CJuxValue object;
  // A failure is dropped here, so callers see just the list. With an empty list no position is
  // valid, which makes GetEntryText answer blank and ReadValue refuse.
  DropResult("computing the strings", GetListValues(&list, CJuxValue(), &complete, &object));
  return list;
}

void CXMLStrList::GetEntryText(std::string* text, const CJuxValue& value, CJuxValue* position) {
  const CJuxValueArray list = ListValues();
  const std::int64_t at = value.Scalar().ToInteger();
  // Both bounds are tested on the 64-bit number before it is narrowed to an unsigned index. With
  // three strings, 2 gives the third one, while 3 and -1 give an empty text and a blank position.
  const bool inside = JuxLib::HasValue(value.Scalar()) && at >= 0 &&
                      at < static_cast<std::int64_t>(list.GetCount());
  *text = inside ? CJuxString::ConvertToString(list[static_cast<std::uint32_t>(at)]) : "";
  *position = inside ? CJuxValue(JuxLib::CJuxInteger::FromInt64(at)) : CJuxValue();
}

HRESULT CXMLStrList::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLStrList");
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  const CJuxValue shown = value != nullptr ? *value : CJuxValue();
  SchemaBaseWriter writer(*this);
  UITextStringEx text(*this, writer, UITextStringEx::kDefaultMaxLength, nullptr);
  // Free text is shown as stored, without computing the strings.
  if (free_text != 0) {
    DropResult("writing the text", text.FormatValue(shown));
    return S_OK;
  }
  std::string entry;
  CJuxValue position;
  GetEntryText(&entry, shown, &position);
  DropResult("writing the string", text.FormatValue(CJuxString::FromCStr(entry.c_str())));
  return S_OK;
}

HRESULT CXMLStrList::EditValue(const CJuxValue* value, const char* field_name) {
  ControlOperationEvents events(kControlEventEditValue, "CXMLStrList");
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  const CJuxValue edited = value != nullptr ? *value : CJuxValue();
  const WytGuiBase::AnsiStr change = GetChangeOption(*this);
  if (free_text != 0) {
    const bool autocomplete = GetAutocompleteOption();
    CJuxValue placeholder;
    // The placeholder is looked up for an autocomplete input only; otherwise it stays blank and
    // its attribute is not written. The same holds for the other blank ElementValue entries below.
    if (autocomplete) GetControlParameterText(*this, &placeholder, "Placeholder");
    const CJuxValue length = CJuxObject::FromValue(attribute_definition)
                                 .GetAttributeValue(GetTransaction(), *JuxRef_attrdigits(), 0);
    const std::string text = CJuxString::ConvertToString(edited);
    const ElementValue content = ElementValue::FromText(text);
    // The element is closed only if it was opened; a failed write is otherwise passed over and the
    // edit still answers S_OK.
    if (SUCCEEDED(
            WriteElement(ListElement::kEditString, &content,
                         {{ListAttribute::kChangeop, ElementValue::FromAnsiStr(change)},
                          {ListAttribute::kUseselectbox, ElementValue::Boolean(true)},
                          {ListAttribute::kAutocomplete,
                           autocomplete ? ElementValue::Boolean(true) : ElementValue()},
                          {ListAttribute::kWildcardsearch, autocomplete && GetWildcardSearchOption()
                                                               ? ElementValue::Boolean(true)
                                                               : ElementValue()},
                          {ListAttribute::kPlaceholder, ElementValue::FromString(placeholder)},
                          {ListAttribute::kMaxlength,
                           JuxLib::HasValue(length)
                               ? ElementValue::Int32(static_cast<std::int32_t>(length.ToInteger()))
                               : ElementValue()}}))) {
      DropResult("closing the text input", CmGen::CloseSchemaElement(*this));
    }
    return S_OK;
  }
  std::string entry;
  CJuxValue position;
  // A stored position outside the list leaves both results blank, so the selection is written with
  // neither a number nor a default string.
  GetEntryText(&entry, edited, &position);
  if (SUCCEEDED(
          WriteElement(ListElement::kEditEnum, nullptr,
                       {{ListAttribute::kIntvalue,
                         JuxLib::HasValue(position)
                             ? ElementValue::Int32(static_cast<std::int32_t>(position.ToInteger()))
                             : ElementValue()},
                        {ListAttribute::kDefaultstr, ElementValue::FromText(entry)},
                        {ListAttribute::kChangeop, ElementValue::FromAnsiStr(change)}}))) {
    DropResult("closing the selection", CmGen::CloseSchemaElement(*this));
  }
  return S_OK;
}

HRESULT CXMLStrList::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  ControlOperationEvents events(kControlEventReadValue, "CXMLStrList");
  DropResult("starting the read", ResetState(1, 0, nullptr, false, false));
  // An empty post clears the value for both kinds of field, before any number is parsed.
  if (posted == nullptr || *posted == '\0') {
    *value = CJuxValue();
    return S_OK;
  }
  if (free_text != 0) {
    *value = CJuxString::FromCStr(posted);
    return S_OK;
  }
  // A position that does not name a string would lose the stored one.
  std::int64_t position = 0;
  if (!ReadListPosition(posted, position)) return RefusePostedText();
  // The list is computed anew for this check. With three strings 0 to 2 pass and 3 is refused;
  // `value` is assigned after both tests, so a refusal keeps the stored position.
  if (position < 0 || position >= static_cast<std::int64_t>(ListValues().GetCount())) {
    return RefusePostedText();
  }
  *value = JuxLib::CJuxInteger::FromInt64(position);
  return S_OK;
}

HRESULT CXMLStrList::HandleRequest(const CJuxDictionary* request, const CJuxValue*, std::uint8_t*) {
  // This result is the answer whatever happens later: failures while computing or writing the
  // options do not change it.
  const HRESULT answer = ResetState(1, 0, nullptr, false, true);
  if (request == nullptr) return answer;
  CRpcCtx<CmGen::CommonSchema> options(*this);
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  DropResult("reading the command", ReadBranchExpression(*request, verb, argument));
  // The request may name the object to compute for; if it is blank, GetListValues puts the current
  // object in its place.
  CJuxValue object = request->GetEntryValue("sys_object");
  CJuxValueArray list;
  CJuxValue complete;
  const CJuxValue filter =
      argument.IsEmpty() ? CJuxValue() : CJuxValue(CJuxString::FromAnsiStr(argument));
  DropResult("computing the strings", GetListValues(&list, filter, &complete, &object));
  const bool autocomplete = GetAutocompleteOption();
  // The cut overrides what the expression said about completeness: of 1500 strings 1000 remain and
  // `complete` becomes false. Exactly 1000 strings are not cut, and `complete` stays as it was.
  if (autocomplete && list.GetCount() > kMostSuggestions) {
    DropResult("cutting the suggestions", list.Trunc(kMostSuggestions));
    complete = JuxLib::CJuxBoolean::FromBool(false);
  }
  if (FAILED(options.WriteOptionList(
          ElementValue(), JuxLib::HasValue(complete) ? ElementValue::Boolean(complete.ToBoolean())
                                                     : ElementValue()))) {
    return answer;
  }
  const auto option = [&](const std::string& text, const ElementValue& number) {
    const ElementValue content = ElementValue::FromText(text);
    if (SUCCEEDED(options.WriteOption(content, number))) {
      DropResult("closing an option", CmGen::CloseSchemaElement(options));
    }
  };
  // The empty option lets the user choose no value, so a mandatory field does not get it, nor does
  // a list of suggestions.
  if ((GetFlags() & StringValueContext::kFlagMandatory) == 0 && !autocomplete) {
    option(std::string(), ElementValue());
  }
  // For a position field the index goes out as the option's number, and ReadValue expects that
  // number back. Free text options carry no number, since the text itself is posted.
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    option(CJuxString::ConvertToString(list[i]),
           free_text != 0 ? ElementValue() : ElementValue::Int32(static_cast<std::int32_t>(i)));
  }
  DropResult("closing the options", CmGen::CloseSchemaElement(options));
  return answer;
}
