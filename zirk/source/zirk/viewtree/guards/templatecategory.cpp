/*
 * Takes the category from one context variable and reports whether its scalar is non-null.
 */
#include "viewtree/guards/templatecategory.h"

#include "viewcache/viewprocesscontext.h"

bool GetTemplateCategory(const ViewProcessContext& context, bool /*asked*/, TemplateCategory* out) {
  out->category = GetObjectVariable(context, "mosk_templatecategory");
  return !JuxLib::IsNullValue(out->category.Scalar());
}
