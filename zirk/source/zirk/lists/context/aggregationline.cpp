#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/tree/columnitem.h"

#include <memory>
#include <utility>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The level below the list at which a column writes its aggregated value.
constexpr std::int32_t kAggregateLevel = 1;
// The control option of a control that shows any aggregated value.
constexpr std::int64_t kAggregateControlOption = 3;

// Sub-kinds 2 and 4 keep their values' kind when aggregated.
bool KeepsKind(const ColumnItem& column) {
  return column.column_subkind == 2 || column.column_subkind == 4;
}

bool HasAggregateControl(const ColumnItem& column) {
  for (auto* node = column.control_writer.definitions.GetHead(); node != nullptr;
       node = node->next) {
    if (HasIntegerOption(*node->element, kAggregateControlOption)) return true;
  }
  return false;
}

// The aggregated value needs a control of its own: the method converted it
// to another kind, or the column's entry refuses it.
bool NeedsAggregateControl(ColumnItem& column, ViewProcessContext& context,
                           const CJuxValue& aggregated, const CJuxValue& converted) {
  if (!KeepsKind(column) && converted.ToBoolean()) return true;
  return FAILED(column.ValidateValue(&context, aggregated, 0));
}

// A column without a control for any aggregated value gets the model's,
// told to ignore the column's attribute definition, which the aggregated
// value need not fit.
void EnsureAggregateControl(ColumnItem& column, const ViewProcessContext& context) {
  if (HasAggregateControl(column)) return;
  auto definition = std::make_unique<ControlDefinition>();
  InitControlDefinition(*definition, context.transaction, context.view_object,
                        *JuxRef_ControlAggregateValue(), "IgnoreAttrdef=true",
                        kAggregateControlOption);
  QueueControlEntry(column.control_writer, column.control_definitions, std::move(definition),
                    false);
}

}  // namespace

HRESULT ValueListContext::WriteAggregationLine(const AggregationDefinition& aggregation,
                                               ViewProcessContext& context,
                                               const std::vector<CJuxValueArray>& column_values) {
  if (!writer) return E_POINTER;
  WytGuiBase::AnsiStr text;
  bool written = false;
  for (const WytGuiBase::AnsiStr& name : aggregation.columns) {
    std::uint32_t position = 0;
    while (position < columns.size() &&
           (columns[position] == nullptr || columns[position]->name.View() != name.View())) {
      ++position;
    }
    if (position == 0 || position >= columns.size()) continue;
    ColumnItem& column = *columns[position];

    CJuxValue values = position < column_values.size() ? column_values[position] : CJuxValueArray();
    CJuxValueArray narrowed = CJuxValueArray::FromValues(&values, 1);
    if (const HRESULT hr = GetValuesForAggregationIfFiltered(narrowed); FAILED(hr)) return hr;
    values = narrowed;
    CJuxValue aggregated;
    CJuxValue converted;
    CJuxValue column_object = CJuxValueArray::FromObject(column.object);
    CJuxValue* arguments[] = {&values, &aggregated, &converted, &column_object};
    constexpr std::uint32_t kResultsOut = 0x6;
    HRESULT hr =
        CJuxObject::FromValue(column.object)
            .CallActionEx(context.transaction, aggregation.method, 4, kResultsOut, arguments);
    if (FAILED(hr)) return hr;
    if (written) {
      hr = writer->EndAggregation(text.GetChars(), false);
      if (FAILED(hr)) return hr;
    }
    const bool own_control = NeedsAggregateControl(column, context, aggregated, converted);
    if (own_control) {
      EnsureAggregateControl(column, context);
      if (hr = column.Prepare(context, true); FAILED(hr)) return hr;
    }
    hr = writer->BeginAggregation(aggregation.first_text.GetChars(),
                                  aggregation.second_text.GetChars(), column.name.GetChars(),
                                  written ? 0 : 1);
    if (FAILED(hr)) return hr;
    written = true;
    text.Release();
    TimedEvent timed = TimeEngineOperation<kEventValueListContextWriteColumnValue>();
    if (timed.Wanted()) timed.BeginObjects({CJuxObject::FromValue(column.object).GetID()});
    if (SUCCEEDED(aggregated.GetResult())) {
      // The line takes the aggregate's text, whatever the column shows.
      const std::int32_t mode = std::exchange(column.value_mode, Item::kTextValue);
      hr = column.WriteValue(context, kAggregateLevel, aggregated, 0, &text);
      column.value_mode = mode;
      if (FAILED(hr)) return hr;
    }
    if (own_control) {
      if (hr = column.Prepare(context, true); FAILED(hr)) return hr;
    }
  }
  return written ? writer->EndAggregation(text.GetChars(), true) : S_OK;
}
