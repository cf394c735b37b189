#include "state/countsetting.h"

#include "h/wholenumber.h"
#include "wytgui/env.h"

#include <cstddef>
#include <string>

std::uint32_t ReadCountSetting(std::string_view name, std::string_view default_value) {
  const std::string text = WytGuiBase::GetEnv(name, default_value);
  // Only digits: no sign and no leading blank in a setting.
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  return WholeUIntOrZero(text);
}
