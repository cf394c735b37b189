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
// calling step; then, under a request, the portal switch page of the
// target's page goes out (EngineStack::CallPortalPage for `application`
// with the init event and its argument).
[[nodiscard]] HRESULT EnterPortal(EngineStack& frame, const JuxLib::CJuxObject& application,
                                  const PortalTarget& target);
