/*
 * Swaps objects, one or a whole list, for the version that a page should show. The two list
 * functions go through ReplaceElements, which hands each element to a callback and collects what
 * the callback leaves in it. A lookup at a date ends in TakeVersionAt, which writes only on
 * success, so an element whose lookup fails stays in the list. ReadChoice works out what the user
 * picked for an object, and ReadVersionSelection turns a released version into a date too, so both
 * kinds of choice share one lookup.
 */
#include "h/objectversions.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/valueconvert.h"

#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// `object`'s version at `date` into `value`; `value` is kept when the kernel
// finds none.
void TakeVersionAt(const CJuxTransaction& transaction, const CJuxObject& object,
                   const CJuxValue& date, CJuxValue& value) {
  // A local takes the result, so that nothing a failed call leaves behind can reach `value`.
  CJuxValue version;
  if (SUCCEEDED(ObjectCallAction_GetVersionAtDate(object, transaction, date, version))) {
    value = version;
  }
}

// Rebuilds `list` with each element passed through `replace`.
template <class Replace>
void ReplaceElements(CJuxValueArray& list, Replace replace) {
  // `replace` may return without touching its element, which is then appended as it was, at the
  // same place in the order.
  CJuxValueArray replaced;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    CJuxValue element = list[i];
    replace(element);
    DropResult("appending to replaced", replaced.Append(element));
  }
  list = replaced;
}

struct VersionChoice {
  CJuxValue dates;
  bool show_released = false;
};

// What `selection` says for `object`, over the user's default.
VersionChoice ReadChoice(const CJuxValue& selection, const CJuxObject& object,
                         bool released_by_default) {
  // Each early return below leaves the default in force, with no dates.
  VersionChoice choice{CJuxValueArray(), released_by_default};
  if (!JuxLib::HasValue(selection)) return choice;
  const CJuxValue entry =
      JuxLib::CJuxDictionary::FromValue(selection).GetEntry(object.GetAddress().GetChars());
  if (entry.GetValueCount() == 0) return choice;
  // The first element alone decides how the entry is read: a string is taken as a word, and any
  // other word than these two keeps the default. Otherwise the whole entry is read as dates.
  const CJuxValue first = JuxLib::GetListElement(entry, 0);
  if (first.GetTag() == JuxLib::JuxTag::kString) {
    const std::string_view word = JuxLib::CJuxString::GetChars(first);
    if (word == "release") choice.show_released = true;
    if (word == "current") choice.show_released = false;
    return choice;
  }
  CJuxValueArray dates;
  DropResult("taking the list into dates", dates.Assign(entry, JuxLib::CJuxType::DATETIME));
  choice.dates = dates;
  return choice;
}

}  // namespace

CJuxObject ReadObjectByAddress(const CJuxValue& value) {
  const CJuxObject object = CJuxObject::FromValue(value);
  // The address is used whole here, whereas ReadCurrentObject cuts it at the '@'.
  if (!JuxLib::HasValue(object)) return CJuxObject();
  return JuxLib::CJuxRuntime::GetObjectA(object.GetAddress().GetChars(), true);
}

std::string ObjectAddressOf(const CJuxValue& value) {
  const CJuxObject object = CJuxObject::FromValue(value);
  if (!JuxLib::HasValue(object)) return {};
  const std::string address = object.GetAddress().GetChars();
  // Without an '@', find gives npos and substr returns the whole address.
  return address.substr(0, address.find('@'));
}

CJuxObject ReadCurrentObject(const CJuxValue& value) {
  const std::string address = ObjectAddressOf(value);
  if (address.empty()) return CJuxObject();
  return JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
}

HRESULT GetObjectVersion(const CJuxTransaction& transaction, const CJuxValue& date, bool travelling,
                         CJuxValue& value) {
  CJuxObject object = CJuxObject::FromValue(value);
  if (!travelling) {
    value = ReadCurrentObject(object);
    return S_OK;
  }
  // Only the local handle is renewed, so `value` keeps the one it came with when the lookup fails.
  if (JuxTools::IsGhost(transaction, object)) object = ReadObjectByAddress(object);
  TakeVersionAt(transaction, object, date, value);
  return S_OK;
}

HRESULT GetObjectVersions(const CJuxTransaction& transaction, const CJuxValue& date,
                          bool travelling, CJuxValueArray& list) {
  if (!JuxLib::HasValue(date)) return S_OK;
  HRESULT result = S_OK;
  ReplaceElements(list, [&](CJuxValue& element) {
    if (SUCCEEDED(result)) result = GetObjectVersion(transaction, date, travelling, element);
  });
  return result;
}

HRESULT ReadVersionSelection(const CJuxTransaction& transaction, const CJuxValue& selection,
                             CJuxValueArray& list, const CJuxValue& restrict_to) {
  const bool released = UserEnvironmentGetBoolean_envshowreleased(transaction);
  // Without a choice and without the released default every object stays.
  if (!released && !JuxLib::HasValue(selection)) return S_OK;
  ReplaceElements(list, [&](CJuxValue& element) {
    CJuxObject object = CJuxObject::FromValue(element);
    if (restrict_to.GetValueCount() > 0 &&
        JuxLib::ValueArrayFindObject(restrict_to, object, 0) == JuxLib::kNotFound) {
      return;
    }
    VersionChoice choice = ReadChoice(selection, object, released);
    // Dates the user gave win; the release date is looked at only when there are none.
    if (choice.dates.GetValueCount() == 0 && choice.show_released) {
      object = ReadObjectByAddress(object);
      const CJuxValue release_date = ObjectGetDateTime_releasedate(object, transaction);
      // Version number 0 marks an object that is no version. With a release date it gets that one
      // date and the loop below runs once; otherwise the loop does not run and the element stays.
      if (object.GetVersNr().ToInteger() == 0 && JuxLib::HasValue(release_date)) {
        choice.dates = CJuxValueArray::FromValues(&release_date, 1);
      }
    }
    // Each round starts from `object`, not from the version found before. With three dates of
    // which the third fails, the version of the second remains.
    for (std::uint32_t i = 0; i < choice.dates.GetValueCount(); ++i) {
      TakeVersionAt(transaction, object, JuxLib::GetListElement(choice.dates, i), element);
    }
  });
  return S_OK;
}
