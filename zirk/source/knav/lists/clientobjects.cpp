/*
 * Looks a client's address text up first and checks the right afterwards, so a caller that uses
 * the lookup alone still has to ask for access itself.
 */
#include "lists/clientobjects.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "wytgui/trace.h"

#include <string>

JuxLib::CJuxObject ClientNamedObject(UICtx& context, std::string_view text) {
  if (text.size() < 4 || !text.starts_with("JUX.")) return JuxLib::CJuxObject();
  context.GetContextNumber();
  // The view need not end in a zero byte, so the lookup gets its text from a copy that does.
  const std::string address(text);
  return JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
}

bool ClientMayUse(UICtx& context, const JuxLib::CJuxObject& object, const JuxLib::CJuxObject& right,
                  const char* what) {
  if (JuxLib::HasValue(object) &&
      object.CheckAccess(context.GetTransaction(), right, false).ToBoolean()) {
    return true;
  }
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtknav",
                        "client request refused: %s the user may not use", what);
  return false;
}

JuxLib::CJuxObject ClientReadableObject(UICtx& context, std::string_view text, const char* what) {
  const JuxLib::CJuxObject named = ClientNamedObject(context, text);
  // Blank means that nothing was named, so no refusal is traced.
  if (!JuxLib::HasValue(named)) return named;
  return ClientMayUse(context, named, *JuxRef_AccessRead(), what) ? named : JuxLib::CJuxObject();
}
