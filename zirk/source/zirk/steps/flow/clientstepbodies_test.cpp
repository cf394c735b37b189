#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "request/appcontrol.h"
#include "steps/testing/steptest.h"
#include "steps/viewsteps/callrecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;

class ClientStepBodiesTest : public StepTest {
 protected:
  static constexpr ObjectId kScriptStepClass = JuxLib::MakeId(1, 9950);
  static constexpr ObjectId kScriptStep = JuxLib::MakeId(1, 9951);
  static constexpr ObjectId kOtherScriptStep = JuxLib::MakeId(1, 9952);
  static constexpr ObjectId kEmptyScriptStep = JuxLib::MakeId(1, 9953);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Class(kScriptStepClass, "ScriptStep", {JuxLib::Meta::kObject}, {JuxId_objcontent});
    b.Object(kScriptStep, kScriptStepClass, "scriptstep");
    b.Object(kOtherScriptStep, kScriptStepClass, "otherscriptstep");
    b.Object(kEmptyScriptStep, kScriptStepClass, "emptyscriptstep");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    input_.values = NewDictionary();
    input_.variables = state_;
  }

  void Script(ObjectId step, const char* text) {
    JuxLib::CJuxContent content = JuxLib::CJuxContent::Create(JuxLib::CJuxObject());
    ASSERT_EQ(content.SetContent(transaction_, text, 1, 0), S_OK);
    JuxLib::CJuxAggregate script = JuxLib::CJuxAggregate::Create(Object(JuxId_objcontent));
    script.SetAttributeValue(Object(JuxId_contcontent), content);
    StoreValues(step, JuxId_objcontent, script);
  }

  // The kernel's client-action text answers `texts` in turn; an empty one
  // fails.
  void ClientTexts(std::vector<std::string> texts) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_EncodeClientText, [this, texts](JuxLib::ActionContext& call) {
          const std::string& text = texts.at(actions_++);
          if (text.empty()) return JuxLib::CJuxResult().SetError(Object(JuxId_ErrEngine));
          return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                      JuxLib::CJuxString::FromCStr(text.c_str()));
        });
  }

  CallRecord Record() {
    return CallRecord{S_OK, transaction_, Object(kThing), &app_, Object(kView)};
  }

  std::string ClientScript() { return std::string(control_->ClientScript().View()); }

  ViewCallInput input_;
  std::size_t actions_ = 0;
};

TEST_F(ClientStepBodiesTest, ScriptsAreExpandedAndJoinedByOneLineFeed) {
  Script(kScriptStep, "show(<%name%>);\xE2\x80\xA8next();");
  Script(kOtherScriptStep, "second();");
  JuxLib::CJuxDictionary::FromValue(input_.variables)
      .SetEntryValue("name", JuxLib::CJuxString::FromCStr("'x'"));
  EXPECT_EQ(app_.RunAjaxScript(Record(), input_, Object(kScriptStep)), S_OK);
  EXPECT_EQ(app_.RunAjaxScript(Record(), input_, Object(kOtherScriptStep)), S_OK);
  EXPECT_EQ(ClientScript(), "show('x');\\nnext();\nsecond();");
}

TEST_F(ClientStepBodiesTest, AStepWithoutScriptChangesNothing) {
  for (const CJuxValue& step : {CJuxValue(Object(kEmptyScriptStep)), CJuxValue(),
                                CJuxValue(JuxLib::CJuxInteger::FromInt64(3))}) {
    EXPECT_EQ(app_.RunAjaxScript(Record(), input_, step), S_OK);
  }
  EXPECT_EQ(ClientScript(), "");
  EXPECT_TRUE(JuxLib::IsNullValue(control_->ScriptWithoutRefresh()));
}

TEST_F(ClientStepBodiesTest, ATrueRefreshIsConsumedAndAnythingElseMarksTheRequest) {
  Script(kScriptStep, "go();");
  const struct {
    CJuxValue refresh;
    bool marked;
  } cases[] = {
      {JuxLib::CJuxBoolean::FromBool(true), false},
      {JuxLib::CJuxInteger::FromInt64(2), false},
      {JuxLib::CJuxBoolean::FromBool(false), true},
      {JuxLib::CJuxString::FromCStr("yes"), true},
      {CJuxValue(), true},
  };
  for (const auto& c : cases) {
    control_->ScriptWithoutRefresh() = CJuxValue();
    state_.SetEntryValue("sys_refresh", c.refresh);
    EXPECT_EQ(app_.RunAjaxScript(Record(), input_, Object(kScriptStep)), S_OK);
    EXPECT_EQ(JuxLib::HasValue(control_->ScriptWithoutRefresh()), c.marked);
    EXPECT_EQ(state_.HasEntry("sys_refresh"), c.marked && JuxLib::HasValue(c.refresh));
  }
}

TEST_F(ClientStepBodiesTest, ClientActionsQueueOneJsonArray) {
  ClientTexts({"{\"a\":1}", "{\"b\":2}"});
  EXPECT_EQ(app_.RunClientAction(Record(), input_, Object(kThing)), S_OK);
  EXPECT_EQ(app_.RunClientAction(Record(), input_, Object(kThing)), S_OK);
  EXPECT_EQ(std::string(control_->QueuedEventsText().View()), "[{\"a\":1},{\"b\":2}]");
  EXPECT_TRUE(JuxLib::HasValue(control_->ActionWithoutRefresh()));
}

TEST_F(ClientStepBodiesTest, AFailingClientActionQueuesNothingAndIsTraced) {
  ClientTexts({""});
  state_.SetEntryValue("sys_refresh", JuxLib::CJuxBoolean::FromBool(true));
  EXPECT_EQ(app_.RunClientAction(Record(), input_, Object(kThing)), S_OK);
  EXPECT_EQ(std::string(control_->QueuedEventsText().View()), "");
  EXPECT_TRUE(JuxLib::IsNullValue(control_->ActionWithoutRefresh()));
  EXPECT_TRUE(state_.TestEntry("sys_refresh"));
  EXPECT_EQ(LastError(journal_), "The web engine failed");
}

}  // namespace
