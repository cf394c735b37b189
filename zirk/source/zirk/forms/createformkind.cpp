/*
 * Walks from a class up its base classes and evaluates a form guard at each, until a form gives a
 * kind or does not ask to go on. Unlike LookUpChainForm, it works without a set-up and records no
 * guard.
 */
#include "forms/createformkind.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/formguard.h"
#include "wytgui/trace.h"

#include <string>

namespace {

constexpr std::int64_t kDefaultFormKind = 1;

}  // namespace

HRESULT ResolveCreateFormKind(ViewProcessContext& context, const JuxLib::CJuxObject& class_object,
                              std::string_view name, JuxLib::CJuxValue& form_kind) {
  HRESULT result = S_OK;
  const JuxLib::CJuxTransaction& transaction = context.transaction;
  const JuxLib::CJuxValue names =
      JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr(std::string(name).c_str()));
  JuxLib::CJuxValueArray visited;
  // An empty name starts the walk with a blank object, so the loop body never runs and no lookup
  // is made.
  for (JuxLib::CJuxObject current = name.empty() ? JuxLib::CJuxObject() : class_object;
       JuxLib::HasValue(current); current = ObjectGetObject_classbase(current, transaction)) {
    // The repeat test stands before the lookup, so a looping chain asks for each class once; the
    // result stays that of the last step, S_OK.
    if (JuxLib::ValueArrayFindObject(visited, current, 0) != JuxLib::kNotFound) {
      WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 4, __FILE__, __LINE__,
                            "Recursion detected while reading the create form of class \"%s\"",
                            current.GetReference().GetChars());
      break;
    }
    result = visited.Append(current);
    if (FAILED(result)) break;
    CheckFormGuard guard(names, current, *JuxRef_ViewDefinition(), current);
    JuxLib::CJuxValue form_value;
    result = guard.Evaluate(context, &form_value);
    const JuxLib::CJuxObject form = JuxLib::CJuxObject::FromValue(form_value.Scalar());
    if (JuxLib::HasValue(form)) {
      form_kind = form.GetAttributeValue(transaction, *JuxRef_formkind());
      // The continue flag counts only for a form without a kind. A form with kind 4 ends the walk
      // even if its flag is set.
      if (JuxLib::HasValue(form_kind) ||
          !ObjectGetBoolean_formcontinue(form, transaction).ToBoolean()) {
        break;
      }
    }
    if (FAILED(result)) break;
  }
  // Reached after a failure or a loop too, so the caller gets a kind along with a failed result.
  if (!JuxLib::HasValue(form_kind)) form_kind = JuxLib::CJuxEnum::FromInt64(kDefaultFormKind);
  return result;
}
