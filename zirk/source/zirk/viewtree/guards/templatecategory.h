// The template category of the view being shown, as the list views
// determine it. Least form: the context variable "mosk_templatecategory";
// the list views add its derivation from the query when it is asked for,
// and the category's form and list.
#pragma once

#include "h/juxvalue.h"

struct ViewProcessContext;

struct TemplateCategory {
  JuxLib::CJuxObject category;
  JuxLib::CJuxObject form;
  JuxLib::CJuxValue list;
};

// Fills `out`; false when no category can be determined.
bool GetTemplateCategory(const ViewProcessContext& context, bool asked, TemplateCategory* out);
