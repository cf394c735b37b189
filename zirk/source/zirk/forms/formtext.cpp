/*
 * Looks a text up as an object address or as a component of the form page class.
 */
#include "forms/formtext.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

#include <string>

JuxLib::CJuxObject ResolveFormText(std::string_view text) {
  constexpr std::string_view kAddressPrefix = "JUX.";
  // A string_view need not end in a null character, which the lookups through c_str() rely on.
  const std::string owned(text);
  if (text.size() > 3 && text.starts_with(kAddressPrefix)) {
    return JuxLib::CJuxRuntime::GetObjectA(owned.c_str(), true);
  }
  if (text.empty()) return JuxLib::CJuxObject();
  return JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_FormPage(), owned.c_str(), true);
}
