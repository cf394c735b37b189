#include "h/objectbooleanmethods.h"

#include "h/juxrefs.h"

bool QueryObjectBooleanMethods(const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& object) {
  // Two threads that test at the same time find the same answer.
  static const bool kModelHasTheTest = JuxLib::HasValue(JuxRef_ObjectEncrypted()->GetClass());
  if (!kModelHasTheTest) return false;
  JuxLib::CJuxValue answer;
  (void)ObjectCallAction_ObjectEncrypted(object, transaction, answer);
  if (answer.ToBoolean()) return true;
  answer = JuxLib::CJuxValue();
  (void)ObjectCallAction_ObjectEncryptedContent(object, transaction, answer);
  return answer.ToBoolean();
}
