#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "juxlib/method.h"
#include "listsettings/appearanceusecases.h"
#include "listsettings/liststates.h"
#include "listsettings/settingslevels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using MoskListSettings::ListState;

namespace {

bool IsSearchList(std::string key, const CJuxObject& attribute) {
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key.find("search_") != std::string::npos &&
         (attribute == *JuxRef_listobjects() || attribute == *JuxRef_searchobjects());
}

// The source the caller's choices name for the list; -1 without one.
std::int64_t ChosenSource(const CJuxDictionary& choices, const std::string& key,
                          const std::string& name) {
  if (!JuxLib::HasValue(choices) || choices.GetEntryCount() == 0) return -1;
  const CJuxDictionary entry = CJuxDictionary::FromValue(choices.GetEntryValue(key.c_str()));
  if (!JuxLib::HasValue(entry)) return -1;
  const CJuxDictionary named = CJuxDictionary::FromValue(entry.GetEntryValue(name.c_str()));
  if (!JuxLib::HasValue(named) || !named.HasEntryValue("columnsource")) return -1;
  return EnvShared::ReadNumber(named.GetEntryValue("columnsource"));
}

bool HasUserSetting(const JuxLib::CJuxTransaction& transaction, const UserListPlace& place,
                    const CJuxValue& attribute) {
  JuxLib::CJuxAggregate setting;
  DropResult("cleaning a stored setting while looking for it",
             LoadUserColumnSetting(transaction, place, attribute, setting));
  return JuxLib::HasValue(setting);
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKGetColumnLoadStates) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxObject attribute = CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 1));
  std::string name = JuxLib::CJuxString::ConvertToString(EnvShared::ReadTextParameter(*method, 6));
  const std::string given_key =
      JuxLib::CJuxString::ConvertToString(EnvShared::ReadTextParameter(*method, 7));
  const CJuxDictionary choices = CJuxDictionary::FromValue(JuxLib::GetParameterValue(*method, 8));
  const bool keep_in_use = JuxLib::GetParameterFlag(*method, 9, false);
  if (HRESULT hr = MoskListSettings::CheckListTexts(name, given_key); FAILED(hr)) return hr;
  if (name.empty()) {
    name = JuxLib::CJuxString::ConvertToString(ObjectGetString_langcode(attribute, *transaction));
  }
  const bool search = IsSearchList(given_key, attribute);
  const CJuxObject own = search ? CJuxObject() : *object;
  const CJuxObject class_object = search ? *object : object->GetClass();
  const std::string key =
      MoskListSettings::ListKey(JuxLib::CJuxString::FromCStr(given_key.c_str()), own);
  bool line_step = false;
  const HRESULT hr = MoskListSettings::ReadPathLineStep(*method, 10, 11, line_step);

  std::array<ListState, 4> states;
  if (HasUserSetting(*transaction, {name, key, "ox", "columns"}, attribute)) states[0] = true;
  const std::string class_key =
      JuxLib::CJuxString::ConvertToString(class_object.GetReference(false));
  if (HasUserSetting(*transaction, {name, class_key, "oc", "columns"}, attribute)) {
    states[1] = true;
  }
  if (!line_step) {
    if (JuxLib::HasValue(own) && JuxLib::HasValue(SelectColumnSettingFromAttribute(
                                     *transaction, own, *JuxRef_objectviews(), attribute))) {
      states[2] = true;
    }
    if (JuxLib::HasValue(
            FindClassColumnSetting(*transaction, own, class_object, attribute, search))) {
      states[3] = true;
    }
  }
  if (!keep_in_use) {
    const std::int64_t in_use = ChosenSource(choices, key, name);
    if (in_use >= 0 && in_use < 4) states[static_cast<std::size_t>(in_use)] = false;
  }
  if (FAILED(hr)) return hr;
  HRESULT written = MoskListSettings::WriteStates(*method, 2, states);
  if (SUCCEEDED(written)) written = MoskListSettings::WriteState(*method, 12, line_step);
  return written;
}
