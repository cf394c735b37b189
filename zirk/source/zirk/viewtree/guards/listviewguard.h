// The list-view text of an item. The cache checks without an item, so there
// it always holds; an item's own check compares its value's text.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/guards/viewguard.h"

class CheckListViewGuard final : public ViewGuard {
 public:
  explicit CheckListViewGuard(const JuxLib::CJuxValue& text) : text(text) {}

  // S_OK without an item; else S_FALSE when the text of the item's value
  // differs from the recorded one, byte for byte.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;

  JuxLib::CJuxValue text;
};
