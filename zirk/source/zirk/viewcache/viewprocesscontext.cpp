/*
 * Sets up, reads and ends the context of a view call. Both call constructors go through one set of
 * reads that takes the language, the dispatcher options and the parser from fields already filled.
 * The variable readers look in the caller's values before the call's variables. The destructor
 * hands over the collected objects and ends the registered controls; copies share the parser but
 * not this duty.
 */
#include "viewcache/viewprocesscontext.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "language/expressions/expressiontext.h"
#include "language/jse/jseparser.h"
#include "request/appcontrol.h"
#include "state/controlsite.h"
#include "state/dispatchercache.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

JuxLib::CJuxObject GetObjectVariable(const ViewProcessContext& context, const char* name) {
  const JuxLib::CJuxObject local = JuxLib::CJuxObject::FromValue(
      CJuxDictionary::FromValue(context.parameters).GetEntryValue(name));
  // A local that is no object skips the ghost test and falls through; what `variables` holds is
  // returned without that test.
  if (local.GetTag() == JuxLib::JuxTag::kObject && !JuxTools::IsGhost(context.transaction, local)) {
    return local;
  }
  return JuxLib::CJuxObject::FromValue(
      CJuxDictionary::FromValue(context.variables).GetEntryValue(name));
}

// With `name` blank in `parameters`, "a" in `variables` and "b" in `scope`, the answer is "a";
// `scope` is read only when both others are blank.
CJuxValue GetStringVariable(const ViewProcessContext& context, const char* name) {
  const CJuxValue local = CJuxDictionary::FromValue(context.parameters).GetEntryValue(name);
  if (JuxLib::HasValue(local)) return local;
  const CJuxValue variable = CJuxDictionary::FromValue(context.variables).GetEntryValue(name);
  if (JuxLib::HasValue(variable)) return variable;
  return CJuxDictionary::FromValue(context.scope).GetEntryValue(name);
}

CJuxValue GetPageObject(const ViewProcessContext& context) {
  if (JuxLib::HasValue(context.object)) return context.object;
  return GetContextObject(context.variables);
}

namespace {

// The dispatcher object of the request behind `app`; blank without one.
JuxLib::CJuxObject RequestDispatcher(const APPControl* app) {
  const CZIRKControl* request = app != nullptr ? app->GetControl() : nullptr;
  return request != nullptr ? JuxLib::CJuxObject::FromValue(request->GetProfileObject())
                            : JuxLib::CJuxObject();
}

// What both call constructors read once their fields are set.
void BeginCall(ViewProcessContext& context) {
  context.user_language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  // Has to come before the options, which are looked up by this object; without a request the
  // lookup runs with a blank one.
  context.view_object = RequestDispatcher(context.adapter);
  context.dispatcher_options =
      GetDispatcherCache()->Get(context.transaction, context.view_object).Options();
  context.call_parser = std::make_shared<JseParser>(context.transaction, context.variables,
                                                    context.scope, CJuxValue());
  // A bare pointer to what `call_parser` owns; it stays valid in a copy because the copy shares
  // that ownership.
  context.parser = context.call_parser.get();
}

}  // namespace

ViewProcessContext::ViewProcessContext(const CallRecord* engine,
                                       const JuxLib::CJuxTransaction& transaction,
                                       const void* caller, const CJuxValue& values,
                                       const CJuxValue& variables, const CJuxValue& scope,
                                       APPControl* app, const CJuxValue& index_path,
                                       const CJuxValue& overlay_path, NamedControls* named)
    : ViewProcessContext(engine, transaction, app, 0, values, variables, scope) {
  // The delegated constructor has already run BeginCall, so its reads cannot depend on the four
  // fields set here.
  data = caller;
  this->index_path = index_path;
  this->overlay_path = overlay_path;
  named_controls = named;
}

ViewProcessContext::ViewProcessContext(const CallRecord* engine,
                                       const JuxLib::CJuxTransaction& transaction, APPControl* app,
                                       std::intptr_t caller_number, const CJuxValue& values,
                                       const CJuxValue& variables, const CJuxValue& scope)
    : transaction(transaction),
      control(app != nullptr ? app->GetControl() : nullptr),
      call_record(engine),
      adapter(app),
      variables(variables),
      parameters(values),
      scope(scope),
      caller_number(caller_number) {
  // Runs after the initialisers, so the reads find `adapter`, `variables` and `scope` filled.
  BeginCall(*this);
}

void ViewProcessContext::FillSerialContextValue(CJuxValue& value) const {
  // A value the caller has already set wins; without an adapter an unset one becomes blank.
  if (JuxLib::HasValue(value)) return;
  value = adapter != nullptr ? adapter->GetSerialContextValue() : CJuxValue();
}

bool ViewProcessContext::HasDispatcherOption(std::int64_t option) const {
  for (std::uint32_t i = 0; i < dispatcher_options.GetCount(); ++i) {
    if (dispatcher_options[i].ToInteger() == option) return true;
  }
  return false;
}

ViewProcessContext::~ViewProcessContext() {
  // A copy or a moved-from context stops here, so the objects are handed over and the controls
  // ended only once.
  if (!call_ownership.IsOwner()) return;
  if (local_objects.GetCount() != 0) {
    ObjectCallAction_HandOverLocalObjects(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                          local_objects);
  }
  for (ComPtr<IPageElement>& control : page_elements) {
    // The control lets go of what it took from the request before its site
    // goes.
    DropResult("ending a control of the call", control->EndPageElement(0, 0));
    ClearControlSite(control.Get());
  }
}

// The qualifier is needed: inside the struct the plain name finds this member, which takes no
// argument.
bool ViewProcessContext::HasValue() const { return JuxLib::HasValue(zoom_target); }

bool ViewProcessContext::IsPlainRequest() const {
  const CZIRKControl* request = adapter != nullptr ? adapter->DataControl() : nullptr;
  return request != nullptr && request->GetResponseKind() == CZIRKControl::kPageLoad;
}
