// Small read-only questions about items and the request that writers,
// readers and list views ask.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

class Item;
class ItemSettings;
struct ViewProcessContext;

// (viewtree/itempredicates.cpp)
// The context's variables hold "sys_ctrlidpfx" as a non-empty string or a
// list.
bool IsControlIdPrefixed(const ViewProcessContext& context);
// The context's current value reads as 7, or IsControlIdPrefixed.
bool IsPageOrControlIdPrefixed(const ViewProcessContext& context);
// The request's "pt" flag, read once into the context.
bool IsPtRequest(ViewProcessContext& context);
// The request kind is 4 (2 without a request control).
bool IsTransformRequest(const ViewProcessContext& context);
// The enumeration value 31 is in the options of `settings`.
bool HasOption31(const ItemSettings& settings);
// The current user's setting JUX.1.1001.1.439260 as a boolean.
bool ReadUserFlagSetting(ViewProcessContext& context);
// "tn", "cv", "co", "pg" for 2, 6, 7, 8; else empty.
const char* GetValueKindAbbreviation(std::int64_t kind);
