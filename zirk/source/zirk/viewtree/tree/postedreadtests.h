// The posted values reader's two read tests that the aggregate lines of an
// item depend on: they answer while the reader has the item's posted
// fields attached, and false otherwise.
#pragma once

class Item;

// (viewtree/tree/postedreadtests.cpp)
// The reader has handed the item at least one posted field.
bool HasPostedFields(const Item& item);
// The item's control has read the posted fields it was handed.
bool HasReadPostedFields(const Item& item);
