/*
 * Filters a list of objects by the answers of a kernel action and keeps those answers on the
 * request object. FilterByUserProfile chooses the path: with a request it goes through
 * FilterByUserProfileCached, otherwise straight to AskKernel. The cached path finds the question
 * for the access type, object and place, settles what it can from that question's allowed and
 * refused lists, and sends the rest to the kernel in one call. The kernel's decisions are then
 * added to the two lists.
 */
#include "viewtree/guards/userprofilefilter.h"

#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "request/userprofileanswers.h"
#include "request/zirkcontrol.h"

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// The action narrows `objects` in place: what remains in it afterwards is what the kernel allowed.
HRESULT AskKernel(const JuxLib::CJuxTransaction& transaction, CJuxValue& objects,
                  const CJuxValue& access_type, const CJuxValue& object, const CJuxValue& place) {
  return ObjectCallAction_FilterObjectList(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                           transaction, objects, access_type, object, place,
                                           CJuxValueArray(), CJuxValue());
}

bool Contains(const CJuxValue& list, const CJuxValue& object) {
  return JuxLib::ValueArrayFindObject(list, object, 0) != JuxLib::kNotFound;
}

// Returns a reference to the stored question, so that answers the caller adds are found by the
// next call. A combination not met before is appended with its three key values.
UserProfileQuestion& FindQuestion(UserProfileAnswers& answers,
                                  const JuxLib::CJuxTransaction& transaction,
                                  const CJuxValue& access_type, const CJuxValue& object,
                                  const CJuxValue& place) {
  for (UserProfileQuestion& question : answers.questions) {
    if (JuxLib::KernelValuesEqual(question.access_type, access_type, transaction) &&
        JuxLib::KernelValuesEqual(question.object, object, transaction) &&
        JuxLib::KernelValuesEqual(question.place, place, transaction)) {
      return question;
    }
  }
  UserProfileQuestion& question = answers.questions.emplace_back();
  question.access_type = access_type;
  question.object = object;
  question.place = place;
  return question;
}

// After a delete the search resumes at the same index, because the next element has moved into
// that place; stepping on would miss adjacent duplicates.
HRESULT RemoveEvery(CJuxValueArray& list, const CJuxValue& object) {
  for (std::uint32_t at = JuxLib::ValueArrayFindObject(list, object, 0); at != JuxLib::kNotFound;
       at = JuxLib::ValueArrayFindObject(list, object, at)) {
    if (const HRESULT hr = list.Delete(at); FAILED(hr)) return hr;
  }
  return S_OK;
}

void Remember(CJuxValueArray& list, const CJuxValue& object) {
  // An answer not remembered is only asked again.
  if (!Contains(list, object)) DropResult("remembering a profile answer", list.Append(object));
}

// A filter that fails keeps none of the objects: it shows nothing it was
// not sure of.
HRESULT KeepNone(CJuxValue& objects, HRESULT failure) {
  objects = CJuxValueArray();
  return failure;
}

}  // namespace

HRESULT FilterByUserProfile(APPControl* adapter, const JuxLib::CJuxTransaction& transaction,
                            CJuxValue& objects, const CJuxValue& access_type,
                            const CJuxValue& object, const CJuxValue& place) {
  CZIRKControl* request = adapter != nullptr ? adapter->GetControl() : nullptr;
  if (request != nullptr) {
    return FilterByUserProfileCached(*request, transaction, objects, access_type, object, place);
  }
  return AskKernel(transaction, objects, access_type, object, place);
}

HRESULT FilterByUserProfileCached(CZIRKControl& request, const JuxLib::CJuxTransaction& transaction,
                                  CJuxValue& objects, const CJuxValue& access_type,
                                  const CJuxValue& object, const CJuxValue& place) {
  UserProfileQuestion& question =
      FindQuestion(request.UserProfileFilterAnswers(), transaction, access_type, object, place);
  CJuxValueArray kept;
  CJuxValueArray undecided;
  for (const CJuxValue* entry = CJuxValueArray::GetData(objects);
       entry != JuxLib::ValueArrayEnd(objects); ++entry) {
    if (Contains(question.refused, *entry)) continue;
    // Undecided objects enter `kept` at once, at their own place, and are taken out again if
    // refused; this keeps the caller's order. With 1 refused, 0 allowed and 3 unknown, the list 1,
    // 3, 1, 0 gives kept 3, 0 and undecided 3.
    if (const HRESULT hr = kept.Append(*entry); FAILED(hr)) return KeepNone(objects, hr);
    if (Contains(question.allowed, *entry)) continue;
    if (const HRESULT hr = undecided.Append(*entry); FAILED(hr)) return KeepNone(objects, hr);
  }
  HRESULT result = S_OK;
  if (undecided.GetCount() > 0) {
    // The undecided list must keep its entries through the kernel call: the loop below compares
    // each of them with the survivors.
    CJuxValue survivors = undecided;
    result = AskKernel(transaction, survivors, access_type, object, place);
    for (const CJuxValue* entry = undecided.GetData(); entry != JuxLib::ValueArrayEnd(undecided);
         ++entry) {
      if (SUCCEEDED(result) && Contains(survivors, *entry)) {
        Remember(question.allowed, *entry);
        continue;
      }
      if (SUCCEEDED(result)) Remember(question.refused, *entry);
      if (const HRESULT hr = RemoveEvery(kept, *entry); FAILED(hr)) return KeepNone(objects, hr);
    }
  }
  objects = kept;
  // A success code other than S_OK, such as S_FALSE, becomes S_OK.
  return FAILED(result) ? result : S_OK;
}
