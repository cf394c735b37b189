// The two form builders the form-page lists run when no form is given: the
// template category form of a view, and the walk of the object-information
// forms along an object's class chain. Least form: neither builds pages
// yet, and the category leaves the walk to the object-information forms.
#pragma once

#include "com/hresult.h"
#include "forms/formpage.h"
#include "h/juxvalue.h"

class AppView;
struct ViewSetup;

// The pages of the category form of `object` into `view`; `whole_view`
// when they are built and the form does not go on to the object's forms.
[[nodiscard]] HRESULT BuildCategoryFormPages(ViewSetup& setup, AppView& view,
                                             const JuxLib::CJuxObject& object, bool& whole_view);

// The pages of the object-information forms of `object` and its chain into
// `view` with `build`, the walk starting at `start_override` when it is set.
[[nodiscard]] HRESULT BuildObjectInfoForm(ViewSetup& setup, AppView& view,
                                          const JuxLib::CJuxObject& object,
                                          const JuxLib::CJuxObject& start_override,
                                          FormPageBuild& build);
