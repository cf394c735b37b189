/*
 * Builds the page for creating an object from the forms found along the owner's class chain. The
 * order is fixed: lead item, chain forms or their fallback, extra form, and a single label item if
 * the page is still empty. One result runs through these steps, and a failure skips all that
 * follow. The same FormPageBuild passes through each form, so all pages share one object and
 * restriction. The page's mode comes from the first form laid out that has a kind, else from a
 * second walk by the view text.
 */
#include "forms/createobjectform.h"

#include "forms/attributeitem.h"
#include "forms/basevariables.h"
#include "forms/chainform.h"
#include "forms/createformkind.h"
#include "forms/formpage.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/guards/listsearch.h"
#include "viewtree/guards/stampedguards.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/page.h"

#include <new>
#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr std::string_view kCreateObjectRequest = "DIVEREV@1.1:CreateObject";

// The match is exact, case included, and may be at any place in the list.
bool RequestNames(const CJuxValue& arguments, std::string_view text) {
  const CJuxValueArray list = CJuxValueArray::FromValue(arguments);
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (std::string_view(JuxLib::CJuxString::GetChars(list[i])) == text) return true;
  }
  return false;
}

// The forms of the class and its bases, each lookup recorded.
HRESULT ChainForms(ViewSetup& setup, const CJuxObject& object, CJuxValueArray& forms) {
  CJuxValueArray visited;
  for (CJuxObject current = object; JuxLib::HasValue(current);
       current = ObjectGetObject_classbase(current, setup.transaction)) {
    bool again = false;
    if (const HRESULT hr = MetAgainOnChain(visited, current, "reading the create forms", again);
        FAILED(hr) || again) {
      // On a repeat this returns S_OK, and the forms gathered so far are kept.
      return hr;
    }
    CJuxObject form;
    if (const HRESULT hr = LookUpChainForm(setup, current, form); FAILED(hr)) return hr;
    // A class without a form does not end the walk; its base is asked next.
    if (!JuxLib::HasValue(form)) continue;
    if (const HRESULT hr = forms.Append(form); FAILED(hr)) return hr;
    // A form joins the list before its flag is read. If the class's form goes on and its base's
    // does not, the result is both forms, the class's own first, and no further base is asked.
    if (!ObjectGetBoolean_formcontinue(form, setup.transaction).ToBoolean()) return S_OK;
  }
  return S_OK;
}

// A create request without a form of its own: the empty form for a class
// with a constructor form, else the plain one. The constructor lookup
// records no guard.
HRESULT AddFallbackForm(ViewSetup& setup, const CJuxObject& object, CJuxValueArray& forms) {
  CheckFormGuard lookup(
      CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr("JUXSYSTEM@1.1:ObjectConstructor")),
      object, *JuxRef_ViewDefinition(), CJuxObject());
  CJuxValue constructor;
  if (const HRESULT hr = lookup.Evaluate(*setup.context, &constructor); FAILED(hr)) return hr;
  const char* name = JuxLib::HasValue(constructor.Scalar()) ? "DIVEREV@1.1:FormCreateObjectEmpty"
                                                            : "DIVEREV@1.1:FormCreateObject";
  const CJuxObject form =
      JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_ViewDefinition(), name, false);
  // Finding no such component is not a failure: the list stays empty, and the caller lays out no
  // form.
  if (!JuxLib::HasValue(form)) return S_OK;
  return forms.Append(form);
}

