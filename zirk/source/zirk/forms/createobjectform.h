// BuildCreateObjectForm: the page of a create-object dialog. The forms of
// the class to create and of its bases (JUX.1.1.1.217), each chosen by the
// kernel for the set-up's arguments and recorded as a form guard, until one
// says not to go on (JUX.1.1.1.2656); with "DIVEREV@1.1:CreateObject" and
// no form at all, "DIVEREV@1.1:FormCreateObjectEmpty" when the class has a
// constructor form ("JUXSYSTEM@1.1:ObjectConstructor"), else
// "DIVEREV@1.1:FormCreateObject". Each form's page objects are built into
// the one page, placing only the attributes the class lists (JUX.1.1.1.5893)
// and its aspect chain declares, when either names any; the page notes its
// item count after each form and takes the mode of the first form that
// gives one (JUX.1.1.1.17560), else the mode the view reference text names
// along the chain (ResolveCreateFormKind).
// A class met again ends the walk, traced.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/viewsetup.h"

#include <string_view>

class Page;

// Builds into `page` for the set-up's object (a class); `extra_form`, when
// set, is laid out after the chain; `lead_tree_allowed` lets the set-up's
// lead item tree put the class's child count first, without property 10. The first failure; the
// items built stay with the page.
[[nodiscard]] HRESULT BuildCreateObjectForm(ViewSetup& setup, Page& page,
                                            const JuxLib::CJuxObject& extra_form,
                                            std::string_view view_text, bool lead_tree_allowed);
