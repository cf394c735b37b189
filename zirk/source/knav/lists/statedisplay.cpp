#include "lists/statedisplay.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxString;

namespace {

CJuxString FindStateName(const JuxLib::CJuxTransaction& transaction, std::int32_t state) {
  const JuxLib::CJuxValueArray effects =
      ObjectGetAggregateList_enumentries(*JuxRef_DisplayEffects(), transaction);
  for (std::uint32_t i = 0; i < effects.GetCount(); ++i) {
    const CJuxAggregate effect = CJuxAggregate::FromValue(effects[i]);
    if (effect.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger() == state) {
      return effect.GetStr(transaction, *JuxRef_enumnames());
    }
  }
  return {};
}

}  // namespace

StateDisplay ReadStateDisplay(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxObject& object) {
  StateDisplay display;
  display.state = static_cast<std::int32_t>(
      object.GetAttributeValue(transaction, *JuxRef_objstatenumber()).ToInteger());
  display.font_effect = static_cast<std::int32_t>(
      object.GetAttributeValue(transaction, *JuxRef_objfonteffect()).ToInteger());
  if (display.state > 0 && UserEnvironmentGetBoolean_envstatenames(transaction)) {
    display.name = FindStateName(transaction, display.state);
  }
  return display;
}
