// The upload limit as the kernel asks for it (bound to libovtzirk.so).
#include "generation/fileusecases/importlimit.h"

#include "generation/testing/cardmodel.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "juxlib/result.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace CardModel;
using JuxLib::Testing::Documents;

constexpr ObjectId kGetImportLimit = MakeId(1001, 900621);
constexpr ObjectId kConfigurationClass = MakeId(1001, 380785);
constexpr ObjectId kConfigurationGrant = MakeId(500, 8201);
constexpr ObjectId kTargetCard = MakeId(500, 8202);
// Written out instead of taken from the header, where it is 0x400000000, so that a changed default
// fails the tests.
constexpr std::int64_t kUnlimited = 17179869184;

CJuxValue Integer(std::int64_t value) { return JuxLib::CJuxInteger::FromInt64(value); }

// Each test configures limits with Configure, scripts the target's method with AdjustTo and then
// calls the use case with Ask. Without AdjustTo the adjustment fails, which one test relies on.
class ImportLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadCardModel());
    JuxLib::ModelBuilder b;
    b.SetEntry("import limits");
    b.AddClassAttributes(kConfigurationClass, {JuxId_maximportsize, JuxId_maxuploadsize});
    b.AddClassAttributes(JuxLib::Meta::kUser, {JuxId_userimportlimit});
    // Lets the editors read both places that hold limits: the configuration and the user.
    b.Grant(kConfigurationGrant, {Documents::kEditors}, {kConfigurationClass, JuxLib::Meta::kUser},
            {JuxLib::Meta::kRightRead});
    b.Object(kTargetCard, kCard, "target");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    transaction_ = JuxLib::CJuxRuntime::GetThreadTransaction();
    JuxLib::ActionRegistry::Get().BindUseCase(kGetImportLimit, "ovtzirk", "OVTZIRKGetImportLimit");
  }
  // The registry outlives the fixture, and AdjustTo's script holds a pointer to the fixture, so
  // the script must not remain after the test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static void Configure(ObjectId object, ObjectId attribute, std::int64_t megabytes) {
    JuxLib::ModelBuilder b;
    b.Set(object, attribute, Integer(megabytes));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The target's method answers `answer` (MB) when set, else leaves its
  // parameter alone; the limits it received are recorded.
  void AdjustTo(std::int64_t answer = -1) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_AdjustImportLimit, [this, answer](JuxLib::ActionContext& call) {
          // A blank limit is recorded as 0 here, so a 0 in received_ stands for "nothing
          // configured".
          received_.push_back(JuxLib::GetParameterValue(call.method, 1).ToInteger());
          targets_.push_back(call.target);
          // The parameter keeps the limit it came with, which AdjustLimit then reads back
          // unchanged.
          if (answer < 0) return S_OK;
          return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), Integer(answer));
        });
  }

  // The status with out parameters 1 and 6 as they stand after the call, whether or not the use
  // case wrote them.
  struct Answer {
    HRESULT result;
    CJuxValue limit;
    CJuxValue second;
  };
  Answer Ask(const CJuxValue& size = {}, const char* name = nullptr, bool report = false,
             ObjectId target = kTargetCard) {
    // The array follows the parameter numbers less one. Both out parameters start as text, so a
    // test can tell a parameter that was never written from one that was set to a number.
    CJuxValue arguments[] = {Text("unwritten"),
                             size,
                             name != nullptr ? Text(name) : CJuxValue(),
                             JuxLib::CJuxBoolean::FromBool(report),
                             Object(target),
                             Text("unwritten")};
    CJuxValue* pointers[6];
    for (int i = 0; i < 6; ++i) pointers[i] = &arguments[i];
    // The object called on does not matter, since the use case ignores it; the target travels as
    // parameter 5.
    const HRESULT result =
        Object(Documents::kFolderObject)
            .CallActionEx(transaction_, Object(kGetImportLimit), 6, 0x21, pointers);
    return {result, arguments[0], arguments[5]};
  }

  JuxLib::CJuxTransaction transaction_;
  std::vector<std::int64_t> received_;
  std::vector<JuxLib::CJuxObject> targets_;
};

