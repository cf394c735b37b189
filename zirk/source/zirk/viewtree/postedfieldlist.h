// The posted fields of one view node while the posted-values reader lets a
// control read them: three text lists walked in step (the field names, the
// first texts and the second texts) and the length of the name prefix the
// reader put before each name. Names are client text: a name may be
// shorter than the prefix.
#pragma once

#include "h/linkedlist.h"

#include <cstdint>

struct PostedFieldList {
  WytGuiBase::Queue names;
  WytGuiBase::Queue first_texts;
  WytGuiBase::Queue second_texts;
  std::uint32_t prefix_length = 0;
};
