// What an item's preparation for a request is told by its caller.
#pragma once

#include <cstdint>

struct ItemPreparation {
  // The page is generated (false: posted values are read).
  bool output = true;
  // Access, zoom and unique-attribute checks apply.
  bool check = false;
  // The caller allows inline editing, and editing.
  bool inline_edit = false;
  bool edit = false;
  // With `check`, an item that is not unrestricted is not editable.
  bool restrict = false;
  // 1 view, 2 and 3 edit modes.
  std::int32_t display_mode = 1;
};
