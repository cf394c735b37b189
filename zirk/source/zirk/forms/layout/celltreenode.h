// CreateCellTreeNodeAggregate: the column-tree node a cell of a nested
// layout yields (an aggregate of JuxRef_ColumnSetting), the column of a list
// item. Attributes in the order they are set: the column path (the cell's
// attribute), its label in the user's language (JuxRef_fieldlabel, the
// text the column writers read), the width when the cell has one (its text
// as a decimal number, 0 when it is none), sort, group, index, fixed and the
// aggregation objects.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/item/itemsetuprecord.h"

// `node` := the node of the cell read into `setup`. S_OK, or the first
// failure of setting an attribute (E_OUTOFMEMORY among them), which leaves
// `node` blank.
[[nodiscard]] HRESULT CreateCellTreeNodeAggregate(const JuxLib::CJuxTransaction& transaction,
                                                  const ItemSetup& setup,
                                                  JuxLib::CJuxAggregate& node);
