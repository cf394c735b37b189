// The explanation text of an object and the views that take objects
// dropped on it, for the model.
//
//   OVTZIRKGetExplanation   1 an object address, optionally followed by ";"
//                           and text that is ignored; out 2 the texts of
//                           the object's explanations run together, blank
//                           when there are none. A failing configuration
//                           read or collection is answered and 2 is left.
//   OVTZIRKGetDropTargets   out 1 the views of the object's explore-tree
//                           form ("DIVEREV@1.1:ExploreTree") that accept
//                           dropped objects, each once; empty when the form
//                           or its pages cannot be had.
#pragma once

#include "generation/usecase.h"

OVT_GENERATION_USE_CASE(OVTZIRKGetExplanation);
OVT_GENERATION_USE_CASE(OVTZIRKGetDropTargets);
