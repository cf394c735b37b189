// The object input: the value of an object field written as ViewObject or
// EditObject, with its option list, branches and hierarchy choices.
#include "framework/changeoption.h"
#include "framework/controlparametertext.h"
#include "framework/objectoptions.h"
#include "framework/optionreaders.h"
#include "framework/valueowner.h"
#include "h/argumentrecord.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/flagsrecord.h"
#include "h/juxrefs.h"
#include "h/objectbooleanmethods.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/valueconvert.h"
#include "values/objectvaluecontext.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Base = CmGen::OVTZIRK_1_1001_SchemaBase;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

// The default is true: a control parameter has to be set to false to switch the feature off, and a
// field without the parameter has it on.
bool BooleanOption(UICtx& context, const char* name) {
  CJuxValue option;
  GetControlParameterOr(context, &option, AnsiStr(name), JuxLib::CJuxBoolean::FromBool(true));
  return option.ToBoolean();
}

// A resource text with every "&" (its access key mark) removed.
std::string CaptionText(JuxLib::CJuxStringCache* resource) {
  std::string text = resource->GetChars();
  std::erase(text, '&');
  return text;
}

std::string AddressOf(const CJuxObject& object) {
  if (!JuxLib::HasValue(object)) return {};
  return CJuxString::ToString(object.GetAddress());
}

// The object's icon address, the empty object's when it has none.
std::string IconAddress(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object) {
  CJuxObject icon = JuxTools::GetObjectIcon(transaction, object);
  if (!JuxLib::HasValue(icon)) icon = *JuxRef_EmptyObject();
  return AddressOf(icon);
}

std::string ClassName(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object) {
  if (!JuxLib::HasValue(object)) return {};
  return CJuxString::ToString(object.GetClass().GetName(transaction));
}

// The display effect the model gives the object; blank when none.
CJuxValue DisplayEffect(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object) {
  CJuxValue effect;
  if (JuxLib::HasValue(object)) {
    // The result is dropped so that a failing action does not keep the value from being written. A
    // blank effect then makes SetDisplayEffect add no attribute.
    DropResult("reading the object's display effect",
               ObjectCallAction_GetDisplayEffect(object, transaction, effect));
  }
  return effect;
}

// Integers and enumerations as they are, a boolean as 0 or 1, else 0.
std::int32_t EffectNumber(const CJuxValue& effect) {
  // The choice goes by the tag and nothing is parsed, so an effect held as the text "3" gives 0
  // while the integer 3 gives 3.
  switch (effect.Scalar().GetTag()) {
    case JuxLib::JuxTag::kInteger:
    case JuxLib::JuxTag::kEnum:
      return static_cast<std::int32_t>(effect.ToInteger());
    case JuxLib::JuxTag::kBoolean:
      return effect.ToBoolean() ? 1 : 0;
    default:
      return 0;
  }
}

// Has to run after WriteViewObject or WriteEditObject and before CloseSchemaElement, because the
// attribute belongs to the element that is still open. A blank effect is no error and leaves the
// attribute out.
HRESULT SetDisplayEffect(Base& writer, const CJuxValue& effect) {
  if (!JuxLib::HasValue(effect)) return S_OK;
  IElementStackService* stack = writer.GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  return stack->SetAttribute(Base::Attribute::kDisplayeffect,
                             ElementValue::Int32(EffectNumber(effect)));
}

// The three texts are compared exactly; any other mode gets the full form with argument, icon and
// class name.
bool IsShortFormMode(const CJuxValue& mode) {
  const std::string_view text = CJuxString::GetChars(mode);
  return text == "cv" || text == "co" || text == "pg";
}

std::string IdentificationOf(const CJuxValue& value) {
  const CJuxObject object = CJuxObject::FromValue(value);
  if (!JuxLib::HasValue(object)) return {};
  return CJuxString::ToString(object.GetIdentification());
}

}  // namespace

// The operator and the hierarchy matter in edit state alone; the view form ignores both.
HRESULT ObjectValueContext::WriteObjectValue(const CJuxValue& value, const char* operator_text,
                                             const CJuxValue& hierarchy) {
  const CJuxValue owner = GetValueOwnerObject(context_);
  if (context_.IsEditState()) return EditObjectValue(value, owner, operator_text, hierarchy);
  return ViewObjectValue(value, owner);
}

