// The task pane of a view. Least form until the branch target views are
// built: the page has none.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"

class AppView;
class Page;
struct ViewProcessContext;

// Writes the tasks of `view` for `open_page` with the extra tasks
// `extra_tasks`. (generation/pipeline/taskpane.cpp)
[[nodiscard]] HRESULT WriteTaskPane(AppView& view, ViewProcessContext& context, Page* open_page,
                                    const JuxLib::CJuxValueArray& extra_tasks, bool show_pages,
                                    bool edit);
