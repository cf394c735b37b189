// The tip a list shows in its background: a title and lines of
// description, written as one BackgroundTip of the list schema.
#pragma once

#include "h/cmgenschemas.h"
#include "h/juxvalue.h"

// A BackgroundTip with "title" (the title's text, when any) and one
// Description for each line of `lines` (a value list, or one value for one
// line); nothing when there is neither a title nor a line. A line that
// cannot be written does not stop the others; the tip reports nothing.
void WriteBackgroundTip(const CmGen::OVTZIRK_1_1001_List& schema, const JuxLib::CJuxValue& title,
                        const JuxLib::CJuxValue& lines);
