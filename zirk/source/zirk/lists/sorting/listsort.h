// Sorting and filtering the rows of a list by sort criteria (aggregates
// naming an attribute path, a direction, a grouping mode, a position and a
// filter text), as the list views and the sort use cases run it:
//
//   SortContext context(transaction);
//   PrepareListSort(context, values, ..., kept, criteria, use_filters);
//   if (context.sortable != 0) SortListRows(context, kept);
//   GetSortedValues(context, sorted)  or  GetSortIndex(context, index)
//
// At most SortContext::kMaxColumns criteria count; further ones are ignored.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "lists/sorting/sortcontext.h"

#include <cstdint>

// Fills `context` for the rows `values`:
// 1. When `method_object` and `method` are set, the method `method` of
//    `method_object` gets the rows (parameter 1) and `method_argument`
//    (parameter 2) and answers the rows to sort in parameter 1; when
//    `action_object` is set, its kernel action FilterDisplayView may change
//    them. The rows, changed or not, are written back to `values`.
// 2. Each criterion with a path and a direction (or, with `use_filters`, a
//    filter text) becomes a column; the leading criteria that all carry a
//    grouping mode become group columns.
// 3. Every row gets a value key and a text key per column.
// 4. With filter texts, `kept_rows` receives the positions of the rows
//    whose text keys contain the filters (wildcards "*" and "?").
// The first failure is the result; a failing method or action leaves
// `values` unchanged.
[[nodiscard]] HRESULT PrepareListSort(SortContext& context, JuxLib::CJuxValue& values,
                                      const JuxLib::CJuxObject& method_object,
                                      const JuxLib::CJuxValue& method_argument,
                                      const JuxLib::CJuxObject& method,
                                      const JuxLib::CJuxObject& action_object,
                                      JuxLib::CJuxValueArray& kept_rows,
                                      const JuxLib::CJuxValue& criteria, bool use_filters);

// Orders the rows (the kept ones when `kept_rows` is not empty) with a
// stable sort by SortContext::CompareRows; columns without a comparer use
// ICompareDefault. Once per prepared context: the cells take over the value
// keys of the rows it orders; only those are normalised and keyed. S_OK.
[[nodiscard]] HRESULT SortListRows(SortContext& context, const JuxLib::CJuxValueArray& kept_rows);

// The rows in sorted order (in their given order when none was made), into
// `sorted`; E_OUTOFMEMORY when the list cannot be made.
[[nodiscard]] HRESULT GetSortedValues(const SortContext& context, JuxLib::CJuxValueArray& sorted);
// The sorted order as 0-based row positions (an integer list), 0 to n-1
// when no order was made, appended to `index`; E_OUTOFMEMORY when the list
// cannot be made.
[[nodiscard]] HRESULT GetSortIndex(const SortContext& context, JuxLib::CJuxValueArray& index);
