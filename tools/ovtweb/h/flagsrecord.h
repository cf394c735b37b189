// The flag record of one written row: the list and public-page writers put
// its composed text, "<flag character>;<text>;<flag bits>", into the row so
// that the client reads the row's marks from one attribute.
//
//   FlagsRecord flags;
//   flags.flag_character = 'x';
//   flags.SetFlags(1, {true, true});
//   flags.ComposeText();  // "x;;7"
#pragma once

#include "wytgui/ansistr.h"

#include <array>
#include <cstdint>

struct FlagsRecord {
  // The ten booleans of SetFlags: the first ORs 2 into the base byte, each
  // later one its own bit from 4 up to 1024.
  using Booleans = std::array<bool, 10>;

  // Replaces the flags number text by the decimal text of the flag bits of
  // `base` and `booleans`.
  void SetFlags(std::uint8_t base, const Booleans& booleans);
  // Rebuilds the composed text from the flag character (when not 0), the
  // text and the flags number text, always separated by two ";".
  void ComposeText();

  WytGuiBase::AnsiStr composed_text;
  // The fields the row writers keep.
  WytGuiBase::AnsiStr text;
  char flag_character = 0;
  WytGuiBase::AnsiStr flags_number_text;
};
