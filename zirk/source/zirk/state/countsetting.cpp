#include "state/countsetting.h"

#include "wytgui/env.h"
#include "wytgui/numbers.h"

#include <cstddef>
#include <string>

std::uint32_t ReadCountSetting(std::string_view name, std::string_view default_value) {
  const std::string text = WytGuiBase::GetEnv(name, default_value);
  std::uint32_t value = 0;
  std::size_t stop = 0;
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  if (WytGuiBase::Str2UInt(text, value, &stop) != 0 || stop != text.size()) return 0;
  return value;
}
