// The explanation text of an object and the views that take objects
// dropped on it, for the model.
//
//   OVTZIRKGetExplanation   1 an object address, optionally followed by ";"
//                           and text that is ignored; out 2 the texts of
//                           the object's explanations run together, blank
//                           when there are none. A failing configuration
//                           read or collection is answered and 2 is left.
//   OVTZIRKGetDropTargets   out 1 the views that accept dropped objects
//                           (IsDropTargetView), each once, among those the
//                           page records of the object's class's
//                           explore-tree forms ("DIVEREV@1.1:ExploreTree",
//                           an explore view with item trees) show; empty
//                           when the class has no such form.
#pragma once

#include "generation/usecase.h"
#include "h/juxvaluearray.h"

// Appends to `views` each view that accepts drops (IsDropTargetView) among
// the objects the entries (JUX.1.1.1.2714) of the page records `pages`
// show, an embedded form object standing for its view, each once. The
// first failure of appending.
[[nodiscard]] HRESULT DropTargetViews(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxValue& pages,
                                      JuxLib::CJuxValueArray& views);

OVT_GENERATION_USE_CASE(OVTZIRKGetExplanation);
OVT_GENERATION_USE_CASE(OVTZIRKGetDropTargets);
