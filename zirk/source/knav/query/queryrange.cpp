#include "query/queryrange.h"

#include "framework/controltelemetry.h"
#include "wytgui/numbers.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

HRESULT ReadQueryRange(const char* text, QueryOperator& op) {
  if (text == nullptr) return E_FAIL;
  const std::string_view posted = text;
  std::int32_t number = 0;
  std::size_t stop = 0;
  if (WytGuiBase::Str2Long(posted, number, &stop) == 0 && stop == posted.size() &&
      IsQueryOperator(number)) {
    op = number;
    return S_OK;
  }
  const std::string message = fmt::format("cannot read query range value \"{}\"", posted);
  return ReportControlError(WytGuiBase::AnsiStr(message));
}
