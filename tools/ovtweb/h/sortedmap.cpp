/*
 * Draws the random level that decides how many forward links a new node gets.
 */
#include "h/sortedmap.h"

#include "wytgui/random.h"

namespace WytGuiBase {

int DrawSortedMapLevel() {
  constexpr DWORD kRise = 1580030168;
  int level = 0;
  while (level < kSortedMapMaxLevel && GetPseudoRandomNumberEx(0, 0xffffffff) < kRise) ++level;
  return level;
}

}  // namespace WytGuiBase
