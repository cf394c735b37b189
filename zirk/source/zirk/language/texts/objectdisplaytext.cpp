/*
 * Chooses the attribute that names an object, then reads it in the given transaction; the string
 * object test comes first, so it wins over the menu test whatever with_menu says.
 */
#include "language/texts/objectdisplaytext.h"

#include "h/juxrefs.h"

std::string GetObjectDisplayText(const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxObject& object, bool with_menu) {
  const JuxLib::CJuxObject* attribute = JuxRef_objcaption();
  if (object.HasClass(*JuxRef_StringObject()).ToBoolean()) {
    attribute = JuxRef_objnames();
  } else if (with_menu && object.HasClass(*JuxRef_Menu()).ToBoolean()) {
    attribute = JuxRef_menudescription();
  }
  return JuxLib::CJuxString::GetChars(object.GetStr(transaction, *attribute));
}
