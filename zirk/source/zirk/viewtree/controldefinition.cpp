/*
 * Searches a definition's options linearly for a display mode; an overridden one matches none.
 */
#include "viewtree/controldefinition.h"

bool HasIntegerOption(const ControlDefinition& definition, std::int64_t use) {
  if (definition.overridden) return false;
  for (std::uint32_t i = 0; i < definition.options.GetCount(); ++i) {
    if (definition.options[i].ToInteger() == use) return true;
  }
  return false;
}
