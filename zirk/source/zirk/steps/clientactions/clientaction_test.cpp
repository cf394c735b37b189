#include "steps/clientactions/clientaction.h"

#include "entry/usecases/stepusecases.h"
#include "juxlib/method.h"
#include "juxlib/testing/texts.h"
#include "juxlib/valueconvert.h"
#include "steps/clientactions/clientactionparameters.h"
#include "steps/clientactions/stepcallobject.h"
#include "steps/state/engstate.h"
#include "steps/testing/steptest.h"
#include "wytgui/datetext.h"
#include "wytgui/env.h"
#include "wytgui/trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using JuxLib::Testing::Texts;

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// The texts of a converted list.

class ClientActionTest : public StepTest {
 protected:
  static constexpr ObjectId kAction = JuxLib::MakeId(1, 9960);
  static constexpr ObjectId kColour = JuxLib::MakeId(1, 9961);
  static constexpr ObjectId kPrice = JuxLib::MakeId(1, 9962);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kAction, JuxId_ClientAction, "pickaction");
    b.EnumerationType(kColour, "PickColour", {{1, "red", {}}, {7, "blue", {}}});
    b.Object(kPrice, JuxId_CurrencyAmountType, "pickprice");
    b.Set(kPrice, JuxLib::Meta::kAggregateAttributes,
          JuxLib::ModelBuilder::ObjectList({JuxId_currencycode, JuxId_currencyamount}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    StoreValues(kAction, JuxId_clientparameters,
                List({Definition("flags", JuxId_BooleanList, true),
                      Definition("name", JuxId_String, false)}));
    JuxLib::ActionRegistry::Get().Script(
        JuxId_EncodeClientText, [this](JuxLib::ActionContext& call) { return ClientText(call); });
  }

  // The kernel's client text: for the client-action step what its request
  // dictionary says, noted with what the current frame holds; for a
  // parameter the number of its elements.
  HRESULT ClientText(JuxLib::ActionContext& call) {
    const CJuxValue argument = JuxLib::GetParameter(call.method, 1);
    std::string text = std::to_string(argument.GetValueCount());
    const JuxLib::CJuxDictionary request =
        JuxLib::CJuxDictionary::FromValue(JuxLib::GetParameterValue(call.method, 1));
    if (request.GetTag() == JuxLib::JuxTag::kDictionary && request.HasEntry("clientaction")) {
      seen_ = request;
      if (current_request_ != nullptr) Seen(*current_request_->GetCurrentFrameSlot());
      text = "{\"run\":1}";
    }
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), CJuxString::FromCStr(text.c_str()));
  }

  static JuxLib::CJuxAggregate Definition(const char* name, ObjectId type, bool multiple) {
    JuxLib::CJuxAggregate definition = Declaration(name, type, 0);
    definition.SetAttributeValue(Object(JuxId_paramflag), JuxLib::CJuxBoolean::FromBool(multiple));
    return definition;
  }

  std::vector<std::string> Convert(ObjectId type, bool multiple,
                                   const std::vector<CJuxValue>& values) {
    return Texts(ConvertClientActionParameter(transaction_, Object(type), multiple, List(values)));
  }

  // The kernel's call of the action `use_case` with flags true, false and
  // the name "x".
  HRESULT CallAction(HRESULT (*use_case)(CJuxObject*, JuxLib::CJuxTransaction*,
                                         JuxLib::CJuxMethod*)) {
    JuxLib::CJuxMethod method = JuxLib::MakeMethod(
        Object(kAction), CJuxObject(), {},
        {List({JuxLib::CJuxBoolean::FromBool(true), JuxLib::CJuxBoolean::FromBool(false)}),
         CJuxString::FromCStr("x")});
    CJuxObject target;
    return use_case(&target, &transaction_, &method);
  }

  // What the frame current in the request holds while the step runs.
  void Seen(const EngineStack* frame) {
    if (frame == nullptr) return;
    running_control_ = frame->GetControl();
    running_object_ = frame->object;
  }

  EngineState* current_request_ = nullptr;
  JuxLib::CJuxDictionary seen_;
  CZIRKControl* running_control_ = nullptr;
  CJuxObject running_object_;
};

