// The selection text a list posts beside its rows ("l" fields and the
// focus's selection): which rows are selected, by index or by object, the
// selected column and whether the selection is forced:
//
//   [~]entry;entry;...[/column]
//   entry:  n          row n (its row value joins the objects when it exists)
//           JUX.a.b.c.d  the row holding that object
//           n#JUX.a.b.c.d  row n and that object
//           text       (keyed lists) the key text itself
//   column: JUX.a.b.c.d  a column by its attribute, else the column's text
//
// Every address is looked up with the user's read check (input/literalreader.h):
// an object the user may not read, or that does not exist, is left out as if
// it had not been posted, and traced.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <string_view>

struct SelectionText {
  JuxLib::CJuxValueArray indices;
  JuxLib::CJuxValueArray objects;
  // The column by its text, or (an address) by its object; blank when none.
  JuxLib::CJuxValue column_text;
  JuxLib::CJuxValue column_object;
  bool force = false;
};

// Reads `text` against the list's `rows` (the row values) into `out`;
// `keyed` lists post their entries as key texts.
void ParseSelectionText(std::string_view text, const JuxLib::CJuxTransaction& transaction,
                        bool keyed, const JuxLib::CJuxValueArray& rows, SelectionText& out);
