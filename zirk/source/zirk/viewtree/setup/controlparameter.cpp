/*
 * Gathers the parameters whose targets match an item into one dictionary, and looks a name up in
 * the dictionary a control writer supplies. Collecting walks the list once from its head. Reading
 * first picks a single dictionary and only then asks it for the name, so the writer's own
 * parameters and those of a definition are never merged.
 */
#include "viewtree/setup/controlparameter.h"

#include "h/droppedresult.h"
#include "viewtree/setup/branchtargets.h"
#include "viewtree/setup/controldefinition.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// The display mode whose control's parameters stand in for the writer's.
constexpr std::int64_t kParameterMode = 1;

bool Applies(const ControlParameter& parameter, const CJuxValue& object, const char* name,
             const char* identifier_path) {
  return parameter.target_count == 0 ||
         IsBranchTargetApplicable(parameter.targets, object, name, identifier_path);
}

const CJuxValue* ParameterDictionary(const VCControlWriter& writer) {
  if (!writer.control_id.IsEmpty() && JuxLib::HasValue(writer.parameters)) {
    return &writer.parameters;
  }
  // The first definition that passes wins, even if its dictionary lacks the name asked for; later
  // ones are not tried.
  for (auto* node = writer.definitions.GetHead(); node != nullptr; node = node->next) {
    if (HasIntegerOption(*node->element, kParameterMode)) return &node->element->parameters;
  }
  return nullptr;
}

}  // namespace

CJuxDictionary CollectControlParameters(const WytGuiBase::LinkedList<ControlParameter*>& parameters,
                                        const CJuxValue& object, const char* name,
                                        const char* identifier_path) {
  CJuxDictionary collected = CJuxDictionary::Create();
  for (auto* node = parameters.GetHead(); node != nullptr; node = node->next) {
    const ControlParameter& parameter = *node->element;
    if (!Applies(parameter, object, name, identifier_path)) continue;
    // A failed entry is only reported, so the parameters after it are still collected.
    DropResult("collecting a control parameter",
               collected.SetEntryValue(parameter.name.GetChars(), parameter.value));
  }
  return collected;
}

CJuxValue GetControlParameter(const VCControlWriter& writer, const char* name) {
  const CJuxValue* dictionary = ParameterDictionary(writer);
  if (dictionary == nullptr) return CJuxValue();
  // A null name is looked up as the empty name.
  return CJuxDictionary::FromValue(*dictionary).GetEntry(name != nullptr ? name : "");
}
