#include "steps/flow/viewcalls.h"

#include "generation/testing/recordingregistry.h"
#include "h/juxrefs.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ViewCallsTest : public StepTest {
 protected:
  // A view step's page is written through the recording page control.
  static void SetUpTestSuite() { UseWritingRecordingControls(); }

  CallRecord Record(JuxLib::ObjectId object, JuxLib::ObjectId view) {
    return CallRecord{S_OK, transaction_, Object(object), &app_, Object(view)};
  }

  std::string Body() {
    WytGuiBase::AnsiStr body, type;
    EXPECT_EQ(app_.GetResponse(&body, &type), S_OK);
    return std::string(body.View());
  }
};

TEST_F(ViewCallsTest, TheRequestQueryNamesTheObjectAndTheStoredArguments) {
  const std::string address = Object(kThing).GetAddress().GetChars();
  const struct {
    const char* query;
    std::string expected;
  } cases[] = {
      {"", "ax=" + address + "&ru=1"},           {"sp=0", "ax=" + address + "&ru=1"},
      {"sp=x", "ax=" + address + "&ru=1"},       {"sp=1", "ax=" + address + "&ru=1&sp=1"},
      {"sp=12", "ax=" + address + "&ru=1&sp=1"},
  };
  for (const auto& c : cases) {
    // The request reads its query once: each case is a request of its own.
    ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
    control->SetRequestInput(JuxLib::CJuxValue(), WytGuiBase::AnsiStr(c.query),
                             WytGuiBase::AnsiStr(), JuxLib::CJuxValue(), WytGuiBase::AnsiStr());
    ASSERT_EQ(control->ReadRequestFlags(nullptr), S_OK);
    ASSERT_EQ(control->SetArgumentText(WytGuiBase::AnsiStr("&ru=1")), S_OK);
    APPControl app;
    ASSERT_EQ(app.Attach(control->AsUnknown()), S_OK);
    CallRecord record = Record(kThing, kView);
    record.adapter = &app;
    std::string out = "old";
    EXPECT_EQ(BuildViewRequestQuery(record, out), S_OK);
    EXPECT_EQ(out, c.expected) << c.query;
    EXPECT_EQ(std::string(control->GetArgumentText().View()), "&ru=1") << "stored text unchanged";
  }
  CallRecord without_request = Record(kThing, kView);
  without_request.adapter = nullptr;
  std::string out;
  EXPECT_EQ(BuildViewRequestQuery(without_request, out), E_POINTER);
}

TEST_F(ViewCallsTest, TheFatalErrorPageAnswersTheRequest) {
  const HRESULT failure = JuxLib::CJuxResult().SetError(Object(JuxId_ErrEndOfApplication));
  const std::string text =
      JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(failure));
  EXPECT_FALSE(text.empty());
  // A page load is answered by the plain HTML page. The view lookup fails on
  // its way (the fixture's domain has no web configuration): the page still
  // shows the failure it was called for.
  control_->SetResponseKind(CZIRKControl::kPageLoad);
  EXPECT_EQ(GenerateFatalError(S_OK, transaction_, Object(kApp), app_, failure), S_OK);
  const std::string body = Body();
  EXPECT_NE(body.find("<body>" + text + "</body>"), std::string::npos) << body;
  EXPECT_EQ(std::string(control_->GetContentType().View()), "text/html");
  bool timed = false;
  for (const nlohmann::json& line : journal_.Lines()) {
    if (line.value("event", 0) == 219) timed = true;
  }
  EXPECT_TRUE(timed) << "GenerateFatalError is timed";
}

TEST_F(ViewCallsTest, AViewCallFailsWhenItsViewCannotBeHad) {
  // A view that is no object cannot be cached: nothing is written.
  CallRecord record = Record(kThing, kView);
  record.view = JuxLib::CJuxObject();
  EXPECT_TRUE(FAILED(GenerateView(record, ViewCallInput())));
  EXPECT_EQ(Body(), "");
  // A page-data request gets the page (a plain one runs the background).
  control_->SetResponseKind(CZIRKControl::kXhrRequest);
  ViewCallInput input;
  input.values = state_;
  EXPECT_EQ(GenerateView(Record(kThing, kView), input), S_OK);
  const nlohmann::json page = nlohmann::json::parse(Body(), nullptr, false);
  ASSERT_TRUE(page.is_object()) << Body();
  EXPECT_TRUE(page.value("p$state2", "").starts_with("ps1.")) << Body();
}

TEST_F(ViewCallsTest, CollectedValuesReplaceTheCallersValue) {
  JuxLib::CJuxValue values = JuxLib::CJuxInteger::FromInt64(7);
  EXPECT_EQ(Record(kThing, kView).CollectViewValues(ViewCallInput(), values), S_OK);
  EXPECT_TRUE(values.IsArray());
  EXPECT_EQ(values.GetValueCount(), 0u);
}

}  // namespace

TEST_F(ViewCallsTest, ThePageShowsTheObjectItsApplicationWasCalledFor) {
  // An application called for an object carries it in its step's scope;
  // the page header's menu and the controls read it as the current object.
  JuxLib::CJuxDictionary scope = JuxLib::CJuxDictionary::Create();
  ASSERT_EQ(scope.SetEntry("sys_object", JuxLib::CJuxValueArray::FromValue(Object(kOtherThing))),
            S_OK);
  const struct {
    JuxLib::ObjectId record_object;
    bool with_scope;
    JuxLib::ObjectId expected;
  } cases[] = {
      {0, true, kOtherThing},
      {kThing, true, kThing},
      {0, false, 0},
  };
  for (const auto& c : cases) {
    CallRecord record = Record(kThing, kView);
    if (c.record_object == 0) record.object = JuxLib::CJuxObject();
    ViewCallInput input;
    if (c.with_scope) input.variables = scope;
    const ViewProcessContext context = MakeViewProcessContext(record, input);
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(context.object).GetID(), c.expected)
        << c.record_object << " " << c.with_scope;
  }
}
