// The client event of a posted view reaching the item it addresses: the
// view writer of the branch target hands the addressed page to
// `Page::HandleClientEvent` (viewtree/tree/page.h), which walks the result's
// index path down to the item and there dispatches the client command: the
// help of the item, a refresh or change, the in-place commands, or the
// item's own control for every other command ("IV_..."). Around the
// dispatch a "sys_value" of the request is stored into the item, the item
// is written again when a refresh is wanted, and its change expression runs.
#pragma once

#include <string_view>

// An in-place command split at its first "|": the command, the tail, and
// whether the tail asks for force (it reads as the decimal number 1, so
// "01" forces too).
struct InplaceCommand {
  std::string_view command;
  std::string_view tail;
  bool force = false;
};
InplaceCommand SplitInplaceCommand(std::string_view text);
