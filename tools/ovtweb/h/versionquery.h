// The version query that client-file URLs carry so that a browser fetches a
// file again after it changed: "?20240305T140709Z" for a change time.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

// "?" and the ISO text of the date-time in universal time without blanks,
// colons and hyphens; empty when `date_time` is unset, blank or an empty
// reference. A one-element list is read through its element.
WytGuiBase::AnsiStr DateTimeVersionQuery(const JuxLib::CJuxValue& date_time);
