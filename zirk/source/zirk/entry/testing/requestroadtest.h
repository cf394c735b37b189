// Test support for the request entry: the documents model with the
// engine's, anna signed in, a test host, the web configuration the
// configuration action answers from `configuration_`, and a login that
// writes `page_` as the page (and keeps the request's control for a look at
// the end of the request).
#pragma once

#include "appstate/testing/appstatetest.h"
#include "entry/requestroad/requestentry.h"
#include "entry/requestroad/requestroad.h"
#include "gate/contentsecuritypolicy.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/runningcontrol.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace RequestRoadTesting {

using AppstateTesting::AppStateTest;
using AppstateTesting::Object;
using JuxLib::ActionRegistry;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using TestingHost::FullHost;
using TestingHost::MakeHost;

inline std::string Address(const CJuxValue& value) {
  if (!IsValidObject(value)) return "(none)";
  return CJuxObject::FromValue(value).GetAddress().GetChars();
}

class RequestRoadTest : public AppStateTest {
 protected:
  RequestRoadTest() : host_(MakeHost<FullHost>()) {
    host_->variables["REPLICATIONDIRECTORY"] = testing::TempDir();
  }
  void SetUp() override {
    AppStateTest::SetUp();
    ActionRegistry::Get().Script(JuxId_GetConfigurationValue, [this](JuxLib::ActionContext& call) {
      CJuxObject key;
      key.Assign(JuxLib::GetParameterValue(call.method, 1));
      const auto found = configuration_.find(key.GetID());
      CJuxValue value = found != configuration_.end() ? found->second : CJuxValue();
      if (configured_ && key.GetID() == JuxId_stateservice) {
        value = Object(AppstateTesting::kService);
      }
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), value);
    });
    // The web configuration's policy, as the host binds it.
    ActionRegistry::Get().BindBuiltIn(JuxId_GetCspHeader, [](JuxLib::ActionContext& call) {
      CJuxObject target = call.target;
      CJuxTransaction transaction = call.transaction;
      return OVTZIRKGetCSPHeader(&target, &transaction, &call.method);
    });
    // The login writes the page, as an application would.
    ActionRegistry::Get().Script(JuxId_LoginProcedure, [this](JuxLib::ActionContext&) {
      CZIRKControl* control = nullptr;
      if (FAILED(FindRunningControl(control)) || control == nullptr) return E_FAIL;
      control_ = control;
      control->GetResponseBuffer()->Append(page_);
      control->SetContentType(WytGuiBase::AnsiStr("text/html; charset=utf-8"));
      return S_OK;
    });
    for (const JuxLib::ObjectId action :
         {JuxId_SetTenant, JuxId_SetEnvironment, JuxId_SetRole, JuxId_DirectCall}) {
      ActionRegistry::Get().Script(action, [](JuxLib::ActionContext&) { return S_OK; });
    }
  }

  // The kernel's call: the host's request object as parameter 1.
  HRESULT Process(const CJuxValue& parameter) {
    CJuxMethod method = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {parameter});
    CJuxObject object;
    return OVTZIRKProcessRequest(&object, &transaction_, &method);
  }
  HRESULT Process() { return Process(JuxLib::CJuxInterface::FromPointer(host_->GetUnknown())); }
  // A new request with `query`; its one answer.
  const TestingHost::Answer& Ask(const std::string& query) {
    host_->answers.clear();
    host_->headers.clear();
    host_->query = query;
    EXPECT_EQ(Process(), S_OK) << query;
    return OnlyAnswer();
  }

  const TestingHost::Answer& OnlyAnswer() const {
    EXPECT_EQ(host_->answers.size(), 1u);
    static const TestingHost::Answer kNone{};
    return host_->answers.empty() ? kNone : host_->answers.front();
  }
  std::vector<JuxLib::RecordedCall> Calls(JuxLib::ObjectId action) const {
    return ActionRegistry::Get().GetCalls(action);
  }
  std::string ArgumentText() const {
    return JuxLib::CJuxString::GetChars(
        transaction_.GetVariableValue(*JuxRef_TxVarEngine(), 1, *JuxRef_String()));
  }

  ComPtr<ComObject<FullHost>> host_;
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  std::map<JuxLib::ObjectId, CJuxValue> configuration_;
  std::string page_ = "<p>page</p>";
  // The control of the running request, from its login to its end.
  CZIRKControl* control_ = nullptr;
};

}  // namespace RequestRoadTesting