// Writes the option list, the element, its display effect and the end of the element, in that
// order. In a short form mode the option list, argument, icon and class name are all left out.
HRESULT ObjectValueContext::ViewObjectValue(const CJuxValue& value, const CJuxValue& owner) {
  const std::uint64_t flags = context_.GetFlags();
  // A blank value is written as an element without text, except under kFlagParentValueOwner, where
  // nothing is written and the result is still S_OK. An array counts as shown even when it holds
  // nothing.
  const bool shown =
      value.IsArray() || JuxLib::HasValue(value) || (flags & kFlagParentValueOwner) == 0;
  if (!shown) return S_OK;
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  const CJuxObject object = CJuxObject::FromValue(value);
  const bool listed = IsOfListedClass(object);
  const CJuxValue text = GetObjectText(object);
  const CJuxValue effect = DisplayEffect(transaction, object);
  const ElementValue element_text = ElementValue::FromString(text);

  CJuxValue mode;
  if (SUCCEEDED(context_.GetDisplayMode(&mode)) && IsShortFormMode(mode)) {
    HRESULT hr = writer_.WriteViewObject(element_text);
    if (SUCCEEDED(hr)) hr = SetDisplayEffect(writer_, effect);
    if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(writer_);
    return hr;
  }

  std::string argument;
  if (!SuppressesArgument()) {
    ArgumentRecord record = ArgumentOf(value, owner);
    // kFlagKeepMarkCharacter wins over kFlagNoMarkCharacter: the mark is dropped when the second
    // is set without the first. A dropped mark leaves its part of the argument empty, while the
    // part itself stays in place.
    const bool mark_left_out =
        (flags & kFlagNoMarkCharacter) != 0 && (flags & kFlagKeepMarkCharacter) == 0;
    record.edit_mark = mark_left_out ? '\0' : '0';
    FlagsRecord view_flags;
    // The first argument counts 1 and the booleans count 2, 4, 8 and so on by position, so their
    // order must not change. The constant true is 64 and a listed class adds 16, giving 80. With
    // kFlagArgument1, kFlagListOperators and kFlagSuppressEmpty the number is 1 + 4 + 64 + 256 =
    // 325. These are the same bit values that EditObjectValue adds up by hand.
    view_flags.SetFlags((flags & kFlagArgument1) != 0 ? 1 : 0,
                        {false, (flags & kFlagListOperators) != 0, false, listed, false, true,
                         QueryObjectBooleanMethods(transaction, object),
                         (flags & kFlagSuppressEmpty) != 0, false, false});
    record.flags = view_flags.flags_number_text;
    argument = std::string(JoinKeyParts(record).View());
  }
  const std::string class_name = ClassName(transaction, object);
  // ShowIcon governs the icon alone here; the class name is written either way. EditObjectValue
  // ties both to the option.
  const std::string icon = JuxLib::HasValue(object) && BooleanOption(context_, "ShowIcon")
                               ? IconAddress(transaction, object)
                               : std::string();
  // The list stands in front of the element and not inside it, so it has to be finished before
  // ViewObject is opened.
  HRESULT hr = WriteValueOptionList(object);
  if (SUCCEEDED(hr)) {
    hr = writer_.WriteViewObject(element_text, ElementValue::FromText(icon),
                                 ElementValue::FromText(argument),
                                 ElementValue::FromText(class_name));
  }
  if (SUCCEEDED(hr)) hr = SetDisplayEffect(writer_, effect);
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(writer_);
  return hr;
}

