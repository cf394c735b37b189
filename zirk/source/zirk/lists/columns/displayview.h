// The display view of a list: the display kinds a list can be shown in
// (1 a plain list, 2 "tn" thumbnails, 6 "cv" cards, 7 "co" content, 8 "pg"
// pages), the display mode a column setting keeps selected (DisplayMode
// aggregates in JUX.1.1.1.12916: JUX.1.1.1.12915 the kind, JUX.1.1.1.17715
// selected), and the kind a list item is shown in. The kinds' texts and
// the selected mode are the foundation's (h/viewkind.h).
// ValueListContext::PrepareDisplayView is here too.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

class Item;
struct ViewProcessContext;

// The kind the list item `item` is shown in, for an item that offers display
// kinds: blank in a widget; else the one asked for, else the setting's
// selected display mode; a kind the context does not permit becomes blank.
// Then the context's in-place state: set when the view edits lists in
// place (option 18), the item may and is writable, and the kind is neither
// cards nor thumbnails; in a search-result view (without option 31 and
// the user's flag) in-place editing is not permitted.
void PrepareDisplayKind(Item& item, ViewProcessContext& context,
                        const JuxLib::CJuxAggregate& setting);
