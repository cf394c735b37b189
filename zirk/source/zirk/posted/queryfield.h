// A posted search-form field read into the view's search terms
// (Item::ReadQueryField): the item's control would turn the posted input
// into a condition filed under the item's attribute path in the terms
// record (viewtree/scopes/queryterms.h). Least form until search views are
// read back: the field stores nothing and files nothing, so a search item
// never takes a posted value as an attribute value.
#pragma once

#include "com/hresult.h"

class Item;
struct PostedFieldList;
struct QueryTextTerms;
struct ViewProcessContext;

// Reads `fields` (the item's posted group) as a search condition of `item`
// into `query`. Least form: traced, S_OK.
[[nodiscard]] HRESULT ReadQueryField(Item& item, ViewProcessContext& context,
                                     PostedFieldList& fields, QueryTextTerms& query);
