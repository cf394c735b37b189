// What a form cell takes from its sources in their precedence: its ten
// expressions (and the change of a search view), its branch applications
// and its caption. A writer's own definition aggregate, when it holds a
// value, decides alone; else a cell of a layout takes its behaviour lines
// and branch list, a cell of a form entry the entry's attributes; the
// attribute definition shown is the last resort of an expression.
//
// | behaviour      | entry attribute            | writer attribute              |
// | visible        | JuxRef_entryvisible        | JuxRef_cellvisibility         |
// | changeable     | JuxRef_entrychangeable     | JuxRef_entrychangeable        |
// | mustbedef      | JuxRef_entrymustbedef      | JuxRef_cellrule3              |
// | validate       | JuxRef_entryvalidate       | JuxRef_cellrule4              |
// | change         | JuxRef_entrychange         | JuxRef_entrychange            |
// | searchchange   | JuxRef_entrysearchchange   | JuxRef_searchchangeexpression |
// | accset         | JuxRef_entryaccset         | JuxRef_cellrule5              |
// | accsetline     | JuxRef_entryaccsetline     | JuxRef_cellvisiblerule        |
// | weight         | JuxRef_entryweight         | JuxRef_cellrule6              |
// | controlstyle   | JuxRef_entrycontrolstyle   | JuxRef_entrycontrolstyle      |
// | controloptions | JuxRef_entrycontroloptions | JuxRef_entrycontroloptions    |
// The definition attribute is DefinitionExpressionAttribute's
// (forms/itemexpressions.h).
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "viewtree/item/itemsetuprecord.h"
#include "wytgui/ansistr.h"

class Item;

// The sources of one cell; nothing is owned.
struct CellSources {
  // The cell's layout record: from_layout, the behaviour lines, the label
  // texts and the branch applications of a layout cell.
  const ItemSetup* setup = nullptr;
  // The form entry of an entry cell and the entry's settings aggregate.
  JuxLib::CJuxValue entry;
  JuxLib::CJuxValue entry_settings;
  // The attribute definition shown, and the entry's object.
  JuxLib::CJuxObject attribute;
  JuxLib::CJuxObject entry_object;
};

// The expression `which` of the cell; `writer` is the writer's definition
// aggregate (blank: none). Its status tells whether it compiled.
JuxLib::CJuxExpression GetCellExpression(const JuxLib::CJuxTransaction& transaction,
                                         const CellSources& cell, ItemBehavior which,
                                         const JuxLib::CJuxValue& writer);

// Sets each of the item's expressions (ExpressionSlots, the change that of
// a search view when `search`) to the cell's, as GetCellExpression chooses
// it; a behaviour no source names leaves the item without that expression.
void ReadCellExpressions(Item& item, const JuxLib::CJuxTransaction& transaction,
                         const CellSources& cell, const JuxLib::CJuxValue& writer, bool search);

// The applications the cell offers branches for (JuxRef_entrybranchapps of
// the writer's aggregate or of the entry, or a layout cell's list); empty
// when its source names none.
JuxLib::CJuxValueArray GetCellBranchApps(const JuxLib::CJuxTransaction& transaction,
                                         const CellSources& cell, const JuxLib::CJuxValue& writer);

// The caption: a layout cell's label text in the user's language, an entry
// cell's settings caption (JuxRef_entrycaption); when that is empty the
// kernel name of the attribute, else of the entry's object.
WytGuiBase::AnsiStr GetCellCaption(const JuxLib::CJuxTransaction& transaction,
                                   const CellSources& cell);
