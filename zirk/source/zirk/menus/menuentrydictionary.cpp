#include "menus/menuentrydictionary.h"

#include "juxlib/juxruntime.h"

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxEntryKey;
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

// The keys of a command that make two entries the same, each read from an
// earlier entry in place: the command first, as it tells entries apart
// most often, and the stored callback last, which no writer stores.
class SameCommandTest {
 public:
  explicit SameCommandTest(const MenuEntryKeys& keys) : keys_(keys) {}

  [[nodiscard]] bool Matches(const CJuxDictionary& entry) {
    return HasText(entry, act_act_, keys_.act_act) && HasText(entry, act_key_, keys_.act_key) &&
           HasText(entry, act_obj_, keys_.act_obj) && HasText(entry, act_app_, keys_.act_app) &&
           HasText(entry, menu_callback_, keys_.callback);
  }

 private:
  struct Key {
    explicit Key(const char* text) : key(text) {}
    CJuxEntryKey key;
    // Where the last entry held the key; entries written alike hold it in
    // the same place.
    std::uint32_t hint = 0;
  };

  static bool HasText(const CJuxDictionary& entry, Key& key, const CJuxValue& text) {
    const CJuxValue* list = entry.PeekEntry(key.key, key.hint);
    if (list == nullptr || list->GetValueCount() == 0) return CJuxString::Equals(CJuxValue(), text);
    return CJuxString::Equals(JuxLib::CJuxValueArray::GetData(*list)[0], text);
  }

  const MenuEntryKeys& keys_;
  Key act_act_{"actact"};
  Key act_key_{"actkey"};
  Key act_obj_{"actobj"};
  Key act_app_{"actapp"};
  Key menu_callback_{"menucallback"};
};

bool HoldsSameCommand(const JuxLib::CJuxValueArray& entries, const MenuEntryKeys& keys) {
  SameCommandTest test(keys);
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    if (test.Matches(CJuxDictionary::FromValue(entries[i]))) return true;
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
