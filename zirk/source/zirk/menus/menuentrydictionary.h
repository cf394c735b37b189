// The menu entry dictionary: one kernel dictionary per menu entry, each key
// holding a one-element list; a menu or sub-menu keeps its entries, in
// display order, as a list of such dictionaries under "menuentries". The
// menu writers (h/menuentry.h) turn the tree into MenuEntry elements.
//
//   AddMenuEntryDictionary(entries, {.menu_type = Int(2), .menu_text = text,
//                                    .act_obj = address}, 0);
//
// "menutype" is 1 for a sub-menu, 2 for an ordinary entry, 3 for a
// separator (4 to 6 come from the menu walker). A key whose value is not
// set (JuxLib::HasValue) is left out of the dictionary.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::int64_t kMenuTypeSubMenu = 1;
inline constexpr std::int64_t kMenuTypeEntry = 2;
inline constexpr std::int64_t kMenuTypeSeparator = 3;

// The values of one entry, in the order they are stored.
struct MenuEntryKeys {
  JuxLib::CJuxValue menu_type;            // "menutype", integer
  JuxLib::CJuxValue menu_object;          // "menuobject", object
  JuxLib::CJuxValue menu_text;            // "menutext"
  JuxLib::CJuxValue menu_description;     // "menudescription"
  JuxLib::CJuxValue menu_display_effect;  // "menudisplayeffect", decimal text
  JuxLib::CJuxValue menu_check_mark;      // "menucheckmark", decimal text
  JuxLib::CJuxValue callback;             // "callback", client script
  JuxLib::CJuxValue condition;            // "condition"
  JuxLib::CJuxValue state_callback;       // "statecallback"
  JuxLib::CJuxValue act_obj;              // "actobj", address of the target
  JuxLib::CJuxValue act_app;              // "actapp", address of the application
  JuxLib::CJuxValue act_act;              // "actact", address of the command
  JuxLib::CJuxValue act_key;              // "actkey", decimal text
  JuxLib::CJuxValue act_prototype;        // "actprototype", a reference
  JuxLib::CJuxValue act_view;             // "actview", address of the view
  JuxLib::CJuxValue target_window;        // "targetwindow", enumeration
  JuxLib::CJuxValue new_transaction;      // "newtransaction", boolean
  JuxLib::CJuxValue same_transaction;     // "sametransaction", boolean
  JuxLib::CJuxValue btn_addr;             // "btnaddr", any
  JuxLib::CJuxValue menu_icon;            // "menumicon", address of the icon
  JuxLib::CJuxValue selection_required;   // "selectionrequired": "true" or "disabled"
};

inline constexpr std::size_t kMenuEntryKeyCount = 21;

// The one-element lists that the entries of one menu write again and again
// (their type, their target's address, a disabled mark), made once and
// shared by every entry that writes an equal value under the same key. A
// shared list is copied before it is changed, so an entry changed later
// changes no other.
class MenuEntryLists {
 public:
  // A one-element list holding `value` for the key at `key_index` of the
  // order above: the one made last for that key when it holds the same word
  // or a string of the same characters, else a new one, kept for the next;
  // a value that is a list is its own. Valid until the next call for the
  // key and while `value` lives.
  [[nodiscard]] const JuxLib::CJuxValue& ListOf(std::size_t key_index,
                                                const JuxLib::CJuxValue& value);

 private:
  std::array<JuxLib::CJuxValueArray, kMenuEntryKeyCount> last_;
};

// Stores the set values of `keys` into `dictionary` in the order above, each
// as a one-element list; a list written before through `lists` is shared.
// The first failing write stops the later keys and is returned; the keys
// stored before it stay.
[[nodiscard]] HRESULT SetMenuEntryKeys(JuxLib::CJuxDictionary& dictionary,
                                       const MenuEntryKeys& keys, MenuEntryLists& lists);

// Appends a new entry dictionary with `keys` and "targetwindow" :=
// `target_window` (so every entry carries one; `keys.target_window` is not
// read) to `entries`. An entry that is not a separator is not added when
// `entries` holds one whose "menucallback" has the text of `keys.callback`
// and whose "actobj", "actapp", "actact" and "actkey" have the texts of the
// new ones: S_OK, nothing added. Since no writer stores "menucallback", an
// entry with a callback is always added. Otherwise the failure of making
// the dictionary or of SetMenuEntryKeys, the dictionary (or the blank value
// when none could be made) appended all the same.
[[nodiscard]] HRESULT AddMenuEntryDictionary(JuxLib::CJuxValueArray& entries,
                                             const MenuEntryKeys& keys, std::int64_t target_window);
[[nodiscard]] HRESULT AddMenuEntryDictionary(JuxLib::CJuxValueArray& entries,
                                             const MenuEntryKeys& keys, std::int64_t target_window,
                                             MenuEntryLists& lists);

// A separator: "menutype" 3 and "targetwindow" 0, nothing else.
[[nodiscard]] HRESULT AddMenuSeparator(JuxLib::CJuxValueArray& entries);
[[nodiscard]] HRESULT AddMenuSeparator(JuxLib::CJuxValueArray& entries, MenuEntryLists& lists);
