// Event reporting: one JSON record per event, appended as one line to the
// file named by the setting OVT_EVENTLOG. Without the setting events are
// not kept (deployments and tests opt in).
//
// A record: {"time":"2025-01-31T12:34:56.789Z","source":...,"id":...,
// "type":...,"category":...,"text":...,"attributes":{...}}. Texts are data:
// every text is escaped as JSON, and bytes that are not UTF-8 become U+FFFD.
#pragma once

#include "com/hresult.h"
#include "com/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace WytGuiBase {

using EventAttributeValue = std::variant<std::string, std::int64_t>;
// Attributes in their order; a repeated key keeps its last value.
using EventAttributes = std::vector<std::pair<std::string, EventAttributeValue>>;

// S_OK when the record was written or events are not kept; thread-safe
// (one append per record).
HRESULT ReportEventA(std::string_view source, DWORD id, std::string_view text,
                     const EventAttributes& attributes, int type, int category);

}  // namespace WytGuiBase