// Writes the option list, the element, its display effect and the branches, and for a read-only
// field the hierarchy caption and choices. The argument is built first because it is one of the
// element's opening attributes. Each writing step after the list is skipped once an earlier one
// has failed, and the first error is returned.
HRESULT ObjectValueContext::EditObjectValue(const CJuxValue& value, const CJuxValue& owner,
                                            const char* operator_text, const CJuxValue& hierarchy) {
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  const std::uint64_t flags = context_.GetFlags();
  const bool read_only = context_.IsReadOnly();
  const bool actions_allowed = (flags & (kFlagCheckObjectClass | kFlagNoActions)) == 0;
  // The model is asked last, and just for a field that may create, allows actions and can be
  // edited. The answer is used twice, as 8 in the argument's flags and for the create branch, so
  // the two agree.
  const bool may_create = (flags & kFlagMayCreate) != 0 && actions_allowed && !read_only &&
                          JuxTools::HasAvailableClasses(transaction, owner, attribute_, 1, true);

  ArgumentRecord record = ArgumentOf(value, owner);
  // A read-only field shows "2" in the fifth part of the argument; 0 leaves that part empty.
  record.kind = read_only ? 2 : 0;
  // 64 is set for every field. A field with kFlagListOperators that may create gives 4 + 8 + 64 =
  // 76, and the same field read-only gives 68 because may_create is then false. The boolean
  // methods are asked of the owner here, while ViewObjectValue asks the value's object.
  const std::uint32_t argument_flags =
      ((flags & kFlagArgument1) != 0 ? 1u : 0u) | ((flags & kFlagArgument2) != 0 ? 2u : 0u) |
      ((flags & kFlagListOperators) != 0 ? 4u : 0u) | (may_create ? 8u : 0u) | 64u |
      (QueryObjectBooleanMethods(transaction, CJuxObject::FromValue(owner)) ? 128u : 0u) |
      ((flags & kFlagSuppressEmpty) != 0 ? 256u : 0u);
  record.flags = AnsiStr(std::to_string(argument_flags).c_str());
  const std::string argument(JoinKeyParts(record).View());

  const CJuxObject object = CJuxObject::FromValue(value);
  std::string icon;
  std::string address;
  CJuxValue text;
  std::string class_name;
  CJuxValue effect;
  HRESULT hr = S_OK;
  // With an operator the element shows the operator in place of the value: its text goes into the
  // address and a caption into the display text, with no icon, class name, option list or effect.
  // The argument built above still identifies the value.
  const bool searching = operator_text != nullptr && operator_text[0] != '\0';
  if (searching) {
    address = operator_text;
    // Every operator other than "INCLUDES" gets the in-list caption.
    text = std::string_view(operator_text) == "INCLUDES"
               ? JuxStringRef_StrIncludesAll()->GetString()
               : JuxStringRef_StrInList()->GetString();
  } else {
    if (JuxLib::HasValue(object)) {
      address = AddressOf(object);
      text = GetObjectText(object);
      if (BooleanOption(context_, "ShowIcon")) {
        icon = IconAddress(transaction, object);
        class_name = ClassName(transaction, object);
      }
    }
    hr = WriteValueOptionList(object);
    effect = DisplayEffect(transaction, object);
  }
  const AnsiStr change = GetChangeOption(context_);
  CJuxValue placeholder;
  GetControlParameterText(context_, &placeholder, "Placeholder");
  if (SUCCEEDED(hr)) {
    hr = writer_.WriteEditObject(ElementValue::FromText(icon), ElementValue::FromText(address),
                                 ElementValue::FromString(text), ElementValue::FromText(argument),
                                 ElementValue::FromAnsiStr(change), ElementValue(),
                                 ElementValue::FromString(placeholder),
                                 ElementValue::FromText(class_name));
  }
  if (SUCCEEDED(hr)) hr = SetDisplayEffect(writer_, effect);
  if (SUCCEEDED(hr)) hr = AddEditBranches(read_only, may_create);
  if (SUCCEEDED(hr) && read_only) {
    // The caption is an attribute of the open EditObject, so it has to be set before
    // WriteHierarchyOptions writes child elements into it.
    const std::string caption = CaptionText(JuxStringRef_StrHierarchy());
    IElementStackService* stack = writer_.GetElementStack();
    hr = stack == nullptr
             ? E_UNEXPECTED
             : stack->SetAttribute(Base::Attribute::kHierarchystr, ElementValue::FromText(caption));
    // With neither a value nor a chosen hierarchy there is nothing to look up, and the read-only
    // field carries the caption alone.
    if (SUCCEEDED(hr) && (JuxLib::HasValue(value) || JuxLib::HasValue(hierarchy))) {
      hr = WriteHierarchyOptions(value, hierarchy);
    }
  }
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(writer_);
  return hr;
}

// Adds at most two branches, search before create. The search branch is also open to a read-only
// field, under a different verb.
HRESULT ObjectValueContext::AddEditBranches(bool read_only, bool may_create) {
  const std::uint64_t flags = context_.GetFlags();
  const CJuxValue edit = CJuxString::FromCStr("Edit");
  // Each branch is closed as soon as it is added, so the search and create branches stand side by
  // side and neither holds the other.
  const auto add = [&](const char* verb, const CJuxObject& symbol,
                       JuxLib::CJuxStringCache* caption) {
    const std::string text = CaptionText(caption);
    HRESULT hr =
        context_.AddBranch(edit, CJuxString::FromCStr(verb), symbol.GetAddress(), CJuxValue(),
                           CJuxString::FromCStr(text.c_str()), CJuxValue(), "!", 0);
    if (SUCCEEDED(hr)) hr = context_.CloseBranch();
    return hr;
  };
  // The create branch needs no such test, because EditObjectValue worked out may_create under the
  // same condition.
  const bool actions_allowed = (flags & (kFlagCheckObjectClass | kFlagNoActions)) == 0;
  if ((flags & kFlagListOperators) != 0 && actions_allowed &&
      BooleanOption(context_, "ExtSearch")) {
    context_.GetContextNumber();
    const CJuxValue allowed = JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetAttributeValue(
        context_.GetTransaction(), *JuxRef_extsearchbranches());
    // A blank attribute of the user environment allows the search; it has to be set to false to
    // take the branch away.
    if (!JuxLib::HasValue(allowed) || allowed.ToBoolean()) {
      const HRESULT hr = add(read_only ? "DO_SEARCH_QUERY" : "DO_SEARCH",
                             *JuxRef_SymbolSearchBranch(), JuxStringRef_StrSearchBranch());
      if (FAILED(hr)) return hr;
    }
  }
  if (!read_only && may_create) {
    return add("DO_CREATE", *JuxRef_SymbolCreateBranch(), JuxStringRef_StrCreateBranch());
  }
  return S_OK;
}

