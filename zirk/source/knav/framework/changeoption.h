// The change option of a field control: how the client reports a change.
#pragma once

#include "juxlib/uictx.h"
#include "wytgui/ansistr.h"

// The control option "Change" as text; when it is empty and the flag word
// asks for immediate changes (bit 54), "5010".
WytGuiBase::AnsiStr GetChangeOption(UICtx& context);
