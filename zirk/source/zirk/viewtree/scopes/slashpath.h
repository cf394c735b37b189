// A path text of the form "<first>/<rest>" as the view tree reads it.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

// Without "/" in `text`: `rest` blank, `text` unchanged. Otherwise `text` is
// cut before its first "/" and `rest` holds the string after it (blank when
// that is empty). (viewtree/scopes/slashpath.cpp)
void SplitAtSlash(JuxLib::CJuxValue& rest, WytGuiBase::AnsiStr& text);
