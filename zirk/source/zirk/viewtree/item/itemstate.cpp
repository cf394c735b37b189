#include "viewtree/item/itemstate.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/expressions/parsedexpression.h"
#include "language/jse/lookupscopeentry.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/evaluation/itemexpression.h"
#include "viewtree/item/item.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The customisation record's id among the engine's transaction variables.
constexpr std::uint32_t kCustomizationVariable = 13;
// Definition flag: the changeable rule holds for every selected object.
constexpr std::uint32_t kChangeablePerSelectedObject = 0x2;

// The line's field path as "a_b_c" of each element's text (JUX.1.1.1.126).
std::string PathText(const JuxLib::CJuxTransaction& transaction, const CJuxValue& path) {
  std::string text;
  for (const CJuxValue* element = CJuxValueArray::GetData(path);
       element != JuxLib::ValueArrayEnd(path); ++element) {
    if (element != CJuxValueArray::GetData(path)) text += '_';
    const CJuxValue part = element->GetAttributeValue(transaction, *JuxRef_langcode());
    if (part.GetTag() == JuxLib::JuxTag::kString) text += JuxLib::CJuxString::GetChars(part);
  }
  return text;
}

// A customisation line decides a boolean state: its value read as one.
bool ApplyBooleanCustomization(BooleanItemState& result, ViewProcessContext& context,
                               const Item& item, const CJuxObject& list, const CJuxObject& column) {
  CJuxValue value;
  DropResult("reading a customisation", item.FindCustomization(context, list, column, &value));
  if (!JuxLib::HasValue(value)) return false;
  result.has_result = true;
  result.customised = true;
  result.customised_result = value.ToBoolean();
  return true;
}

// Ends what the guard published and binds it to the context's transaction.
void StartGuard(AttributePathGuard& guard, const ViewProcessContext& context) {
  ClearAttributePathVariables(guard);
  guard.transaction = context.transaction;
}

void StartBooleanState(BooleanItemState& result, const ViewProcessContext& context, bool start) {
  StartGuard(result.guard, context);
  result.has_result = false;
  result.expression_result = start;
  result.customised_result = start;
  result.customised = false;
}

// Visible and must: a customisation line, else the item's rule.
struct BooleanRule {
  const CJuxObject& list;
  const CJuxObject& column;
  Item::ExpressionSlot slot;
  ControlScopeOptions options;
};

void EvaluateBooleanState(BooleanItemState& result, ViewProcessContext& context, Item& item,
                          const BooleanRule& rule, bool use_context_value, bool write_mode,
                          const CJuxValue& object, const CJuxValue& current_value) {
  if (ApplyBooleanCustomization(result, context, item, rule.list, rule.column)) return;
  CJuxValue value;
  if (EvaluateItemRule(result.guard, context, item, item.expressions[rule.slot], &value,
                       use_context_value, object, rule.options, write_mode, current_value)) {
    result.has_result = true;
    result.expression_result = value.ToBoolean();
  }
}

// A list as it is, a value as the list of it, nothing as the empty list.
CJuxValueArray AsList(const CJuxValue& value) { return CJuxValueArray::FromValues(&value, 1); }

// The value of a setting expression: texts and dictionaries as they are, a
// list of texts as one text, the first of a list of dictionaries; blank for
// anything else.
CJuxValue SettingValue(const CJuxValue& value) {
  switch (value.GetType()) {
    case CJuxType::STRING:
    case CJuxType::DICTIONARY:
      return value.Scalar();
    case CJuxType::STRINGARRAY: {
      std::string text;
      for (const CJuxValue* part = CJuxValueArray::GetData(value);
           part != JuxLib::ValueArrayEnd(value); ++part) {
        text += JuxLib::CJuxString::GetChars(*part);
      }
      return JuxLib::CJuxString::FromCStr(text.c_str());
    }
    case CJuxType::DICTIONARYARRAY:
      return value.GetValueCount() > 0 ? CJuxValueArray::GetData(value)[0] : CJuxValue();
    default:
      return CJuxValue();
  }
}

