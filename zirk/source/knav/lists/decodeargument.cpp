/*
 * Turns the argument text of a list command into a structured value with one kernel call, clearing
 * the output first so that an early value of the caller's does not pass for a decoded one.
 */
#include "lists/decodeargument.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

#include <string>

HRESULT DecodeArgument(UICtx& context, std::string_view argument, JuxLib::CJuxValue* decoded) {
  *decoded = JuxLib::CJuxValue();
  context.GetContextNumber();
  const std::string text(argument);
  const JuxLib::CJuxValue given =
      text.empty() ? JuxLib::CJuxValue() : JuxLib::CJuxString::FromCStr(text.c_str());
  JuxLib::CJuxValue unread;
  return ObjectCallAction_DecodeClientText(JuxLib::CJuxRuntime::GetCurrentUser(),
                                           context.GetTransaction(), given, *decoded,
                                           JuxLib::CJuxValue(), unread);
}
