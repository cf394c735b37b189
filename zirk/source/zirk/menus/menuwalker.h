// The menu walker: turns one kernel menu object, whose entries are further
// kernel objects (commands, sub-menus, inline sections, applications and
// separators), into a tree of entry dictionaries (menus/menuentrydictionary.h)
// by calling the operations of a menu builder (menus/menutreebuilder.h).
//
//   JuxLib::CJuxDictionary menu;
//   HRESULT hr = BuildMenu(builder, menu, kernel_menu, {.hide_disabled = true});
//
// The walk reads the builder's state and adds nothing to it; it stops at the
// first failing builder call and leaves what it wrote so far in place.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "menus/menubuilder.h"

#include <cstdint>
#include <optional>

// How one menu is walked. The check flag goes to the kernel's method checks
// and to the menu methods; with hide_disabled a command must pass its method
// check to appear.
struct MenuWalkOptions {
  bool check_flag = false;
  bool hide_disabled = false;
  bool context_menu = false;  // the title comes from the selection
  bool widget_task = false;   // the menu itself is its last entry
  // Builds only one group of the menu's entries: an inline entry's own
  // section, or the run of entries from an ordinary one up to the next
  // inline entry. An index past the entries builds none.
  std::optional<std::int64_t> expansion_index;
  JuxLib::CJuxValue arguments;  // the request's dictionary, for the menu methods
};

// Writes `menu` into `dictionary` (made when it is not a dictionary yet: the
// top of a menu, which gets the clipboard paste entry at its end): the
// menu's own entry, with texts from `text_source` when set, else from the
// menu, then its entries under "menuentries". A builder in weighted mode
// builds a weighted menu instead.
[[nodiscard]] HRESULT BuildMenu(MenuBuilder& builder, JuxLib::CJuxDictionary& dictionary,
                                const JuxLib::CJuxObject& menu, const MenuWalkOptions& options = {},
                                const JuxLib::CJuxValue& text_source = JuxLib::CJuxValue());

// Expands `entries` (ordering links, inline sections, access, scopes, the
// kernel's menu filter) and writes what is chosen into `output`, dropping
// separators at either end and all but one of a run. With a `marked` list
// every command is of kind 4 when it stands there, else 5. A filter that
// leaves the chosen list unset fails with OLE_E_BLANK before anything is
// written.
[[nodiscard]] HRESULT AddMenuEntries(MenuBuilder& builder, const JuxLib::CJuxValue& entries,
                                     JuxLib::CJuxValueArray& output, bool check_flag,
                                     bool hide_disabled, const JuxLib::CJuxValue& arguments,
                                     const JuxLib::CJuxValue* marked = nullptr);

// A weighted menu: the entries of its computing method (JUX.1.1.1.17716), or
// its weights (JUX.1.1.1.12977), the first group first, the rest in the
// menu's own order; its description as "menustatetext". No own entry and no
// paste entry.
[[nodiscard]] HRESULT BuildWeightedMenu(MenuBuilder& builder, JuxLib::CJuxDictionary& dictionary,
                                        const JuxLib::CJuxObject& menu, bool hide_disabled,
                                        const JuxLib::CJuxValue& arguments);

// True when `entry` names no scopes, or one of them is the scope the kernel's
// scoping rule gives for this menu request.
[[nodiscard]] bool IsInScope(const MenuBuilder& builder, const JuxLib::CJuxObject& entry);

// The menu's entries method (JUX.1.1.1.12919), blank when it has none.
[[nodiscard]] JuxLib::CJuxObject GetEntriesMethod(const MenuBuilder& builder,
                                                  const JuxLib::CJuxObject& menu);
// The objects the entries method computes for the builder's menu object: an
// empty list without a method or when its check refuses it, an error value
// when the call fails.
[[nodiscard]] JuxLib::CJuxValue GetComputedEntries(const MenuBuilder& builder,
                                                   const JuxLib::CJuxObject& menu);

// Appends `value` to `target`: a list of objects element by element, any
// other value taken as an object list.
void AppendObjects(JuxLib::CJuxValueArray& target, const JuxLib::CJuxValue& value);
