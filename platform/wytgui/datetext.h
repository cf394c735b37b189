// Dates and times as the user writes them: field order and separators come
// from the thread's Setup ("24.12.2024", "12/24/2024", "14:07:09").
#pragma once

#include "wytgui/datetime.h"

#include <string>
#include <string_view>

namespace WytGuiBase {

// Result of the readers for a text that is the beginning of a date or time:
// fewer than three fields, so the caller may complete it and read again.
inline constexpr int kIncompleteText = -2;

// Day and month with two digits, the year with four, in the user's order.
std::string Date2Str(int day, int month, int year);
// Two digits each.
std::string Time2Str(int hour, int minute);
std::string Time2Str(int hour, int minute, int second);

// Read three numbers of one to four digits between the user's separators
// (blanks around the text are ignored). 0 when they form a valid date or
// time; kIncompleteText for an empty text or fewer than three fields (a
// trailing separator allowed); -1 otherwise. Outputs are written on success only.
int Str2Date(std::string_view text, int& day, int& month, int& year);
int Str2Time(std::string_view text, int& hour, int& minute, int& second);

// A date as Str2Date, optionally followed by blanks and a time of one to
// three fields (missing ones are 0). Results as Str2Date.
int Str2DateTime(std::string_view text, DateTime& value);

}  // namespace WytGuiBase
