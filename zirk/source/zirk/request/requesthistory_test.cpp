#include "request/requesthistory.h"

#include "h/engineevents.h"
#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "request/appcontrol.h"
#include "request/testing/fakehost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::Testing::Documents;
using TestingHost::FullHost;
using TestingHost::MakeHost;

constexpr JuxLib::ObjectId kVisits = JuxLib::MakeId(500, 900);
constexpr JuxLib::ObjectId kNameless = JuxLib::MakeId(500, 901);
constexpr JuxLib::ObjectId kView = JuxLib::MakeId(500, 902);

CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

class RequestHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    JuxLib::ModelBuilder b;
    b.Object(kVisits, JuxId_WebApplication, "visits");
    b.Object(kNameless, JuxId_WebApplication);
    b.Object(kView, JuxId_ApplicationView, "start");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
    JuxLib::ActionRegistry::Get().Reset();
    control_->AttachRequest(host_.Get());
    ASSERT_EQ(adapter_.Attach(control_->AsUnknown()), S_OK);
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  RequestStatusText Status() { return ReadRequestStatus(host_->record); }
  static std::string Reference(JuxLib::ObjectId id) { return Object(id).GetReference().GetChars(); }
  // The telemetry events `event` sent, as their values or parameters.
  std::vector<nlohmann::json> Sent(std::uint32_t event) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : journal_.Lines()) {
      if (!line.contains("event") || line["event"] != event) continue;
      if (line.contains("values")) found.push_back(line["values"]);
      if (line.contains("params")) found.push_back(line["params"]);
      if (line.contains("text")) found.push_back(line["text"]);
    }
    return found;
  }

  TelemetryJournal journal_;
  ComPtr<ComObject<FullHost>> host_ = MakeHost<FullHost>();
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  APPControl adapter_;
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(RequestHistoryTest, TheAttachedApplicationIsTheOneRecorded) {
  EXPECT_EQ(adapter_.HistoryAttachApplication(Object(kVisits)), S_OK);
  EXPECT_EQ(adapter_.HistorySetApplication(CJuxValue()), S_OK);
  EXPECT_EQ(Status().application_reference, Reference(kVisits));
  EXPECT_EQ(Status().application, Object(kVisits).GetAddress().GetChars());
  // The first writer wins.
  adapter_.HistorySetApplication(Object(kNameless));
  EXPECT_EQ(Status().application_reference, Reference(kVisits));
  const auto sent = Sent(kEventApplication);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], Object(kVisits).GetID());
}

TEST_F(RequestHistoryTest, SomeApplicationsAreNeverRecorded) {
  struct Case {
    JuxLib::ObjectId application;
    bool attached;
    bool set;
  } cases[] = {
      {JuxId_HistoryUnattached, false, true},
      {JuxId_HistoryUnrecorded, false, false},
      {JuxId_HistoryUnrecordedStart, false, false},
      {kVisits, true, true},
  };
  for (const Case& c : cases) {
    ReleaseStatusValues(host_->record);
    adapter_.HistoryAttachApplication(Object(c.application));
    EXPECT_EQ(host_->record.application != 0, c.attached) << Reference(c.application);
    adapter_.HistorySetApplication(Object(c.application));
    EXPECT_EQ(host_->record.application_reference != 0, c.set) << Reference(c.application);
  }
  ReleaseStatusValues(host_->record);
  adapter_.HistorySetApplication(CJuxValue());
  EXPECT_EQ(host_->record.application_reference, 0u) << "a blank application without attach";
}

TEST_F(RequestHistoryTest, TheUseCaseIsKeptUnlessOverwritten) {
  adapter_.HistorySetUseCase("first", false, false);
  adapter_.HistorySetUseCase("second", false, true);
  EXPECT_EQ(Status().use_case, "first");
  adapter_.HistorySetUseCase("third", true, true);
  EXPECT_EQ(Status().use_case, "third");
  EXPECT_EQ(Sent(kEventUseCase), (std::vector<nlohmann::json>{"first", "third"}));
}

