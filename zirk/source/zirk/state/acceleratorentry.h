// The accelerator of one key-combination object (class JUX.1.1.1.686) in
// one user language: what a template branch shows for its configured key.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct AcceleratorEntry {
  // Modifier bits of `modifiers`.
  static constexpr std::int32_t kControl = 1;
  static constexpr std::int32_t kAlt = 2;
  static constexpr std::int32_t kShift = 4;

  JuxLib::CJuxObject object;
  JuxLib::CJuxObject language;
  // The key's reference without its "KEY_" prefix ("F2"); empty when the
  // object names no key.
  WytGuiBase::AnsiStr key_name;
  std::int32_t modifiers = 0;
  // The modifiers' texts and the key's text, joined by "+" ("Ctrl+F2").
  WytGuiBase::AnsiStr display_text;
};

// Fills `entry` from `object` in the current user's language: nothing but
// the object and the language when the object sets no key (JUX.1.1.1.653).
// (state/acceleratorentry.cpp)
void BuildAcceleratorEntry(AcceleratorEntry& entry, const JuxLib::CJuxObject& object,
                           const JuxLib::CJuxObject& language,
                           const JuxLib::CJuxTransaction& transaction);
