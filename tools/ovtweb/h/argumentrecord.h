// The menu context record: the ";"-separated fields that a control writes
// for an object it shows ("ovtarg") and that a menu or list request sends
// back. The engine and the controls library both read and write it, so it
// lives here. A control fills the fields it needs; the others stay empty
// (or 0).
//
//   ArgumentRecord record;
//   record.selection = ...;
//   record.flags = WytGuiBase::AnsiStr("64");
//   JoinKeyParts(record);  // "<selection>;;;;;;;;64"
//
// Fields of the text, 0-based: 0 selection, 1 object, 2 context_field2,
// 3 view, 4 kind, 5 second_object, 6 edit_mark, 7 context_field7, 8 flags,
// 9 a selection that replaces field 0 when not empty, 11 related_object;
// field 10 and those from 12 on are ignored.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct ArgumentRecord {
  // The fields JoinKeyParts writes: 0 to 8.
  static constexpr std::uint32_t kPartCount = 9;
  // An edit mark that makes the menu not editable.
  static constexpr char kNotEditable = '0';

  // Options of Parse.
  enum ParseFlags : std::uint32_t {
    kKeepMembers = 0,  // only the fields present in the text are overwritten
    kReset = 1,        // every member is emptied first
  };

  WytGuiBase::AnsiStr object;     // address of the object whose menu is built
  WytGuiBase::AnsiStr view;       // address of the view object
  WytGuiBase::AnsiStr selection;  // addresses of the selected objects, by ","
  WytGuiBase::AnsiStr context_field2;
  WytGuiBase::AnsiStr second_object;  // address of a further object
  WytGuiBase::AnsiStr context_field7;
  char edit_mark = 0;         // kNotEditable, or 0 when empty in the text
  WytGuiBase::AnsiStr flags;  // an unsigned decimal number (FlagBits)
  WytGuiBase::AnsiStr related_object;
  std::int32_t kind = 0;  // the context kind; empty in the text when 0

  // Fills the record from `text`, field by field as above. `kind` takes the
  // low 32 bits of a decimal number of at most 20 characters, 0 when the
  // field is no number; `edit_mark` the field's first character. A null
  // text is an empty one. Always S_OK.
  [[nodiscard]] HRESULT Parse(const char* text, std::uint32_t parse_flags);
  // Empties every member.
  void Release();

  // The view object at `view`'s address. S_FALSE, and `out` left as it is,
  // when `view` is empty; else the status of the object found (OLE_E_BLANK
  // when the address names none).
  [[nodiscard]] HRESULT GetViewObject(JuxLib::CJuxObject& out) const;
  // The selected objects, their addresses joined by "," or "+", as an object
  // list. S_FALSE, and `out` left as it is, when `selection` is empty; else
  // the status of the list.
  [[nodiscard]] HRESULT GetSelectedObjects(const JuxLib::CJuxTransaction& transaction,
                                           JuxLib::CJuxValue& out) const;

  // `flags` read as an unsigned number of at most 10 characters; 0 when it
  // is none.
  std::uint32_t FlagBits() const;
};

// The object at `address`: the status of the object found, OLE_E_BLANK when
// the address names none.
[[nodiscard]] HRESULT ResolveAddress(const WytGuiBase::AnsiStr& address, JuxLib::CJuxObject& out);

// Fields 0 to 8 with one ";" between neighbours: always eight ";". Never
// fails.
WytGuiBase::AnsiStr JoinKeyParts(const ArgumentRecord& record);
