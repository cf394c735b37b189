// The selection of a list kept across requests: what a posted view's result
// recorded of a list field (its selected objects and column) goes into a
// state dictionary under keys made of the field's name F, where the list
// finds it when it is written again:
//   F + "_selection"        the selected objects
//   F + "_selectionforce"   [true], when the caller forces the selection
//   F + "_selectioncolumn"  [the selected column]
// The list views read the entries back; "_selectionforce" is theirs to clear.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewResult;

// (viewcache/listselection.cpp)
// Stores the selection of `result`'s branch field in `dictionary`: selected
// objects replace F + "_selection" (and with `force` set F +
// "_selectionforce"); with neither objects nor indices the entry is
// removed, with indices alone it stays. A selected column replaces F +
// "_selectioncolumn", none (or an empty text) removes it. Nothing without a field name (S_OK);
// the first failing dictionary operation ends the steps and is answered.
[[nodiscard]] HRESULT StoreListSelection(const ViewResult& result,
                                         JuxLib::CJuxDictionary& dictionary, bool force);
