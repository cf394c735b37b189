// The way out to a branch of an item (a zoom, a search, an object to
// create): the item the result's index path names lets its control name
// the application to start (IDoDefault), and the item's value is handed to
// that application with a backup the way back compares
// (posted/branchresult.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class AppView;
struct ViewProcessContext;
struct ViewResult;

// The view's pages prepared; a zoom list without a page fails with "Cannot
// get zoom page". Without an index path the view's page control is asked.
// Otherwise the path is walked from the page at the result's page index
// (none for -1 or past the last; a zoom entry consumed per page unless the
// result was queued, one per container level while any is left) to its
// item, whose control is asked: a container item whose children are written
// without a template asks its flat view (one value) or its list view. When
// the control named an application (`application`), the request dictionary
// gets "sys_value" (the item's value), "sys_valuebackup" (a dictionary of
// that value, the context's object and the path's attribute definitions and
// indices) and "sys_valuetrigger" (true). The first failure.
[[nodiscard]] HRESULT ZoomIntoItem(AppView& view, ViewProcessContext& context,
                                   const ViewResult& result, JuxLib::CJuxValue& application);