// Holds "juxrowvalue" in the context's variables, which the setting's
// rule then reads, while a setting is evaluated for a list row.
class RowValueEntry {
 public:
  RowValueEntry(const ViewProcessContext& context, const CJuxValue& row_value)
      : dictionary_(CJuxDictionary::FromValue(context.variables)),
        set_(!JuxLib::IsNullValue(row_value)) {
    if (set_) {
      DropResult("setting the row value",
                 dictionary_.SetEntry("juxrowvalue", CJuxValueArray::FromValues(&row_value, 1)));
    }
  }
  ~RowValueEntry() {
    if (set_) DropResult("clearing the row value", dictionary_.ClearEntry("juxrowvalue"));
  }
  RowValueEntry(const RowValueEntry&) = delete;
  RowValueEntry& operator=(const RowValueEntry&) = delete;

  bool IsSet() const { return set_; }

 private:
  CJuxDictionary dictionary_;
  bool set_;
};

// A setting: the customisation line's columns, and the expression slots
// for the item and for a list row.
struct SettingRule {
  const CJuxObject& list;
  const CJuxObject& column;
  Item::ExpressionSlot slot;
  Item::ExpressionSlot row_slot;
};

enum class SettingSource { kNone, kCustomised, kExpression };

// A customisation value that is not empty into `customised`; without one
// the value of the setting's expression (for the row when `row_value` is
// set) into `value`.
SettingSource FindSetting(AttributePathGuard& guard, ViewProcessContext& context, Item& item,
                          const SettingRule& rule, const CJuxValue& row_value,
                          bool use_context_value, CJuxValue& customised, CJuxValue& value) {
  CJuxValue found;
  DropResult("reading a customisation",
             item.FindCustomization(context, rule.list, rule.column, &found));
  if (!JuxLib::IsEmptyValue(found)) {
    customised = found;
    return SettingSource::kCustomised;
  }
  const RowValueEntry row(context, row_value);
  const bool known = EvaluateItemRule(
      guard, context, item, item.expressions[row.IsSet() ? rule.row_slot : rule.slot], &value,
      use_context_value, CJuxValue(), {}, false, CJuxValue());
  return known ? SettingSource::kExpression : SettingSource::kNone;
}

// A setting's state: whether it was found, and what `keep` keeps of the
// customised value and of the expression's (blank unless it decided).
template <class State, class Keep>
HRESULT EvaluateSettingState(State& result, ViewProcessContext& context, Item& item,
                             const SettingRule& rule, const CJuxValue& row_value,
                             bool use_context_value, Keep keep) {
  StartGuard(result.guard, context);
  CJuxValue customised;
  CJuxValue value;
  const SettingSource source = FindSetting(result.guard, context, item, rule, row_value,
                                           use_context_value, customised, value);
  result.found = source != SettingSource::kNone;
  keep(result, customised, source == SettingSource::kExpression ? value : CJuxValue());
  return S_OK;
}

// The objects the changeable rule must hold for: those of "sys_selobjects"
// when the definition asks for it, else the context's object.
CJuxValue ChangeableObjects(const ViewProcessContext& context, const Item& item,
                            bool use_context_value) {
  if ((item.definition_flags & kChangeablePerSelectedObject) == 0) {
    return CJuxValueArray::FromValues(&context.object, 1);
  }
  // No selection holds for no object; only an error entry is worth a trace.
  CJuxValue selected;
  if (const HRESULT hr = LookupScopeEntry(
          PickItemVariables(context, use_context_value, CJuxValue()), "sys_selobjects", selected);
      hr != OLE_E_BLANK) {
    DropResult("reading the selected objects", hr);
  }
  return AsList(selected);
}

}  // namespace

