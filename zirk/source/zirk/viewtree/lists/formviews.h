// The form views of an item that shows its values through a value form:
// one per object shown, each with the items built for it and the guards
// its build depended on. A cached form view is used again while every
// guard answers as it did when the view was built.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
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
