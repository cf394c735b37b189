// Small tests of explore-tree nodes and views: whether a node's name fits a
// pattern, and whether a view takes objects dropped on it.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

// Whether `name`, or when it is empty the kernel name of `object`, matches
// `pattern` ('?' one character, '*' any run; case counts).
bool MatchNodeName(const JuxLib::CJuxTransaction& transaction, std::string_view pattern,
                   std::string_view name, const JuxLib::CJuxObject& object);

// Whether `view` accepts dropped objects: always, unless its own-mode flag
// (JUX.1.1.1.3316) is true; then only when one of its change, select or
// create modes (3315, 3314, 3313) holds a value.
bool IsDropTargetView(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& view);

// The view a form entry names: its object, or the view an embedded form
// object stands for. Blank when the entry names no view.
JuxLib::CJuxObject EntryView(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxAggregate& entry);