TEST_F(ClientActionTest, ParameterValuesBecomeTextsByTheirType) {
  WytGuiBase::DateTime date{2026, 3, 4, 5, 6, 7};
  const struct {
    const char* name;
    ObjectId type;
    std::vector<CJuxValue> values;
    std::vector<std::string> texts;
  } cases[] = {
      {"strings",
       JuxId_StringList,
       {CJuxString::FromCStr("a"), CJuxString::FromCStr("b")},
       {"a", "b"}},
      {"integers", JuxId_IntegerList, {JuxLib::CJuxInteger::FromInt64(-12)}, {"-12"}},
      {"booleans",
       JuxId_BooleanList,
       {JuxLib::CJuxBoolean::FromBool(true), JuxLib::CJuxBoolean::FromBool(false)},
       {"true", "false"}},
      {"date-time",
       JuxId_DateTime,
       {JuxLib::CJuxDateTime::FromDateTime(date)},
       {WytGuiBase::Date2Str(4, 3, 2026) + " " + WytGuiBase::Time2Str(5, 6, 7)}},
      {"objects", JuxId_ObjectList, {Object(kThing)}, {Object(kThing).GetAddress().GetChars()}},
      {"enumeration", kColour, {JuxLib::CJuxEnum::FromInt64(7)}, {"7"}},
      {"no values", JuxId_StringList, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.type, true, c.values), c.texts);
  }
}

TEST_F(ClientActionTest, ACurrencyAmountIsItsCodeABarAndItsAmount) {
  JuxLib::CJuxAggregate amount = JuxLib::CJuxAggregate::Create(Object(kPrice));
  CJuxValue number;
  JuxLib::StoreFloat(number, 12.5);
  amount.SetAttributeValue(Object(JuxId_currencyamount), number);
  EXPECT_EQ(Convert(kPrice, false, {amount}), std::vector<std::string>{"|12.50"})
      << "no code: nothing before the bar";
  amount.SetAttributeValue(Object(JuxId_currencycode), JuxLib::CJuxEnum::FromInt64(3));
  EXPECT_EQ(Convert(kPrice, false, {amount}), std::vector<std::string>{"3|12.50"});
}

TEST_F(ClientActionTest, ADictionaryParameterIsOneTextOfTheKernel) {
  const CJuxValue first = NewDictionary();
  const CJuxValue second = NewDictionary();
  EXPECT_EQ(Convert(JuxId_DictionaryList, true, {}), std::vector<std::string>{})
      << "no value: the empty list";
  EXPECT_EQ(Convert(JuxId_DictionaryList, true, {first, second}), std::vector<std::string>{"2"})
      << "multiple: one text of the whole list";
  EXPECT_EQ(Convert(JuxId_Dictionary, false, {first, second}), std::vector<std::string>{"1"})
      << "single: the text of the first element";
}

TEST_F(ClientActionTest, TheActionRunsOnAFrameOfTheRunningRequest) {
  EngineState state(S_OK, transaction_, JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()),
                    CJuxObject(), JuxLib::CJuxValueArray(), CJuxValue());
  current_request_ = &state;
  ASSERT_EQ(CallAction(OVTZIRKHandleClientAction), S_OK);
  EXPECT_EQ(running_control_, control_.Get())
      << "the step ran while a frame over the request was current in it";
  EXPECT_TRUE(running_object_ == *JuxRef_PageLoad());
  EXPECT_EQ(*state.GetCurrentFrameSlot(), nullptr) << "the frame ended with the call";
  EXPECT_EQ(std::string(control_->QueuedEventsText().View()), "[{\"run\":1}]");

  EXPECT_STREQ(CJuxString::GetChars(seen_.GetEntryValue("clientaction")),
               Object(kAction).GetSimpleReference().GetChars());
  const JuxLib::CJuxDictionary parameters =
      JuxLib::CJuxDictionary::FromValue(seen_.GetEntryValue("parameters"));
  EXPECT_EQ(Texts(parameters.GetEntry("flags")), (std::vector<std::string>{"true", "false"}));
  EXPECT_EQ(Texts(parameters.GetEntry("name")), std::vector<std::string>{"x"});
  EXPECT_TRUE(parameters.IsMultiple("flags"));
  EXPECT_FALSE(parameters.IsMultiple("name"));
  EXPECT_TRUE(parameters.GetTypeOrAttributeDefinition("flags") == Object(JuxId_BooleanList));
}

