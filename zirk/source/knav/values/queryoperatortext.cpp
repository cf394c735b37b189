#include "values/queryoperatortext.h"

#include "values/operatormenu.h"

// Until the operators' string resources and symbols are in the model, an
// operator reads as its name and has no symbol.
HRESULT QueryOperatorText(const OperatorMenu&, std::int32_t number, WytGuiBase::AnsiStr* text,
                          WytGuiBase::AnsiStr* icon) {
  const auto operators = QueryOperators();
  if (number < 1 || number > static_cast<std::int32_t>(operators.size())) return E_FAIL;
  *text = WytGuiBase::AnsiStr(operators[number - 1].name);
  *icon = WytGuiBase::AnsiStr();
  return S_OK;
}
