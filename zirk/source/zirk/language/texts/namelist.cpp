/*
 * Searches from the head with strcmp, after ruling out a null name, which strcmp must not be
 * given.
 */
#include "language/texts/namelist.h"

#include <cstring>

const WytGuiBase::ListNode<WytGuiBase::AnsiStr>* NameListContains(
    const WytGuiBase::LinkedList<WytGuiBase::AnsiStr>& list, const char* name) {
  if (name == nullptr) return nullptr;
  for (const auto* node = list.GetHead(); node != nullptr; node = node->next) {
    if (std::strcmp(node->element.GetChars(), name) == 0) return node;
  }
  return nullptr;
}
