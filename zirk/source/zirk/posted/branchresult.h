// The way back from a branch of a view (a zoom, a search, an object
// created or opened): the value the branch returned is stored into the
// item the result's index path names, compared with the backup the zoom
// took of it, and the item's change expression runs.
//
//   context: the view's context with the branch's request dictionary as its
//   variables and the step's scope behind them, the zoom state loaded.
//   HRESULT hr = ApplyBranchResult(view, context, result);
#pragma once

#include "com/hresult.h"

#include <cstdint>

class AppView;
struct ViewProcessContext;
struct ViewResult;

// The view's pages prepared; a zoom list without a page (page number unset)
// fails with "Cannot get zoom page". With an index path the page at the
// result's page index (none for -1 or past the last) is walked down to its
// item, consuming one zoom entry per page and up to two per container level
// (E_FAIL once used up). At the item: "sys_valuetrigger" is consumed; for an
// opened object (5013) the returned value is stored under the name the UI
// path's first step gives; otherwise a returned value that differs from the
// backup ("sys_valuebackup") is stored, only into an item in edit mode that
// is no search field, and "sys_value" is consumed. The change expression
// runs, forced by a changing store, comparing the backup when the trigger
// was set. The first failure.
[[nodiscard]] HRESULT ApplyBranchResult(AppView& view, ViewProcessContext& context,
                                        const ViewResult& result);

// How many entries of the UI path and index path a store below a container
// item drops: the first (position - 2), none for a position below 2.
std::uint32_t DroppedPathEntries(std::uint32_t position);
