// The group modes a list column offers, each with its text: what a column's
// head and its menu name when a list is grouped by that column.
//
//   ListGroupModes(attribute, numbers, texts, menu_texts)
//       appends to `numbers` the group modes (enumeration values) of a
//       column of the attribute definition and to `texts`, in step, their
//       texts (string values): the menu's short texts with `menu_texts`,
//       else the longer ones a column head's caption carries. Every column
//       offers mode 1 (grouped by value). The further modes of date, number
//       and object columns are not offered yet.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

void ListGroupModes(const JuxLib::CJuxValue& attribute, JuxLib::CJuxValueArray& numbers,
                    JuxLib::CJuxValueArray& texts, bool menu_texts);
