// MenuBuilder: the state of one menu request, which the menu walker reads
// while it calls the builder's operations for what it finds in the kernel's
// menu objects. A use case makes one on its stack and lets it go before it
// returns; MenuTreeBuilder (menus/menutreebuilder.h) implements the
// operations.
//
//   MenuTreeBuilder builder({.transaction = tx, .menu_object = object,
//                            .view = view, .selection = selection, ...});
//
// While a fully made builder lives, the transaction variable JUX.1.1.1.637
// holds the menu's call context (language/expressions/callcontextscope.h);
// it is put back when the builder ends.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsmethod.h"
#include "juxlib/transaction.h"
#include "language/expressions/callcontextscope.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <optional>

// What the caller of the full constructor knows of the menu request.
struct MenuRequest {
  HRESULT runtime_result = S_OK;
  JuxLib::CJuxTransaction transaction;
  JuxLib::CJuxObject menu_object;
  JuxLib::CJuxObject menu_class;
  JuxLib::CJuxObject menu_aspect;
  bool created = false;  // the menu object was created in this transaction
  JuxLib::CJuxObject view;
  JuxLib::CJuxObject current_selection;  // the alternative target of commands
  bool not_editable = false;
  JuxLib::CJuxValue menu_context;     // the enumeration 6 or 8, or blank
  JuxLib::CJuxObject related_object;  // joins the call context only
  bool kind_is_2 = false;
  JuxLib::CJuxValue selection;       // the selected objects
  JuxLib::CJuxObject second_object;  // the view of commands on the alternative target
  bool creation_allowed = true;
  bool task_mode = false;
  bool weighted_mode = false;
  bool flag_256 = false;
  bool search_mode = true;
  bool edit_object_pointer = false;
  JuxLib::CJuxValue clipboard_objects;
};

// One command of a kernel menu, as the walker and AddEntries hand it to
// AddEntry. Empty texts are not written.
struct CommandEntry {
  JuxLib::CJuxValue kind;  // "menutype", read as an integer
  WytGuiBase::AnsiStr text;
  WytGuiBase::AnsiStr description;
  WytGuiBase::AnsiStr icon;
  JuxLib::CJuxObject command;
  bool hide_disabled = false;
  JuxLib::CJuxValue menu_object;  // written unchanged, as are the next three
  JuxLib::CJuxValue callback;
  JuxLib::CJuxValue condition;
  JuxLib::CJuxValue state_callback;
  JuxLib::CJuxValue act_key;  // read as integers, written as decimal texts
  JuxLib::CJuxValue display_effect;
  JuxLib::CJuxValue check_mark;
};

class MenuBuilder {
 public:
  // Reads what the menu depends on from the kernel: the client's
  // clipboard, the access of a task menu's object, the view's settings, the
  // selected objects created in the transaction, the unwanted hints and the
  // icon option. Never fails; a failing kernel call leaves its default.
  explicit MenuBuilder(const MenuRequest& request);
  // For the aggregation menu: no hints, no call context, no kernel call.
  MenuBuilder(HRESULT runtime_result, const JuxLib::CJuxTransaction& transaction,
              const JuxLib::CJuxObject& menu_object);
  virtual ~MenuBuilder() = default;
  MenuBuilder(const MenuBuilder&) = delete;
  MenuBuilder& operator=(const MenuBuilder&) = delete;

  // The operations of a walk, in slot order; see menus/menutreebuilder.h.
  [[nodiscard]] virtual HRESULT AddEntry(JuxLib::CJuxValueArray& entries,
                                         const CommandEntry& entry) = 0;
  [[nodiscard]] virtual HRESULT SetStarted(JuxLib::CJuxValueArray& entries) = 0;
  [[nodiscard]] virtual HRESULT AddEntries(JuxLib::CJuxValueArray& entries,
                                           const JuxLib::CJuxValue& aggregates,
                                           const WytGuiBase::AnsiStr& icon, bool check_flag,
                                           bool hide_disabled, const JuxLib::CJuxValue& arguments,
                                           const JuxLib::CJuxValue& menu_object) = 0;
  [[nodiscard]] virtual HRESULT AddMethodEntry(const JuxLib::CJuxObject& menu_object,
                                               const JuxLib::CJuxObject& method,
                                               JuxLib::CJuxValueArray& entries,
                                               JuxLib::CJuxValue& aggregates, bool& handled,
                                               bool& go_on, bool check_flag, bool hide_disabled,
                                               const JuxLib::CJuxValue& arguments) = 0;
  [[nodiscard]] virtual HRESULT AddDictionaryEntries(JuxLib::CJuxValueArray& entries,
                                                     JuxLib::CJuxDictionary& sub_menu) = 0;
  [[nodiscard]] virtual HRESULT AddAggregationEntries(JuxLib::CJuxDictionary& sub_menu,
                                                      const JuxLib::CJuxValue& text,
                                                      const JuxLib::CJuxValue& description,
                                                      const JuxLib::CJuxValue& icon,
                                                      const JuxLib::CJuxValue& condition,
                                                      const JuxLib::CJuxValue& menu_object) = 0;
  [[nodiscard]] virtual HRESULT GetMenuEntries(JuxLib::CJuxDictionary& dictionary,
                                               const JuxLib::CJuxValueArray& entries) = 0;
  // The clipboard paste entry; none here.
  [[nodiscard]] virtual HRESULT AddPasteEntry(JuxLib::CJuxValueArray& entries);

  HRESULT runtime_result;
  JuxLib::CJuxTransaction transaction;
  JuxLib::CJuxObject menu_object;
  JuxLib::CJuxObject menu_class;
  JuxLib::CJuxObject menu_aspect;
  bool created = false;
  JuxLib::CJuxObject view;
  JuxLib::CJuxObject alternative_target;
  JuxLib::CJuxObject second_object;
  bool no_change_access = false;  // the user lacks JUX.1.1.1.339 on the menu object
  bool view_settings_off = false;
  bool no_manage_access = false;  // ... and JUX.1.1.1.1911
  JuxLib::CJuxValue menu_context;
  bool kind_is_2 = false;
  bool creation_allowed = true;
  bool selection_created = false;  // some selected object was created in the transaction
  JuxLib::CJuxValue selection;
  JuxTools::JuxMethodKey method_key{-1, -1};
  JuxLib::CJuxValueArray unwanted_hints;
  bool task_mode = false;
  bool weighted_mode = false;
  bool flag_256 = false;
  bool edit_object_pointer = false;
  bool search_mode = true;
  HRESULT status = S_OK;  // of the menu object value
  JuxLib::CJuxValue filter_kind;
  JuxLib::CJuxValue clipboard_objects;
  bool client_clipboard = false;
  bool show_icons = true;

  // The menu context enumeration as an integer (0 when blank).
  std::int64_t MenuContext() const { return menu_context.ToInteger(); }
  // The menus' separator object (DIVEREV@1.1:MenuSeparator), looked up once
  // for every list of the menu.
  const JuxLib::CJuxObject& MenuSeparator();

 private:
  void ReadClientClipboard();
  void ReadMenuObjectAccess();
  void ReadViewSettings();
  void FindCreatedSelection();
  void CollectUnwantedHints();
  void ReadIconOption();

  TransactionVariableGuard call_context_;
  std::optional<JuxLib::CJuxObject> menu_separator_;
};

// How many objects `selection` holds: a list its elements, one set value 1,
// anything else 0.
std::uint32_t CountSelected(const JuxLib::CJuxValue& selection);
