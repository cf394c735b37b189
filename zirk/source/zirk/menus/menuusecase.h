// The menu use case: the kernel asks for a menu (a context menu, an
// object's task menu, a weighted menu, a widget's task menu) with one
// argument text, which carries in this order an optional
// "editobjectpointer:", one bracketed menu kind with a menu's address, the
// bracketed switches and a ";"-separated context (h/argumentrecord.h):
//
//   [task:JUX.1.2000.1.450][create:0]JUX.1.2000.1.10;JUX.1.2000.1.10;;JUX.1.2000.1.150
//
// GetMenu resolves the context, chooses the kernel's standard menu when
// none is named, decides the builder's modes and walks the menu
// (menus/menuwalker.h) into one menu entry dictionary.
#pragma once

#include "com/hresult.h"
#include "h/argumentrecord.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The modes a menu argument sets.
struct MenuModes {
  bool explore = false;          // the menu context enumeration is 8
  bool creation_allowed = true;  // cleared, the builder adds unwanted hint 6
  bool task = false;             // a ghost object gives way to the selection
  bool weighted = false;         // built as a weighted menu
  bool context_menu = false;     // the title comes from the selection
  bool search = false;           // cleared, the builder adds unwanted hint 19
  bool edit_object_pointer = false;
  bool widget_task = false;  // the menu itself is its last entry
};

// What a menu argument text names before its context text.
struct MenuArgument {
  MenuModes modes;
  JuxLib::CJuxObject menu;   // blank unless a bracketed kind names one
  std::string_view context;  // the rest, for ArgumentRecord::Parse
};

// Cuts the pieces off the front of `text` (TakeMenuPrefix). Never fails:
// text that is none of the pieces starts the context.
MenuArgument ReadMenuArgument(std::string_view text);

// What the menu is built from besides the context.
struct MenuSources {
  JuxLib::CJuxObject menu;              // the named menu; blank: choose one
  JuxLib::CJuxValue clipboard_objects;  // for the paste entry
  std::optional<std::int64_t> expansion_index;
  JuxLib::CJuxValue arguments;  // the request's dictionary, for the menu methods
};

// Builds into `menu_dictionary` (blank on entry) the menu `record` asks
// for. A context address that names nothing fails the call with OLE_E_BLANK
// (or the kernel's error) and nothing is built, inside a running request as
// outside; a running request whose control cannot be reached fails with
// "cannot access control". In time travel nothing is created or edited.
// Releases the record's texts.
[[nodiscard]] HRESULT GetMenu(HRESULT runtime_result, const JuxLib::CJuxTransaction& transaction,
                              JuxLib::CJuxValue& menu_dictionary, ArgumentRecord& record,
                              const MenuModes& modes, const MenuSources& sources);

// Use case (the kernel's action JUX.1.1001.1.32569):
//   1 in   string: the menu argument text; missing or no string reads as empty
//   2 out  dictionary: a one-element list holding the menu's dictionary (its
//          own entry and its "menuentries"); set only on success
//   3 in   object: the clipboard objects, for the paste entry
//   4 in   integer: expansion index, builds one group of the entries
//   5 in   dictionary: the arguments handed to the kernel menu methods
// Returns GetMenu's result, or that of setting parameter 2.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetMenu(JuxLib::CJuxObject* object,
                                            JuxLib::CJuxTransaction* transaction,
                                            JuxLib::CJuxMethod* method);
