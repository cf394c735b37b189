// While a control reads an item's posted fields, the item publishes its
// group as its read cursor: a control that reads the fields itself
// (ReadValuesEx) takes them all and sets the stop flag, which ends the walk.
#pragma once

#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"

#include <cstdint>

class PublishedFields {
 public:
  PublishedFields(Item& item, PostedFieldList& group) : item_(item) {
    item_.posted_fields = &group;
    item_.fields_read = &stop_;
  }
  ~PublishedFields() {
    item_.posted_fields = nullptr;
    item_.fields_read = nullptr;
  }
  PublishedFields(const PublishedFields&) = delete;
  PublishedFields& operator=(const PublishedFields&) = delete;
  bool Stopped() const { return stop_ != 0; }

 private:
  Item& item_;
  std::uint8_t stop_ = 0;
};
