/*
 * Connects each item behaviour with the definition attribute that holds its expression and with
 * the place in the item that keeps it. ReadAttributeExpressions walks the pairs from
 * ExpressionSlots, looks up the attribute for each through DefinitionExpressionAttribute and
 * stores the compiled expression through the slot pointer. The pointers lead into the item, so
 * they are valid only as long as it is.
 */
#include "forms/itemexpressions.h"

#include "h/juxrefs.h"
#include "juxlib/juxtoolsexpression.h"
#include "viewtree/item/item.h"

const JuxLib::CJuxObject& DefinitionExpressionAttribute(ItemBehavior which) {
  using Reference = JuxLib::CJuxObjectCache* (*)();
  // The position is the numeric value of ItemBehavior, so the order must follow that enumeration.
  // A missing entry would still compile and leave a null function pointer at the end.
  static constexpr std::array<Reference, kItemBehaviorCount> kAttributes = {
      JuxRef_cellvisibility, JuxRef_cellchangeablerule, JuxRef_cellrule3,
      JuxRef_cellrule4,      JuxRef_changeexpression,   JuxRef_searchchangeexpression,
      JuxRef_cellrule5,      JuxRef_cellvisiblerule,    JuxRef_cellrule6,
      JuxRef_controlstyle,   JuxRef_controloptions};
  return *kAttributes[static_cast<std::size_t>(which)]();
}

ItemExpressionSlots ExpressionSlots(Item& item, bool search) {
  auto& more = item.form_expressions;
  // Ten slots serve eleven behaviours: change and search change share one, and `search` decides
  // which attribute fills it.
  return {{
      {ItemBehavior::kVisible, &item.expressions[Item::kVisible]},
      {ItemBehavior::kChangeable, &item.expressions[Item::kChangeable]},
      {ItemBehavior::kMustBeDefined, &item.expressions[Item::kMust]},
      {ItemBehavior::kValidate, &item.scope_expression},
      {search ? ItemBehavior::kSearchChange : ItemBehavior::kChange, &more[Item::kChange]},
      {ItemBehavior::kAccessSet, &item.access_set_expression},
      {ItemBehavior::kAccessSetLine, &more[Item::kAccessSetLine]},
      {ItemBehavior::kWeight, &more[Item::kWeight]},
      {ItemBehavior::kControlStyle, &more[Item::kControlStyle]},
      {ItemBehavior::kControlOptions, &more[Item::kControlOptions]},
  }};
}

void ReadAttributeExpressions(Item& item, const JuxLib::CJuxTransaction& transaction, bool search,
                              bool keep_empty) {
  const JuxLib::CJuxObject& definition = item.definition;
  for (const auto& [which, slot] : ExpressionSlots(item, search)) {
    const JuxLib::CJuxObject& attribute = DefinitionExpressionAttribute(which);
    // Asked first: reading an attribute the definition's class lacks would
    // replace the thread's kernel error.
    if (!definition.HasAttribute(transaction, attribute).ToBoolean() ||
        !definition.HasAttributeValue(transaction, attribute).ToBoolean()) {
      // S_FALSE with a null expression marks the slot as having none. With `keep_empty` an
      // expression stored earlier survives.
      if (!keep_empty) *slot = JuxLib::CJuxExpression(S_FALSE, nullptr);
      continue;
    }
    *slot =
        JuxTools::GetKernelExpression(transaction, definition, attribute, kItemExpressionParseMode);
  }
}
