// Lookups in lists of names (texts in a linked list).
#pragma once

#include "h/linkedlist.h"
#include "wytgui/ansistr.h"

// The first node whose text equals `name` byte for byte; null when none
// does (and for a null name).
const WytGuiBase::ListNode<WytGuiBase::AnsiStr>* NameListContains(
    const WytGuiBase::LinkedList<WytGuiBase::AnsiStr>& list, const char* name);
