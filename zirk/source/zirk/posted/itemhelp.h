// The help of an item, answered to the client command "HELP": the
// explanations of the item's attribute definition, then one entry per
// child that has one, keyed by the child's name.
#pragma once

#include "com/hresult.h"

#include <string>
#include <utility>
#include <vector>

class Item;
struct ViewProcessContext;

// The shown text of each explanation of the item's attribute definition:
// its text, else its address, else its second text; in the order collected.
[[nodiscard]] HRESULT CollectItemExplanations(ViewProcessContext& context, const Item& item,
                                              std::vector<std::string>& texts);

// The help entries of the item's children: the child's name and the first
// text of its explanations, for each child that has one, in order.
[[nodiscard]] HRESULT CollectHelpEntries(ViewProcessContext& context, const Item& item,
                                         std::vector<std::pair<std::string, std::string>>& entries);

// Writes the item's explanations (without key), then its help entries (key
// and text), through the view's flat view writer (the item's own when the
// context has no view). The first failure ends the writing.
[[nodiscard]] HRESULT WriteItemHelp(ViewProcessContext& context, Item& item);
