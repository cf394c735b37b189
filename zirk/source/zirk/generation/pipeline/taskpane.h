// The task pane of a view: the view's tasks written through the task
// container's control, for the item of the open page they act on.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"

class AppView;
class Page;
struct ViewProcessContext;

// Writes the tasks of `view` (its task list and single task) with the
// extra tasks `extra_tasks`, unless `write` is clear or the view has no
// task. The tasks act on the object of the open page's current item (the
// writable multiple-value object or aggregate item that is its only active
// one, else the only active item under option 0x01; none while every page
// is written at once, option 0x20), which may be changed when that item is
// changeable and the context writes no prefixed control ids; without such
// an item on nothing, changeable as `edit` says. The task writer's result,
// S_OK when nothing is written. (generation/pipeline/taskpane.cpp)
[[nodiscard]] HRESULT WriteTaskPane(AppView& view, ViewProcessContext& context, Page* open_page,
                                    const JuxLib::CJuxValueArray& extra_tasks, bool write,
                                    bool edit);
