/*
 * Offers the objects that can be chosen for an attribute as an option list, and turns posted
 * values into a query condition. HandleQuickSearchRequest picks the answer from the command: a
 * search by typed text, a hierarchy, or the list of candidates. Search and list follow one path:
 * open the list, gather objects, set the appearance, read versions, write an option for each
 * object and close the list. An HRESULT runs through these steps, so that a failure skips the
 * writing that is left. ReadQuery stands apart from the lists and uses the posted names to fill
 * its condition.
 */
#include "values/objectvaluecontext.h"

#include "framework/controlparameters.h"
#include "framework/optionreaders.h"
#include "framework/queryrecord.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/objectversions.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolslocalobjects.h"
#include "query/objectconditionbuilder.h"
#include "query/queryobjectcondition.h"
#include "query/queryrange.h"
#include "query/referencecondition.h"
#include "references/objectdisplaytext.h"
#include "values/objectvaluecontextreads.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

using Common = CmGen::CommonSchema;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

constexpr std::string_view kQuickSearch = "QUICKSEARCH";
// The parameter-7 value of a quick search on a search form.
constexpr std::int64_t kQueryFormSearch = 3;

CJuxValue Option(UICtx& context, const char* name) {
  CJuxValue value;
  GetControlParameter(context, &value, AnsiStr(name));
  return value;
}

// NoSort wins over everything else. After that an absent SortMode or 1 ascends, 0 means no sorting
// and any other number descends, so 2 together with `show_reference` gives kReferenceDescending.
ObjectValueContext::SortMode ReadSortMode(UICtx& context, bool show_reference) {
  using SortMode = ObjectValueContext::SortMode;
  if (Option(context, "NoSort").ToBoolean()) return SortMode::kNone;
  const CJuxValue option = Option(context, "SortMode");
  const bool boolean = option.Scalar().GetTag() == JuxLib::JuxTag::kBoolean;
  // A boolean option is kept as it is and mapped to 1 or 0 below; anything else goes through the
  // enumeration conversion.
  const CJuxValue mode = boolean ? option : CJuxValue(JuxLib::CJuxEnum::FromValue(option));
  // Keeps an absent option apart from a set 0: without it, the number of a blank mode would
  // decide, while the default is to ascend.
  const bool given = JuxLib::HasValue(mode);
  const std::int64_t number = boolean ? (option.ToBoolean() ? 1 : 0) : mode.ToInteger();
  if (given && number == 0) return SortMode::kNone;
  const bool ascending = !given || number == 1;
  if (show_reference || Option(context, "SortByReference").ToBoolean()) {
    return ascending ? SortMode::kReferenceAscending : SortMode::kReferenceDescending;
  }
  return ascending ? SortMode::kNameAscending : SortMode::kNameDescending;
}

// The part of `command` after its first "|"; blank without one.
CJuxValue CommandTail(const char* command) {
  // "QUICKSEARCH|a|b" gives "a|b", as only the first bar splits. `command` must not be null, which
  // the caller's test for the keyword ensures.
  const char* bar = std::strchr(command, '|');
  return bar != nullptr ? CJuxValue(CJuxString::FromCStr(bar + 1)) : CJuxValue();
}

void ReadVersions(const JuxLib::CJuxTransaction& transaction, CJuxValueArray& objects) {
  // Objects whose versions cannot be read are offered as they are.
  DropResult("reading the objects' versions",
             ReadVersionSelection(transaction, CJuxValue(), objects, CJuxValueArray()));
}

}  // namespace

ObjectValueContext::ObjectValueContext(UICtx& context, CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                                       const CJuxValue& attribute, std::uint8_t object_option,
                                       bool show_reference, CJuxValue* class_list)
    : context_(context),
      writer_(writer),
      attribute_(attribute),
      object_option_(object_option),
      show_reference_(show_reference || GetShowReferenceOption(context).ToBoolean()),
      class_list_(class_list),
      output_(context) {
  // Reads show_reference_ and not the parameter: it joins the caller's flag with the control's
  // option, so that either one makes the objects sort by reference.
  sort_mode_ = ReadSortMode(context, show_reference_);
}

HRESULT ObjectValueContext::HandleQuickSearchRequest(const JuxLib::CJuxDictionary& request,
                                                     const char* command, const char* argument,
                                                     const CJuxValue& field_value,
                                                     const CJuxValue& override_value) {
  const std::string_view verb = command != nullptr ? command : "";
  // The command must be longer than the keyword: "QUICKSEARCH|" starts a search, while
  // "QUICKSEARCH" alone falls through to the list of candidates.
  if (verb.size() > kQuickSearch.size() && verb.substr(0, kQuickSearch.size()) == kQuickSearch) {
    return QuickSearch(command, argument != nullptr ? argument : "");
  }
  if (verb == "SHOWHIERARCHY") return ShowHierarchy(request);
  bool suppress_empty = (context_.GetFlags() & kFlagSuppressEmpty) != 0;
  // A given override wins in both directions: it can bring the empty option back as well as
  // suppress it.
  if (JuxLib::HasValue(override_value)) suppress_empty = override_value.ToBoolean();
  return OfferList(field_value, suppress_empty);
}

