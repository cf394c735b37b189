// The switch of a call-application step into a portal: the page that goes
// to the browser instead of the called application, which runs when the
// browser comes back.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class EngineStack;

// Where the portal leads and what the page starts it with.
struct PortalTarget {
  JuxLib::CJuxObject pane;
  JuxLib::CJuxObject page;
  JuxLib::CJuxString init_event;
  JuxLib::CJuxString init_event_argument;
};

// Leaves the frame's step path at the frame: the index path is cut to the
// frame's path depth and the scope dictionaries deeper than the frame's
// scope depth are dropped, so that the next request attaches to the
// calling step. So far the state save and the portal switch page are left
// to the view layer.
HRESULT EnterPortal(EngineStack& frame, const PortalTarget& target);
