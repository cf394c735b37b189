// The posted fields of one view node while the posted-values reader lets a
// control read them: three text lists walked in step (the field names, the
// first texts and the second texts) and the length of the name prefix the
// reader put before each name. Names are client text: a name may be
// shorter than the prefix.
#pragma once

#include "h/linkedlist.h"

#include <cstdint>
#include <string_view>

struct PostedFieldList {
  WytGuiBase::Queue names;
  WytGuiBase::Queue first_texts;
  WytGuiBase::Queue second_texts;
  std::uint32_t prefix_length = 0;

  // (viewtree/inplace/postedfieldlist.cpp)
  // The name at the cursor without the prefix and without one leading "_";
  // empty when the names are walked off their end, and for a name shorter
  // than the prefix.
  std::string_view GetCurrentName() const;
  // The second text at the cursor; empty without one.
  std::string_view GetStoredText() const;
  // Appends one field to the three lists; false when memory ran out.
  bool Append(const WytGuiBase::AnsiStr& name, const WytGuiBase::AnsiStr& first,
              const WytGuiBase::AnsiStr& second);
};
