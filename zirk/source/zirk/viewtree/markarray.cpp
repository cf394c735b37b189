/*
 * Defines Ensure with an empty body: length and marks stay unchanged.
 */
#include "viewtree/markarray.h"

void MarkArray::Ensure() {}
