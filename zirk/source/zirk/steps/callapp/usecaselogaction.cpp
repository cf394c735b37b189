/*
 * Forwards to the kernel's object context action and returns its result as it is; the four output
 * values are passed straight through and not cleared here beforehand.
 */
#include "steps/callapp/usecaselogaction.h"

#include "h/juxrefs.h"

HRESULT CallUseCaseLogAction(const JuxLib::CJuxObject& object,
                             const JuxLib::CJuxTransaction& transaction,
                             JuxLib::CJuxValue& context_object, JuxLib::CJuxValue& context_type,
                             JuxLib::CJuxValue& context_text, JuxLib::CJuxValue& category) {
  return ObjectCallAction_GetObjectContext(object, transaction, context_object, context_type,
                                           context_text, category);
}
