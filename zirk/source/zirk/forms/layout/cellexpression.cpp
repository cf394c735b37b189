/*
 * Compiles a cell's expression from one of two sources, in the same parse mode for both.
 */
#include "forms/layout/cellexpression.h"

#include "forms/itemexpressions.h"
#include "juxlib/juxtoolsexpression.h"

namespace {

constexpr std::uint32_t kParseMode = 2;

}  // namespace

JuxLib::CJuxExpression GetLayoutCellExpression(const JuxLib::CJuxTransaction& transaction,
                                               const ItemSetup& setup, ItemBehavior which) {
  const JuxLib::CJuxValueArray& lines = setup.Behavior(which);
  // Lines count only in a record marked as read from a layout; otherwise the attribute definition
  // decides.
  if (setup.from_layout && lines.GetCount() != 0) {
    return JuxTools::GetKernelExpression(lines, kParseMode);
  }
  JuxLib::CJuxObject definition;
  // A value that is no object becomes a blank definition.
  if (FAILED(definition.Assign(setup.attribute_definition))) definition = JuxLib::CJuxObject();
  return JuxTools::GetKernelExpression(transaction, definition,
                                       DefinitionExpressionAttribute(which), kParseMode);
}
