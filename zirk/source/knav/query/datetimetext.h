// Dates and times as the user types them, completed before they are read:
// a date without its year (or without month and year) takes the current
// ones, a time without seconds (or without minutes and seconds) takes
// ":00". Order and separators are the thread's base-library settings
// (wytgui/setup.h).
#pragma once

#include "com/hresult.h"
#include "wytgui/datetime.h"

// Writes only the day, month and year of `date`. 0 on success,
// WytGuiBase::kIncompleteText when even the completed text is no whole date
// (an empty text is never completed; nor is any text while the current date
// cannot be read), or the base library's failure code.
int ReadDateText(const char* text, WytGuiBase::DateTime& date);

// Writes only the hour, minute and second of `time`, all 0 first: an empty
// text is midnight and 0. Results as ReadDateText.
int ReadTimeText(const char* text, WytGuiBase::DateTime& time);

// The kernel forms of the two readers for posted values: S_OK with the read
// fields stored in `value`; otherwise the text is refused
// (RefusePostedText) and `value` is left as it was.
HRESULT ParseDateText(const char* text, WytGuiBase::DateTime& value);
HRESULT ParseTimeText(const char* text, WytGuiBase::DateTime& value);
