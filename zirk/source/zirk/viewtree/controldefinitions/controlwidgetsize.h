// The widget size of the control written for the current call.
#pragma once

#include <cstdint>

struct ViewProcessContext;

// The size code the engine variable "sys_ctrlwidgetsize" of the context's
// variables asks for: 11, 110 and 9910 give 1, 9940 gives 15, anything
// else (unset too) 6.
std::int32_t ReadControlWidgetSize(const ViewProcessContext& context);
