// Marks what a system library exports: its use cases and entry points, by
// their plain C names. Everything else of a library stays hidden.
#pragma once

#define OVT_EXPORT extern "C" __attribute__((visibility("default")))
