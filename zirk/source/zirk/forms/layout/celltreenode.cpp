/*
 * Turns the record of a nested cell into a column node by copying its values into a new aggregate.
 * Each step runs only while the earlier ones succeeded, so the first failure is the one returned.
 */
#include "forms/layout/celltreenode.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolslanguage.h"
#include "wytgui/numbers.h"

#include <cstdint>

namespace {

// The width text as a decimal number; 0 when it is none.
int WidthOf(const WytGuiBase::AnsiStr& text) {
  int width = 0;
  std::size_t stop = 0;
  // The number has to fill the whole text: "40" gives 40, but "4x" gives 0 and not 4.
  if (WytGuiBase::Str2Int(text.View(), width, &stop) != 0 || stop != text.GetLength()) return 0;
  return width;
}

}  // namespace

HRESULT CreateCellTreeNodeAggregate(const JuxLib::CJuxTransaction& transaction,
                                    const ItemSetup& setup, JuxLib::CJuxAggregate& node) {
  JuxLib::CJuxAggregate made = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_ColumnSetting());
  const JuxLib::CJuxValue label = JuxTools::GetLanguageValue(
      transaction, setup.label_text, JuxLib::CJuxRuntime::GetCurrentUserLanguage(),
      *JuxRef_langstring());
  HRESULT hr = made.SetAttribute(*JuxRef_columnpath(),
                                 JuxLib::CJuxValueArray::FromObject(setup.attribute_definition));
  if (SUCCEEDED(hr) && JuxLib::HasValue(label)) {
    hr = made.SetAttributeValue(*JuxRef_fieldlabel(), label, 0);
  }
  // An empty width leaves the attribute unset, so a reader of the node can tell it from an
  // unreadable width, stored as 0.
  if (SUCCEEDED(hr) && !setup.width.IsEmpty()) {
    hr = AggregateSet_columnwidth(made, JuxLib::CJuxInteger::FromInt64(WidthOf(setup.width)));
  }
  if (SUCCEEDED(hr)) hr = made.SetAttributeValue(*JuxRef_columnsort(), setup.sort, 0);
  if (SUCCEEDED(hr)) hr = made.SetAttributeValue(*JuxRef_columngroup(), setup.group, 0);
  if (SUCCEEDED(hr)) {
    hr = made.SetAttributeValue(*JuxRef_fieldlayout(), JuxLib::CJuxInteger::FromInt64(setup.index),
                                0);
  }
  if (SUCCEEDED(hr)) {
    hr = AggregateSet_columnfixed(made, JuxLib::CJuxBoolean::FromBool(setup.fixed));
  }
  if (SUCCEEDED(hr)) hr = made.SetAttribute(*JuxRef_fieldobjects(), setup.aggregation);
  // Filling a local aggregate first keeps a half-filled node from reaching the caller.
  node = SUCCEEDED(hr) ? made : JuxLib::CJuxAggregate();
  return hr;
}