HRESULT ObjectValueContext::QuickSearch(const char* command, const char* argument) {
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  HRESULT hr = output_.WriteElement(Common::Element::kOptionList, nullptr, {});
  const CJuxValue owner = GetOwnerObject();
  const CJuxValue typed = CJuxString::FromCStr(argument);
  const CJuxValue scope = context_.IsQueryContext()
                              ? CJuxValue(JuxLib::CJuxEnum::FromInt64(kQueryFormSearch))
                              : CJuxValue();
  CJuxValueArray definitions;
  CJuxValueArray indices;
  if (SUCCEEDED(hr)) hr = context_.GetValuePath(&definitions, &indices);
  CJuxValueArray objects;
  // Kept apart from `hr`, which the later writing steps overwrite, because the search's own code
  // is what the method returns in the end.
  HRESULT searched = S_OK;
  if (SUCCEEDED(hr)) {
    CJuxValue found = CJuxValueArray();
    CJuxValue unused = CJuxValueArray();
    // Showing references takes precedence: the part of the command after the bar is then not
    // looked at.
    const CJuxValue restriction =
        show_reference_ ? CJuxValue(CJuxString::FromCStr("reference")) : CommandTail(command);
    searched = ObjectCallAction_QuickSearchObjects(CJuxObject::FromValue(owner), transaction,
                                                   attribute_, typed, definitions, indices, found,
                                                   unused, scope, restriction);
    const HRESULT taken = objects.Assign(found, JuxLib::CJuxType::OBJECT);
    hr = FAILED(searched) ? searched : taken;
  }
  const CJuxValue appearance = GetFieldAppearance(transaction, owner, attribute_);
  hr = SetAppearance(hr, appearance);
  ReadVersions(transaction, objects);
  // The kernel's search answers by relevance, which the default order keeps.
  if (sort_mode_ != SortMode::kNameAscending) SortObjects(objects);
  if (SUCCEEDED(hr)) hr = WriteObjectOptions(objects, appearance);
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(output_);
  // The kernel's search speaks for the request unless the writing failed.
  return FAILED(hr) ? hr : searched;
}

HRESULT ObjectValueContext::ShowHierarchy(const JuxLib::CJuxDictionary& request) {
  const CJuxValue condition = request.GetEntry("sys_query");
  QueryRecord record(0);
  HRESULT hr = ParseReferenceCondition(record, context_, AnsiStr(CJuxString::GetChars(condition)));
  const CJuxObject object = CJuxObject::FromValue(record.operand);
  if (SUCCEEDED(hr)) hr = WriteHierarchyOptions(object, record.status);
  // The object joins the context's local objects only after its hierarchy has been written, so a
  // request that fails earlier adds nothing.
  if (SUCCEEDED(hr)) {
    CJuxValueArray local;
    hr = local.Append(object);
    if (SUCCEEDED(hr)) hr = context_.AddLocalObjects(local);
  }
  return hr;
}

// Has two branches, chosen by whether the candidates come from hints. They differ in when the
// empty option is written and in where the candidates come from; the list operators belong to the
// branch with hints.
HRESULT ObjectValueContext::OfferList(const CJuxValue& field_value, bool suppress_empty) {
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  HRESULT hr = output_.WriteElement(Common::Element::kOptionList, nullptr, {});
  CJuxValueArray candidates;
  bool from_hints = true;
  bool read_only = false;
  CJuxValueArray definitions;
  CJuxValueArray indices;
  if (SUCCEEDED(hr)) {
    hr =
        GetOptionObjects(field_value, &candidates, &from_hints, &read_only, &definitions, &indices);
  }
  const bool has_value = JuxLib::HasValue(field_value);
  const CJuxValue owner = GetOwnerObject();
  const CJuxValue appearance = GetFieldAppearance(transaction, owner, attribute_);
  hr = SetAppearance(hr, appearance);
  if (SUCCEEDED(hr) && !from_hints) {
    // A read-only answer gets its empty option even when that is suppressed; here, unlike in the
    // other branch, the field's value plays no part.
    if (!suppress_empty || read_only) hr = WriteEmptyOption();
    // An object or enumeration field without hints is completed by the
    // local objects along its value path.
    if (IsValueAttribute()) {
      HRESULT variables = S_OK;
      // The result replaces what GetOptionObjects put into `candidates`; it is not added to it.
      // `read_only` chooses the search mode.
      candidates =
          SearchLocalObjects(owner, read_only ? kLocalObjectsReadOnly : kLocalObjectsEdited,
                             definitions, indices, &variables);
      // A value path that could not be set does not fail the request: the objects found are
      // offered all the same.
      DropResult("setting the value path for the local objects", variables);
      SortObjects(candidates);
    }
    ReadVersions(transaction, candidates);
    if (SUCCEEDED(hr)) hr = WriteObjectOptions(candidates, appearance);
  } else if (SUCCEEDED(hr)) {
    // The operators come before the empty option and the objects, and only for a choice of two or
    // more. With two candidates for a multiple attribute the order is INCLUDES, IN, the empty
    // option, then both objects.
    if ((context_.GetFlags() & kFlagListOperators) != 0 && read_only && candidates.GetCount() > 1) {
      hr = WriteListOperators();
    }
    // The empty option is left out only when it is suppressed and the field has a value, so an
    // empty field still finds an option that matches it.
    if (SUCCEEDED(hr) && (!suppress_empty || !has_value)) hr = WriteEmptyOption();
    ReadVersions(transaction, candidates);
    if (SUCCEEDED(hr)) hr = WriteObjectOptions(candidates, appearance);
  }
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(output_);
  return hr;
}

