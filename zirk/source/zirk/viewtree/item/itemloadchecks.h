// What loading an item's value asks of the item and its attribute
// definition alone, the same for every object: a caller that loads the
// value for many objects (a list's rows) reads it once and hands it to each
// load (`Item::ReadLoadChecks`, lists/loading/itemattributeload.cpp).
#pragma once

#include "language/texts/attributepath.h"

struct ItemLoadChecks {
  // Streaming allowed, the value not computed, a path of one step.
  bool may_stream = false;
  // A boolean list item (class JUX.1.1.1.422) outside a form cell.
  bool may_be_mandatory_list = false;
  // The walk of the item's attribute path.
  AttributePathShape path_shape;
  // The value is the walk's alone: no streaming, no mandatory list, no
  // text shown, nothing computed. Only a walk that finds no start on the
  // object goes on to the value setting or the view variable.
  bool walk_alone = false;
};
