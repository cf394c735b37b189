// The template category of the view being shown: the application's, the
// one the kernel derives from the query or finds for a class, or the
// object's own; with the category's form and list.
#include "viewtree/guards/templatecategory.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "lists/search/searchquery.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The categories' kind of search the kernel finds a class's categories for.
constexpr std::int64_t kClassCategories = 3;

CJuxObject DeriveCategory(const ViewProcessContext& context, const CJuxObject& current,
                          bool asked) {
  if (!asked)
    return CJuxObject::FromValue(
        current.GetAttributeValue(context.transaction, *JuxRef_templatecategory(), 0));
  CJuxValue derived;
  // Without the kernel's answer the view has no category.
  DropResult("deriving the template category",
             ObjectCallAction_QueryAspectOrCategory(
                 current, context.transaction, GetSearchQueryText(context), derived, CJuxValue())
                 .GetStatus());
  if (JuxLib::HasValue(derived.Scalar()) || !current.HasClass(*JuxRef_ObjectClass()).ToBoolean()) {
    return CJuxObject::FromValue(derived.Scalar());
  }
  CJuxValue found;
  DropResult("finding the class's categories",
             ObjectCallAction_FindObjectCategories(current, context.transaction,
                                                   JuxLib::CJuxEnum::FromInt64(kClassCategories),
                                                   current, found)
                 .GetStatus());
  if (found.GetValueCount() == 0) return CJuxObject();
  return CJuxObject::FromValue(JuxLib::CJuxValueArray::GetData(found)[0]);
}

}  // namespace

bool GetTemplateCategory(const ViewProcessContext& context, bool asked, TemplateCategory* out) {
  out->category = GetObjectVariable(context, "mosk_templatecategory");
  const CJuxObject current = CJuxObject::FromValue(context.object.Scalar());
  if (JuxLib::IsNullValue(out->category.Scalar()) && JuxLib::HasValue(current)) {
    out->category = DeriveCategory(context, current, asked);
  }
  if (JuxLib::IsNullValue(out->category.Scalar())) return false;
  out->form = CJuxObject::FromValue(
      out->category.GetAttributeValue(context.transaction, *JuxRef_categoryform(), 0));
  if (!JuxLib::IsNullValue(out->form.Scalar())) {
    out->list = out->category.GetAttribute(context.transaction, *JuxRef_categorylist());
  }
  return true;
}
