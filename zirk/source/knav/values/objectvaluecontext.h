// The object value context: the per-call object through which a field whose
// values are kernel objects writes its value (ViewObject, or EditObject with
// its options, branches and hierarchy choices, through the control's schema
// writer) and answers the client's requests for candidates. The client
// fills the field's drop-down on demand: while the user types (a quick
// search, "QUICKSEARCH|<tail>"), when it opens (the offer list) and for the
// hierarchy of an object ("SHOWHIERARCHY"). That answer is an OptionList of
// the common schema, one Option per candidate, written into the context's
// own RPC context on the control's output; the calling control sends it.
//
//   ObjectValueContext values(context, writer, attribute, object_option, false, &class_list);
//   HRESULT hr = values.WriteObjectValue(value, nullptr, JuxLib::CJuxValue());
//   hr = values.HandleQuickSearchRequest(request, command, argument, field_value,
//                                        JuxLib::CJuxValue());
#pragma once

#include "com/hresult.h"
#include "h/argumentrecord.h"
#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "juxlib/uictx.h"
#include "query/objecttext.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string_view>

class ObjectValueContext {
 public:
  // The order of the candidates. Ascending and descending are the
  // direction of the kernel tools' sorts.
  enum class SortMode : std::uint8_t {
    kNone = 0,
    kNameAscending = 1,
    kNameDescending = 2,
    kReferenceAscending = 3,
    kReferenceDescending = 4,
  };

  // Flag-word bits the requests read.
  static constexpr std::uint64_t kFlagSuppressEmpty = 1ull << 2;
  static constexpr std::uint64_t kFlagListOperators = 1ull << 21;
  // Bits the object writer reads besides.
  static constexpr std::uint64_t kFlagLocalObjects = 1ull << 10;
  static constexpr std::uint64_t kFlagMayCreate = 1ull << 17;
  static constexpr std::uint64_t kFlagArgument1 = 1ull << 31;
  static constexpr std::uint64_t kFlagArgument2 = 1ull << 32;
  static constexpr std::uint64_t kFlagNoActions = 1ull << 48;
  static constexpr std::uint64_t kFlagNoMarkCharacter = 1ull << 53;
  static constexpr std::uint64_t kFlagKeepMarkCharacter = 1ull << 61;

  // A context for the field of `attribute` on the control of `context`,
  // written through the control's `writer`; both must outlive it.
  // References are shown when `show_reference` or GetShowReferenceOption
  // says so. The sort mode: none with the option "NoSort", or when
  // "SortMode" holds 0 (false counting as 0); otherwise ascending when
  // "SortMode" is blank or 1 (true counting as 1), else descending; by
  // reference when "SortByReference" is true or references are shown, else
  // by name. `object_option` (the attribute definition's object option) set
  // means the field offers the local objects of its value path.
  // `class_list`, when given, is the control's cached class list: the
  // not-loaded marker (an error value holding S_FALSE) is replaced by the
  // web configuration's list the first time an object is shown.
  ObjectValueContext(UICtx& context, CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                     const JuxLib::CJuxValue& attribute, std::uint8_t object_option,
                     bool show_reference, JuxLib::CJuxValue* class_list = nullptr);
  ObjectValueContext(const ObjectValueContext&) = delete;
  ObjectValueContext& operator=(const ObjectValueContext&) = delete;

  // Answers one drop-down request: a command that continues after
  // "QUICKSEARCH" is a quick search for the typed `argument` (the part of
  // the command after its first "|" goes to the kernel's search),
  // "SHOWHIERARCHY" the hierarchy of the object that the request's
  // "sys_query" condition names, anything else the offer list for
  // `field_value`. A set `override_value` decides, as a boolean, whether
  // the offer list leaves out the empty option (otherwise bit 2 of the flag
  // word). The first failing step ends the writing (the OptionList is then
  // left open) and is returned.
  [[nodiscard]] HRESULT HandleQuickSearchRequest(const JuxLib::CJuxDictionary& request,
                                                 const char* command, const char* argument,
                                                 const JuxLib::CJuxValue& field_value,
                                                 const JuxLib::CJuxValue& override_value);

