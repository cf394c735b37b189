// The settings of the web front in the default web configuration object
// (JUX.1.1001.1.32597), read through the kernel's configuration actions,
// each in a kernel transaction of its own.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

// One configured value (action JUX.1.1001.1.66503); a failed read counts as
// an unset value and gives blank.
JuxLib::CJuxValue ReadWebConfigValue(const JuxLib::CJuxObject& key);

// A configured list (action JUX.1.1001.1.66507), empty when the kernel
// answers none; a failed read gives an error value carrying the failure.
JuxLib::CJuxValue ReadWebConfigList(const JuxLib::CJuxObject& key);

// The maximum request body size in bytes (key JUX.1.1001.1.116519, set in
// MiB); 0 means no limit.
std::int64_t ReadMaxBodySize();
