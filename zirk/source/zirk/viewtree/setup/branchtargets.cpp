/*
 * Decides whether a definition's targets cover an item or the view itself. LoadBranchTargets reads
 * the list once and the tests work on that array alone. Item tests go through ForNamedTargets,
 * which passes on the targets fitting both name and object; its visitor ends the walk by answering
 * true, as MatchNamedTarget does at a fit, or sees all of them, as in CountNamedTargets. The two
 * applicability tests for entries and target records are thin layers over these.
 */
#include "viewtree/setup/branchtargets.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

CJuxAggregate TargetAt(const CJuxValueArray& targets, std::uint32_t index) {
  return CJuxAggregate::FromValue(targets[index]);
}

bool AppliesTo(const CJuxAggregate& target, const CJuxValue& object) {
  const CJuxValueArray objects = AggregateGetObjectList_targetobjects(target);
  return objects.GetCount() == 0 ||
         JuxLib::ValueArrayFindObject(objects, object, 0) != JuxLib::kNotFound;
}

// Asks whether a name value is present, whereas Names compares its text.
bool HasName(const CJuxAggregate& target) { return target.HasAttributeValue(*JuxRef_stepname()); }

// Null counts as the empty name, and a target without a name reads as empty too. So "field" with a
// null second name matches targets named "field" and also those without a name.
bool Names(const CJuxAggregate& target, const char* name, const char* second_name) {
  const std::string_view own = AggregateGetString_stepname(target).GetChars();
  return own == (name != nullptr ? name : "") || own == (second_name != nullptr ? second_name : "");
}

bool HasText(const CJuxAggregate& target) {
  return target.HasAttributeValue(*JuxRef_templatebranch());
}

// Calls `visit` with each target that applies to `object` and names `name`
// or `second_name`, until it answers true; whether one did.
template <class Visit>
bool ForNamedTargets(const CJuxValueArray& targets, const CJuxValue& object, const char* name,
                     const char* second_name, Visit visit) {
  for (std::uint32_t i = 0; i < targets.GetCount(); ++i) {
    const CJuxAggregate target = TargetAt(targets, i);
    // The visitor comes last because it may have effects, such as counting or copying a text, that
    // only matching targets should cause.
    if (Names(target, name, second_name) && AppliesTo(target, object) && visit(target)) {
      return true;
    }
  }
  return false;
}

}  // namespace

HRESULT LoadBranchTargets(CJuxValueArray& targets, std::uint32_t& count,
                          const CJuxValue& definition) {
  CJuxValueArray list =
      AggregateGetAggregateList_branchtargets(CJuxAggregate::FromValue(definition));
  // A refused read arrives as a list of one element holding the failure. Without this test it
  // would be counted as a target.
  if (list.GetCount() == 1 && FAILED(list[0].GetResult())) {
    const HRESULT hr = list[0].GetResult();
    targets.Clear();
    count = 0;
    return hr;
  }
  // Taken before the move, after which the list's content can no longer be relied on.
  count = list.GetCount();
  targets = std::move(list);
  return S_OK;
}

bool HasTargetText(const CJuxValueArray& targets) {
  for (std::uint32_t i = 0; i < targets.GetCount(); ++i) {
    if (HasText(TargetAt(targets, i))) return true;
  }
  return false;
}

bool TargetsApplyToView(const CJuxValueArray& targets, const CJuxValue& object) {
  // No targets means no restriction, while a list whose targets all name items leaves the view
  // out.
  if (targets.GetCount() == 0) return true;
  for (std::uint32_t i = 0; i < targets.GetCount(); ++i) {
    const CJuxAggregate target = TargetAt(targets, i);
    if (!HasName(target) && AppliesTo(target, object)) return true;
  }
  return false;
}

bool MatchNamedTarget(const CJuxValueArray& targets, const CJuxValue& object, const char* name,
                      const char* second_name, WytGuiBase::AnsiStr* out) {
  return ForNamedTargets(targets, object, name, second_name, [out](const CJuxAggregate& target) {
    // Answering false for a target with a text lets a later one without a text still match. With
    // `out` the first fit ends the search, and `out` stays untouched when nothing fits.
    if (out == nullptr) return !HasText(target);
    *out = JuxLib::CJuxString::ToAnsiStr(AggregateGetString_templatebranch(target));
    return true;
  });
}

bool CountNamedTargets(const CJuxValueArray& targets, const CJuxValue& object, const char* name,
                       const char* second_name, std::uint32_t* plain, std::uint32_t* with_text,
                       CJuxValueArray* texts) {
  std::uint32_t plain_count = 0;
  std::uint32_t text_count = 0;
  ForNamedTargets(targets, object, name, second_name, [&](const CJuxAggregate& target) {
    if (HasText(target)) {
      if (texts != nullptr) {
        DropResult("listing a branch text",
                   texts->Append(AggregateGetString_templatebranch(target)));
      }
      ++text_count;
    } else {
      ++plain_count;
    }
    // Keeps the walk going to the last target. ForNamedTargets therefore answers false here, and
    // the result comes from the two counts.
    return false;
  });
  if (plain != nullptr) *plain = plain_count;
  if (with_text != nullptr) *with_text = text_count;
  return plain_count != 0 || text_count != 0;
}

bool IsBranchEntryApplicable(const CJuxValueArray& targets, const CJuxValue& object,
                             const char* name, const char* identifier_path, std::uint32_t* flags,
                             std::uint32_t* name_count, WytGuiBase::Queue& names) {
  std::uint32_t plain = 0;
  std::uint32_t named = 0;
  CJuxValueArray texts;
  const bool applies =
      CountNamedTargets(targets, object, name, identifier_path, &plain, &named, &texts);
  // Earlier contents of `names` stay, so a caller that reuses the queue collects the names of
  // several calls. `name_count` covers this call alone.
  for (std::uint32_t i = 0; i < texts.GetCount(); ++i) {
    names.Append(JuxLib::CJuxString::ToAnsiStr(texts[i]));
  }
  // Overwritten rather than combined with the old value: one plain target and one with the text
  // "b2" give 0x1 | 0x2 = 3, no match gives 0.
  if (flags != nullptr) {
    *flags = (plain != 0 ? std::uint32_t{kEntryMatchPlain} : 0) |
             (named != 0 ? std::uint32_t{kEntryMatchNamed} : 0);
  }
  if (name_count != nullptr) *name_count = named;
  return applies;
}

bool IsBranchTargetApplicable(const CJuxValueArray& targets, const CJuxValue& object,
                              const char* name, const char* identifier_path) {
  // The null `out` is what restricts the match to targets without a branch name.
  return MatchNamedTarget(targets, object, name, identifier_path, nullptr);
}
