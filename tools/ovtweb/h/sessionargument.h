// The session argument of a thread. One per thread, in the third of the
// engine's thread slots.
#pragma once

#include "com/types.h"
#include "h/threadslot.h"
#include "wytgui/ansistr.h"

struct SessionArgumentRecord {
  explicit SessionArgumentRecord(DWORD creator) : creator_thread(creator) {}

  const DWORD creator_thread;
  WytGuiBase::AnsiStr session_argument;
};

using SessionArgumentSlot = ThreadSlot<SessionArgumentRecord>;
