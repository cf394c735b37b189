#include "menus/menuentrydictionary.h"

#include "h/dictionaryblock.h"
#include "juxlib/juxruntime.h"

#include <string_view>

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
  explicit SameCommandTest(const MenuEntryKeys& keys)
      : act_act_(GetKeys().act_act, keys.act_act),
        act_key_(GetKeys().act_key, keys.act_key),
        act_obj_(GetKeys().act_obj, keys.act_obj),
        act_app_(GetKeys().act_app, keys.act_app),
        menu_callback_(GetKeys().menu_callback, keys.callback) {}

  [[nodiscard]] bool Matches(const CJuxValue& entry) {
    return HasText(entry, act_act_) && HasText(entry, act_key_) && HasText(entry, act_obj_) &&
           HasText(entry, act_app_) && HasText(entry, menu_callback_);
  }

 private:
  struct Key {
    Key(const CJuxEntryKey& name, const CJuxValue& value)
        : key(name), text(CJuxString::GetWordChars(value)) {}
    const CJuxEntryKey& key;
    // The new entry's text, taken once for all earlier entries.
    std::string_view text;
    // Where the last entry held the key; entries written alike hold it in
    // the same place.
    std::uint32_t hint = 0;
  };

  static bool HasText(const CJuxValue& entry, Key& key) {
    // Entries written alike hold the key where the hint says, which is read
    // without a call; only a miss looks it up.
    const CJuxValue* list = JuxLib::PeekHintedEntry(entry, key.key, key.hint);
    if (list == nullptr) list = CJuxDictionary::FromValue(entry).PeekEntry(key.key, key.hint);
    const std::string_view stored =
        list == nullptr || list->GetValueCount() == 0
            ? std::string_view()
            : CJuxString::GetWordChars(JuxLib::CJuxValueArray::GetData(*list)[0].Scalar());
    // In words, without a call: two texts of one length mostly differ in
    // their last characters (addresses, numbers).
    return stored.size() == key.text.size() &&
           JuxLib::SameKeyBytes(stored.data(), key.text.data(), key.text.size());
  }

  // Hashed once: a test is made for every new entry.
  struct Keys {
    CJuxEntryKey act_act{"actact"};
    CJuxEntryKey act_key{"actkey"};
    CJuxEntryKey act_obj{"actobj"};
    CJuxEntryKey act_app{"actapp"};
    CJuxEntryKey menu_callback{"menucallback"};
  };
  static const Keys& GetKeys() {
    static const Keys kKeys;
    return kKeys;
  }

  Key act_act_;
  Key act_key_;
  Key act_obj_;
  Key act_app_;
  Key menu_callback_;
};

bool HoldsSameCommand(const JuxLib::CJuxValueArray& entries, const MenuEntryKeys& keys) {
  SameCommandTest test(keys);
  const CJuxValue* values = entries.GetData();
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    if (test.Matches(values[i])) return true;
  }
  return false;
}

static_assert(std::size(kKeyOrder) == kMenuEntryKeyCount);

// Only a value that is no list itself is shared: its list is then exactly
// the list of one element that a new one would be.
bool IsSameElement(const JuxLib::CJuxValueArray& list, const CJuxValue& value) {
  if (list.GetCount() != 1) return false;
  const CJuxValue& element = list[0];
  if (element.GetWord() == value.GetWord()) return true;
  return element.GetTag() == JuxLib::JuxTag::kString && value.GetTag() == JuxLib::JuxTag::kString &&
         CJuxString::Equals(element, value);
}

// HasValue, with the keys an entry leaves blank, most of them, told apart
// without a call.
bool IsKeySet(const CJuxValue& value) {
  const JuxLib::JuxTag tag = value.GetTag();
  return tag != JuxLib::JuxTag::kUnset && tag != JuxLib::JuxTag::kStatus && JuxLib::HasValue(value);
}

// `window`, when not null, is written for "targetwindow" instead of the
// keys' own.
HRESULT SetKeys(CJuxDictionary& dictionary, const MenuEntryKeys& keys, const CJuxValue* window,
                MenuEntryLists* lists) {
  std::array<const CJuxValue*, kMenuEntryKeyCount> set{};
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < std::size(kKeyOrder); ++i) {
    const KeyField& field = kKeyOrder[i];
    const CJuxValue& value = window != nullptr && field.value == &MenuEntryKeys::target_window
                                 ? *window
                                 : keys.*field.value;
    if (IsKeySet(value)) {
      set[i] = &value;
      ++count;
    }
  }
  // Refused as the first write would be: a dictionary that cannot change.
  if (count > 0) {
    if (const HRESULT hr = dictionary.Reserve(dictionary.GetEntryCount() + count); FAILED(hr)) {
      return hr;
    }
  }
  for (std::size_t i = 0; i < std::size(kKeyOrder); ++i) {
    if (set[i] == nullptr) continue;
    const HRESULT hr =
        lists != nullptr
            ? dictionary.SetEntry(kKeyOrder[i].key, lists->ListOf(i, *set[i]))
            : dictionary.SetEntry(kKeyOrder[i].key, JuxLib::CJuxValueArray::FromValue(*set[i]));
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT AddEntry(JuxLib::CJuxValueArray& entries, const MenuEntryKeys& keys,
                 std::int64_t target_window, MenuEntryLists* lists) {
  if (keys.menu_type.ToInteger() != kMenuTypeSeparator && entries.GetCount() > 0 &&
      HoldsSameCommand(entries, keys)) {
    return S_OK;
  }
  CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT hr = entry.GetResult();
  if (SUCCEEDED(hr)) hr = entry.Split();
  if (SUCCEEDED(hr)) {
    const CJuxValue window = JuxLib::CJuxEnum::FromInt64(target_window);
    hr = SetKeys(entry, keys, &window, lists);
  }
  if (const HRESULT appended = entries.Append(entry); SUCCEEDED(hr)) hr = appended;
  return hr;
}

MenuEntryKeys SeparatorKeys() {
  return {.menu_type = JuxLib::CJuxInteger::FromInt64(kMenuTypeSeparator)};
}

}  // namespace

const CJuxValue& MenuEntryLists::ListOf(std::size_t key_index, const CJuxValue& value) {
  JuxLib::CJuxValueArray& last = last_[key_index];
  if (value.IsArray()) return value;
  if (!IsSameElement(last, value)) last = JuxLib::CJuxValueArray::FromValue(value);
  return last;
}

HRESULT SetMenuEntryKeys(CJuxDictionary& dictionary, const MenuEntryKeys& keys,
                         MenuEntryLists& lists) {
  return SetKeys(dictionary, keys, nullptr, &lists);
}

HRESULT AddMenuEntryDictionary(JuxLib::CJuxValueArray& entries, const MenuEntryKeys& keys,
                               std::int64_t target_window) {
  return AddEntry(entries, keys, target_window, nullptr);
}

HRESULT AddMenuEntryDictionary(JuxLib::CJuxValueArray& entries, const MenuEntryKeys& keys,
                               std::int64_t target_window, MenuEntryLists& lists) {
  return AddEntry(entries, keys, target_window, &lists);
}

HRESULT AddMenuSeparator(JuxLib::CJuxValueArray& entries) {
  return AddMenuEntryDictionary(entries, SeparatorKeys(), 0);
}

HRESULT AddMenuSeparator(JuxLib::CJuxValueArray& entries, MenuEntryLists& lists) {
  return AddMenuEntryDictionary(entries, SeparatorKeys(), 0, lists);
}
