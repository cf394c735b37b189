// The object a view shows and, for a comparison view (option bit 0x10),
// the objects it shows side by side with a prefix above each column.
//
// ViewProcessContext::SetObject(value): the context object becomes `value`.
// ViewProcessContext::LoadCompareObjects(name): the compared objects are the
//   object list of the variable `name`; when the variables hold none, the
//   scope dictionary's entry.
// ViewProcessContext::BuildCompareObjectPrefixes(): one prefix per compared
//   object: the variable "mosk_prefixcompareobject<i>" when set; else, for
//   versions of one object, "Released" (JUX.1.1001.1.32484) for the current
//   one and "Version %s" (JUX.1.1001.1.32483) with the version number
//   (JUX.1.1.1.94) for the others; else the object's name. Without compared
//   objects nothing changes.
// Each answers S_OK.
#pragma once

#include "viewcache/viewprocesscontext.h"
