/*
 * Finds the form of an object by running the form action, picks the views out of that form's
 * second list, and reduces an entry list to its aggregates. GetFormViews builds on GetForm and has
 * to test the returned tag before it uses the list, because a failure comes back in the same value
 * as a form would. Results are built in local variables and handed to the caller only after the
 * last step that can fail.
 */
#include "juxlib/juxtoolsforms.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/kernelerror.h"
#include "juxlib/mainroadactions.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"

namespace JuxTools {

using namespace JuxLib;

namespace {

// A form page that shows widgets.
constexpr ObjectId kWidgetPage = MakeId(1, 17690);

// Packs a failure code into a value, so that a function returning CJuxValue can report it in place
// of its result. Callers tell the two apart by JuxTag::kStatus.
CJuxValue Status(HRESULT result) {
  CJuxValue status;
  SetStatusValue(status, result);
  return status;
}

}  // namespace

CJuxValue GetForm(const CJuxTransaction& transaction, const CJuxValue& object,
                  const CJuxValue& second, const CJuxValue& objects, CJuxValue& first_out,
                  const CJuxValue* optional, const CJuxValue* texts, CJuxValue& second_out) {
  const CJuxObject target = CJuxObject::FromValue(object.Scalar());
  if (!HasValue(target)) return Status(RaiseKernelError(Meta::kErrNoObject, {}));
  // Slot i holds parameter i + 1, so the form, parameter 5, is arguments[4]. The caller's two out
  // values go in as copies.
  CJuxValue arguments[8] = {objects,
                            texts != nullptr ? *texts : CJuxValue(),
                            optional != nullptr ? *optional : CJuxValue(),
                            second,
                            CJuxValue(),
                            first_out,
                            CJuxValue(),
                            second_out};
  CJuxValue* pointers[8];
  for (int i = 0; i < 8; ++i) pointers[i] = &arguments[i];
  // Absent, not blank: the action tells an argument not given.
  if (texts == nullptr) pointers[1] = nullptr;
  if (optional == nullptr) pointers[2] = nullptr;
  // Parameters 5, 6 and 8 come back.
  constexpr std::uint32_t kOutMask = (1u << 4) | (1u << 5) | (1u << 7);
  // Bit n - 1 of the mask stands for parameter n, so bits 4, 5 and 7 make 0xB0.
  const HRESULT hr = target.CallActionEx(transaction, Store::Get().MakeObject(kActionDetermineForm),
                                         8, kOutMask, pointers);
  if (FAILED(hr)) return Status(hr);
  first_out = arguments[5];
  second_out = arguments[7];
  return arguments[4].Scalar();
}

CJuxValue GetFormViews(const CJuxTransaction& transaction, const CJuxValue& object,
                       bool* has_dashboard, bool, const CJuxObject*, bool) {
  const CJuxObject target = CJuxObject::FromValue(object.Scalar());
  CJuxValue first;
  CJuxValue second;
  // The class is asked for only when there is an object; without one, GetForm answers the status
  // that the next line passes on.
  const CJuxValue form =
      GetForm(transaction, object, HasValue(target) ? target.GetClass() : CJuxValue(),
              CJuxValueArray(), first, nullptr, nullptr, second);
  if (form.GetTag() == JuxTag::kStatus) return form;
  CJuxValueArray views;
  bool dashboard = false;
  const CJuxValue* each = CJuxValueArray::GetData(second);
  for (std::uint32_t i = 0, count = second.GetValueCount(); i < count; ++i) {
    // The search runs over the views accepted so far, so the first occurrence decides the order:
    // views A, B, A give A, B.
    if (!IsView(transaction, each[i]) || ValueArrayFindObject(views, each[i], 0) != kNotFound) {
      continue;
    }
    const HRESULT hr = views.Append(each[i]);
    if (FAILED(hr)) return Status(hr);
    // Once one page of widgets is found, `||` stops reading the attribute for the views that
    // follow.
    dashboard =
        dashboard || CJuxObject::FromValue(each[i])
                         .GetAttributeValue(transaction, Store::Get().MakeObject(kWidgetPage), 0)
                         .ToBoolean();
  }
  if (has_dashboard != nullptr) *has_dashboard = dashboard;
  return views;
}

HRESULT SortDisplayItemList(const CJuxTransaction&, CJuxValue& entries, CJuxValueArray& positions) {
  if (const HRESULT status = entries.GetResult(); FAILED(status)) return status;
  CJuxValueArray sorted;
  CJuxValueArray places;
  std::int64_t place = 0;
  for (const CJuxValue* entry = CJuxValueArray::GetData(entries); entry != ValueArrayEnd(entries);
       ++entry) {
    // Counted before the filter, so entries left out still use up a place: with the second of
    // three dropped, the places are 1 and 3.
    ++place;
    if (entry->GetTag() != JuxTag::kAggregate) continue;
    if (FAILED(sorted.Append(*entry)) || FAILED(places.Append(CJuxInteger::FromInt64(place)))) {
      return E_OUTOFMEMORY;
    }
  }
  entries = sorted;
  positions = places;
  return S_OK;
}

}  // namespace JuxTools
