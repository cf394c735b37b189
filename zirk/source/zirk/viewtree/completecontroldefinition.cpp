/*
 * Fills in a definition from its control object: a ProgID already set is kept, the kind is
 * overwritten. Without a control, or with the hidden one, the definition stays as it was.
 */
#include "viewtree/completecontroldefinition.h"

#include "h/juxrefs.h"
#include "viewtree/controldefinition.h"

void CompleteControlDefinition(ControlDefinition& definition,
                               const JuxLib::CJuxTransaction& transaction) {
  const JuxLib::CJuxObject control = JuxLib::CJuxObject::FromValue(definition.control_object);
  if (JuxLib::IsEmptyValue(control) || control == *JuxRef_HiddenControl()) return;
  if (definition.prog_id.IsEmpty()) {
    definition.prog_id =
        JuxLib::CJuxString::ToAnsiStr(ObjectGetString_controlprogid(control, transaction));
  }
  definition.kind = ObjectGetEnum_controlkind(control, transaction);
  JuxLib::SetStatusValue(definition.completion, S_FALSE);
}
