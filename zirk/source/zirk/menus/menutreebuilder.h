// MenuTreeBuilder: the builder of a menu's tree of entry dictionaries
// (menus/menuentrydictionary.h) from what the menu walker finds in the
// kernel's menu objects: command entries, entries that kernel menu methods
// compute, sub-menus, separators and the clipboard paste entry.
//
// A sub-menu is made in four calls: AddDictionaryEntries (the parent's
// entries, the new dictionary), AddAggregationEntries (its keys), its
// entries into a fresh list, GetMenuEntries (the new dictionary, that list).
//
// Separators stand only between two entries: SetStarted asks for one, and
// AddEntry or AddDictionaryEntries writes it before its own entry when an
// entry came before; AddEntry always ends the request, also when it added
// nothing, so a separator asked for before a hidden entry is dropped. So
// [A, empty, empty, B] gives one separator, [empty, A] and [A, empty] none.
#pragma once

#include "menus/menubuilder.h"
#include "menus/menuentrydictionary.h"

class MenuTreeBuilder final : public MenuBuilder {
 public:
  using MenuBuilder::MenuBuilder;

  // A command entry (menus/commandentry.cpp): the target and application of
  // the command, its checks, target window and transaction mode, preceded
  // by a pending separator; for the paste command the clipboard paste
  // entry follows.
  [[nodiscard]] HRESULT AddEntry(JuxLib::CJuxValueArray& entries,
                                 const CommandEntry& entry) override;
  // Asks for a separator before the next entry. S_OK.
  [[nodiscard]] HRESULT SetStarted(JuxLib::CJuxValueArray& entries) override;
  // The entries of kernel menu-entry aggregates (JUX.1.1.1.2034), in order
  // (menus/aggregateentries.cpp): kind 3 a separator; neither command nor
  // callback a separator request; a sub-entry list a sub-menu, whose
  // entries inherit its icon; else a command entry, skipped when its method
  // check fails and `hide_disabled` is set. The first failure stops.
  [[nodiscard]] HRESULT AddEntries(JuxLib::CJuxValueArray& entries,
                                   const JuxLib::CJuxValue& aggregates,
                                   const WytGuiBase::AnsiStr& icon, bool check_flag,
                                   bool hide_disabled, const JuxLib::CJuxValue& arguments,
                                   const JuxLib::CJuxValue& menu_object) override;
  // Runs the kernel menu method `method` of `menu_object` and adds the
  // aggregates it answers (menus/aggregateentries.cpp). `handled` and
  // `go_on` tell the walker whether the menu object still needs its own
  // entries: not when handled and not go on. A method failing with the
  // error JUX.1.1.1.465 clears `handled`; its failure is returned.
  [[nodiscard]] HRESULT AddMethodEntry(const JuxLib::CJuxObject& menu_object,
                                       const JuxLib::CJuxObject& method,
                                       JuxLib::CJuxValueArray& entries,
                                       JuxLib::CJuxValue& aggregates, bool& handled, bool& go_on,
                                       bool check_flag, bool hide_disabled,
                                       const JuxLib::CJuxValue& arguments) override;
  // A pending separator, then a new empty dictionary into `sub_menu`, which
  // is appended to `entries`. S_OK always: a failing separator is traced
  // and `sub_menu` appended as it was.
  [[nodiscard]] HRESULT AddDictionaryEntries(JuxLib::CJuxValueArray& entries,
                                             JuxLib::CJuxDictionary& sub_menu) override;
  // The keys of a sub-menu: "menutype" 1, its texts, icon and condition,
  // and "menuobject" in task mode only; no "targetwindow". Clears the
  // separator state.
  [[nodiscard]] HRESULT AddAggregationEntries(JuxLib::CJuxDictionary& sub_menu,
                                              const JuxLib::CJuxValue& text,
                                              const JuxLib::CJuxValue& description,
                                              const JuxLib::CJuxValue& icon,
                                              const JuxLib::CJuxValue& condition,
                                              const JuxLib::CJuxValue& menu_object) override;
  // Stores `entries` under "menuentries"; the closed menu is an entry of
  // its parent.
  [[nodiscard]] HRESULT GetMenuEntries(JuxLib::CJuxDictionary& dictionary,
                                       const JuxLib::CJuxValueArray& entries) override;
  // The clipboard paste entry (menus/pasteentry.h).
  [[nodiscard]] HRESULT AddPasteEntry(JuxLib::CJuxValueArray& entries) override;

  JuxLib::CJuxObject alternative_class;
  JuxLib::CJuxObject alternative_aspect;
  bool separator_pending = false;
  bool entry_present = false;
  bool paste = false;  // offer the paste entry after the paste command

 private:
  // An object's address text, formatted again only for another object: the
  // entries of a menu mostly name one target and one view.
  class AddressMemo {
   public:
    const JuxLib::CJuxValue& Of(const JuxLib::CJuxObject& object);

   private:
    JuxLib::CJuxObject object_;
    JuxLib::CJuxValue address_;
    bool made_ = false;
  };

  // A separator when one is pending after an entry.
  [[nodiscard]] HRESULT AddPendingSeparator(JuxLib::CJuxValueArray& entries);

  MenuEntryLists entry_lists_;
  // The texts of "selectionrequired", made once for all entries.
  JuxLib::CJuxValue selection_required_text_ = JuxLib::CJuxString::FromCStr("true");
  JuxLib::CJuxValue disabled_text_ = JuxLib::CJuxString::FromCStr("disabled");
  AddressMemo target_address_;
  AddressMemo view_address_;
};

// The address of the icon of a menu object, empty when icons are off or it
// has none: its own icon, but for the generic menu icons JUX.1.1.1.16614
// and JUX.1.1.1.8275 the icon of its command (JUX.1.1.1.659), and for a
// command's icon JUX.1.1.1.1001 that of the command's fallback command.
WytGuiBase::AnsiStr GetEntryIconAddress(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxObject& object, bool show_icons);

// The "menuobject" of entries a method computed: `menu_object`, but blank
// in a weighted menu when it has a value in neither JUX.1.1.1.17716 nor
// JUX.1.1.1.12977.
JuxLib::CJuxValue GetMethodMenuObject(const MenuBuilder& builder,
                                      const JuxLib::CJuxObject& menu_object);
