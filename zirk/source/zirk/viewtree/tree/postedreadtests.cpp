/*
 * Each test checks the item's pointer before reading through it, so an item with nothing attached
 * answers false.
 */
#include "viewtree/tree/postedreadtests.h"

#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"

bool HasPostedFields(const Item& item) {
  return item.posted_fields != nullptr && item.posted_fields->names.GetCount() > 0;
}

bool HasReadPostedFields(const Item& item) {
  return item.fields_read != nullptr && *item.fields_read != 0;
}
