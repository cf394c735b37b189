// The pages of a view's template category form (the category of the
// view's search or object, when it names a form), recorded with the
// category's guard: the explore views and the form-page lists start here.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class AppView;
struct ViewSetup;

// The category form's pages of `object` into `view`; `whole_view` when they
// are built and the form does not go on to the object's own forms.
[[nodiscard]] HRESULT BuildCategoryFormPages(ViewSetup& setup, AppView& view,
                                             const JuxLib::CJuxObject& object, bool& whole_view);
