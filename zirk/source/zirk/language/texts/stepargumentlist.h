// StepArgumentList: the arguments of a call-application step, as its
// argument text «(x, y + 1, , z)» gives them (stepargumentparser.h): up to
// 32 slots, each with its value, the name of the identifier the argument
// begins with (blank when none) and a presence byte.
#pragma once

#include "h/juxvalue.h"

#include <array>
#include <cstdint>

struct StepArgumentList {
  static constexpr std::uint32_t kMaxArguments = 32;

  std::array<JuxLib::CJuxValue, kMaxArguments> values;
  std::array<JuxLib::CJuxValue, kMaxArguments> names;
  std::array<std::uint8_t, kMaxArguments> present = {};
  std::uint32_t count = 0;
};
