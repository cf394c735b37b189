/*
 * Resolves posted text in stages: empty text, list keyword, then an object found by name that must
 * pass the read access check and, if the context's flags ask for it, the class check. Each refusal
 * returns before `out` is written, and an object differing from the current one is also added to
 * the context's local objects.
 */
#include "query/objecttext.h"

#include "framework/valueowner.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclasses.h"
#include "query/refusedinput.h"
#include "wytgui/cleanstr.h"

namespace {

bool IsListKeyword(const char* text) {
  return WytGuiBase::AnsiStr::Compare(text, "IN", true) == 0 ||
         WytGuiBase::AnsiStr::Compare(text, "INCLUDES", true) == 0;
}

}  // namespace

HRESULT ReadObjectText(UICtx& context, const JuxLib::CJuxValue& attribute, const char* text,
                       const JuxLib::CJuxValue& current, JuxLib::CJuxValue* out,
                       WytGuiBase::AnsiStr* list_keyword) {
  if (WytGuiBase::IsEmptyStr(text)) {
    *out = JuxLib::CJuxValue();
    return S_OK;
  }
  // Tested before the lookup, so with a `list_keyword` to fill, IN is not taken for an object's
  // name; a null pointer leaves the word to the lookup.
  if (list_keyword != nullptr && IsListKeyword(text)) {
    *out = JuxLib::CJuxValue();
    *list_keyword = WytGuiBase::AnsiStr(text);
    return S_OK;
  }
  context.GetContextNumber();
  const JuxLib::CJuxTransaction& transaction = context.GetTransaction();
  const JuxLib::CJuxObject named = JuxLib::CJuxRuntime::GetObjectA(text, true);
  // The value is tested first so that the access check runs only on an object that was found.
  if (!JuxLib::HasValue(named) ||
      !named.CheckAccess(transaction, *JuxRef_AccessRead(), false).ToBoolean()) {
    return RefusePostedText();
  }
  if ((context.GetFlags() & kFlagCheckObjectClass) != 0 &&
      FAILED(JuxTools::IsAllowedClass(transaction, named.GetClass(), GetValueOwnerObject(context),
                                      attribute, 2, named))) {
    return RefusePostedText();
  }
  // `current` may be `*out` itself.
  const bool is_current = named == current;
  *out = named;
  if (is_current) return S_OK;
  JuxLib::CJuxValueArray added;
  if (const HRESULT appended = added.Append(named); FAILED(appended)) return appended;
  return context.AddLocalObjects(added);
}
