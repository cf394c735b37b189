// The list views' object-container test: whether an item shows its object
// as a container of objects of its own. The list views own the answer; in
// this least form no item is one.
#pragma once

class Item;

// (viewtree/tree/objectcontainer.cpp)
bool IsObjectContainer(const Item& item);
