// Test support for the public pages: the cookie tests' kernel with the
// engine's model and a cipher key, the documents model, the kernel's token
// check scripted (it answers each method as the test says and records what
// it was asked), and public requests over the host's own request object,
// whose answer the test reads back.
#pragma once

#include "gate/testing/cookietest.h"
#include "h/juxrefs.h"
#include "host/hostrequest.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/shareactions.h"
#include "public/publicrequest.h"
#include "public/publicuiusecase.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class PublicTest : public CookieTest {
 protected:
  static constexpr const char* kClient = "192.0.2.7";

  // One call of the token check, as it was asked.
  struct Check {
    std::string token_value;
    std::string password;
    JuxLib::ObjectId method = 0;
    std::vector<std::string> keys;  // of the dictionary
  };

  // A shelf, open to everyone, is the object the page methods show.
  static constexpr JuxLib::ObjectId kComponent = JuxLib::MakeId(510, 1);
  static constexpr JuxLib::ObjectId kShelfClass = JuxLib::MakeId(510, 20);
  static constexpr JuxLib::ObjectId kShelf = JuxLib::MakeId(510, 100);

  void SetUp() override {
    CookieTest::SetUp();
    JuxLib::Testing::LoadedModels::Get().LoadOnce("public pages", [] {
      JuxLib::ModelBuilder b;
      b.SetEntry("public pages");
      b.Component(kComponent, "PUBTEST", 1, 510);
      b.Class(kShelfClass, "Shelf", {JuxLib::Meta::kComponentObject});
      b.Object(kShelf, kShelfClass, "shelf");
      b.Names(JuxLib::ObjectKey{kShelf, 0}, {{JuxLib::Meta::Sys(9), "Reading shelf"}});
      ASSERT_TRUE(b.Commit()) << b.GetError();
    });
    ConfigureCookieSettings({.key = NewKey()});
    JuxLib::ActionRegistry::Get().Script(
        JuxId_CheckPublicToken, [this](JuxLib::ActionContext& call) { return AnswerCheck(call); });
  }

  // The answer of the check to `method`: 0 passes (the page method then
  // writes the page of the shelf), else that error object is raised.
  void Answer(JuxLib::ObjectId method, JuxLib::ObjectId error) { answers_[method] = error; }

  static HostRequestInput Request(std::string path, std::string query = {},
                                  std::vector<HttpHeader> headers = {}, std::string body = {},
                                  std::string client = kClient) {
    HostRequestInput input;
    input.method = body.empty() ? "GET" : "POST";
    input.path = std::move(path);
    input.query = std::move(query);
    input.headers = std::move(headers);
    input.remote_address = std::move(client);
    input.body = std::move(body);
    return input;
  }

  // Runs the entry as the host does, in a visitor's session; its result
  // into `result_`.
  HostResponse Serve(HostRequestInput input) {
    auto host = HostRequest::Create(std::move(input));
    JuxLib::CJuxRuntime::LoginVisitor();
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {},
                           {JuxLib::CJuxInterface::FromPointer(host->GetUnknown())});
    JuxLib::CJuxObject web = Object(kComponent);
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    result_ = OVTZIRKProcessPublicRequest(&web, &transaction, &method);
    return host->Finish();
  }

  static std::vector<std::string> HeaderValues(const HostResponse& response,
                                               const std::string& name) {
    std::vector<std::string> values;
    for (const HttpHeader& header : response.headers) {
      if (header.name == name) values.push_back(header.value);
    }
    return values;
  }

  // The "name=value" pairs of the answer's cookies, as a Cookie header.
  static std::string CookiesOf(const HostResponse& response) {
    std::string cookies;
    for (const std::string& set : HeaderValues(response, "Set-Cookie")) {
      if (!cookies.empty()) cookies += "; ";
      cookies += set.substr(0, set.find(';'));
    }
    return cookies;
  }

  // A request of its own with its control, as the entry makes them: the
  // default profile, the request kind of its query.
  struct ControlledRequest {
    explicit ControlledRequest(HostRequestInput input)
        : host(HostRequest::Create(std::move(input))), control(ComObject<CZIRKControl>::Create()) {
      control->AttachRequest(host.Get());
      EXPECT_EQ(control->SetProfileObject(*JuxRef_DefaultDispatcher()), S_OK);
      EXPECT_EQ(control->ReadRequestFlags(nullptr), S_OK);
      EXPECT_EQ(adapter.Attach(control->AsUnknown()), S_OK);
    }
    ~ControlledRequest() { EXPECT_EQ(control->DetachRequest(nullptr), S_OK); }
    JuxLib::CJuxValue Value() const {
      return JuxLib::CJuxInterface::FromPointer(control->AsUnknown());
    }

    ComPtr<ComObject<HostRequest>> host;
    ComPtr<ComObject<CZIRKControl>> control;
    APPControl adapter;
  };

  std::vector<Check> checks_;
  HRESULT result_ = S_OK;

 private:
  HRESULT AnswerCheck(JuxLib::ActionContext& call) {
    Check check;
    check.token_value = Text(JuxLib::GetParameterValue(call.method, 1));
    check.password = Text(JuxLib::GetParameterValue(call.method, 2));
    check.method = JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 3)).GetID();
    const JuxLib::CJuxDictionary dictionary =
        JuxLib::CJuxDictionary::FromValue(JuxLib::GetParameterValue(call.method, 4));
    for (const char* key : {"token", "context", "basepath", "tokenpath", "showfeedbackbranch"}) {
      if (dictionary.GetEntry(key).GetValueCount() > 0) check.keys.push_back(key);
    }
    checks_.push_back(check);
    const JuxLib::ObjectId error = answers_[check.method];
    if (error != 0) return JuxLib::RaiseKernelError(error, {"x"});
    if (check.method != JuxId_PublicPageMethod) return S_OK;
    JuxLib::CJuxMethod page = JuxLib::MakeMethod(
        JuxLib::CJuxObject(), JuxLib::CJuxObject(), {},
        {dictionary.GetEntryValue("context"), dictionary.GetEntryValue("basepath"),
         dictionary.GetEntryValue("tokenpath"), dictionary.GetEntryValue("showfeedbackbranch")});
    JuxLib::CJuxObject shelf = Object(kShelf);
    JuxLib::CJuxTransaction transaction = call.transaction;
    return OVTZIRKPublicUI(&shelf, &transaction, &page);
  }

  static std::string Text(const JuxLib::CJuxValue& value) {
    return value.GetTag() == JuxLib::JuxTag::kString ? JuxLib::CJuxString::GetChars(value) : "";
  }

  std::map<JuxLib::ObjectId, JuxLib::ObjectId> answers_;
};
