/*
 * Looks up a named control option in two steps, the item's own setting first and the control
 * definition's parameters second. A lookup that finds nothing ends in an empty value list, not in
 * an error. ReadOptionSwitch then turns an option into on or off and takes such an empty list as
 * off.
 */
#include "lists/context/controloption.h"

#include "h/droppedresult.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/controldefinition.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

// The item's control definition that serves the value use; null without one.
const ControlDefinition* ValueControlDefinition(const Item& item) {
  // The first matching definition in list order wins.
  for (auto* node = item.control_definitions.GetHead(); node != nullptr; node = node->next) {
    if (HasIntegerOption(*node->element, ControlDefinition::kValueControl)) return node->element;
  }
  return nullptr;
}

}  // namespace

CJuxValue GetDefaultControlOption(const ControlDefinition& definition, std::string_view name) {
  const CJuxValue& parameters = definition.parameters.Scalar();
  if (!parameters.IsDictionary()) return JuxLib::CJuxValueArray();
  const CJuxValue entry =
      JuxLib::CJuxDictionary::FromValue(parameters).GetEntry(std::string(name).c_str());
  // An entry that is there but has no value counts as absent.
  return JuxLib::HasValue(entry) ? entry : JuxLib::CJuxValueArray();
}

CJuxValue GetControlOption(Item& item, ViewProcessContext& context, std::string_view name) {
  CJuxValue setting;
  // A setting that cannot be computed names no option: the default decides.
  DropResult("reading the item's value setting", item.GetProperty(&context, 60, &setting));
  const std::string key(name);
  if (setting.Scalar().IsDictionary()) {
    const auto options = JuxLib::CJuxDictionary::FromValue(setting.Scalar());
    // HasEntry decides here, not the value: an entry present in the setting is answered as it is,
    // even when blank, and hides the default.
    if (options.HasEntry(key.c_str())) return options.GetEntry(key.c_str());
  }
  const ControlDefinition* definition = ValueControlDefinition(item);
  return definition != nullptr ? GetDefaultControlOption(*definition, name)
                               : JuxLib::CJuxValueArray();
}

bool ReadOptionSwitch(const CJuxValue& option) {
  // The tag is tested before ToBoolean, so a text such as "1" stays off.
  switch (option.Scalar().GetTag()) {
    case JuxLib::JuxTag::kInteger:
    case JuxLib::JuxTag::kEnum:
    case JuxLib::JuxTag::kBoolean:
      return option.ToBoolean();
    default:
      return false;
  }
}