TEST_F(ImportLimitTest, LimitsComeFromConfigurationUserAndTarget) {
  AdjustTo();
  Answer answer = Ask();
  EXPECT_EQ(answer.result, S_OK);
  // Nothing is configured yet, so both limits are blank: the first becomes the default, the second
  // 0.
  EXPECT_EQ(answer.limit.ToInteger(), kUnlimited);
  EXPECT_EQ(answer.second.ToInteger(), 0);

  Configure(MakeId(1001, 32597), JuxId_maximportsize, 100);
  Configure(MakeId(1001, 32597), JuxId_maxuploadsize, 7);
  Configure(Documents::kAnna, JuxId_userimportlimit, 20);
  answer = Ask();
  // The user's 20 is below the configured 100, so 20 MB counts; the second limit is the configured
  // 7 MB.
  EXPECT_EQ(answer.limit.ToInteger(), 20000000);
  EXPECT_EQ(answer.second.ToInteger(), 7000000);

  // The user's own limit never raises the configured one.
  Configure(MakeId(1001, 32597), JuxId_maximportsize, 15);
  EXPECT_EQ(Ask().limit.ToInteger(), 15000000);
  // The method received the limits after the user's own had been applied: blank, then 20 out of
  // 100 and 20, then 15 out of 15 and 20.
  EXPECT_EQ(received_, (std::vector<std::int64_t>{0, 20, 15}));

  // The target's method has the last word.
  AdjustTo(3);
  EXPECT_EQ(Ask().limit.ToInteger(), 3000000);
}

TEST_F(ImportLimitTest, AGhostTargetAsksTheUser) {
  AdjustTo();
  // No object was created under this id, which makes the target a ghost.
  Ask({}, nullptr, false, MakeId(500, 8299));
  ASSERT_EQ(targets_.size(), 1u);
  EXPECT_TRUE(targets_[0] == Object(Documents::kAnna));
}

TEST_F(ImportLimitTest, AFileOverTheLimitIsRefusedWithTheLimitInMegabytes) {
  AdjustTo();
  Configure(MakeId(1001, 32597), JuxId_maximportsize, 20);
  JuxLib::ActionRegistry::Get().Script(JuxId_ReportOversizedFile,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  // Exactly 20 MB still passes; the next call is one byte larger and is refused.
  EXPECT_EQ(Ask(Integer(20000000), "a.pdf", true).result, S_OK);
  const Answer over = Ask(Integer(20000001), "a.pdf", true);
  EXPECT_TRUE(FAILED(over.result));
  EXPECT_EQ(TextOf(over.limit), "unwritten");
  EXPECT_EQ(TextOf(over.second), "unwritten");
  EXPECT_EQ(TextOf(JuxLib::CJuxResult::GetResultString(over.result)),
            "The file a.pdf is larger than the limit of 20 MB");
  const auto reports = JuxLib::ActionRegistry::Get().GetCalls(JuxId_ReportOversizedFile);
  // Both calls asked for a report, but only the refused one made it.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arguments.at(0).ToInteger(), 3);

  // Without a name or a size nothing is checked.
  EXPECT_EQ(Ask(Integer(20000001)).result, S_OK);
  EXPECT_EQ(Ask({}, "a.pdf").result, S_OK);
}

TEST_F(ImportLimitTest, WithoutAnyLimitTheTextGivesWholeMegabytes) {
  AdjustTo();
  // One byte over the default: 17179869184 / 1000000 is 17179.87, and the text shows the whole
  // part.
  const Answer over = Ask(Integer(kUnlimited + 1), "big.iso");
  EXPECT_EQ(TextOf(JuxLib::CJuxResult::GetResultString(over.result)),
            "The file big.iso is larger than the limit of 17179 MB");
}

TEST_F(ImportLimitTest, ATargetWithoutTheMethodKeepsTheConfiguredLimit) {
  // Nothing is bound to the method: its failure is the answer, nothing is
  // written, and the size check still uses the configured 20 MB.
  Configure(MakeId(1001, 32597), JuxId_maximportsize, 20);
  const Answer failed = Ask();
  EXPECT_TRUE(FAILED(failed.result));
  EXPECT_EQ(TextOf(failed.limit), "unwritten");
  // The same failed adjustment, now with an oversized file: the file error takes the place of the
  // method's failure.
  const Answer over = Ask(Integer(20000001), "a.pdf");
  EXPECT_EQ(TextOf(JuxLib::CJuxResult::GetResultString(over.result)),
            "The file a.pdf is larger than the limit of 20 MB");
}

TEST_F(ImportLimitTest, AConfiguredLimitThatCannotBeReadFailsTheAnswer) {
  // Read as blank, the import limit would be no limit at all.
  AdjustTo();
  Configure(MakeId(1001, 32597), JuxId_maximportsize, 20);
  // Reading a configuration value goes through this action, so refusing it makes the first limit
  // unreadable.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetConfigurationValue,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  // The file would be too large for the configured 20 MB, so getting E_ACCESSDENIED shows that the
  // failed read ends the call before the size check.
  const Answer failed = Ask(Integer(20000001), "a.pdf");
  EXPECT_EQ(failed.result, E_ACCESSDENIED);
  EXPECT_EQ(TextOf(failed.limit), "unwritten");
  EXPECT_EQ(TextOf(failed.second), "unwritten");
}

}  // namespace
