// A control event of an application view: the client event that one branch
// of the view raises for another, as the view's definition lists it.
#pragma once

#include "wytgui/ansistr.h"

struct ViewControlEvent {
  // The event's text (JUX.1.1001.1.156257) and the two texts it carries.
  WytGuiBase::AnsiStr event;
  WytGuiBase::AnsiStr first_text;
  WytGuiBase::AnsiStr second_text;
  // The names of the branches it goes from and to; empty: none.
  WytGuiBase::AnsiStr source_branch;
  WytGuiBase::AnsiStr target_branch;
};