CJuxValueArray ObjectValueContext::SearchLocalObjects(const CJuxValue& owner, std::int32_t mode,
                                                      const CJuxValueArray& definitions,
                                                      const CJuxValueArray& indices,
                                                      HRESULT* result) {
  // The value path reaches the search through two transaction variables and not as arguments.
  // Setting, searching and emptying must keep this order: set later, the path would be missing
  // from this search, and not emptied, it would still be there for the next one on the
  // transaction.
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  JuxLib::CJuxTransaction variables = transaction;
  const JuxLib::CJuxObject& component = *JuxRef_TxVarKernel();
  *result = variables.SetVariable(component, JuxTools::kLocalObjectsPathDefinitions,
                                  *JuxRef_ObjectList(), definitions);
  if (SUCCEEDED(*result)) {
    *result = variables.SetVariable(component, JuxTools::kLocalObjectsPathIndices,
                                    *JuxRef_IntegerList(), indices);
  }
  // The search runs even when a variable could not be set; `result` tells the caller so.
  CJuxValueArray found = JuxTools::GetLocalObjects(transaction, owner, attribute_, mode, false,
                                                   GetLocalObjectsLimit(transaction), CJuxValue(),
                                                   CJuxValue(), CJuxValue());
  // Both variables are emptied whatever happened before, since the first may be set when the
  // second failed. The codes are dropped so that `result` keeps that of the setting.
  DropResult("emptying the value path of the local objects",
             variables.SetVariable(component, JuxTools::kLocalObjectsPathDefinitions,
                                   *JuxRef_ObjectList(), CJuxValueArray()));
  DropResult("emptying the value path of the local objects",
             variables.SetVariable(component, JuxTools::kLocalObjectsPathIndices,
                                   *JuxRef_IntegerList(), CJuxValueArray()));
  return found;
}

HRESULT ObjectValueContext::WriteListOperators() {
  // INCLUDES is offered first and only for an attribute with several values; IN follows for every
  // attribute.
  if (JuxTools::IsMultipleAttribute(context_.GetTransaction(), attribute_)) {
    const CJuxValue includes = JuxStringRef_StrIncludesAll()->GetString();
    if (HRESULT hr = WriteTextOption("INCLUDES", includes); FAILED(hr)) return hr;
  }
  const CJuxValue in = JuxStringRef_StrInList()->GetString();
  return WriteTextOption("IN", in);
}

// The value is a fixed keyword and the text a separate string, so the shown wording can change
// without changing what the option stands for.
HRESULT ObjectValueContext::WriteTextOption(const char* value, const CJuxValue& text) {
  const ElementValue shown = ElementValue::FromString(text);
  const ElementValue option_value = ElementValue::Text(value);
  HRESULT hr = output_.WriteElement(Common::Element::kOption, &shown,
                                    {{Common::Attribute::kValue, option_value}});
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(output_);
  return hr;
}

HRESULT ObjectValueContext::WriteEmptyOption() {
  HRESULT hr = output_.WriteElement(Common::Element::kOption, nullptr, {});
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(output_);
  return hr;
}

// Stops at the first option that fails; those before it have already been written.
HRESULT ObjectValueContext::WriteObjectOptions(const CJuxValueArray& objects,
                                               const CJuxValue& appearance) {
  for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
    if (HRESULT hr = WriteObjectOption(objects[i], appearance); FAILED(hr)) return hr;
  }
  return S_OK;
}

