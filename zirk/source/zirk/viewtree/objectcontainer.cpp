/*
 * Answers false for every item; the item itself is not read.
 */
#include "viewtree/objectcontainer.h"

bool IsObjectContainer(const Item&) { return false; }
