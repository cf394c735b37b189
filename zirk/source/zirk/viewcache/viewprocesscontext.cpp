#include "viewcache/viewprocesscontext.h"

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
