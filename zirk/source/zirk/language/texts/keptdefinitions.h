// The attribute definitions that the thread's kept set-attribute texts name,
// each found by its name once: a kept text binds its names as a compiled
// program does. A name's definition holds while the store's schema
// generation and the thread's program caches (a cache clear counted) stay
// as they were; a name that finds none is looked up at every call.
#pragma once

#include "h/juxvalue.h"

#include <string>

// The attribute definition named `name`, as
// CJuxRuntime::GetAttributeDefinition(name, true) answers it.
JuxLib::CJuxObject KeptAttributeDefinition(const std::string& name);
