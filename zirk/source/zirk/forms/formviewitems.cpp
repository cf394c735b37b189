// The items of a form view, built by the page builder from the form it
// names: the set-up's guards go to the view's lists, the page's items to
// the view.
#include "forms/formpage.h"
#include "forms/formpagelist.h"
#include "forms/formtext.h"
#include "viewtree/item/item.h"
#include "viewtree/lists/formviews.h"
#include "viewtree/tree/page.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// The form an entry of the form list names: an object itself, a text
// through ResolveFormText.
CJuxObject FormOf(const CJuxValue& entry) {
  if (entry.GetTag() == JuxLib::JuxTag::kObject) return CJuxObject::FromValue(entry);
  const char* text = JuxLib::CJuxString::GetChars(entry);
  return ResolveFormText(text != nullptr ? text : "");
}

CJuxObject ChosenForm(const FormViewBuild& build) {
  if (build.form_object.GetTag() == JuxLib::JuxTag::kObject) {
    return CJuxObject::FromValue(build.form_object);
  }
  for (std::uint32_t i = 0; i < build.forms.GetCount(); ++i) {
    const CJuxObject form = FormOf(build.forms[i]);
    if (JuxLib::HasValue(form)) return form;
  }
  return CJuxObject();
}

// Ends the set-up on every path.
class FormViewSetup {
 public:
  FormViewSetup(ViewProcessContext& context, FormView& view, const FormViewBuild& build) {
    InitFormViewSetup(setup, context,
                      {.object = build.object, .arguments = build.forms, .force = build.editable});
    setup.passed = &view.passed;
    setup.failed = &view.failed;
  }
  ~FormViewSetup() { DestroyFormViewSetup(setup); }
  FormViewSetup(const FormViewSetup&) = delete;
  FormViewSetup& operator=(const FormViewSetup&) = delete;

  ViewSetup setup;
};

}  // namespace

HRESULT BuildFormViewItems(ViewProcessContext& context, FormView& view,
                           const FormViewBuild& build) {
  const CJuxObject form = ChosenForm(build);
  if (!JuxLib::HasValue(form)) return S_OK;
  FormViewSetup owned(context, view, build);
  Page page;
  FormPageBuild page_build{.object = CJuxObject::FromValue(build.object.Scalar()), .form = form};
  HRESULT result = BuildFormPage(owned.setup, page, page_build);
  // The view takes each item over; one it cannot take is deleted.
  for (auto* node = page.items.GetHead(); node != nullptr; node = node->next) {
    if (view.items.Append(node->element)) continue;
    delete node->element;
    result = E_OUTOFMEMORY;
  }
  page.items.Clear();
  return result;
}
