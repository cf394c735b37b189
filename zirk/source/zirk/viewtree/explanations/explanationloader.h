// The explanations of a form item: those its attribute definition holds
// (JUX.1.1.1.6218), chosen by the view's help-root chain and read for a
// form item (warnings only asked whether they have a text), then turned
// into the aggregates the page carries.
#pragma once

#include "com/hresult.h"

class AppView;
class Item;
struct ViewSetup;

// Collects into `item.explanations` under `view` (its help roots and
// definition) and builds their aggregates over the item's path attributes.
// S_OK for a definition without explanations; else the first failure.
[[nodiscard]] HRESULT LoadItemExplanations(ViewSetup& setup, Item& item, const AppView& view);
