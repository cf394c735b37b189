// The posted text of a time-of-day input: an integer value of the seconds
// since midnight.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

// An empty text leaves `out` as it is. Otherwise the text is read as a time
// (ParseTimeText, minutes and seconds completed) over the hour, minute
// and second of `current` when that is a date-time (else midnight), and
// `out` becomes the seconds from midnight to it. `*status` is S_OK, or the
// refusal of a text that is no time, which leaves `out` as it was.
void ReadTimeOfDay(const WytGuiBase::AnsiStr& text, const JuxLib::CJuxValue& current,
                   JuxLib::CJuxValue* out, HRESULT* status);
