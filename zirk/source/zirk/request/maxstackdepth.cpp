#include "request/maxstackdepth.h"

#include "h/lazystatic.h"
#include "wytgui/env.h"
#include "wytgui/trace.h"

#include <charconv>
#include <string>

namespace {

constexpr std::uint32_t kDefaultMaxStackDepth = 135;

// A text that is no unsigned 32-bit decimal counts as 0.
std::uint32_t ParseDepth(const std::string& text) {
  std::uint32_t depth = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), depth);
  return error == std::errc() && end == text.data() + text.size() ? depth : 0;
}

}  // namespace

std::uint32_t GetMaxStackDepth() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetMaxStackDepth"), [] {
    std::uint32_t depth = ParseDepth(WytGuiBase::GetEnv("OVTZIRK_MAX_STACKDEPTH"));
    if (depth <= kDefaultMaxStackDepth) depth = kDefaultMaxStackDepth;
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "zirkcontrol", __LINE__,
                          "OVTZIRK_MAX_STACKDEPTH = %u", depth);
    return depth;
  });
}
