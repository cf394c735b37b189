/*
 * Picks the form a view is built from and decides whether the category goes first. ResolveViewForm
 * clears its output, takes the form from the object's chain or from the form text, then lets the
 * form's own value correct what the text suggests. A failed chain lookup does not cut this short:
 * the category choice is still made and the failure is returned last.
 */
#include "forms/viewform.h"

#include "forms/chainform.h"
#include "forms/formtext.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"

#include <array>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

constexpr std::uint64_t kObjectInfoViewKind = 5;
constexpr std::uint64_t kNamedFormViewKind = 17;
constexpr std::array<std::string_view, 3> kCategoryForms = {"JUXSEARCH@1.1:SearchObjects",
                                                            "JUXATTREDIT@1.1:EditObjectAttributes",
                                                            "JUXATTREDIT@1.1:ReadObjectAttributes"};

// The first form along the chain of `object`.
HRESULT FormAlongChain(ViewSetup& setup, const CJuxObject& object, CJuxObject& form) {
  JuxLib::CJuxValueArray visited;
  for (CJuxObject current = object; JuxLib::HasValue(current);
       current = ObjectGetObject_classbase(current, setup.transaction)) {
    bool again = false;
    // An object met again leaves here with a success code, so the caller gets a blank form and no
    // error.
    if (const HRESULT hr = MetAgainOnChain(visited, current, "looking up the view form", again);
        FAILED(hr) || again) {
      return hr;
    }
    if (const HRESULT hr = LookUpChainForm(setup, current, form); FAILED(hr)) return hr;
    if (JuxLib::HasValue(form)) return S_OK;
  }
  return S_OK;
}

bool NamesCategoryForm(std::string_view form_text) {
  for (std::string_view name : kCategoryForms) {
    if (form_text == name) return true;
  }
  return false;
}

}  // namespace

HRESULT ResolveViewForm(ViewSetup& setup, std::uint64_t kind, const CJuxObject& object,
                        std::string_view form_text, ViewForm& out) {
  out = ViewForm();
  HRESULT result = S_OK;
  if (kind == kObjectInfoViewKind) {
    result = FormAlongChain(setup, object, out.form);
  } else {
    out.form = ResolveFormText(form_text);
  }
  out.category_first = NamesCategoryForm(form_text);
  const CJuxValue own =
      JuxLib::HasValue(out.form)
          ? out.form.GetAttributeValue(setup.transaction, *JuxRef_searchoreditcall(), 0)
          : CJuxValue();
  // The form's value is asked only when the text put the category first, so it can turn that off
  // but never on.
  if (out.category_first && JuxLib::HasValue(own)) out.category_first = own.ToBoolean();
  // Runs last, so for kind 17 the addressed target wins even over a false value of the form.
  if (kind == kNamedFormViewKind && ResolveFormText(form_text) == *JuxRef_EditCallTarget()) {
    out.category_first = true;
  }
  return result;
}
