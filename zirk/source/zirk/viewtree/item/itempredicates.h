// Small read-only questions about items, the context and the request that
// writers, readers and list views ask. None fails: without a request
// control the request is not in help mode, "pt" and "sp" are clear and its
// kind is 2.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <optional>

class Item;
class ItemSettings;
struct ViewProcessContext;

// (viewtree/item/itempredicates.cpp)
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
// The current user's setting JUX.1.1001.1.439260, as the user's model
// answers it in the context's transaction, as a boolean; false when the
// model names no answer.
bool ReadUserFlagSetting(const ViewProcessContext& context);
// "tn", "cv", "co", "pg" for 2, 6, 7, 8; else empty.
const char* GetValueKindAbbreviation(std::int64_t kind);
// The length of a string value's text; 0 for any other value.
std::uint32_t TextLength(const JuxLib::CJuxValue& value);
// `answer` when given; else the boolean JUX.1.1.1.3339 of a set aggregate
// (a non-zero integer or enumeration counts as true); false otherwise.
bool IsAggregateFlagSet(const JuxLib::CJuxValue& aggregate,
                        std::optional<bool> answer = std::nullopt);
// The kernel name of the last object of `list`; empty for an empty list.
JuxLib::CJuxString GetNameOfLastObject(const JuxLib::CJuxValue& list,
                                       const JuxLib::CJuxTransaction& transaction);
// The item's value is unset, an error or a null reference (a list is a
// value).
bool HasNoValue(const Item& item);
