// The menu answer of the context menu: a menu entry dictionary written as
// the JSON document of the menu schema ("Menu" with its "MenuEntry"
// elements, long names) through a menu context.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

class CMenuCtx;

// Opens "Menu" without a text, writes the dictionary's "menutext" and
// "menuentries" into it (h/menuentry.h), closes it and serialises the tree
// into `text`. The first failure is the result (E_UNEXPECTED when the
// context has no element stack); `text` is then left as it was.
[[nodiscard]] HRESULT WriteMenuDocument(CMenuCtx& menu, const JuxLib::CJuxValue& dictionary,
                                        WytGuiBase::AnsiStr& text);
