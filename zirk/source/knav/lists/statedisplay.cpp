/*
 * Reads an object's state number and font effect and looks up the state's name in a list filled
 * once. Rows of one request should share one StateNames, because the setting and names found by
 * the first lookup also serve later transactions.
 */
#include "lists/statedisplay.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxString;

JuxLib::CJuxString StateNames::Find(const JuxLib::CJuxTransaction& transaction,
                                    std::int32_t state) {
  if (!names_.has_value()) {
    // Set before the setting is asked, so a user without state names gets an empty list and is not
    // asked again.
    names_.emplace();
    if (UserEnvironmentGetBoolean_envstatenames(transaction)) {
      const JuxLib::CJuxValueArray effects =
          ObjectGetAggregateList_enumentries(*JuxRef_DisplayEffects(), transaction);
      for (std::uint32_t i = 0; i < effects.GetCount(); ++i) {
        const CJuxAggregate effect = CJuxAggregate::FromValue(effects[i]);
        names_->emplace_back(effect.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger(),
                             effect.GetStr(transaction, *JuxRef_enumnames()));
      }
    }
  }
  for (const auto& [number, name] : *names_) {
    if (number == state) return name;
  }
  return {};
}

StateDisplay ReadStateDisplay(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxObject& object, StateNames& names) {
  StateDisplay display;
  display.state = static_cast<std::int32_t>(
      object.GetAttributeValue(transaction, *JuxRef_objstatenumber()).ToInteger());
  display.font_effect = static_cast<std::int32_t>(
      object.GetAttributeValue(transaction, *JuxRef_objfonteffect()).ToInteger());
  // A state of 0 or below never triggers the reading of the names.
  if (display.state > 0) display.name = names.Find(transaction, display.state);
  return display;
}
