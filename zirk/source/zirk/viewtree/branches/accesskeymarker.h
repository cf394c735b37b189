// Access-key markers in captions: "&" marks the character after it as the
// branch's access key; "&&" stands for a literal "&" and marks nothing. A
// key is one character (a multi-byte character counts as one), upper-cased.
#pragma once

#include "wytgui/ansistr.h"

// The key the caption's first marker marks; the markers up to it are
// removed from `caption`, escaped ampersands before it keep one "&". Empty
// when no marker marks a character. (viewtree/branches/accesskeymarker.cpp)
WytGuiBase::AnsiStr ExtractAccessKey(WytGuiBase::AnsiStr& caption);

// The first marked key, as ExtractAccessKey finds it, with every marker of
// `caption` removed ("&&" keeps one "&").
WytGuiBase::AnsiStr GetAccessKeyMarker(WytGuiBase::AnsiStr& caption);
