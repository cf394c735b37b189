/*
 * Fills in a control definition from the control object it already names. A definition that is
 * skipped keeps all its fields, completion included, so the completion result tells the two
 * outcomes apart.
 */
#include "viewtree/controldefinitions/completecontroldefinition.h"

#include "h/juxrefs.h"
#include "juxlib/uictxparameters.h"
#include "viewtree/controlclientfiles/controlclientfiles.h"
#include "viewtree/setup/controldefinition.h"

namespace {

// The parameters the engine reads of a control's parameter text.
JuxLib::CJuxValueArray EngineParameterNames() {
  return JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr("BranchApps"));
}

}  // namespace

void CompleteControlDefinition(ControlDefinition& definition,
                               const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& dispatcher) {
  const JuxLib::CJuxObject control = JuxLib::CJuxObject::FromValue(definition.control_object);
  if (JuxLib::IsEmptyValue(control) || control == *JuxRef_HiddenControl()) return;
  // A ProgID given beforehand wins over the object's own, while the kind below is replaced in
  // either case.
  if (definition.prog_id.IsEmpty()) {
    definition.prog_id =
        JuxLib::CJuxString::ToAnsiStr(ObjectGetString_controlprogid(control, transaction));
  }
  definition.kind = ObjectGetEnum_controlkind(control, transaction);
  CollectControlClientFiles(transaction, dispatcher, control, &definition.normal_files,
                            &definition.trace_files);
  // The control name doubles as the parameter text; when it is empty, the parameters stay as they
  // were.
  if (!definition.control_name.IsEmpty()) {
    definition.parameters = UICtx::SetParameters(
        S_OK, transaction, JuxLib::CJuxValue(), JuxLib::CJuxValue(), control,
        JuxLib::CJuxString::FromCStr(definition.control_name.GetChars()), EngineParameterNames());
  }
  // Set last, once the fields above are filled.
  JuxLib::SetStatusValue(definition.completion, S_FALSE);
}
