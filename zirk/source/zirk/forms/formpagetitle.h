// The title of a form's page (GetFormPageTitle): the form's own title, a
// template of the model; else, taken from object data, the object's title
// (JuxRef_objecttitle), its caption (JuxRef_objcaption) or the name of the
// object the view is built for, each written as it stands: a name such as
// "<%juxuser.name%>" titles its page with exactly that text.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "language/texts/htmltemplate.h"
#include "viewtree/viewsetup.h"

// `title` := the page title of `form` for `object`; `from_object` tells
// whether the object's own title was taken. S_OK, or the failure of making
// the template.
[[nodiscard]] HRESULT GetFormPageTitle(const ViewSetup& setup, const JuxLib::CJuxObject& form,
                                       const JuxLib::CJuxObject& object, HtmlTemplate& title,
                                       bool& from_object);
