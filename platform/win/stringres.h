// String resources: each module registers its table of texts at start and
// looks them up by id.
#pragma once

#include "com/types.h"

#include <optional>
#include <span>
#include <string>

struct StringResource {
  UINT id;
  const char* text;  // UTF-8
};

// `module` is any address that identifies the module, the same one for
// registering and loading. The texts are copied; registering again for a
// module replaces its table.
void RegisterStringResources(const void* module, std::span<const StringResource> table);
void UnregisterStringResources(const void* module);

// The text of `id`; none when the module or the id is unknown.
std::optional<std::string> LoadStringResource(const void* module, UINT id);
