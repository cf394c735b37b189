// The item expressions of a cell read from a form layout: each compiled from
// the cell's behaviour lines when it has any, else from the expression its
// attribute definition holds for it (visible JuxRef_cellvisibility,
// changeable JuxRef_cellchangeablerule, mustbedef JuxRef_cellrule3, ...).
// Least form: cells of form entries and a writer's own definition
// aggregate, which come before both, are not read yet.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/item/itemsetuprecord.h"

// The expression `which` of the cell `setup` (parse mode 2); its status says
// whether it compiled, S_FALSE when neither source holds a line.
JuxLib::CJuxExpression GetLayoutCellExpression(const JuxLib::CJuxTransaction& transaction,
                                               const ItemSetup& setup, ItemBehavior which);
