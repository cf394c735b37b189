/*
 * Gives the item state evaluations their fixed answers: each function returns S_OK, and only the
 * visibility evaluation writes to the state it is handed. After the other calls the caller
 * therefore still reads whatever its state object held before.
 */
#include "viewtree/itemstate.h"

#include "viewtree/item.h"

HRESULT Item::FindCustomization(ViewProcessContext&, const JuxLib::CJuxObject&,
                                const JuxLib::CJuxObject&, JuxLib::CJuxValue*) const {
  return S_OK;
}

HRESULT EvaluateItemVisible(BooleanItemState& result, ViewProcessContext&, Item&, bool, bool,
                            const JuxLib::CJuxValue&, const JuxLib::CJuxValue&) {
  // Both flags are set together, so the item reads as visible by the expression's result as well
  // as by the customised one.
  result.expression_result = result.customised_result = true;
  return S_OK;
}

HRESULT EvaluateItemChangeable(BooleanItemState&, ViewProcessContext&, Item&, bool, bool,
                               const JuxLib::CJuxValue&) {
  return S_OK;
}

HRESULT EvaluateItemMust(BooleanItemState&, ViewProcessContext&, Item&, bool, bool,
                         const JuxLib::CJuxValue&) {
  return S_OK;
}

HRESULT EvaluateItemValueSetting(ValueItemState&, ViewProcessContext&, Item&,
                                 const JuxLib::CJuxValue&, bool) {
  return S_OK;
}

HRESULT EvaluateItemListSetting(ListItemState&, ViewProcessContext&, Item&,
                                const JuxLib::CJuxValue&, bool) {
  return S_OK;
}
