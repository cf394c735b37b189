// The object argument record: the nine ";"-separated parts that a control
// writes for an object it shows ("ovtarg") and that a menu or list request
// sends back. The engine and the controls library both read and write it,
// so it lives here. A control fills the parts it needs; the others stay
// empty (or 0).
//
//   ArgumentRecord record;
//   record.value_identification = ...;
//   record.flags_number = WytGuiBase::AnsiStr("64");
//   JoinKeyParts(record);  // "<value>;;;;;;;;64"
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct ArgumentRecord {
  static constexpr std::uint32_t kPartCount = 9;

  // Parts 1 to 9, in the order of the text.
  WytGuiBase::AnsiStr value_identification;
  WytGuiBase::AnsiStr owner_identification;
  WytGuiBase::AnsiStr third_text;
  WytGuiBase::AnsiStr attribute_address;
  std::int32_t number = 0;  // empty in the text when 0
  WytGuiBase::AnsiStr sixth_text;
  char character = 0;  // empty in the text when 0
  WytGuiBase::AnsiStr drop_flags;
  WytGuiBase::AnsiStr flags_number;

  // Splits `text` at ";" into the parts, in order; missing parts stay empty
  // and a tenth or later is dropped. The number part is read as a decimal
  // number (0 when it is none), the character part as its first byte. A
  // null text leaves every part empty. S_OK; `flags` is accepted as the
  // callers pass it.
  [[nodiscard]] HRESULT Parse(const char* text, std::uint32_t flags);
  // Empties every part.
  void Release();

  // The state character of a menu request: the first byte of part 1 (0
  // when it is empty), which SetState replaces.
  char State() const;
  void SetState(char state);
};

// The nine parts with one ";" between neighbours: always eight ";". Never
// fails.
WytGuiBase::AnsiStr JoinKeyParts(const ArgumentRecord& record);