  // Writes one closed Option for `object`: its display text as the text,
  // its address as "value" and, unless the option "ShowIcon" is false, its
  // icon (the empty object's when it has none), timestamp and class name.
  [[nodiscard]] HRESULT WriteObjectOption(const JuxLib::CJuxValue& object,
                                          const JuxLib::CJuxValue& appearance);

  // Writes the field's value. Outside edit mode: nothing for an empty
  // value when flag bit 58 is set; inside a list shown as "cv", "co" or
  // "pg" a ViewObject with the object's text alone; otherwise the value's
  // option list and a ViewObject with text, icon ("ShowIcon"), "ovtarg"
  // (left out for a line that is no aggregate's when the field's name ends
  // in 0) and class name. In edit mode an EditObject with the value's
  // address, text, icon and class name (for a search field instead
  // `operator_text` and its caption), "ovtarg", "Change" and "Placeholder",
  // the search and create branches the flag word allows, and for a
  // read-only field the hierarchy choices with `hierarchy` chosen. The
  // first failure ends the writing and is returned; the elements opened so
  // far stay open.
  [[nodiscard]] HRESULT WriteObjectValue(const JuxLib::CJuxValue& value, const char* operator_text,
                                         const JuxLib::CJuxValue& hierarchy);

  // The objects the field offers: the engine's value hints for object and
  // enumeration attributes (without any, the value alone, `from_hints`
  // false and the value path in `definitions` and `indices`, for the
  // caller's local search); for a field without the object option, or a
  // read-only one, the hints, else (flag bit 10) the owner's local objects,
  // handed to the engine as the hints; with the object option the local
  // objects along the value path. A set `value` missing from a non-empty
  // list is added, and the list sorted by the sort mode. `read_only` tells
  // whether the field is read-only. A failing value path (or its
  // transaction variables) is the result, the list then left unsorted.
  [[nodiscard]] HRESULT GetOptionObjects(const JuxLib::CJuxValue& value,
                                         JuxLib::CJuxValueArray* objects, bool* from_hints,
                                         bool* read_only, JuxLib::CJuxValueArray* definitions,
                                         JuxLib::CJuxValueArray* indices);

  // Reads one posted object text of the field: query/objecttext.h.
  [[nodiscard]] HRESULT ReadObjectText(const char* text, const JuxLib::CJuxValue& current,
                                       JuxLib::CJuxValue* out, WytGuiBase::AnsiStr* list_keyword) {
    return ::ReadObjectText(context_, attribute_, text, current, out, list_keyword);
  }

  // The condition over `src` of an object search field's posted operator
  // ("1..."), attribute ("2_2...") and object or list keyword (another name
  // beginning "0" or "2"), with the engine's value hints as the chosen
  // objects; query/objectconditionbuilder.h. A failure is returned with
  // `out` as it was.
  [[nodiscard]] HRESULT ReadQuery(WytGuiBase::AnsiStr& out, std::string_view src);

  // The object's kernel reference when references are shown; blank
  // otherwise.
  JuxLib::CJuxValue GetReferenceText(const JuxLib::CJuxValue& object) const;

  // The option list of `object` (the kernel's aggregates for it) as an
  // OptionList; nothing when flag bit 58 is set and the value path's first
  // attribute suppresses it, or when the kernel offers none. S_OK unless
  // writing fails.
  [[nodiscard]] HRESULT WriteValueOptionList(const JuxLib::CJuxValue& object);
  // The hierarchy choices of `value` through the control's schema writer:
  // an empty HierarchyOption, then one per hierarchy attribute (its name,
  // its address as "value"), `chosen` selected (the empty one when it is
  // none of them). Nothing for a value without hierarchy attributes.
  [[nodiscard]] HRESULT WriteHierarchyOptions(const JuxLib::CJuxValue& value,
                                              const JuxLib::CJuxValue& chosen);

