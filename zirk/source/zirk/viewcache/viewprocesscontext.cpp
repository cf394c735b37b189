#include "viewcache/viewprocesscontext.h"

#include "com/objectwithsite.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "request/appcontrol.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

JuxLib::CJuxObject GetObjectVariable(const ViewProcessContext& context, const char* name) {
  const JuxLib::CJuxObject local = JuxLib::CJuxObject::FromValue(
      CJuxDictionary::FromValue(context.parameters).GetEntryValue(name));
  if (local.GetTag() == JuxLib::JuxTag::kObject && !JuxTools::IsGhost(context.transaction, local)) {
    return local;
  }
  return JuxLib::CJuxObject::FromValue(
      CJuxDictionary::FromValue(context.variables).GetEntryValue(name));
}

CJuxValue GetStringVariable(const ViewProcessContext& context, const char* name) {
  const CJuxValue local = CJuxDictionary::FromValue(context.parameters).GetEntryValue(name);
  if (JuxLib::HasValue(local)) return local;
  return CJuxDictionary::FromValue(context.variables).GetEntryValue(name);
}

void ViewProcessContext::FillSerialContextValue(CJuxValue& value) const {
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
  if (!call_ownership.IsOwner()) return;
  if (local_objects.GetCount() != 0) {
    ObjectCallAction_HandOverLocalObjects(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                          local_objects);
  }
  for (ComPtr<IPageElement>& control : page_elements) {
    ComPtr<IObjectWithSite> sited;
    if (control) control->QueryInterface(IObjectWithSite::kIid, sited.PutVoid());
    if (sited) sited->SetSite(nullptr);
  }
}

bool ViewProcessContext::HasValue() const { return JuxLib::HasValue(zoom_target); }

bool ViewProcessContext::IsPlainRequest() const {
  const CZIRKControl* request = adapter != nullptr ? adapter->DataControl() : nullptr;
  return request != nullptr && request->GetResponseKind() == CZIRKControl::kPageLoad;
}