// Both callers run this between opening the list and writing its first option, because the
// attribute is meant for the list and not for an option. A failure passed in comes back unchanged,
// as does any code when there is no appearance to set.
HRESULT ObjectValueContext::SetAppearance(HRESULT hr, const CJuxValue& appearance) {
  if (FAILED(hr) || !JuxLib::HasValue(appearance)) return hr;
  return output_.GetElementStack()->SetAttribute(
      Common::Attribute::kAppearance,
      ElementValue::Int32(static_cast<std::int32_t>(appearance.ToInteger())));
}

CJuxValue ObjectValueContext::GetOwnerObject() {
  const CJuxValue owner = GetValueOwnerObject(context_);
  // The owner is tested as an object and not as a plain value, so one that converts to no object
  // gives way to the current user too.
  if (JuxLib::HasValue(CJuxObject::FromValue(owner))) return owner;
  context_.GetContextNumber();
  return JuxLib::CJuxRuntime::GetCurrentUser();
}

HRESULT ObjectValueContext::WriteObjectOption(const CJuxValue& object,
                                              const CJuxValue& appearance) {
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  const CJuxObject shown = CJuxObject::FromValue(object);
  const CJuxValue text = GetObjectDisplayText(context_.GetContextNumber(), transaction, object,
                                              attribute_, GetReferenceText(object), appearance);
  CJuxValue icon;
  CJuxValue timestamp;
  CJuxValue class_name;
  CJuxValue show_icon;
  GetControlParameterOr(context_, &show_icon, AnsiStr("ShowIcon"),
                        JuxLib::CJuxBoolean::FromBool(true));
  // With ShowIcon false the three lookups are skipped and their values stay blank; the option
  // keeps its text and address.
  if (show_icon.ToBoolean()) {
    CJuxObject icon_object = JuxTools::GetObjectIcon(transaction, object);
    // An object without an icon takes the address of the empty object, which differs from the
    // blank value left when icons are turned off.
    if (!JuxLib::HasValue(icon_object)) icon_object = *JuxRef_EmptyObject();
    icon = icon_object.GetAddress();
    timestamp = GetOptionTimestamp(transaction, object, appearance);
    class_name = shown.GetClass().GetName(transaction);
  }
  const CJuxValue address = shown.GetAddress();
  const ElementValue element_text = ElementValue::FromString(text);
  HRESULT hr = output_.WriteElement(
      Common::Element::kOption, &element_text,
      {{Common::Attribute::kValue, ElementValue::FromString(address)},
       {Common::Attribute::kIcon, ElementValue::FromString(icon)},
       {Common::Attribute::kTimestamp, ElementValue::FromString(timestamp)},
       {Common::Attribute::kIconalttext, ElementValue::FromString(class_name)}});
  // The object's own option list goes inside its option, so it has to be written before the option
  // is closed.
  if (SUCCEEDED(hr)) hr = WriteValueOptionList(object);
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(output_);
  return hr;
}

// Blank when references are not shown or the value is no object; WriteObjectOption passes the
// answer to the display text either way.
CJuxValue ObjectValueContext::GetReferenceText(const CJuxValue& object) const {
  if (!show_reference_) return {};
  const CJuxObject shown = CJuxObject::FromValue(object);
  if (!JuxLib::HasValue(shown)) return {};
  return shown.GetReference();
}

// `out` is handed on only in the last step, so a failure while reading leaves it as it was.
HRESULT ObjectValueContext::ReadQuery(WytGuiBase::AnsiStr& out, std::string_view src) {
  QueryObjectCondition cond;
  cond.op = 0;
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  if (const HRESULT hr = context_.ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  for (std::uint32_t i = 0; i < names.GetCount(); ++i) {
    // The two lists run in parallel: names[i] says what texts[i] is for. The first character of
    // the name picks the branch, and a name that fits none is skipped.
    const std::string_view name = JuxLib::CJuxString::GetWordChars(names[i]);
    const char* text = JuxLib::CJuxString::GetChars(texts[i]);
    HRESULT hr = S_OK;
    // The current value is the out value: no read object goes to the view's
    // local objects.
    if (name.starts_with('1')) {
      hr = ReadQueryRange(text, cond.op);
    } else if (name.starts_with('2') && name.size() > 2 && name[2] == '2') {
      hr = ReadObjectText(text, JuxLib::CJuxValue(cond.attribute), &cond.attribute, nullptr);
    } else if (name.starts_with('0') || name.starts_with('2')) {
      hr = ReadObjectText(text, JuxLib::CJuxValue(cond.object), &cond.object, &cond.list_keyword);
    }
    if (FAILED(hr)) return hr;
  }
  // Failing to read the chosen objects does not end the query; the condition is then built with
  // whatever `cond.objects` holds.
  DropResult("reading the chosen objects", context_.GetValueHints(&cond.objects));
  return BuildObjectCondition(cond, out, src);
}
