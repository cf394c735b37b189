/*
 * Answers null for any value without reading it, so callers must handle null.
 */
#include "viewtree/viewentry.h"

ViewEntry* LoadViewEntry(const JuxLib::CJuxValue&) { return nullptr; }
