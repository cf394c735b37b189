// The display mode a list is shown in now, for the environment library's
// menus: which of the list's view kinds (plain list, thumbnails, cards, ...)
// the current view of the list selects.
#pragma once

#include "h/juxvalue.h"

// The selected display mode (JUX.1.1.1.12916 of the view, the entry whose
// JUX.1.1.1.17715 is true) of the view that the list `attribute` of `owner`
// shows, as the column source cascade of h/listcolumnsource.h finds it
// over `list_settings` (blank: the user's stored settings of the list),
// with `other` as the object of source 5 and the owner's word on the view
// (JUX.1.1.1.17824). Without a selected mode the first is taken, marked
// selected and, when it names no kind, a plain list (1). Blank when no
// view is found or the view has no display modes. `list_settings` takes
// the user's groups as the cascade gives them.
JuxLib::CJuxAggregate GetCurrentListViewSetting(const JuxLib::CJuxTransaction& transaction,
                                                const JuxLib::CJuxObject& owner,
                                                const JuxLib::CJuxValue& attribute,
                                                JuxLib::CJuxDictionary& list_settings,
                                                const JuxLib::CJuxValue& other);
