#include "viewtree/tree/page.h"

#include "viewtree/item/item.h"

Page::~Page() {
  // Items through their virtual destructor, then every nested page.
  items.DeleteOwned();
  pages.DeleteOwned();
}