TEST_F(RequestHistoryTest, OnlyADirectCallRecordsItsMethodBesideTheLetter) {
  const struct Step {
    char letter;
    const char* method;
    const char* recorded;  // the method the record shows afterwards
  } steps[] = {
      {'K', "ignored", ""},
      {'D', "save", "save"},
      {0, "", "save"},  // clearing the letter leaves the method for the host's tools
  };
  for (const Step& step : steps) {
    HistorySetOperation(*control_.Get(), step.letter, step.method);
    const RequestStatusText status = Status();
    EXPECT_EQ(status.operation, step.letter);
    EXPECT_EQ(status.method, step.recorded) << step.letter;
  }
  ComPtr<ComObject<CZIRKControl>> unattached = ComObject<CZIRKControl>::Create();
  HistorySetOperation(*unattached.Get(), 'D', "save");  // no record: nothing to write
}

TEST_F(RequestHistoryTest, AnApplicationCallIsNamedByWhatItHas) {
  adapter_.HistorySetApplicationCall(transaction_, Object(kVisits), true, false);
  EXPECT_EQ(Status().use_case, Reference(kVisits)) << "no caption: the reference alone";
  adapter_.HistorySetApplicationCall(transaction_, Object(kNameless), true, false);
  EXPECT_EQ(Status().use_case, Object(kNameless).GetAddress().GetChars())
      << "neither caption nor reference: the address";
}

TEST_F(RequestHistoryTest, ADestinationWithoutObjectRecordsOnlyTheView) {
  adapter_.HistorySetDstAppView(transaction_, Object(kView), CJuxValue());
  const RequestStatusText status = Status();
  EXPECT_EQ(status.destination_view, Reference(kView));
  EXPECT_EQ(status.destination_object, "");
  EXPECT_EQ(status.destination_class, "");
  EXPECT_EQ(Sent(kEventDestinationAppView).size(), 1u);
  EXPECT_TRUE(Sent(kEventDestinationObject).empty());
}

TEST_F(RequestHistoryTest, ASourceObjectIsSentWithItsContextWhenTheActionAnswers) {
  const CJuxObject letter = Object(Documents::kLetterObject);
  adapter_.HistorySetSrcAppView(transaction_, Object(kView), letter);
  EXPECT_EQ(Status().source_object, letter.GetAddress().GetChars());
  EXPECT_EQ(Status().source_class, letter.GetClass().GetReference().GetChars());
  EXPECT_EQ(Status().source_view, Reference(kView));

  JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectContext, [](JuxLib::ActionContext& call) {
    const CJuxObject none;
    JuxLib::SetParameter(call.method, 1, none, Object(Documents::kFolderObject));
    JuxLib::SetParameter(call.method, 2, none, Object(Documents::kFolder));
    JuxLib::SetParameter(call.method, 3, none, CJuxString::FromCStr("in folder"));
    return JuxLib::SetParameter(call.method, 4, none, CJuxString::FromCStr("mail"));
  });
  adapter_.HistorySetSrcAppView(transaction_, Object(kView), letter);
  const auto sent = Sent(kEventSourceObject);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], nlohmann::json::array({letter.GetID(), letter.GetClass().GetID()}))
      << "a failing action shortens the event";
  ASSERT_EQ(sent[1].size(), 6u) << sent[1];
  EXPECT_EQ(sent[1][2], Object(Documents::kFolderObject).GetID());
  EXPECT_EQ(sent[1][4], "in folder");
  EXPECT_EQ(sent[1][5], "mail");
}

TEST_F(RequestHistoryTest, NothingIsRecordedThroughABoundChild) {
  ComPtr<IOVTZIRKControlAccess> child;
  ASSERT_EQ(control_->CreateControl(child.Put()), S_OK);
  APPControl through_child;
  ASSERT_EQ(through_child.Attach(child.Get()), S_OK);
  through_child.HistoryAttachApplication(Object(kVisits));
  through_child.HistorySetApplication(Object(kVisits));
  through_child.HistorySetUseCase("child", true, true);
  EXPECT_EQ(host_->record.application, 0u);
  EXPECT_EQ(host_->record.application_reference, 0u);
  EXPECT_EQ(host_->record.use_case, 0u);
  child->DetachRequest(nullptr);
}

}  // namespace