// Fills the parts that view and edit have in common. The caller still has to set the flags, and
// edit_mark for a view or kind for an edit. A blank value gives an empty selection, so the record
// still names the owner and the field.
ArgumentRecord ObjectValueContext::ArgumentOf(const CJuxValue& value, const CJuxValue& owner) {
  ArgumentRecord record;
  record.selection = AnsiStr(IdentificationOf(value).c_str());
  record.object = AnsiStr(IdentificationOf(owner).c_str());
  record.view = AnsiStr(AddressOf(CJuxObject::FromValue(attribute_)).c_str());
  record.context_field7 = context_.GetDropFlags(owner, attribute_);
  return record;
}

// The list belongs to the caller and may serve several contexts. A null pointer turns the marking
// off, and a status of S_FALSE means that the list has not been loaded yet.
bool ObjectValueContext::IsOfListedClass(const CJuxObject& object) {
  if (class_list_ == nullptr) return false;
  const bool not_loaded =
      class_list_->GetTag() == JuxLib::JuxTag::kStatus && class_list_->GetResult() == S_FALSE;
  // What the configuration returns replaces the S_FALSE marker, so later calls with the same list
  // do not read it again. The loading comes before the test for a blank object, so a blank value
  // also fills the list.
  if (not_loaded) {
    CJuxValue classes;
    DropResult("reading the marked classes",
               ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(),
                                                      context_.GetTransaction(),
                                                      *JuxRef_markedobjectclasses(), classes));
    *class_list_ = classes;
  }
  if (!JuxLib::HasValue(object)) return false;
  for (std::uint32_t i = 0; i < class_list_->GetValueCount(); ++i) {
    if (object.HasClass(JuxLib::GetListElement(*class_list_, i)).ToBoolean()) return true;
  }
  return false;
}

CJuxValue ObjectValueContext::GetObjectText(const CJuxObject& object) {
  if (!JuxLib::HasValue(object)) return {};
  if (show_reference_) {
    const CJuxString reference = object.GetReference();
    // An object with an empty reference falls back to its name, so that the field does not look
    // empty.
    if (CJuxString::GetChars(reference)[0] != '\0') return reference;
  }
  return object.GetName(context_.GetTransaction());
}

// Tells whether a view leaves out its argument. That takes a parent value owner, a path of at
// least two definitions whose last but one is set and no aggregate attribute, and a field name
// that does not end in a nonzero number. A path that cannot be read keeps the argument.
bool ObjectValueContext::SuppressesArgument() {
  if ((context_.GetFlags() & kFlagParentValueOwner) == 0) return false;
  CJuxValueArray definitions;
  CJuxValueArray indices;
  if (FAILED(context_.GetValuePath(&definitions, &indices)) || definitions.GetCount() < 2) {
    return false;
  }
  // The count of at least 2 checked above keeps this index from wrapping below zero.
  const CJuxObject line = CJuxObject::FromValue(definitions[definitions.GetCount() - 2]);
  if (!JuxLib::HasValue(line) || line.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) {
    return false;
  }
  const std::string_view name = context_.GetFieldName();
  // Without an underscore rfind gives npos, and npos + 1 wraps to 0, so the whole name is taken.
  const std::string_view last = name.substr(name.rfind('_') + 1);
  char* end = nullptr;
  const std::string digits(last);
  const long number = std::strtol(digits.c_str(), &end, 10);
  // "3_0_12" ends in 12 and keeps its argument. "3_0_0" ends in zero, "3_0_x" stops the parse at
  // the x and "3_0_" leaves no digits, so these three suppress it.
  return digits.empty() || *end != '\0' || number == 0;
}

