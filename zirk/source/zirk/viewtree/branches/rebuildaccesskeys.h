// The access keys of a view prepared again: when the shown state of one of
// its branches changed, the keys are settled anew so that only shown
// branches hold one. The view's preparation calls it.
//
//   if (shown_changed) RebuildAccessKeys(view_branches, keys);
#pragma once

#include "h/linkedlist.h"

struct AccessKeys;
class TemplateBranch;

// Every branch of `branches` whose key is not fixed hands its key back (a
// configured key leaves `keys.in_use`, a chosen letter leaves `keys.used`);
// then each branch's text is built again (TemplateText::Build), without a
// key for a branch with option 5 or one that is not shown.
// (viewtree/branches/rebuildaccesskeys.cpp)
void RebuildAccessKeys(const WytGuiBase::LinkedList<TemplateBranch*>& branches, AccessKeys& keys);
