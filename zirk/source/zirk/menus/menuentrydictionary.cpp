#include "menus/menuentrydictionary.h"

#include "juxlib/juxruntime.h"

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

struct KeyField {
  const char* key;
  CJuxValue MenuEntryKeys::*value;
};

constexpr KeyField kKeyOrder[] = {
    {"menutype", &MenuEntryKeys::menu_type},
    {"menuobject", &MenuEntryKeys::menu_object},
    {"menutext", &MenuEntryKeys::menu_text},
    {"menudescription", &MenuEntryKeys::menu_description},
    {"menudisplayeffect", &MenuEntryKeys::menu_display_effect},
    {"menucheckmark", &MenuEntryKeys::menu_check_mark},
    {"callback", &MenuEntryKeys::callback},
    {"condition", &MenuEntryKeys::condition},
    {"statecallback", &MenuEntryKeys::state_callback},
    {"actobj", &MenuEntryKeys::act_obj},
    {"actapp", &MenuEntryKeys::act_app},
    {"actact", &MenuEntryKeys::act_act},
    {"actkey", &MenuEntryKeys::act_key},
    {"actprototype", &MenuEntryKeys::act_prototype},
    {"actview", &MenuEntryKeys::act_view},
    {"targetwindow", &MenuEntryKeys::target_window},
    {"newtransaction", &MenuEntryKeys::new_transaction},
    {"sametransaction", &MenuEntryKeys::same_transaction},
    {"btnaddr", &MenuEntryKeys::btn_addr},
    {"menumicon", &MenuEntryKeys::menu_icon},
    {"selectionrequired", &MenuEntryKeys::selection_required},
};

// The keys of a command that make two entries the same: the stored
// callback first, which no writer stores.
bool IsSameCommand(const CJuxDictionary& entry, const MenuEntryKeys& keys) {
  const CJuxValue& callback = keys.callback;
  return CJuxString::Equals(entry.GetEntryValue("menucallback"), callback) &&
         CJuxString::Equals(entry.GetEntryValue("actobj"), keys.act_obj) &&
         CJuxString::Equals(entry.GetEntryValue("actapp"), keys.act_app) &&
         CJuxString::Equals(entry.GetEntryValue("actact"), keys.act_act) &&
         CJuxString::Equals(entry.GetEntryValue("actkey"), keys.act_key);
}

bool HoldsSameCommand(const JuxLib::CJuxValueArray& entries, const MenuEntryKeys& keys) {
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    if (IsSameCommand(CJuxDictionary::FromValue(entries[i]), keys)) return true;
  }
  return false;
}

}  // namespace

HRESULT SetMenuEntryKeys(CJuxDictionary& dictionary, const MenuEntryKeys& keys) {
  for (const KeyField& field : kKeyOrder) {
    const CJuxValue& value = keys.*field.value;
    if (!JuxLib::HasValue(value)) continue;
    if (const HRESULT hr = dictionary.SetEntry(field.key, JuxLib::CJuxValueArray::FromValue(value));
        FAILED(hr)) {
      return hr;
    }
  }
  return S_OK;
}

HRESULT AddMenuEntryDictionary(JuxLib::CJuxValueArray& entries, const MenuEntryKeys& keys,
                               std::int64_t target_window) {
  if (keys.menu_type.ToInteger() != kMenuTypeSeparator && entries.GetCount() > 0 &&
      HoldsSameCommand(entries, keys)) {
    return S_OK;
  }
  CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT hr = entry.GetResult();
  if (SUCCEEDED(hr)) hr = entry.Split();
  if (SUCCEEDED(hr)) {
    MenuEntryKeys with_window = keys;
    with_window.target_window = JuxLib::CJuxEnum::FromInt64(target_window);
    hr = SetMenuEntryKeys(entry, with_window);
  }
  if (const HRESULT appended = entries.Append(entry); SUCCEEDED(hr)) hr = appended;
  return hr;
}

HRESULT AddMenuSeparator(JuxLib::CJuxValueArray& entries) {
  return AddMenuEntryDictionary(
      entries, {.menu_type = JuxLib::CJuxInteger::FromInt64(kMenuTypeSeparator)}, 0);
}