  SortMode GetSortMode() const { return sort_mode_; }
  bool ShowsReference() const { return show_reference_; }
  // The context the answers are written into.
  CRpcCtx<CmGen::CommonSchema>& Output() { return output_; }

 private:
  [[nodiscard]] HRESULT QuickSearch(const char* command, const char* argument);
  [[nodiscard]] HRESULT ShowHierarchy(const JuxLib::CJuxDictionary& request);
  [[nodiscard]] HRESULT OfferList(const JuxLib::CJuxValue& field_value, bool suppress_empty);
  // The local-objects search modes of a read-only (search) field and of an
  // edited one.
  static constexpr std::int32_t kLocalObjectsReadOnly = 3;
  static constexpr std::int32_t kLocalObjectsEdited = 2;

  // The objects a local search of `mode` finds along the value path, with
  // the path set as transaction variables for it; the first failure to set
  // them in `result`.
  JuxLib::CJuxValueArray SearchLocalObjects(const JuxLib::CJuxValue& owner, std::int32_t mode,
                                            const JuxLib::CJuxValueArray& definitions,
                                            const JuxLib::CJuxValueArray& indices, HRESULT* result);
  // Whether the field's attribute is an object or enumeration attribute,
  // whose candidates are the engine's value hints.
  bool IsValueAttribute() const;
  // The owner's local objects, mode 3 when read-only else 2, handed to the
  // engine as the value hints.
  JuxLib::CJuxValueArray HintLocalObjects(bool read_only);
  // The halves of WriteObjectValue.
  [[nodiscard]] HRESULT ViewObjectValue(const JuxLib::CJuxValue& value,
                                        const JuxLib::CJuxValue& owner);
  [[nodiscard]] HRESULT EditObjectValue(const JuxLib::CJuxValue& value,
                                        const JuxLib::CJuxValue& owner, const char* operator_text,
                                        const JuxLib::CJuxValue& hierarchy);
  // Whether the object has a class of the cached class list (loaded first
  // when it is not).
  bool IsOfListedClass(const JuxLib::CJuxObject& object);
  // The object's text: its reference when shown and set, else its name.
  JuxLib::CJuxValue GetObjectText(const JuxLib::CJuxObject& object);
  // The parts of the argument text both modes share: the value's and the
  // owner's identification, the attribute's address and the drop flags.
  ArgumentRecord ArgumentOf(const JuxLib::CJuxValue& value, const JuxLib::CJuxValue& owner);
  // Whether the full form of an object leaves its argument text out.
  bool SuppressesArgument();
  // The search and create branches of an edited field.
  [[nodiscard]] HRESULT AddEditBranches(bool read_only, bool may_create);
  // The options "INCLUDES" (multiple attributes only) and "IN" of a search
  // form's list.
  [[nodiscard]] HRESULT WriteListOperators();
  [[nodiscard]] HRESULT WriteTextOption(const char* value, const JuxLib::CJuxValue& text);
  [[nodiscard]] HRESULT WriteEmptyOption();
  [[nodiscard]] HRESULT WriteObjectOptions(const JuxLib::CJuxValueArray& objects,
                                           const JuxLib::CJuxValue& appearance);
  // After `hr` succeeded, sets a set appearance on the open OptionList;
  // the first failure.
  [[nodiscard]] HRESULT SetAppearance(HRESULT hr, const JuxLib::CJuxValue& appearance);
  // The owner of the value, else the current user.
  JuxLib::CJuxValue GetOwnerObject();
  // Sorts by the sort mode.
  void SortObjects(JuxLib::CJuxValueArray& objects);

  UICtx& context_;
  CmGen::OVTZIRK_1_1001_SchemaBase& writer_;
  JuxLib::CJuxValue attribute_;
  std::uint8_t object_option_;
  bool show_reference_;
  JuxLib::CJuxValue* class_list_;
  SortMode sort_mode_ = SortMode::kNone;
  CRpcCtx<CmGen::CommonSchema> output_;
};
