#include "viewtree/tree/appview.h"

#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"

AppView::AppView() = default;

AppView::~AppView() {
  // The pages (each with its items and nested pages) and the per-attribute
  // containers go first; the members follow in reverse order.
  pages.DeleteOwned();
  attribute_writers.DeleteOwned();
}
