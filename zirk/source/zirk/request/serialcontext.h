// The kernel's serial context of a request's object: it guards the fields
// that other threads of the same request may touch (user agent, theme,
// argument text), for writers and readers alike.
//
//   const JuxLib::JuxSection serial(kSerialContext);
#pragma once

inline constexpr const char* kSerialContext = "OVTZIRK@1.1001 (SerialContext)";
