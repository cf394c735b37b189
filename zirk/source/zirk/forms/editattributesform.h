// BuildEditAttributesForm: one attribute of an object placed for in-place
// editing, from the first source that lists it: the variables of the
// object's search aspect and its chain (recorded as an aspect guard), the
// template category's form and list (a category guard), then up the class
// chain of the object (JUX.1.1.1.217) the form the kernel chooses for each
// class under "DIVEREV@1.1:DisplayOptions" and
// "JUXATTREDIT@1.1:EditObjectAttributes" (each lookup a form guard). A class
// without form lends its attribute list (JUX.1.1.1.220) to every later
// placement; a form that wants the class's attributes (JUX.1.1.1.2719)
// lets a class listing the attribute place it on its own; a form that says
// not to go on (JUX.1.1.1.2656) ends the walk. An attribute no source
// places is shown on its own, not changeable. A class met again ends the
// walk, traced.
//
//   InitEditViewSetup(setup, context, object, "JUXATTREDIT@1.1:EditObjectAttributes", ...);
//   HRESULT hr = BuildEditAttributesForm(setup, item, path);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

class Item;
struct ViewSetup;

// What a placement through one form reports.
struct EditPlacement {
  // The form wants the class's attributes (JUX.1.1.1.2719); the walk goes
  // on (JUX.1.1.1.2656); the attribute was placed.
  bool item_tree = false;
  bool go_on = true;
  bool placed = false;
};

// Places the last attribute of `path` into `item` for the context's object
// (`setup.context->object`). E_INVALIDARG for an empty path; else the
// first failure of a lookup or placement, what was placed before it
// staying.
[[nodiscard]] HRESULT BuildEditAttributesForm(ViewSetup& setup, Item& item,
                                              const JuxLib::CJuxValueArray& path);

// Places `attribute` (the end of `path`) into `item` through `form`: on its
// own when the form shows pending attributes (JUX.1.1.1.12855) and
// `listed` holds it; else through `layout_page` when set, else through the
// first of the form's page forms the user may see that holds a cell or
// entry for it (PlaceTargetedCell). A blank form places nothing and leaves
// `out` as it is; otherwise `out` takes the form's flags. The placement's
// failure.
[[nodiscard]] HRESULT PlaceEditAttribute(ViewSetup& setup, Item& item,
                                         const JuxLib::CJuxObject& attribute,
                                         const JuxLib::CJuxValueArray& path,
                                         const JuxLib::CJuxObject& form,
                                         const JuxLib::CJuxObject& layout_page,
                                         const JuxLib::CJuxValueArray& listed, EditPlacement& out);
