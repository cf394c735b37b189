// ResolveFormText: the form a text names, in a form layout's "layoutpage" or
// a view's arguments: an object address when the text is longer than three
// characters and begins "JUX.", else a component reference of a form page.
#pragma once

#include "h/juxvalue.h"

#include <string_view>

// The form, or blank (an empty text, a text naming nothing); never fails.
JuxLib::CJuxObject ResolveFormText(std::string_view text);
