// Where the engine's entries in the kernel's event log come from
// (CJuxRuntime::ReportEventA): the engine's source and component names.
#pragma once

#include <string_view>

inline constexpr std::string_view kEngineEventSource = "Quorvane Vexil OVTZIRK@1.1001";
inline constexpr std::string_view kEngineEventComponent = "OVTZIRK";
