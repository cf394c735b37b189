// Controls for the control cache tests, served by a COM library of their
// own (libovtcachetestcontrol.so): a control under a ProgID of its own and
// one under the base control's class id, both keeping their site. A
// control whose name text is kFailInitializeName refuses InitializeEx.
#pragma once

#include "com/guid.h"

inline constexpr CLSID kCacheTestControlClsid = MakeGuid("6F2A9C14-7B3E-4D21-9E58-2C1B7A0D4E93");
inline constexpr char kCacheTestControlProgId[] = "OvtTest.CacheControl";
inline constexpr char kCacheTestControlVersionedProgId[] = "OvtTest.CacheControl.1";
inline constexpr char kBaseControlProgId[] = "RIDUZI.XMLBase";
inline constexpr char kBaseControlVersionedProgId[] = "RIDUZI.XMLBase.1";
inline constexpr char kFailInitializeName[] = "fail-initialize";