TEST_F(ClientActionTest, TheExportsGiveTheirExecutionPhase) {
  EngineState state(S_OK, transaction_, JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()),
                    CJuxObject(), JuxLib::CJuxValueArray(), CJuxValue());
  const struct {
    const char* name;
    HRESULT (*use_case)(CJuxObject*, JuxLib::CJuxTransaction*, JuxLib::CJuxMethod*);
    bool has_phase;
    std::int64_t phase;
  } cases[] = {
      {"plain", OVTZIRKHandleClientAction, false, 0},
      {"immediate", OVTZIRKHandleClientActionImmediate, true, 1},
      {"after render", OVTZIRKHandleClientActionAfterRender, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(CallAction(c.use_case), S_OK);
    EXPECT_EQ(seen_.HasEntry("executionphase"), c.has_phase);
    if (c.has_phase) {
      EXPECT_EQ(seen_.GetEntryValue("executionphase").GetTag(), JuxLib::JuxTag::kInteger);
    }
    EXPECT_EQ(seen_.GetEntryValue("executionphase").ToInteger(), c.phase);
  }
}

TEST_F(ClientActionTest, WithoutARunningRequestNothingRunsButTheLossIsTraced) {
  const std::filesystem::path trace =
      std::filesystem::temp_directory_path() / ("clientaction-" + std::to_string(::getpid()));
  ::setenv("OVT_TRACE", trace.c_str(), 1);
  WytGuiBase::ResetEnvForTesting();
  WytGuiTrace::ResetTraceForTesting();
  const HRESULT result = CallAction(OVTZIRKHandleClientActionImmediate);
  ::unsetenv("OVT_TRACE");
  WytGuiBase::ResetEnvForTesting();
  WytGuiTrace::ResetTraceForTesting();

  EXPECT_EQ(result, S_OK);
  EXPECT_FALSE(JuxLib::HasValue(seen_)) << "the action's step never ran";
  EXPECT_EQ(std::string(control_->QueuedEventsText().View()), "");
  std::ifstream file(trace);
  std::stringstream lines;
  lines << file.rdbuf();
  std::filesystem::remove(trace);
  EXPECT_NE(
      lines.str().find("no running request, client action " +
                       std::string(Object(kAction).GetSimpleReference().GetChars()) + " not run"),
      std::string::npos)
      << lines.str();
}

TEST_F(ClientActionTest, AnEngineStateWithoutARequestObjectRunsNothing) {
  {
    EngineState state(S_OK, transaction_, CJuxValue(), CJuxObject(), JuxLib::CJuxValueArray(),
                      CJuxValue());
    EXPECT_EQ(CallAction(OVTZIRKHandleClientAction), S_OK) << "no interface: no request";
  }
  // An interface that is no request object: the attachment's failure.
  const CJuxValue other = StepCallObject::Wrap(JuxLib::CJuxMethod());
  EngineState state(S_OK, transaction_, other, CJuxObject(), JuxLib::CJuxValueArray(), CJuxValue());
  EXPECT_TRUE(FAILED(CallAction(OVTZIRKHandleClientAction)));
  EXPECT_EQ(LastError(journal_), "cannot access control");
  EXPECT_FALSE(JuxLib::HasValue(seen_));
}

}  // namespace
