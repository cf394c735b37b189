// The reader of one "cell" of a form layout into its ItemSetup
// (viewtree/item/itemsetuprecord.h), and the small readers of its parts.
//
// Reading errors go to the engine's error report and do not discard the
// cell: "Invalid node: type Element expected (<name>)" for a node other than
// an element directly in a cell, its label or its behaviour, "Invalid value
// for <attribute>: <text>" for a span or index that is no unsigned number.
// An unresolvable reference gives a blank value and no report.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/item/itemsetuprecord.h"
#include "viewtree/viewsetup.h"
#include "wytxml/xmlnode.h"

// A cell of a page's own layout reads its spans and label position; a cell of
// a nested layout ("detail", "simple") does not.
enum class CellDepth : bool { kTopLevel, kNested };

// Reads `cell` into `setup`, which ClearItemSetup prepared, in the
// transaction of `view`, whose language list serves every label text of the
// build. After a wrong span or index the cell's remaining attributes and
// styles are not read, its children are. S_OK, or the last reading error.
[[nodiscard]] HRESULT ReadCell(ItemSetup& setup, ViewSetup& view, const WytOssXml::CXmlNode& cell,
                               CellDepth depth);

// Of a cell found by its target: only the behaviour lists visible,
// changeable, mustbedef, validate, controlstyle and controloptions, and
// from_layout. A null cell changes nothing.
void ReadBehaviorFlags(ItemSetup& setup, const WytOssXml::CXmlNode& cell);

// The filter object (JuxRef_ItemFilter) named by the element's "reference";
// blank when it names none.
JuxLib::CJuxObject ReadFilterReference(const WytOssXml::CXmlNode& element);

// The objects (JuxRef_ComponentObject) the element's "references" name: a
// comma list, optionally in "[" "]", each name trimmed and without "#";
// names that resolve to nothing are dropped.
[[nodiscard]] HRESULT ReadBranchApps(const WytOssXml::CXmlNode& element,
                                     JuxLib::CJuxValueArray& objects);
