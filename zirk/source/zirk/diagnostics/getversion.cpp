/*
 * Builds the text from kZirkVersion on each call and hands it back through the method's own
 * parameters; the object and the transaction play no part.
 */
#include "diagnostics/getversion.h"

#include "h/droppedresult.h"
#include "juxlib/method.h"

#include <string>

OVT_EXPORT HRESULT OVTZIRKGetVersion(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                     JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  JuxLib::CJuxString separator;
  DropResult("reading the separator as text",
             separator.Assign(JuxLib::GetParameterValue(*method, 2)));
  const char* joint = *separator.GetChars() != '\0' ? separator.GetChars() : ".";
  std::string version;
  for (const unsigned number : kZirkVersion) {
    // The text is empty only before the first number, so no separator leads or trails: "-" gives
    // 26-6-0-251.
    if (!version.empty()) version += joint;
    version += std::to_string(number);
  }
  return JuxLib::SetParameter(*method, 1, JuxLib::CJuxObject(),
                              JuxLib::CJuxString::FromCStr(version.c_str()));
}
