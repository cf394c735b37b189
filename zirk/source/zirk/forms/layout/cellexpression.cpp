#include "forms/layout/cellexpression.h"

#include "h/juxrefs.h"
#include "juxlib/juxtoolsexpression.h"

#include <array>

namespace {

constexpr std::uint32_t kParseMode = 2;

// The attribute of an attribute definition that holds each expression, in
// the order of ItemBehavior.
const JuxLib::CJuxObject& DefinitionAttribute(ItemBehavior which) {
  using Reference = JuxLib::CJuxObjectCache* (*)();
  static constexpr std::array<Reference, kItemBehaviorCount> kAttributes = {
      JuxRef_cellvisibility, JuxRef_cellchangeablerule, JuxRef_cellrule3,
      JuxRef_cellrule4,      JuxRef_changeexpression,   JuxRef_searchchangeexpression,
      JuxRef_cellrule5,      JuxRef_cellvisiblerule,    JuxRef_cellrule6,
      JuxRef_controlstyle,   JuxRef_controloptions};
  return *kAttributes[static_cast<std::size_t>(which)]();
}

}  // namespace

JuxLib::CJuxExpression GetLayoutCellExpression(const JuxLib::CJuxTransaction& transaction,
                                               const ItemSetup& setup, ItemBehavior which) {
  const JuxLib::CJuxValueArray& lines = setup.Behavior(which);
  if (setup.from_layout && lines.GetCount() != 0) {
    return JuxTools::GetKernelExpression(lines, kParseMode);
  }
  JuxLib::CJuxObject definition;
  if (FAILED(definition.Assign(setup.attribute_definition))) definition = JuxLib::CJuxObject();
  return JuxTools::GetKernelExpression(transaction, definition, DefinitionAttribute(which),
                                       kParseMode);
}
