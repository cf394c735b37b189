// The fields of a view definition in the model files, for the benchmarks
// that write a copy of the demo model whose view shows other items.
#pragma once

namespace DemoViewFields {

// The view's items, and the name of each.
inline constexpr const char* kItems = "JUX.1.1001.1.32311";
inline constexpr const char* kItemName = "JUX.1.1001.1.32310";
// An application view's pages, in order; each page holds items of its own.
inline constexpr const char* kPages = "JUX.1.1001.1.32325";

}  // namespace DemoViewFields
