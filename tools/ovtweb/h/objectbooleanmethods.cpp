#include "h/objectbooleanmethods.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

bool QueryObjectBooleanMethods(const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& object) {
  // Two threads that test at the same time find the same answer.
  static const bool kModelHasTheTest = JuxLib::HasValue(JuxRef_ObjectEncrypted()->GetClass());
  if (!kModelHasTheTest) return false;
  JuxLib::CJuxValue answer;
  // A failed test answers blank, which reads as false.
  DropResult("testing the object's encryption",
             ObjectCallAction_ObjectEncrypted(object, transaction, answer));
  if (answer.ToBoolean()) return true;
  answer = JuxLib::CJuxValue();
  DropResult("testing the encryption of the object's content",
             ObjectCallAction_ObjectEncryptedContent(object, transaction, answer));
  return answer.ToBoolean();
}
