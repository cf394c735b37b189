/*
 * Turns an environment variable into a cache limit that can be 0 only when the fallback is 0, and
 * traces the value finally chosen.
 */
#include "state/cachelimitsetting.h"

#include "wytgui/env.h"
#include "wytgui/numbers.h"
#include "wytgui/trace.h"

std::uint32_t ReadCacheLimitSetting(const char* name, std::uint32_t fallback) {
  std::uint32_t limit = 0;
  if (WytGuiBase::Str2UInt(WytGuiBase::GetEnv(name), limit) != 0) limit = 0;
  if (limit == 0) limit = fallback;
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "engview", __LINE__, "%s = %u", name, limit);
  return limit;
}
