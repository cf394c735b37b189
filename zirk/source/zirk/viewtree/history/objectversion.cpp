/*
 * Decides which version of an object is shown, from the request's time travel or the user's
 * settings. ResolveObjectVersions asks GetTimeTravel first; when travelling, the date alone
 * decides, otherwise ReadVersionSettings finds the user's choice and ReadVersionSelection applies
 * it to the list. TimeTravelContextObject does the date step for the context object itself.
 */
#include "viewtree/history/objectversion.h"

#include "h/objectversions.h"
#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// The dictionary entry `key` of `dictionary`; blank when either is none.
CJuxValue DictionaryEntry(const CJuxValue& dictionary, const char* key) {
  // Accepts a blank dictionary, so lookups can be chained without a check between the steps.
  if (dictionary.GetTag() != JuxLib::JuxTag::kDictionary) return CJuxValue();
  const CJuxValue entry = CJuxDictionary::FromValue(dictionary).GetEntryValue(key);
  return entry.GetTag() == JuxLib::JuxTag::kDictionary ? entry : CJuxValue();
}

}  // namespace

TimeTravel GetTimeTravel(const ViewProcessContext& context) {
  CZIRKControl* control = context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
  if (control == nullptr) return {};
  return {control->GetTimeTravelDate(), control->IsInTimeTravel()};
}

HRESULT TimeTravelContextObject(ViewProcessContext& context) {
  const TimeTravel travel = GetTimeTravel(context);
  // Only the date is tested here; the travelling flag is passed on for GetObjectVersion to act on.
  if (!JuxLib::HasValue(travel.date)) return S_OK;
  return GetObjectVersion(context.transaction, travel.date, travel.travelling, context.object);
}

HRESULT ResolveObjectVersions(ViewProcessContext& context, const char* key,
                              JuxLib::CJuxValueArray& list, const CJuxValue& restrict_to,
                              CJuxValue& selection) {
  const TimeTravel travel = GetTimeTravel(context);
  // Here the flag decides, and `selection` stays untouched.
  if (travel.travelling) {
    return GetObjectVersions(context.transaction, travel.date, true, list);
  }
  const CJuxValue& user_settings = LoadUserEnvironmentDictionary(context);
  // A selection the caller kept from an earlier call skips the settings lookup; one still blank is
  // looked up again.
  if (!JuxLib::HasValue(selection)) {
    if (const HRESULT hr = ReadVersionSettings(user_settings, context.object, key, selection);
        FAILED(hr)) {
      return hr;
    }
  }
  return ReadVersionSelection(context.transaction, selection, list, restrict_to);
}

HRESULT ReadVersionSettings(const CJuxValue& user_settings, const CJuxValue& object,
                            const char* key, CJuxValue& selection) {
  if (!JuxLib::HasValue(object)) return S_OK;
  const CJuxValue versions = DictionaryEntry(user_settings, "versions");
  const JuxLib::CJuxObject shown = JuxLib::CJuxObject::FromValue(object);
  const CJuxValue of_object = DictionaryEntry(versions, shown.GetAddress().GetChars());
  // For the list "list" of a letter's view the path is "versions", the letter's address, "list";
  // what it ends in maps object addresses to choices.
  const CJuxValue of_list = DictionaryEntry(of_object, key);
  if (JuxLib::HasValue(of_list)) selection = of_list;
  return S_OK;
}
