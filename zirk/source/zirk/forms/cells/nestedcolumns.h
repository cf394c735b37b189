// The column items of a list field laid out in a nested grid: each cell of
// the nested layout, walked row by row, becomes a ColumnItem child of the
// list item, and its attribute a column of the item's first column tree.
// A cell spanning columns leaves a mirror copy in each further column it
// covers, one spanning rows a mirror copy at its column in each further row
// (SpanCopies); a row without cells or copies gives one empty, layout-only
// column item. The item's nested column count is the widest row's columns,
// copies counted.
//
// A "colspan" or "rowspan" that is no unsigned number is the result, and no
// column item is made: every span is read before the first item.
//
//   if (SUCCEEDED(hr)) hr = AddNestedLayoutColumns(item, layout, reader, shown);
#pragma once

#include "com/hresult.h"
#include "forms/cells/formcell.h"
#include "h/juxvalue.h"
#include "wytxml/xmlnode.h"

class Item;

// Sets `list`'s nested column count from `layout` (its "row" elements) and,
// inside a view and for a list of aggregates, adds its column items set up
// for the object `shown`. Blank `layout`: a count of 0, nothing added.
[[nodiscard]] HRESULT AddNestedLayoutColumns(Item& list, const WytOssXml::CXmlNode& layout,
                                             FormReader& reader, const JuxLib::CJuxValue& shown);
