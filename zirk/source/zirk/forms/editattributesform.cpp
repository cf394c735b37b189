// The walk of the edit-attributes form: the aspect, the template category
// and the forms of the class chain, until one places the attribute.
#include "forms/editattributesform.h"

#include "forms/basevariables.h"
#include "forms/chainform.h"
#include "forms/exploreformpages.h"
#include "forms/layoutcolumns.h"
#include "h/juxrefs.h"
#include "language/texts/attributepath.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/guards/listsearch.h"
#include "viewtree/guards/stampedguards.h"
#include "viewtree/guards/templatecategory.h"
#include "viewtree/item/item.h"
#include "viewtree/viewsetup.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

bool Holds(const CJuxValueArray& list, const CJuxObject& object) {
  return JuxLib::ValueArrayFindObject(list, object, 0) != JuxLib::kNotFound;
}

// What the walk carries from source to source.
struct EditWalk {
  // The references are borrowed from BuildEditAttributesForm, so the walk must not outlive that
  // call.
  ViewSetup& setup;
  Item& item;
  const CJuxValueArray& path;
  // The last attribute of `path`, the one being edited; the sources are searched for it and not
  // for the steps before it.
  CJuxObject target;
  // The attribute lists of the classes without form, for every later
  // placement.
  CJuxValueArray extra;
  // Shared by all sources: `placed` stops further placing, `go_on` lets the class walk continue,
  // and `item_tree` asks for the class's own list. The last two keep the value of the latest form
  // that was looked at.
  EditPlacement placement;
};

// The attribute on its own when `list` names it.
HRESULT PlaceFromList(EditWalk& walk, const CJuxValueArray& list) {
  // Does nothing once an earlier source has placed the attribute, so callers need not check that
  // themselves.
  if (walk.placement.placed || !Holds(list, walk.target)) return S_OK;
  walk.placement.placed = true;
  return PlaceAttributeCell(walk.setup, walk.item, walk.target, walk.path);
}

HRESULT PlaceFromAspect(EditWalk& walk) {
  ViewSetup& setup = walk.setup;
  const CJuxObject aspect = GetSearchAspect(*setup.context, setup.search_view);
  CJuxValueArray variables;
  HRESULT result = S_OK;
  if (CollectAspectChain(setup.transaction, aspect, variables)) {
    result = PlaceFromList(walk, variables);
  }
  if (FAILED(result)) return result;
  // Recorded whether or not the aspect placed the attribute, because not finding it there depends
  // on the aspect just as much.
  return AddViewGuard(setup, CheckAspectGuard(setup.transaction, aspect, setup.view_definition));
}

HRESULT PlaceFromCategory(EditWalk& walk) {
  ViewSetup& setup = walk.setup;
  TemplateCategory category;
  HRESULT result = S_OK;
  if (!walk.placement.placed && GetTemplateCategory(*setup.context, setup.search_view, &category)) {
    // The category's own list serves as the listed attributes. No layout page is given, so the
    // form's pages are searched.
    result =
        PlaceEditAttribute(setup, walk.item, walk.target, walk.path, category.form, CJuxObject(),
                           CJuxValueArray::FromValue(category.list), walk.placement);
  }
  if (FAILED(result)) return result;
  return AddViewGuard(
      setup, CheckCategoryGuard(setup.transaction, category.category, setup.view_definition));
}

// The form the kernel chooses for `current` under the edit arguments, for
// objects of `object_class`; the lookup is recorded.
HRESULT LookUpEditForm(ViewSetup& setup, const CJuxObject& current, const CJuxObject& object_class,
                       CJuxObject& form) {
  CJuxValueArray arguments;
  // Both texts together are the arguments of the kernel's choice, and the guard holds them along
  // with the class.
  for (const char* text : {"DIVEREV@1.1:DisplayOptions", "JUXATTREDIT@1.1:EditObjectAttributes"}) {
    if (const HRESULT hr = arguments.Append(JuxLib::CJuxString::FromCStr(text)); FAILED(hr)) {
      return hr;
    }
  }
  CheckFormGuard guard(arguments, current, *JuxRef_ViewDefinition(), object_class);
  // The guard does the lookup itself and keeps the answer, so the form used below is the very one
  // recorded.
  if (const HRESULT hr = guard.Evaluate(*setup.context, &guard.recorded_form); FAILED(hr)) {
    return hr;
  }
  // Recorded before the form is handed out, also when there is none: that a class has no form is a
  // result too.
  if (const HRESULT hr = AddViewGuard(setup, guard); FAILED(hr)) return hr;
  form = CJuxObject::FromValue(guard.recorded_form.Scalar());
  return S_OK;
}

