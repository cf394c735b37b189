// A page built from an object's item definitions (the aggregates of its list
// JuxRef_itemdefinitions, in the order their predecessors give): an item per
// definition, showing the last attribute of the definition's path; a
// definition naming a nested object (JuxRef_nesteditems) gets a column child
// per definition of that object, as deep as the objects nest. The set-up
// names the items uniquely within the view ("base", "base1", "base2").
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/viewsetup.h"

class AppView;
class Item;
class Page;

// Fills `page`, a page of `view`, from the item definitions of `object`:
// the page's object, its caption (the object's kernel name, written as it
// stands) and icon, then an item per definition. With `per_attribute_pages`
// an item showing a multi-valued object attribute outside a search view
// goes to a page of its own appended to `view`, captioned with the item's
// caption, with the icon of the attribute's object class
// (GetAttributePageIcon). An object that is no value, or has no readable definition list,
// leaves the page without items. The first failure of an item's set-up ends
// the walk and is answered; the items made stay on their pages. An item or
// page that cannot be made gives E_OUTOFMEMORY.
[[nodiscard]] HRESULT BuildDefinitionPage(ViewSetup& setup, bool per_attribute_pages, AppView& view,
                                          const JuxLib::CJuxValue& object, Page& page);

// BuildDefinitionPage without the caption and icon: the pages of a cached
// application view are titled by their view.
[[nodiscard]] HRESULT AddDefinitionItems(ViewSetup& setup, bool per_attribute_pages, AppView& view,
                                         const JuxLib::CJuxValue& object, Page& page);

// Sets `item` up from the item definition `definition` of `object`: its
// attribute path (a step's changeable flag is false from the first step
// without a true JuxRef_pathflag on), its attribute definition (the path's
// last), names, caption (the definition's, else the last attribute's kernel
// name), reference, mandatory (the definition's JuxRef_itemmandatory, else
// the attribute's; never in a search view), changeable and editable
// switches and the expressions of the attribute definition. A path that is
// unset or an error is answered after the rest is set. A nested object gets
// a column child per definition, each with its node in the item's first
// column tree; a nested object that is being expanded already fails with
// JuxRef_ErrRecursiveAttribute naming it. Then the item's explanations
// (LoadItemExplanations, under `view`'s help roots). The first failure.
[[nodiscard]] HRESULT SetupDefinitionItem(ViewSetup& setup, Item& item, AppView& view,
                                          const JuxLib::CJuxValue& object,
                                          const JuxLib::CJuxAggregate& definition);

// The icon of a page of one attribute: the class icon (JuxRef_classicon) of
// the object class the item's attribute definition names
// (JuxRef_attrobjectclass); blank without either.
JuxLib::CJuxValue GetAttributePageIcon(const ViewSetup& setup, const Item& item);
