// Item state per request: visible, changeable, must, and the single-value
// and list settings. A customisation line of the transaction wins; the
// item's expression decides when none applies; without either the caller's
// default stands. Each result is ended with ClearAttributePathVariables.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/evaluation/attributepathguard.h"

class Item;
struct ViewProcessContext;

// Visible, changeable, must: the caller's default when `has_result` is
// false; else `customised_result` when `customised`, else
// `expression_result`.
struct BooleanItemState {
  AttributePathGuard guard;
  bool has_result = false;
  bool expression_result = false;
  bool customised_result = false;
  bool customised = false;
};

struct ValueItemState {
  AttributePathGuard guard;
  bool found = false;
  JuxLib::CJuxValue value;
  JuxLib::CJuxValue customised_value;
};

struct ListItemState {
  AttributePathGuard guard;
  bool found = false;
  JuxLib::CJuxValueArray values;
  JuxLib::CJuxValueArray customised_values;
};

// (viewtree/item/itemstate.cpp)
[[nodiscard]] HRESULT EvaluateItemVisible(BooleanItemState& result, ViewProcessContext& context,
                                          Item& item, bool use_context_value, bool write_mode,
                                          const JuxLib::CJuxValue& object,
                                          const JuxLib::CJuxValue& current_value);
[[nodiscard]] HRESULT EvaluateItemChangeable(BooleanItemState& result, ViewProcessContext& context,
                                             Item& item, bool use_context_value, bool write_mode,
                                             const JuxLib::CJuxValue& current_value);
[[nodiscard]] HRESULT EvaluateItemMust(BooleanItemState& result, ViewProcessContext& context,
                                       Item& item, bool use_context_value, bool write_mode,
                                       const JuxLib::CJuxValue& current_value);
// `row_value` set: a list row is being written ("juxrowvalue").
[[nodiscard]] HRESULT EvaluateItemValueSetting(ValueItemState& result, ViewProcessContext& context,
                                               Item& item, const JuxLib::CJuxValue& row_value,
                                               bool use_context_value);
[[nodiscard]] HRESULT EvaluateItemListSetting(ListItemState& result, ViewProcessContext& context,
                                              Item& item, const JuxLib::CJuxValue& row_value,
                                              bool use_context_value);
