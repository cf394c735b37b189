/*
 * Lets each entry's condition hold, reading neither item nor context.
 */
#include "viewtree/controlcondition.h"

#include "viewtree/templatebranch.h"

HRESULT EvaluateControlCondition(TemplateBranchEntry& entry, Item&, ViewProcessContext&) {
  entry.result = true;
  return S_OK;
}
