/*
 * Finds a page by counting a position down along the list.
 */
#include "generation/answers/nthpage.h"

Page* GetNthPage(const WytGuiBase::LinkedList<Page*>& pages, std::uint32_t position) {
  // The decrement below would wrap an unsigned 0 around.
  if (position == 0) return nullptr;
  for (auto* node = pages.GetHead(); node != nullptr; node = node->next) {
    if (--position == 0) return node->element;
  }
  return nullptr;
}
