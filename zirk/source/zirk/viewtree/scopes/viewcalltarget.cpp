/*
 * Finds the object that a view call leads to and decides whether it counts as a search or edit
 * call. The kind picks the route: a form is looked for along a chain of objects, an application
 * comes from the reference or the setup's owner, and the edit target only affects the switch. The
 * switch starts from the reference text, and a target with a value may then change it.
 */
#include "viewtree/scopes/viewcalltarget.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/viewsetup.h"

#include <string>
#include <utility>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::string_view kSearchOrEditCalls[] = {
    "JUXSEARCH@1.1:SearchObjects",
    "JUXATTREDIT@1.1:EditObjectAttributes",
    "JUXATTREDIT@1.1:ReadObjectAttributes",
};

// Matches anywhere in the reference, so text before or after the call name doesn't matter.
bool IsSearchOrEditCall(std::string_view reference) {
  for (const std::string_view call : kSearchOrEditCalls) {
    if (reference.find(call) != std::string_view::npos) return true;
  }
  return false;
}

bool IsAddress(std::string_view reference) {
  return reference.size() >= 4 && reference.starts_with("JUX.");
}

CJuxObject ObjectAt(std::string_view address) {
  // A string_view need not end in a null character, so the address is copied to get a C string.
  return JuxLib::CJuxRuntime::GetObjectA(std::string(address).c_str(), true);
}

// Asks the form of `object`, then of each object up its JUX.1.1.1.217
// chain; `fallback` is asked once when the chain ends before a form.
HRESULT ResolveForm(ViewSetup& setup, CJuxValue object, CJuxValue fallback, CJuxValue* target) {
  // Guards against a chain that loops: with A, B, A the second A ends the search with the last
  // result and no form.
  std::vector<CJuxObject> met;
  HRESULT result = S_OK;
  while (JuxLib::HasValue(object)) {
    const CJuxObject current = CJuxObject::FromValue(object);
    for (const CJuxObject& seen : met) {
      if (seen == current) return result;
    }
    met.push_back(current);
    CheckFormGuard guard(setup.form_request, object, *JuxRef_ViewDefinition(), CJuxObject());
    result = guard.Evaluate(*setup.context, target);
    if (FAILED(result) || JuxLib::HasValue(*target)) return result;
    object = ObjectGetObject_classbase(current, setup.transaction);
    // The exchange hands out the fallback once and leaves it blank, so the loop ends when the
    // fallback's own chain runs out.
    if (!JuxLib::HasValue(object)) object = std::exchange(fallback, CJuxValue());
  }
  return result;
}

HRESULT ResolveApplication(const ViewSetup& setup, std::string_view reference, CJuxValue* target) {
  if (reference.empty()) {
    // Without this flag an empty reference leaves `*target` as the caller passed it, and the
    // result is S_OK in both cases.
    if ((setup.flags & 4) != 0) {
      *target =
          ObjectGetObject_viewapplication(CJuxObject::FromValue(setup.owner), setup.transaction);
    }
    return S_OK;
  }
  *target = IsAddress(reference)
                ? ObjectAt(reference)
                : JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_ViewDefinition(),
                                                          std::string(reference).c_str(), true);
  // A lookup error travels inside the value. A reference that was given but finds nothing is a
  // failure, unlike an empty one.
  const HRESULT status = target->GetResult();
  if (FAILED(status)) return status;
  return JuxLib::HasValue(*target) ? S_OK : OLE_E_BLANK;
}

// The target's own say on the switch, when it has one.
void ApplyTargetSwitch(const ViewSetup& setup, const CJuxValue& target, bool search_or_edit_call,
                       bool* search_or_edit) {
  const CJuxObject object = CJuxObject::FromValue(target);
  // The target's own value wins in both directions: false here switches off what the reference
  // text had switched on.
  const CJuxValue own = object.GetAttributeValue(setup.transaction, *JuxRef_searchoreditcall());
  if (JuxLib::HasValue(own)) {
    *search_or_edit = own.ToBoolean();
    return;
  }
  if (!object.HasAttribute(setup.transaction, *JuxRef_pageforms()).ToBoolean()) return;
  JuxLib::CJuxValueArray forms;
  DropResult("reading the page forms",
             forms.Assign(object.GetAttribute(setup.transaction, *JuxRef_pageforms())));
  if (forms.GetCount() == 0) return;
  const CJuxObject edit_target = *JuxRef_EditCallTarget();
  bool lists_edit_target = false;
  for (std::uint32_t i = 0; i < forms.GetCount(); ++i) {
    if (CJuxObject::FromValue(forms[i]) == edit_target) lists_edit_target = true;
  }
  // Page forms can only turn the switch on; a list without the edit target leaves it as it was.
  if (search_or_edit_call || lists_edit_target) *search_or_edit = true;
}

}  // namespace

HRESULT ResolveViewCallTarget(ViewSetup& setup, std::int64_t kind, const CJuxValue& object,
                              const CJuxValue& alternative, std::string_view reference,
                              CJuxValue* target, bool* search_or_edit) {
  const bool search_or_edit_call = IsSearchOrEditCall(reference);
  *search_or_edit = search_or_edit_call;
  HRESULT result = S_OK;
  switch (kind) {
    case kViewCallForm:
      // The alternative is searched first, and `object` serves as the fallback when that chain
      // yields no form.
      result = JuxLib::HasValue(alternative) ? ResolveForm(setup, alternative, object, target)
                                             : ResolveForm(setup, object, CJuxValue(), target);
      break;
    case kViewCallApplication:
      result = ResolveApplication(setup, reference, target);
      break;
    case kViewCallEditTarget:
      // The prefix is tested first, so only address texts are looked up.
      if (IsAddress(reference) && ObjectAt(reference) == *JuxRef_EditCallTarget()) {
        *search_or_edit = true;
      }
      break;
    default:
      break;
  }
  if (JuxLib::HasValue(*target)) {
    ApplyTargetSwitch(setup, *target, search_or_edit_call, search_or_edit);
  }
  return result;
}
