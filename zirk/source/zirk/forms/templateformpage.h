// The page of a template form (a form of the template form class), built from
// its sorted entries instead of the form's entry loop. Least form until
// template forms are built: the page names its form and object and gets no
// items.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/viewsetup.h"

class Page;

// Fills `page` from `entries` of `form` for `object`. S_OK.
[[nodiscard]] HRESULT BuildTemplateFormPage(ViewSetup& setup, Page& page,
                                            const JuxLib::CJuxValueArray& entries,
                                            const JuxLib::CJuxObject& form,
                                            const JuxLib::CJuxValue& object);
