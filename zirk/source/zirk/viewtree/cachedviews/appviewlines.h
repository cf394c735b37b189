// What a line of the application-view cache reads of its view definition
// and of the request, besides its views (appviewnodes.h). The line's own
// operations are CacheAppViews::InitLine, FindOrBuildEntryView and
// FreeEntries (viewtree/cachedviews/appviewlines.cpp).
//
// A line is direct unless the definition names how to key its views: an
// object expression or object parameter together with a node-key template,
// a target expression, or a target of class JUX.1.1.1.2624 (kind 0x11) or
// JUX.1.1.1.2641 (kind 0x10), whose address is then the template. Any other
// target is an "unsupported view".
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewcache/appviewline.h"
#include "viewcache/viewprocesscontext.h"

#include <string>

// The name of the variable that holds the view's object: the view's
// JUX.1.1001.1.32436 when not empty; else "object" when one of its booleans
// JUX.1.1001.1.32421, .32422 or .32426 is true; else empty.
std::string GetViewObjectParameterName(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxObject& view);

// The object the line keys a node by: the root class JUX.1.1.1.402 without
// a current object; the kernel error JUX.1.1001.1.91483 for a ghost; the
// current object itself on a per-object line, else its class. The status
// of `out` (OLE_E_BLANK when unset).
[[nodiscard]] HRESULT FindNodeObject(const AppViewLine& line, const ViewProcessContext& context,
                                     JuxLib::CJuxObject& out);

// The selection key of a common view: the address of each distinct class of
// the objects of "sys_selobjects", in the order they first appear, each
// followed by "-", then the number of entries of "commonattributes".
std::string SelectionKey(const ViewProcessContext& context);