// One class of the walk: its form's placement, else its attributes lent
// to later ones; then, when a form wants the class's attributes, the
// attribute on its own when the class lists it.
HRESULT PlaceFromClass(EditWalk& walk, const CJuxObject& current, const CJuxObject& object_class) {
  ViewSetup& setup = walk.setup;
  CJuxObject form;
  HRESULT result = LookUpEditForm(setup, current, object_class, form);
  const CJuxValueArray own = ObjectGetObjectList_txvariablelist(current, setup.transaction);
  if (SUCCEEDED(result) && JuxLib::HasValue(form)) {
    // `extra` holds what the classes passed so far without a form have listed. If a class without
    // a form lists the attribute and its base has a form with a true JuxRef_formpendingpass, the
    // attribute is found in `extra` and placed there.
    result = PlaceEditAttribute(setup, walk.item, walk.target, walk.path, form, CJuxObject(),
                                walk.extra, walk.placement);
  } else {
    // A failed lookup comes this way too; the loop condition then keeps anything from being
    // appended.
    for (std::uint32_t i = 0; i < own.GetCount() && SUCCEEDED(result); ++i) {
      result = walk.extra.Append(own[i]);
    }
  }
  // The switch may come from an earlier form, since a class without a form does not reset it.
  if (SUCCEEDED(result) && walk.placement.item_tree) result = PlaceFromList(walk, own);
  return result;
}

// Ends at the first of these: no further base, attribute placed, a form that says not to go on, a
// failure, or a class met twice. The last is no error, and the caller then falls back.
HRESULT WalkClassChain(EditWalk& walk, const CJuxObject& object_class) {
  CJuxValueArray visited;
  HRESULT result = S_OK;
  for (CJuxObject current = object_class; JuxLib::HasValue(current) && !walk.placement.placed &&
                                          walk.placement.go_on && SUCCEEDED(result);
       current = ObjectGetObject_classbase(current, walk.setup.transaction)) {
    bool again = false;
    result = MetAgainOnChain(visited, current, "placing an edited attribute", again);
    if (FAILED(result) || again) break;
    // `current` moves up the chain while `object_class` stays the class of the edited object, as
    // the lookup needs both.
    result = PlaceFromClass(walk, current, object_class);
  }
  return result;
}

// No source lists the attribute: the item shows it on its own, not
// changeable.
HRESULT FallBackToTarget(EditWalk& walk) {
  Item& item = walk.item;
  // The item's object becomes the attribute itself, not the object being edited.
  item.object = walk.target;
  item.changeable = false;
  // The flag of the path's last step is turned off as well, so that path and item agree.
  return SetValueForLastObject(item.attribute_path, walk.target,
                               JuxLib::CJuxBoolean::FromBool(false));
}

}  // namespace

// Tries three ways in order: the attribute on its own when the form has the pending pass and
// `listed` names it, then the given layout page, then the form's pages until one takes it.
HRESULT PlaceEditAttribute(ViewSetup& setup, Item& item, const CJuxObject& attribute,
                           const CJuxValueArray& path, const CJuxObject& form,
                           const CJuxObject& layout_page, const CJuxValueArray& listed,
                           EditPlacement& out) {
  // Reset before anything else, while `item_tree` and `go_on` keep their values when there is no
  // form.
  out.placed = false;
  if (!JuxLib::HasValue(form)) return S_OK;
  out.item_tree = ObjectGetBoolean_formitemtree(form, setup.transaction).ToBoolean();
  out.go_on = ObjectGetBoolean_formcontinue(form, setup.transaction).ToBoolean();
  if (form.GetAttributeValue(setup.transaction, *JuxRef_formpendingpass(), 0).ToBoolean() &&
      Holds(listed, attribute)) {
    out.placed = true;
    return PlaceAttributeCell(setup, item, attribute, path);
  }
  // A given page is the only one tried; the form's other pages are not searched after it.
  if (JuxLib::HasValue(layout_page)) {
    return PlaceTargetedCell(setup, item, attribute, path, layout_page, out.placed);
  }
  CJuxValueArray pages;
  HRESULT result = GetObjectForms(setup, form, pages, true);
  // The first page that places the attribute ends the search, so it is not laid out twice.
  for (std::uint32_t i = 0; i < pages.GetCount() && SUCCEEDED(result) && !out.placed; ++i) {
    result = PlaceTargetedCell(setup, item, attribute, path, CJuxObject::FromValue(pages[i]),
                               out.placed);
  }
  return result;
}

HRESULT BuildEditAttributesForm(ViewSetup& setup, Item& item, const CJuxValueArray& path) {
  if (setup.context == nullptr) return E_POINTER;
  // The last element is read below; with a count of zero, the unsigned index would wrap around.
  if (path.GetCount() == 0) return E_INVALIDARG;
  const CJuxObject object_class = CJuxObject::FromValue(setup.context->object.Scalar()).GetClass();
  EditWalk walk{.setup = setup,
                .item = item,
                .path = path,
                .target = CJuxObject::FromValue(path[path.GetCount() - 1])};
  // Aspect and category both run even when the first has placed the attribute, since each also
  // adds its guard; the class walk then ends before its first class.
  HRESULT result = PlaceFromAspect(walk);
  if (SUCCEEDED(result)) result = PlaceFromCategory(walk);
  if (SUCCEEDED(result)) result = WalkClassChain(walk, object_class);
  // Only for a walk that succeeded without placing: that is a normal outcome, while a failure is
  // answered as it is.
  if (SUCCEEDED(result) && !walk.placement.placed) result = FallBackToTarget(walk);
  return result;
}
