/*
 * Words the array failures and hands them to ReportFailure; the array methods themselves then
 * return false and leave the array unchanged.
 */
#include "wytgui/countedarray.h"

#include "wytgui/report.h"

#include <fmt/format.h>

namespace WytGuiBase {

void ReportArrayOverflow(std::uint32_t count) {
  ReportFailure(fmt::format("Array overflow: an array of {} elements can't grow", count));
}

void ReportArrayAllocFail(std::uint32_t capacity, std::uint32_t count) {
  ReportFailure(
      fmt::format("Out of memory: no array block of {} elements for {}", capacity, count));
}

}  // namespace WytGuiBase
