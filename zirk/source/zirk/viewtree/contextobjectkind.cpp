/*
 * Answers false for every view and context, reading neither.
 */
#include "viewtree/contextobjectkind.h"

bool ResolveContextObjectKind(const AppView&, const ViewProcessContext&) { return false; }
