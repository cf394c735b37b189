// The directory a file entry's file is prepared in, a part of its path.
// (The version query of a path is the foundation's DateTimeVersionQuery.)
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

// The simple reference of the entry's file object (JUX.1.1001.1.156123), or
// of its component (JUX.1.1.1.144) when it has no file object; empty when
// it has neither. A list given there would count as a file object (the
// store keeps none: each value of an object attribute is one object).
WytGuiBase::AnsiStr GetEntryReference(const JuxLib::CJuxAggregate& entry);
