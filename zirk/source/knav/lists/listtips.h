// The tips of a list: a background tip (BackgroundTip, shown over an empty
// list or with the state of its row menus) and a head tip (HeadTip, shown
// above the head), each a title and description lines. The list frame, the
// row menus and the navigation write them into the open List.
#pragma once

#include "h/cmgenschemas.h"
#include "h/juxvalue.h"

// Writes BackgroundTip (HeadTip) with "title" when the title's text is not
// empty, and one Description per line holding the line's text. `lines` is
// a list of lines, or one line as a scalar. Nothing is written when the
// title holds no value and there are no lines. A Description that cannot
// be opened is left out; the tip reports no result.
void WriteBackgroundTip(const CmGen::OVTZIRK_1_1001_List& list, const JuxLib::CJuxValue& title,
                        const JuxLib::CJuxValue& lines);
void WriteHeadTip(const CmGen::OVTZIRK_1_1001_List& list, const JuxLib::CJuxValue& title,
                  const JuxLib::CJuxValue& lines);
