#include "forms/itemexpressions.h"

#include "h/juxrefs.h"
#include "juxlib/juxtoolsexpression.h"
#include "viewtree/item/item.h"

#include <array>
#include <utility>

namespace {

constexpr std::uint32_t kExpressionParseMode = 2;

}  // namespace

void ReadAttributeExpressions(Item& item, const JuxLib::CJuxTransaction& transaction, bool search,
                              bool keep_empty) {
  auto& more = item.form_expressions;
  const std::array<std::pair<JuxLib::CJuxObjectCache*, JuxLib::CJuxExpression*>, 10> sources = {{
      {JuxRef_cellvisibility(), &item.expressions[Item::kVisible]},
      {JuxRef_cellchangeablerule(), &item.expressions[Item::kChangeable]},
      {JuxRef_cellrule3(), &item.expressions[Item::kMust]},
      {JuxRef_cellrule4(), &more[Item::kValidate]},
      {search ? JuxRef_searchchangeexpression() : JuxRef_changeexpression(), &more[Item::kChange]},
      {JuxRef_cellrule5(), &item.access_set_expression},
      {JuxRef_cellvisiblerule(), &more[Item::kAccessSetLine]},
      {JuxRef_cellrule6(), &more[Item::kWeight]},
      {JuxRef_controlstyle(), &more[Item::kControlStyle]},
      {JuxRef_controloptions(), &more[Item::kControlOptions]},
  }};
  for (const auto& [attribute, slot] : sources) {
    // Asked first: reading an attribute the definition's class lacks would
    // replace the thread's kernel error.
    if (!item.definition.HasAttribute(transaction, *attribute).ToBoolean() ||
        !item.definition.HasAttributeValue(transaction, *attribute).ToBoolean()) {
      if (!keep_empty) *slot = JuxLib::CJuxExpression(S_FALSE, nullptr);
      continue;
    }
    *slot = JuxTools::GetKernelExpression(transaction, item.definition, *attribute,
                                          kExpressionParseMode);
  }
}
