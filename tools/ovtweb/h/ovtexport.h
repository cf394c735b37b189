// Marks what a system library exports: its use cases and entry points, by
// their plain C names. Everything else of a library stays hidden.
#pragma once

#define OVT_EXPORT extern "C" __attribute__((visibility("default")))
// The same for a function whose result must be read: the attribute stands
// between the linkage and the visibility, where every compiler of the tree
// (and the naming check's) takes it.
#define OVT_EXPORT_NODISCARD extern "C" [[nodiscard]] __attribute__((visibility("default")))
