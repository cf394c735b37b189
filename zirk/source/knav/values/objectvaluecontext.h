// The object value context: what a field whose values are kernel objects
// answers to the client's requests for candidates. The client fills the
// field's drop-down on demand: while the user types (a quick search,
// "QUICKSEARCH|<tail>"), when it opens (the offer list) and for the
// hierarchy of an object ("SHOWHIERARCHY"). The answer is an OptionList of
// the common schema, one Option per candidate, written into the context's
// own RPC context on the control's output; the calling control sends it.
//
//   ObjectValueContext values(context, attribute, 0, false);
//   HRESULT hr = values.HandleQuickSearchRequest(request, command, argument,
//                                                field_value, JuxLib::CJuxValue());
//
// The value controls build on it; this is the part their drop-down requests
// need.
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "juxlib/uictx.h"
#include "query/objecttext.h"
#include "wytgui/ansistr.h"

#include <cstdint>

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

  // A context for the field of `attribute` on the control of `context`,
  // which must outlive it. References are shown when `show_reference` or
  // the option "ShowReference" is set. The sort mode comes from the options
  // "NoSort", "SortMode" (1, or absent, ascending; another number
  // descending; 0 or no number: no sorting) and "SortByReference" (or shown
  // references): by reference instead of by name. `own_flag` set means the
  // field offers more than the engine's value hints.
  ObjectValueContext(UICtx& context, const JuxLib::CJuxValue& attribute, std::uint8_t own_flag,
                     bool show_reference);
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

  // The candidates of the offer list: the engine's value hints for the
  // field when there are any (a final list, with the set `field_value`
  // added when missing and sorted); otherwise a list that is not final, to
  // be completed by the kernel's local search over the current value's
  // path, which comes back in `definitions` and `indices`. `query` tells
  // whether the control stands on a search form.
  [[nodiscard]] HRESULT CollectCandidates(const JuxLib::CJuxValue& field_value,
                                          JuxLib::CJuxValueArray* objects, bool* final_list,
                                          bool* query, JuxLib::CJuxValueArray* definitions,
                                          JuxLib::CJuxValueArray* indices);

  // Reads one posted object text of the field: query/objecttext.h.
  [[nodiscard]] HRESULT ReadObjectText(const char* text, const JuxLib::CJuxValue& current,
                                       JuxLib::CJuxValue* out, WytGuiBase::AnsiStr* list_keyword) {
    return ::ReadObjectText(context_, attribute_, text, current, out, list_keyword);
  }

  // The object's kernel reference when references are shown; blank
  // otherwise.
  JuxLib::CJuxValue GetReferenceText(const JuxLib::CJuxValue& object) const;

  // The options nested in an object's Option. The value controls write
  // them; until then an object offers none. S_OK.
  [[nodiscard]] HRESULT WriteNestedOptions(const JuxLib::CJuxValue& object);
  // The hierarchy of `object` with the entry equal to `mark` marked,
  // written through the calling control's own schema. The value controls
  // write it; until then every hierarchy is empty. S_OK.
  [[nodiscard]] HRESULT WriteHierarchy(const JuxLib::CJuxValue& object,
                                       const JuxLib::CJuxValue& mark);

  SortMode GetSortMode() const { return sort_mode_; }
  bool ShowsReference() const { return show_reference_; }
  // The context the answers are written into.
  CRpcCtx<CmGen::CommonSchema>& Output() { return output_; }

 private:
  [[nodiscard]] HRESULT QuickSearch(const char* command, const char* argument);
  [[nodiscard]] HRESULT ShowHierarchy(const JuxLib::CJuxDictionary& request);
  [[nodiscard]] HRESULT OfferList(const JuxLib::CJuxValue& field_value, bool suppress_empty);
  // The objects a local search finds for the not final list, or none.
  JuxLib::CJuxValueArray SearchLocalObjects(const JuxLib::CJuxValue& owner, bool query,
                                            const JuxLib::CJuxValueArray& definitions,
                                            const JuxLib::CJuxValueArray& indices);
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
  JuxLib::CJuxValue attribute_;
  std::uint8_t own_flag_;
  bool show_reference_;
  SortMode sort_mode_ = SortMode::kNone;
  CRpcCtx<CmGen::CommonSchema> output_;
};
