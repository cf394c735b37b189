// The order of a view's branch definitions: a definition with an anchor
// (JUX.1.1001.1.32415) moves to the definition of that name
// (JUX.1.1001.1.32416). The view's build and the reading of a posted view
// both take the definitions in this order, so that the branch id a page
// shows names the same branch when it comes back.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

// Reorders the definitions (aggregates) in place. A definition whose
// anchor names another one (exactly, the first of that name) is taken out
// and put at that one's index, so that it lands before the anchor when the
// anchor stood before it and after it otherwise; the position is then
// looked at again. One position makes at most as many moves as there are
// definitions, so that anchors naming each other end. S_OK.
// (viewtree/branches/branchorder.cpp)
[[nodiscard]] HRESULT OrderBranchDefinitions(JuxLib::CJuxValueArray& definitions);

// The branch definitions (JUX.1.1001.1.32413) of the view definition
// `view`, ordered as above: a branch's position is its branch id. None
// gives an empty list. (viewtree/branches/branchorder.cpp)
[[nodiscard]] HRESULT OrderedViewBranches(const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxObject& view,
                                          JuxLib::CJuxValueArray& ordered);
