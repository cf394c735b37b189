/*
 * Tests whether a 1-based trail position shows an object, and whether an address list names that
 * object at a position. IsInBreadcrumbStep works in two stages: it decides whether to step back,
 * then tests the entry it landed on, and it may step forward and call itself. The position and the
 * special-form flag are shared with that recursion and with the caller. The flag is set but not
 * cleared here, so the caller must start it at false.
 */
#include "viewtree/history/breadcrumbposition.h"

#include "h/juxrefs.h"
#include "h/objectversions.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "viewtree/history/breadcrumbentry.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::HasValue;

namespace {

// Entry `position` of the trail; blank outside it.
CJuxValue EntryAt(const CJuxValue& trail, std::int64_t position) {
  // The range is checked before the cast: position 0 would otherwise wrap to a huge unsigned
  // index.
  if (position < 1 || position > trail.GetValueCount()) return CJuxValue();
  return JuxLib::GetListElement(trail, static_cast<std::uint32_t>(position - 1));
}

// Both entries must exist, so the place before the first entry does not count as showing the same
// object.
bool SameObject(const CJuxValue& entry, const CJuxValue& other) {
  return HasValue(entry) && HasValue(other) &&
         BreadcrumbEntryObject(entry) == BreadcrumbEntryObject(other);
}

bool LeadsNowhere(const CJuxValue& entry) {
  return !HasValue(BreadcrumbEntryView(entry)) && !HasValue(BreadcrumbEntryAttribute(entry)) &&
         !HasValue(BreadcrumbEntryFormPage(entry));
}

bool ShowsObject(const CJuxValue& entry, const CJuxObject& object) {
  return HasValue(entry) && BreadcrumbEntryObject(entry) == object;
}

}  // namespace

bool IsInBreadcrumbStep(std::int64_t& position, const CJuxValue& object_value,
                        const CJuxValue& target_value, const CJuxValue& trail, bool& special_form) {
  const CJuxObject object = ReadObjectByAddress(object_value);
  const CJuxObject target = ReadObjectByAddress(target_value);
  // A local copy lets a position one past the end look at the last entry without moving the
  // caller's: in a trail of 3, position 4 gives `shown` 3.
  std::int64_t shown = position;
  if (!HasValue(EntryAt(trail, shown))) --shown;
  const CJuxValue entry = EntryAt(trail, shown);
  const CJuxValue previous = EntryAt(trail, shown - 1);
  const bool continuation =
      ShowsObject(entry, object) && SameObject(previous, entry) && LeadsNowhere(previous);
  bool moved_back = false;
  if (HasValue(object) && HasValue(target) && !continuation) {
    --position;
    moved_back = true;
  }
  // Checked after the step back, so position 4 in a trail of 3 is still tested, at 3, when object
  // and target are given.
  if (position > trail.GetValueCount()) return false;

  const CJuxValue tested = EntryAt(trail, position);
  const CJuxObject tested_target = BreadcrumbEntryTarget(tested);
  const bool answer = ShowsObject(tested, object) && (!HasValue(target) || target == tested_target);
  const CJuxObject form_page = BreadcrumbEntryFormPage(tested);
  // Reports on the entry tested, even when the answer is false.
  if (HasValue(form_page) && form_page.HasClass(*JuxRef_SpecialFormPage()).ToBoolean()) {
    special_form = true;
  }
  const CJuxValue before = EntryAt(trail, position - 1);
  // Steps over an entry that only adds a target to its predecessor's object. Each recursion raises
  // the position, so it ends at the latest past the trail's end.
  if (!answer && HasValue(BreadcrumbEntryObject(tested)) && !ShowsObject(tested, object) &&
      !moved_back && SameObject(before, tested) && HasValue(tested_target) &&
      !HasValue(BreadcrumbEntryTarget(before))) {
    ++position;
    return IsInBreadcrumbStep(position, object_value, target_value, trail, special_form);
  }
  return answer;
}

bool IsInSearchPath(std::int64_t position, const CJuxValue& object, const CJuxValue& addresses) {
  if (position < 1 || position > addresses.GetValueCount()) return false;
  const CJuxValue address =
      JuxLib::GetListElement(addresses, static_cast<std::uint32_t>(position - 1));
  if (address.GetTag() != JuxLib::JuxTag::kString) return false;
  const CJuxObject named =
      JuxLib::CJuxRuntime::GetObjectA(JuxLib::CJuxString::GetChars(address), true);
  // The first check keeps an address that resolves to nothing from matching a blank `object`.
  return HasValue(named) && named == ReadObjectByAddress(object);
}
