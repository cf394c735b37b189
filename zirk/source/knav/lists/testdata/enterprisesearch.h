// Test support: the enterprise search component in a test model, installed
// and enabled for the current domain.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"

namespace lists_testing {

// Adds the component (at `component`, switched on) to the model `b` builds.
inline void InstallEnterpriseSearch(JuxLib::ModelBuilder& b, JuxLib::ObjectId component) {
  b.AddClassAttributes(JuxLib::Meta::kSoftwareComponent, {JuxId_componentstate});
  b.Component(component, "OVTQUELLBROOK", 1, 1001);
  b.Set(component, JuxId_componentstate, JuxLib::CJuxEnum::FromInt64(1));
}

// The current domain enables the installed component.
inline void EnableEnterpriseSearch() {
  JuxLib::ActionRegistry::Get().BindBuiltIn(JuxId_GetDomainValue, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                JuxLib::CJuxInteger::FromInt64(1));
  });
}

}  // namespace lists_testing
