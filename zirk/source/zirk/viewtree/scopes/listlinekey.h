// The key of a list line: the texts, the character and the number that name
// one line of a list among the posted lines, joined into one key text.
#pragma once

#include "wytgui/ansistr.h"

#include <cstdint>

struct ListLineKey {
  WytGuiBase::AnsiStr text1;
  WytGuiBase::AnsiStr text2;
  WytGuiBase::AnsiStr text3;
  WytGuiBase::AnsiStr text4;
  WytGuiBase::AnsiStr text5;
  WytGuiBase::AnsiStr text6;
  char character = 0;
  WytGuiBase::AnsiStr text7;
  std::int32_t number = 0;
};

// Text 3, 1, 4, 2, the number (nothing for 0), text 5, the character
// (nothing for 0), text 6 and text 7, with ";" between each two: always
// eight ";". (viewtree/scopes/listlinekey.cpp)
WytGuiBase::AnsiStr JoinKeyParts(const ListLineKey& key);
