// The template category of the view being shown, as the list views
// determine it: the context variable "mosk_templatecategory"; else, for the
// current object, when `asked` the category the kernel derives from the
// view's query (JUX.1.1001.1.435040) or, for a class, the first it finds
// (JUX.1.1001.1.179542), and otherwise the object's own
// (JUX.1.1001.1.179540). (lists/search/templatecategory.cpp)
#pragma once

#include "h/juxvalue.h"

struct ViewProcessContext;

struct TemplateCategory {
  JuxLib::CJuxObject category;
  JuxLib::CJuxObject form;
  JuxLib::CJuxValue list;
};

// Fills `out` with the category, its form (JUX.1.1001.1.179573) and, when
// it has a form, its list (JUX.1.1001.1.179597); false, with `out`
// untouched but for the category, when no category can be determined. A
// form with a list that holds a value is what a form part can show.
bool GetTemplateCategory(const ViewProcessContext& context, bool asked, TemplateCategory* out);
