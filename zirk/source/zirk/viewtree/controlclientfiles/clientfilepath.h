// The parts of a client file's path: the version query that makes a
// browser fetch a file anew after it changed, and the directory a file
// entry's file is prepared in.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

// "?20240305T140709Z": "?" and the universal ISO text of the local
// date-time `date_time` without blanks, ":" and "-"; empty for an unset,
// blank or empty value. A value list is read through its first value.
WytGuiBase::AnsiStr MakeVersionQuery(const JuxLib::CJuxValue& date_time);

// The simple reference of the entry's file object (JUX.1.1001.1.156123), or
// of its component (JUX.1.1.1.144) when it has no file object; empty when
// it has neither.
WytGuiBase::AnsiStr GetEntryReference(const JuxLib::CJuxAggregate& entry);
