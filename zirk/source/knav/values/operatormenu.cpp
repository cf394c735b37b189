/*
 * Builds a search field's operator menu through the writer the caller passes in. Both menu
 * functions come down to a list of operator numbers, one assembled from the switches and one
 * fixed. A shared routine then opens the menu, adds an entry per number and closes it. Each
 * entry's callback carries the number and the mode looked up for it.
 */
#include "values/operatormenu.h"

#include "query/queryoperatortext.h"

#include <cstdio>
#include <span>
#include <vector>

namespace {

// The number of inputs each operator 1 to 16 needs (0 none, 1 the first, 3
// both); "CHANGEQR" comes back with it.
constexpr std::uint32_t kOperatorModes[] = {1, 1, 0, 0, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};

constexpr std::int32_t kTextOperators[] = {8, 12, 9, 13, 10, 14, 16, 11, 15};
constexpr std::int32_t kRangeOperators[] = {5, 6, 7};
constexpr std::int32_t kDateOperators[] = {1, 2, 3, 4, 5, 6, 7};

// The order of the appends is the order in the menu: not_equal with text_operators gives 1, 2, 3,
// 4, 8, 12, 9, 13, 10, 14, 16, 11, 15.
std::vector<std::int32_t> MenuOperators(OperatorSwitches switches) {
  std::vector<std::int32_t> numbers;
  if (!switches.full_text_only) numbers.push_back(1);
  if (switches.not_equal) numbers.push_back(2);
  if (!switches.full_text_only) numbers.insert(numbers.end(), {3, 4});
  if (switches.text_operators) {
    numbers.insert(numbers.end(), std::begin(kTextOperators), std::end(kTextOperators));
  }
  if (switches.range) {
    numbers.insert(numbers.end(), std::begin(kRangeOperators), std::end(kRangeOperators));
  }
  if (switches.full_text_only) numbers.push_back(16);
  return numbers;
}

HRESULT WriteMenu(OperatorMenu& menu, std::span<const std::int32_t> numbers) {
  if (menu.writer.GetElementStack() == nullptr) return E_UNEXPECTED;
  if (const HRESULT hr = menu.writer.BeginMenu(WytGuiBase::AnsiStr()); FAILED(hr)) return hr;
  for (const std::int32_t number : numbers) {
    if (const HRESULT hr = AddOperatorMenuEntry(menu, number); FAILED(hr)) return hr;
  }
  return CmGen::CloseSchemaElement(menu.writer);
}

}  // namespace

HRESULT WriteOperatorMenu(OperatorMenu& menu, OperatorSwitches switches) {
  // The temporary vector lives until WriteMenu returns, so the span over it stays valid.
  return WriteMenu(menu, MenuOperators(switches));
}

HRESULT WriteDateOperatorMenu(OperatorMenu& menu) { return WriteMenu(menu, kDateOperators); }

HRESULT AddOperatorMenuEntry(OperatorMenu& menu, std::int32_t number) {
  WytGuiBase::AnsiStr text;
  WytGuiBase::AnsiStr icon;
  QueryTermContext term{menu.context, menu.type_label};
  if (const HRESULT hr = QueryOperatorText(term, number, &text, &icon); FAILED(hr)) return hr;
  char callback[64];
  // The mode table is indexed by number - 1, so number must lie in 1 to 16; 7 gives "({ value: 7,
  // mode: 3 })".
  std::snprintf(callback, sizeof callback, "({ value: %d, mode: %u })", number,
                kOperatorModes[number - 1]);
  return menu.writer.AddEntry(CMenuCtx::kTypeBranchEx, text, WytGuiBase::AnsiStr(callback), icon,
                              WytGuiBase::AnsiStr(), 0, WytGuiBase::AnsiStr(), false);
}
