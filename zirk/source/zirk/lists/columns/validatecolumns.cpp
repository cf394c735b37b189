/*
 * Compares the number of a view's columns with the object's visible attributes and rebuilds the
 * columns when they do not fit. The view is written only after the visible attributes were listed
 * without failure.
 */
#include "lists/columns/validatecolumns.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsclasses.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

HRESULT ListVisibleAttributes(const CJuxTransaction& transaction, const CJuxValueArray& attributes,
                              CJuxValueArray& visible) {
  for (std::uint32_t i = 0; i < attributes.GetCount(); ++i) {
    if (!JuxTools::IsVisibleAttribute(transaction, attributes[i])) continue;
    if (const HRESULT added = visible.Append(attributes[i]); FAILED(added)) return added;
  }
  return S_OK;
}

// The only column shows the label the object does not have.
bool IsStrayLabelColumn(const CJuxValueArray& columns, const CJuxValueArray& attributes) {
  // With one visible attribute and one label column the counts agree, so this case needs its own
  // check.
  if (columns.GetCount() != 1) return false;
  const CJuxValueArray path =
      AggregateGetObjectList_columnpath(CJuxAggregate::FromValue(columns[0]));
  const CJuxValue label = *JuxRef_objlabel();
  // Position 0 means that the path starts with the label; a label further along the path does not
  // count.
  return path.GetCount() > 0 && JuxLib::ValueArrayFindObject(path, label, 0) == 0 &&
         JuxLib::ValueArrayFindObject(attributes, label, 0) == JuxLib::kNotFound;
}

}  // namespace

HRESULT ValidateColumnSettings(const CJuxTransaction& transaction, const JuxLib::CJuxObject& object,
                               CJuxAggregate& display_view) {
  CJuxValueArray columns = AggregateGetAggregateList_viewcolumns(display_view);
  const CJuxValueArray attributes = ObjectGetObjectList_aggrattributes(object, transaction);
  CJuxValueArray visible;
  if (const HRESULT listed = ListVisibleAttributes(transaction, attributes, visible);
      FAILED(listed)) {
    return listed;
  }
  if (visible.GetCount() != columns.GetCount() || IsStrayLabelColumn(columns, attributes)) {
    columns.Clear();
  }
  // Reached with no columns, either cleared above or empty from the start; with no visible
  // attributes an empty list is then set.
  if (columns.GetCount() > 0) return S_OK;
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < visible.GetCount() && SUCCEEDED(hr); ++i) {
    CJuxAggregate column = CJuxAggregate::Create(*JuxRef_ColumnSetting());
    hr = column.SetAttribute(*JuxRef_columnpath(), CJuxValueArray::FromObject(visible[i]));
    if (SUCCEEDED(hr) && FAILED(columns.Append(column))) hr = E_FAIL;
  }
  // Runs after a failure too, so the view gets the columns made so far, while the earlier failure
  // is what the caller sees.
  const HRESULT set = display_view.SetAttribute(*JuxRef_viewcolumns(), columns);
  return FAILED(hr) ? hr : set;
}
