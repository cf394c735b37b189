// ArgumentRecord: the parsed argument text of a menu request, fields
// separated by ";". Least form until the menus are built: the first
// character of the first field is the state character and the second field
// the object text.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

#include <array>
#include <cstdint>

struct ArgumentRecord {
  static constexpr std::uint32_t kFieldCount = 9;

  // Splits `text` into at most nine fields; a null text leaves all empty.
  // (viewtree/lists/argumentrecord.cpp)
  [[nodiscard]] HRESULT Parse(const char* text, std::uint32_t flags);
  void Release();

  char State() const { return fields[0].IsEmpty() ? '\0' : fields[0].GetChars()[0]; }
  const WytGuiBase::AnsiStr& ObjectText() const { return fields[1]; }
  // Replaces the state character.
  void SetState(char state);

  std::array<WytGuiBase::AnsiStr, kFieldCount> fields;
};
