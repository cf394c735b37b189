// Test support for the readers of posted fields: the recording value control
// an item reads its posted text through (in the controls' reading mode).
#pragma once

#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/item/item.h"

#include <memory>
#include <utility>

// Queues the recording value control for `item`, with the control options
// `parameters` (a dictionary, or none).
inline void GiveReadingControl(Item& item, const JuxLib::CJuxValue& parameters = {}) {
  auto definition = std::make_unique<ControlDefinition>();
  definition->prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLBase");
  definition->options.Append(JuxLib::CJuxInteger::FromInt64(ControlDefinition::kValueControl));
  definition->parameters = parameters;
  QueueControlEntry(item.control_writer, item.control_definitions, std::move(definition), false);
}
