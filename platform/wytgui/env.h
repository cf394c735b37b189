// The one reader of the process environment: each variable is read once per
// process and kept.
#pragma once

#include <string>
#include <string_view>

namespace WytGuiBase {

// The variable's value, or `default_value` when it is not set.
std::string GetEnv(std::string_view name, std::string_view default_value = {});

// Forgets every kept value, so that tests can change the environment.
void ResetEnvForTesting();

}  // namespace WytGuiBase
