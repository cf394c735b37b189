/*
 * Collects what the menu of one list column depends on and hands it to BuildListColumnMenu. The
 * facts come from the caller's switches, the list view's own members and the column the key names.
 * WriteColumnMenu looks the key up among the loaded columns first and among the fuzzy ones when
 * that fails. A key found in neither still gets a menu, from the facts that need no column.
 */
#include "h/contract/engineservices.h"
#include "h/juxrefs.h"
#include "h/listcolumnmenu.h"
#include "h/listcolumnsettings.h"
#include "h/menuctx.h"
#include "juxlib/valueconvert.h"
#include "lists/columnsettingsstore.h"
#include "lists/fixedcolumns.h"
#include "lists/xmllistview.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// A column found by its key: the column and its position in its list.
struct FoundColumn {
  CJuxAggregate column;
  std::uint32_t index = 0;
};

// A value that is no array counts as zero columns, so the lookup fails. On a miss found.index is
// overwritten all the same, while found.column keeps what it held.
bool FindMenuColumn(UICtx& context, const CJuxValue& columns, std::string_view column_key,
                    FoundColumn& found) {
  const std::uint32_t count = columns.IsArray() ? columns.GetValueCount() : 0;
  found.index = FindColumnIndex(context, columns, column_key);
  if (found.index >= count) return false;
  found.column = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, found.index));
  return true;
}

bool IsSetText(const CJuxValue& text) { return !JuxLib::CJuxString::ConvertToString(text).empty(); }

// The column's own state: its attribute, sort, group and calculation menus.
void TakeColumnState(const CJuxAggregate& column, ColumnMenuFacts& facts) {
  // The last element of the path becomes the attribute; an empty path leaves the attribute unset.
  const CJuxValueArray path = AggregateGetObjectList_columnpath(column);
  if (path.GetCount() > 0) facts.attribute = CJuxObject::FromValue(path[path.GetCount() - 1]);
  facts.direction = AggregateGetEnum_columnsort(column).ToInteger();
  facts.group_mode = AggregateGetEnum_columngroup(column).ToInteger();
  facts.calculation_menus = AggregateGetObjectList_fieldobjects(column);
}

}  // namespace

HRESULT CXMLListView::WriteColumnMenu(const CJuxDictionary& request, const CJuxValue& customization,
                                      std::string_view column_key,
                                      const ColumnMenuSwitches& switches) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxObject definition = CJuxObject::FromValue(attribute_definition);
  ColumnMenuFacts facts;
  facts.column_key = column_key;
  facts.columns_changeable = switches.columns_changeable;
  facts.hide_sort_menu = switches.hide_sort_menu;
  facts.hide_group_menu = switches.hide_group_menu;
  facts.client_sort = switches.client_sort;
  facts.object_list = is_object_list != 0;
  facts.column_limit = column_menu_limit;
  // The filter is hidden only if the definition both has the attribute and holds true in it.
  facts.filter_hidden = JuxLib::HasValue(definition) &&
                        definition.HasAttribute(transaction, *JuxRef_listfiltered()).ToBoolean() &&
                        ObjectGetBoolean_listfiltered(definition, transaction).ToBoolean();
  CJuxValue view_kind;
  if (FAILED(GetDisplayMode(&view_kind))) view_kind = CJuxValue();
  const std::string view_kind_text = JuxLib::CJuxString::ConvertToString(view_kind.Scalar());
  facts.view_kind = view_kind_text;

  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  CJuxValueArray columns;
  // A failed load ends the call before a menu is built. An empty list is no failure: the column
  // facts keep their defaults.
  if (HRESULT hr = LoadListColumns(*this, request, settings, GetCurrentObject(), columns);
      FAILED(hr)) {
    return hr;
  }
  if (columns.GetCount() > 0) {
    facts.count = columns.GetCount();
    FoundColumn found;
    const bool shown = FindMenuColumn(*this, columns, column_key, found);
    if (!shown) {
      CJuxValue fuzzy;
      DropResult(
          "reading a list's fuzzy columns",
          ReadFuzzyColumns(transaction, settings, "columnsfuzzy", attribute_definition, fuzzy));
      facts.fuzzy = FindMenuColumn(*this, fuzzy, column_key, found);
    }
    // After a miss this is the index of the fuzzy lookup, not of the shown columns.
    facts.index = found.index;
    if (shown || facts.fuzzy) TakeColumnState(found.column, facts);
    if (shown) {
      facts.filtered = IsSetText(AggregateGetString_criteriontext(found.column)) ||
                       IsSetText(AggregateGetString_criterioncondition(found.column));
      // The last two columns are ruled out: of five columns indexes 0 to 2 pass, of three only
      // index 0.
      const bool fixing =
          CanFixColumns(*this, view_kind) && facts.count >= 3 && facts.index < facts.count - 2;
      facts.fixable = fixing && !switches.no_fixing;
      const CJuxValue fixed_index = FindFixedColumnIndex(columns);
      facts.fixed =
          fixing && JuxLib::HasValue(fixed_index) && fixed_index.ToInteger() == facts.index;
    }
  }
  // Runs after TakeColumnState, so that the client's mode replaces the direction stored on the
  // column.
  if (switches.client_sort) facts.direction = switches.client_sort_mode;

  CMenuCtx menu(*this, false);
  return BuildListColumnMenu(menu, transaction, facts);
}