// Writes the object's options as an element of their own. A blank object, a path whose first
// definition carries the breadcrumb flag and an object without options all write nothing and
// return S_OK, so callers need no test of their own.
HRESULT ObjectValueContext::WriteValueOptionList(const CJuxValue& object) {
  const CJuxObject shown = CJuxObject::FromValue(object);
  if (!JuxLib::HasValue(shown)) return S_OK;
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  if ((context_.GetFlags() & kFlagParentValueOwner) != 0) {
    CJuxValueArray definitions;
    CJuxValueArray indices;
    if (SUCCEEDED(context_.GetValuePath(&definitions, &indices)) && definitions.GetCount() > 0 &&
        ObjectGetBoolean_breadcrumbflag(CJuxObject::FromValue(definitions[0]), transaction)
            .ToBoolean()) {
      return S_OK;
    }
  }
  // Starts at 0, so the action is given false if the engine call fails without setting it.
  std::uint8_t engine_flag = 0;
  CJuxValue unused;
  DropResult("reading the engine flag", context_.GetEngineFlag(&engine_flag, &unused));
  // Starts as an empty array so that the count below is 0 when the action writes nothing back.
  CJuxValue options = CJuxValueArray();
  const CJuxValue blank;
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue flag = JuxLib::CJuxBoolean::FromBool(engine_flag);
  // The call takes pointers to non-const values, so the casts are needed for the inputs. They hold
  // as long as the out mask names the first argument alone: blank stands in four of the seven
  // places, and a write through one of them would change all four.
  std::array<CJuxValue*, 7> arguments{&options,
                                      const_cast<CJuxValue*>(&blank),
                                      const_cast<CJuxValue*>(&blank),
                                      const_cast<CJuxValue*>(&yes),
                                      const_cast<CJuxValue*>(&flag),
                                      const_cast<CJuxValue*>(&blank),
                                      const_cast<CJuxValue*>(&blank)};
  // Only the list is written back (out mask 1); an object the kernel
  // offers nothing for writes no list.
  DropResult("reading the object's options",
             shown.CallActionEx(transaction, *JuxRef_GetObjectActionOptions(),
                                static_cast<std::uint32_t>(arguments.size()), 1, arguments.data()));
  if (options.GetValueCount() == 0) return S_OK;
  HRESULT hr = output_.WriteElement(CmGen::CommonSchema::Element::kOptionList, nullptr, {});
  if (SUCCEEDED(hr)) hr = ::WriteObjectOptions(context_, options);
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(output_);
  return hr;
}

// Writes an empty choice first and then one for each hierarchy attribute. No attributes means no
// choices at all, not even the empty one.
HRESULT ObjectValueContext::WriteHierarchyOptions(const CJuxValue& value, const CJuxValue& chosen) {
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  CJuxValueArray holding;
  if (JuxLib::HasValue(value)) DropResult("listing the value", holding.Append(value));
  const CJuxValueArray attributes =
      JuxTools::GetHierarchyAttributesForObjects(transaction, attribute_, holding);
  if (attributes.GetCount() == 0) return S_OK;
  // A chosen attribute that is not in the list is treated like none: the index is kNotFound, the
  // empty choice is selected and no attribute matches in the loop. With the chosen attribute at
  // index 0 the empty choice gets 0 and the first attribute gets 1.
  const std::uint32_t chosen_index = JuxLib::HasValue(chosen)
                                         ? JuxLib::ValueArrayFindObject(attributes, chosen, 0)
                                         : JuxLib::kNotFound;
  HRESULT hr = writer_.WriteElement(
      Base::Element::kHierarchyOption, nullptr,
      {{Base::Attribute::kSelected, ElementValue::Boolean(chosen_index == JuxLib::kNotFound)}});
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(writer_);
  // The result is part of the loop condition, so the first failing write ends the list and its
  // error is returned.
  for (std::uint32_t i = 0; i < attributes.GetCount() && SUCCEEDED(hr); ++i) {
    const CJuxObject attribute = CJuxObject::FromValue(attributes[i]);
    const CJuxString attribute_name = attribute.GetName(transaction);
    const ElementValue name = ElementValue::FromString(attribute_name);
    const std::string address = AddressOf(attribute);
    hr = writer_.WriteElement(
        Base::Element::kHierarchyOption, &name,
        {{Base::Attribute::kSelected, ElementValue::Boolean(i == chosen_index)},
         {Base::Attribute::kValue, ElementValue::FromText(address)}});
    if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(writer_);
  }
  return hr;
}