// Marks where the items of a page object end. From an empty page, page objects adding 3, 0 and 2
// items leave the boundaries 3 and 5, as the second would repeat 3. An empty first one does leave
// a 0.
HRESULT NoteBoundary(Page& page) {
  const std::uint32_t count = page.items.GetCount();
  if (!page.form_boundaries.empty() && page.form_boundaries.back() == count) return S_OK;
  try {
    page.form_boundaries.push_back(count);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// The page objects of `form`, each built into the page.
HRESULT LayOutForm(ViewSetup& setup, Page& page, const CJuxObject& form, FormPageBuild& build) {
  const CJuxValueArray pages =
      CJuxValueArray::FromValue(form.GetAttribute(setup.transaction, *JuxRef_pageforms()));
  HRESULT result = S_OK;
  for (std::uint32_t i = 0; i < pages.GetCount() && SUCCEEDED(result); ++i) {
    // Only the form changes from one page object to the next; the rest of the build is shared.
    build.form = CJuxObject::FromValue(pages[i]);
    result = BuildFormPage(setup, page, build);
    if (SUCCEEDED(result)) result = NoteBoundary(page);
  }
  // A mode already set stays, so an earlier form wins over a later one.
  if (!JuxLib::HasValue(page.mode)) {
    page.mode = form.GetAttributeValue(setup.transaction, *JuxRef_formkind(), 0);
  }
  return result;
}

HRESULT AddAttributeItem(ViewSetup& setup, Page& page, const CJuxObject& object,
                         const CJuxObject& attribute, Item*& item) {
  // `item` is set before the set-up runs, so it is null only when the append failed. AddLeadItem
  // relies on this to tell the two failures apart.
  item = AppendPageItem(page);
  if (item == nullptr) return E_OUTOFMEMORY;
  return SetupAttributeItem(setup, *item, object, attribute, setup.editable_items,
                            CJuxValueArray());
}

// The lead item tree's item, the class's child count, set up while the lead
// tree is off; its property 10 is cleared, and stays so when the view's
// properties are applied to its items at their set-up and each request.
HRESULT AddLeadItem(ViewSetup& setup, Page& page, const CJuxObject& object) {
  setup.lead_item_tree = false;
  Item* item = nullptr;
  const HRESULT hr = AddAttributeItem(setup, page, object, *JuxRef_childcount(), item);
  // Restored ahead of the first return, so the flag is on again on each path.
  setup.lead_item_tree = true;
  if (item == nullptr) return hr;
  item->property10_held_off = true;
  ItemProperty cleared;
  cleared.id = JuxLib::CJuxEnum::FromInt64(10);
  cleared.flag = false;
  const HRESULT applied = ApplyItemProperty(*item, cleared);
  // The property is applied even to an item whose set-up failed, but the set-up's failure is the
  // one reported.
  return FAILED(hr) ? hr : applied;
}

}  // namespace

HRESULT BuildCreateObjectForm(ViewSetup& setup, Page& page, const CJuxObject& extra_form,
                              std::string_view view_text, bool lead_tree_allowed) {
  // Must come first: the lines below and AddFallbackForm dereference the context without a test.
  if (setup.context == nullptr) return E_POINTER;
  const CJuxObject object = CJuxObject::FromValue(setup.owner.Scalar());
  const CJuxObject aspect = GetSearchAspect(*setup.context, setup.search_view);
  FormPageBuild build{.object = object};
  AppendViewAttributes(setup.transaction, object, build.restriction);
  CollectAspectChain(setup.transaction, aspect, build.restriction);
  // The aspect guard is recorded before any item is made, so a failure here leaves the page
  // without new items.
  HRESULT result =
      AddViewGuard(setup, CheckAspectGuard(setup.transaction, aspect, setup.view_definition));
  if (SUCCEEDED(result) && setup.lead_item_tree && lead_tree_allowed) {
    result = AddLeadItem(setup, page, object);
  }
  CJuxValueArray forms;
  if (SUCCEEDED(result)) result = ChainForms(setup, object, forms);
  // The fallback needs both an empty chain and a request that names CreateObject; another request
  // goes on without a form.
  if (SUCCEEDED(result) && forms.GetCount() == 0 &&
      RequestNames(setup.form_request, kCreateObjectRequest)) {
    result = AddFallbackForm(setup, object, forms);
  }
  for (std::uint32_t i = 0; i < forms.GetCount() && SUCCEEDED(result); ++i) {
    result = LayOutForm(setup, page, CJuxObject::FromValue(forms[i]), build);
  }
  // Laid out last, so its kind sets the mode only if no chain form had one.
  if (SUCCEEDED(result) && JuxLib::HasValue(extra_form)) {
    result = LayOutForm(setup, page, extra_form, build);
  }
  // Only with the lead tree off. With it on but not allowed by the caller, the page gets no lead
  // item and may stay empty.
  if (SUCCEEDED(result) && !setup.lead_item_tree && page.items.GetCount() == 0) {
    Item* fallback = nullptr;
    result = AddAttributeItem(setup, page, object, *JuxRef_objlabel(), fallback);
  }
  // On success this leaves a mode in any case, since ResolveCreateFormKind falls back to 1, even
  // for an empty view text.
  if (SUCCEEDED(result) && !JuxLib::HasValue(page.mode)) {
    // The view reference text names the mode along the chain.
    result = ResolveCreateFormKind(*setup.context, object, view_text, page.mode);
  }
  return result;
}
