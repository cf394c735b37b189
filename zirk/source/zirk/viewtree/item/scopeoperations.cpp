/*
 * Keeps the state that view tree code shares through the context and the item: the index path with
 * its search for a target, the zoom value, the access state and the per-request preparation mark.
 * Most steps write into that shared state, so the order of calls matters. Index levels are pushed
 * from the top down, and an item is prepared once per request serial unless forced.
 */
#include "viewtree/item/scopeoperations.h"

#include "h/indexpath.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/setup/templatetext.h"

#include <cstdint>
#include <utility>

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

// Entries above `depth` stay as they are, and the new count drops the deeper ones: with 2, 5, 1
// stored, pushing 7 at depth 1 leaves 2, 7. The search ends at the first matching item, since
// target_found then blocks later matches.
HRESULT PushPathIndex(ViewProcessContext& context, std::uint32_t depth, std::uint32_t index,
                      const Item* item) {
  if (depth >= kMaxPathDepth) return E_FAIL;
  context.index_entries[depth] = index;
  context.index_count = depth + 1;
  if (item != nullptr && !context.target_identifier.empty() && !context.target_found &&
      item->identifier_path.View() == context.target_identifier) {
    context.target_found = true;
    context.found_target_path =
        FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_').View();
  }
  return S_OK;
}

// Falls back on whichever text is present; the separating space is added only when both are, so
// "Name" and "Full" give "Name Full".
AnsiStr TemplateText::GetCombined(bool combine) const {
  if (!combine || description.IsEmpty()) return caption;
  if (caption.IsEmpty()) return description;
  AnsiStr combined = caption.ConcatChar(' ');
  combined.AppendAnsiStr(description);
  return combined;
}

void ViewProcessContext::MoveZoomValueIn(CJuxValue& value) {
  // Without this test, passing zoom_value itself would end with the value being unset.
  if (&value == &zoom_value) return;
  zoom_value = std::move(value);
  value = CJuxValue::Unset();
}

namespace {

// The kind of check the kernel's access-type query makes for a list.
constexpr std::int64_t kListAccessCheck = 2;

// The current user holds at least one of the access types under which a
// multiple-value list is edited, on `object`. A failed query holds none.
bool HoldsListAccessType(const CJuxValue& object, const JuxLib::CJuxTransaction& transaction) {
  const CJuxValue asked[] = {*JuxRef_unnamed_1_449(), *JuxRef_unnamed_1_448(),
                             *JuxRef_unnamed_1_450()};
  // `types` goes in with the three types asked for and is read back as those held, so its count is
  // the answer.
  CJuxValue types = JuxLib::CJuxValueArray::FromObjects(asked, 3);
  CJuxValue unused_answer;
  if (FAILED(ObjectCallAction_KeepHeldAccessTypes(
          JuxLib::CJuxRuntime::GetCurrentUser(), transaction, object,
          JuxLib::CJuxEnum::FromInt64(kListAccessCheck), types, unused_answer))) {
    return false;
  }
  return types.GetValueCount() > 0;
}

}  // namespace

HRESULT Item::UpdateAccessState(ViewProcessContext& context,
                                const JuxLib::CJuxTransaction& transaction) {
  // Only a candidate with multiple values needs the checks below; otherwise the candidate flag
  // itself is the answer, and no access query is made.
  if (!candidate || !multiple || context.HasDispatcherOption(3)) {
    settings.access_state = candidate;
    return S_OK;
  }
  // The list is refused only when every one of these grounds for editing is absent. The user's
  // setting is read last, and only if option 31 is present.
  if (!JuxLib::HasValue(context.zoom_target) && !IsWritable() && !always_writable &&
      !IsPageOrControlIdPrefixed(context) &&
      (!HasOption31(settings) || !ReadUserFlagSetting(context))) {
    settings.access_state = false;
    return S_OK;
  }
  settings.access_state = HoldsListAccessType(object, transaction);
  return S_OK;
}

// `force` overrides the serial only; an inactive or excluded item is not prepared even then.
bool Item::NeedsPreparation(const ViewProcessContext& context, bool force) const {
  return active && !excluded && (force || prepared_serial != context.request_serial);
}

HRESULT Item::PrepareItem(ViewProcessContext& context, bool force) {
  if (!NeedsPreparation(context, force)) return S_OK;
  // Stamped at once, so a second unforced call with the same serial returns at the test above.
  prepared_serial = context.request_serial;
  // The value setting and the aggregate lines are computed again in this
  // preparation.
  SetStatusValue(value_setting, S_FALSE);
  aggregate_lines_computed = false;
  aggregate_lines = false;
  return S_OK;
}