HRESULT Item::FindCustomization(ViewProcessContext& context, const CJuxObject& list,
                                const CJuxObject& column, CJuxValue* out) const {
  const CJuxValue record = context.transaction.GetVariable(
      *JuxRef_TxVarEngine(), kCustomizationVariable, *JuxRef_Customization());
  if (JuxLib::IsEmptyValue(record) || !JuxLib::HasValue(list)) return S_OK;
  const CJuxValue lines = CJuxAggregate::FromValue(record.Scalar()).GetAttribute(list);
  CJuxAggregate taken;
  for (const CJuxValue* entry = CJuxValueArray::GetData(lines);
       entry != JuxLib::ValueArrayEnd(lines); ++entry) {
    const CJuxAggregate line = CJuxAggregate::FromValue(*entry);
    const CJuxValue path = line.GetAttribute(*JuxRef_custfieldpath());
    if (path.GetValueCount() > 0 && PathText(context.transaction, path) == identifier_path.View()) {
      taken = line;
      break;
    }
    if (!JuxLib::HasValue(taken) &&
        CJuxObject::FromValue(line.GetAttributeValue(*JuxRef_custattribute(), 0)) == definition) {
      taken = line;
    }
  }
  if (JuxLib::HasValue(taken)) {
    const CJuxValue values = taken.GetAttribute(column);
    *out = values.GetValueCount() == 1 ? values.Scalar() : values;
  }
  return S_OK;
}

HRESULT EvaluateItemVisible(BooleanItemState& result, ViewProcessContext& context, Item& item,
                            bool use_context_value, bool write_mode, const CJuxValue& object,
                            const CJuxValue& current_value) {
  StartBooleanState(result, context, true);
  const BooleanRule rule{*JuxRef_custvisiblelines(),
                         *JuxRef_custvisible(),
                         Item::kVisible,
                         {.with_calc_cell_edit = true, .with_dashboard = true}};
  EvaluateBooleanState(result, context, item, rule, use_context_value, write_mode, object,
                       current_value);
  return S_OK;
}

HRESULT EvaluateItemMust(BooleanItemState& result, ViewProcessContext& context, Item& item,
                         bool use_context_value, bool write_mode, const CJuxValue& current_value) {
  StartBooleanState(result, context, false);
  const BooleanRule rule{*JuxRef_custmustlines(), *JuxRef_custmust(), Item::kMust, {}};
  EvaluateBooleanState(result, context, item, rule, use_context_value, write_mode, CJuxValue(),
                       current_value);
  return S_OK;
}

HRESULT EvaluateItemChangeable(BooleanItemState& result, ViewProcessContext& context, Item& item,
                               bool use_context_value, bool write_mode,
                               const CJuxValue& current_value) {
  StartBooleanState(result, context, false);
  if (ApplyBooleanCustomization(result, context, item, *JuxRef_custchangeablelines(),
                                *JuxRef_custchangeable())) {
    return S_OK;
  }
  if (!IsParsed(item.expressions[Item::kChangeable])) return S_OK;
  if (const HRESULT hr = SetAttributePathVariables(result.guard, context, item); FAILED(hr)) {
    return hr;
  }
  const CJuxValue objects = ChangeableObjects(context, item, use_context_value);
  for (const CJuxValue* object = CJuxValueArray::GetData(objects);
       object != JuxLib::ValueArrayEnd(objects); ++object) {
    ItemEvaluation evaluation;
    if (!EvaluateChangeableRule(evaluation, context, item, *object, use_context_value, write_mode,
                                current_value)) {
      continue;
    }
    result.has_result = true;
    result.expression_result = evaluation.answer;
    if (!evaluation.answer) break;
  }
  return S_OK;
}

HRESULT EvaluateItemValueSetting(ValueItemState& result, ViewProcessContext& context, Item& item,
                                 const CJuxValue& row_value, bool use_context_value) {
  const SettingRule rule{*JuxRef_custvaluelines(), *JuxRef_custvalue(), Item::kValueSetting,
                         Item::kValueSettingForRow};
  return EvaluateSettingState(
      result, context, item, rule, row_value, use_context_value,
      [](ValueItemState& state, const CJuxValue& customised, const CJuxValue& value) {
        state.customised_value = customised;
        state.value = SettingValue(value);
      });
}

HRESULT EvaluateItemListSetting(ListItemState& result, ViewProcessContext& context, Item& item,
                                const CJuxValue& row_value, bool use_context_value) {
  const SettingRule rule{*JuxRef_custlistlines(), *JuxRef_custlist(), Item::kListSetting,
                         Item::kListSettingForRow};
  return EvaluateSettingState(
      result, context, item, rule, row_value, use_context_value,
      [](ListItemState& state, const CJuxValue& customised, const CJuxValue& value) {
        state.customised_values = AsList(customised);
        state.values = AsList(value);
      });
}
