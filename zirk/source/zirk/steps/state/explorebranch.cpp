#include "state/explorebranch.h"

#include "h/droppedresult.h"
#include "steps/state/engstate.h"
#include "viewtree/cachedviews/viewbranchflags.h"

JuxLib::CJuxObject TopApplicationView(const EngineState& state) {
  JuxLib::CJuxObject view;
  for (const EngineContext* context = state.GetTopFrame(); context != nullptr && context != &state;
       context = context->GetParent()) {
    if (JuxLib::HasValue(context->current_view)) view = context->current_view;
  }
  return view;
}

bool IsExploreBranch(EngineState& state) {
  const JuxLib::CJuxObject view = TopApplicationView(state);
  if (!JuxLib::HasValue(view)) return false;
  std::uint32_t flags = 0;
  // The flags read before a failing template parse still tell.
  DropResult("reading the view's branch flags",
             GetViewBranchFlags(state.GetTransaction(), view, flags));
  return (flags & kExploreBranch) != 0;
}
