/*
 * Answers false for every item without looking at it.
 */
#include "viewtree/tree/objectcontainer.h"

bool IsObjectContainer(const Item&) { return false; }
