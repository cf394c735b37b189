#include "viewtree/inplace/inplaceitemexpressions.h"

#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/juxtoolsexpression.h"
#include "viewtree/item/item.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

using Getter = JuxLib::CJuxObjectCache* (*)();

// Slots of the item's expression table that hold the rules the model gives
// no name here.
constexpr std::uint32_t kRule3 = 3;
constexpr std::uint32_t kRule4 = 4;
constexpr std::uint32_t kRule5 = 5;
constexpr std::uint32_t kRule6 = 6;
constexpr std::uint32_t kRule7 = 7;
// Past the table: the item's branch expression, which has a member of its
// own.
constexpr std::uint32_t kBranchExpression = Item::kExpressionCount;

JuxLib::CJuxExpression& SlotOf(Item& item, std::uint32_t slot) {
  return slot == kBranchExpression ? item.branch_expression : item.expressions[slot];
}

}  // namespace

void LoadInplaceItemExpressions(Item& item) {
  const std::array<std::pair<Getter, std::uint32_t>, 9> rules = {{
      {JuxRef_cellchangeablerule, Item::kChangeable},
      {JuxRef_changeexpression, kBranchExpression},
      {JuxRef_cellrule3, kRule3},
      {JuxRef_cellrule4, kRule4},
      {JuxRef_cellrule5, kRule5},
      {JuxRef_cellvisiblerule, Item::kVisible},
      {JuxRef_cellrule6, kRule6},
      {JuxRef_controlstyle, kRule7},
      {JuxRef_controloptions, Item::kValueSetting},
  }};
  // The model's rules as committed: the item has no transaction of its own.
  const JuxLib::CJuxTransaction committed;
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(item.object);
  for (const auto& [attribute, slot] : rules) {
    SlotOf(item, slot) = JuxTools::GetKernelExpression(object.GetAttribute(committed, *attribute()),
                                                       JuxLib::kParseCompile);
  }
}
