// A page of a view's page list by its position as the step engine counts
// it, from 1.
#pragma once

#include "h/linkedlist.h"

#include <cstdint>

class Page;

// The page at `position` (1: the first); null for 0 or beyond the last.
// (generation/answers/nthpage.cpp)
Page* GetNthPage(const WytGuiBase::LinkedList<Page*>& pages, std::uint32_t position);
