// The change expression of an item after the user acted on it (a client
// event, a list operation, a value a branch returned): whether the item's
// value changed, and its expression (the item's branch expression) run when
// it did.
#pragma once

#include "com/hresult.h"

class Item;
struct ViewProcessContext;
struct ViewResult;

// The list operations "ADD", "ITEM_DEL" and "INSERT" on a multiple
// attribute of unique lines, under the codes that act on a row (5001,
// 5002, 5024, 5025), change the item whatever its values. Otherwise, with
// `compare_backup`, the item changed when the scope's "sys_valuebackup" was
// taken for the context's object and the result's path and holds another
// value than the item's now (a search-form item never changes so). When it
// changed, or `forced`, the expression is evaluated with the new value and
// its result answered; else S_OK.
[[nodiscard]] HRESULT RunChangeExpression(ViewProcessContext& context, Item& item,
                                          const ViewResult& result, bool forced,
                                          bool compare_backup);
