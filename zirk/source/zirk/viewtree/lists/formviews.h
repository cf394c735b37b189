// The form views of an item that shows its values through a value form:
// one per object shown, each with the items built for it and the guards
// its build depended on. A cached form view is used again while every
// guard answers as it did when the view was built.
//
// The lists' preparation takes and fills them (PrepareValueForm); the
// items themselves come from the forms' builders (BuildFormViewItems),
// which this header declares for it as viewtree/viewsetup.h does.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/guards/viewguard.h"
#include "viewtree/item/itemcontainer.h"

#include <memory>
#include <vector>

class Item;
struct ViewProcessContext;

struct FormView {
  // The object the view shows.
  JuxLib::CJuxValue object;
  // The guards that held and those that did not when the view was built.
  GuardList passed;
  GuardList failed;
  // The view's items, none until it is built.
  ItemContainer items;
};

using FormViews = std::vector<std::unique_ptr<FormView>>;

// S_OK while each guard of `view` answers as recorded (`item` the item the
// view belongs to), S_FALSE at the first that does not, or the first
// failure. (lists/preparation/formviews.cpp)
[[nodiscard]] HRESULT RevalidateGuards(const FormView& view, ViewProcessContext& context,
                                       Item& item);
// The form view of `object` in `views` for `item`: the cached one while its
// guards answer as recorded; a new, empty one in its place when one
// changed; a new one at the end when none shows the object. `used`
// receives the view. A guard's failure is answered, `views` unchanged.
// E_OUTOFMEMORY when no view can be made. (lists/preparation/formviews.cpp)
[[nodiscard]] HRESULT TakeFormView(FormViews& views, const JuxLib::CJuxValue& object,
                                   ViewProcessContext& context, Item& item, FormView*& used);

// What the items of a form view are built from.
struct FormViewBuild {
  // The object the form is built for (the shown object, or its class).
  JuxLib::CJuxValue object;
  // The forms to lay out, each an object or a text naming one; the first
  // that names a form is built.
  JuxLib::CJuxValueArray forms;
  // The form that wins over `forms` when set (the value form's own).
  JuxLib::CJuxValue form_object;
  // The items may be edited (the caller's inline capability).
  bool editable = false;
};

// Builds the items of the form `build` names into `view`, under a form
// set-up whose guards go to the view's two lists. S_OK with no items when
// no form is named; else the builder's first failure, the items placed
// before it kept. (forms/formviewitems.cpp)
[[nodiscard]] HRESULT BuildFormViewItems(ViewProcessContext& context, FormView& view,
                                         const FormViewBuild& build);

// What PrepareValueForm is asked for.
struct ValueFormRequest {
  // The value made the context's current object while the form is
  // prepared, and the object the form view shows.
  JuxLib::CJuxValue parent;
  JuxLib::CJuxValue object;
  FormViewBuild build;
  // Each sub-item is shown through a list view; a cached view is reused.
  bool list_view = false;
  bool reuse = true;
  // When given, receives each sub-item's attribute once. Not owned.
  JuxLib::CJuxValueArray* attributes = nullptr;
};

// The form view through which `item` shows `request.object`, in `slot`: a
// cached one reused (only its sub-items marked and their attributes noted)
// while its guards answer as recorded, else one built anew, where a plain
// item's view records its value's text as a guard (CheckListViewGuard)
// and each sub-item is marked as showing the object itself (same object,
// stored flag bit 48) and given a list view with `list_view`. The
// context's current object is `request.parent` meanwhile and put back.
// The first failure. (lists/preparation/formviews.cpp)
[[nodiscard]] HRESULT PrepareValueForm(Item& item, ViewProcessContext& context,
                                       const ValueFormRequest& request, FormView*& slot);
