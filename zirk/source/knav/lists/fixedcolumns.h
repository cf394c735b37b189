// Fixed columns: the columns of a table view that stay in place while the
// others scroll. A column is fixed by its fix mark (JUX.1.1.1.12951); the
// list frame reports the fixed one as "fixedcolidx" and the column menu
// offers the fix command only where columns can be fixed.
#pragma once

#include "h/juxvalue.h"

class UICtx;

// Flag bit 46 of the control's flag word: the list's columns stay loose.
inline constexpr std::uint64_t kFlagNoFixedColumns = 1ull << 46;

// Columns can be fixed in a plain table (no view kind, `view_kind` holding
// no value), unless flag bit 46 is set or the client is a mobile user agent.
bool CanFixColumns(UICtx& context, const JuxLib::CJuxValue& view_kind);

// The last fixed column among `columns` (a list of columns) as an integer,
// looked for from the third last down to the first: the last two are never
// fixed. Blank with fewer than three columns or none fixed.
JuxLib::CJuxValue FindFixedColumnIndex(const JuxLib::CJuxValue& columns);
