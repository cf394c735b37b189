// The display text of a date-time in one of the kernel's display formats.
// The patterns are kernel string resources, so wording and the order of
// day, month and year follow the user's language.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"
#include "wytgui/datetime.h"

#include <cstdint>

// The default format (the date and the time of day) and the pattern code
// that shows full hours.
inline constexpr std::int32_t kDateTimeFormatDefault = 0;
inline constexpr std::int32_t kDateTimeFormatFullHour = 204;

// Writes the text of `value` into `text`:
//   - an invalid date-time: the resource text for it (empty when it has none);
//   - codes 201 to 206: `value` through the code's pattern (204 with minutes
//     and seconds cleared); an empty pattern leaves `text` as it was;
//   - any other code: the date, a blank and the time of day, without the
//     seconds when `short_form` is set.
// Always S_OK.
[[nodiscard]] HRESULT FormatDateTimeText(WytGuiBase::AnsiStr& text,
                                         const WytGuiBase::DateTime& value, std::int32_t code,
                                         bool short_form);
