// The rolling keys as the kernel asks for them (bound to libovtzirk.so).
#include "generation/fileusecases/rollingkeys.h"

#include "generation/testing/cardmodel.h"
#include "juxlib/action.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace CardModel;

constexpr ObjectId kExportKey = MakeId(1001, 900611);
constexpr ObjectId kImportKey = MakeId(1001, 900612);

class RollingKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadCardModel());
    transaction_ = JuxLib::CJuxRuntime::GetThreadTransaction();
    JuxLib::ActionRegistry::Get().BindUseCase(kExportKey, "ovtzirk", "OVTZIRKUpdateExportKey");
    JuxLib::ActionRegistry::Get().BindUseCase(kImportKey, "ovtzirk", "OVTZIRKUpdateImportKey");
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The next key the kernel gets for `previous` at `when`.
  std::string Next(ObjectId use_case, const CJuxValue& previous, const CJuxValue& when) {
    CJuxValue arguments[] = {previous, when, Text("unwritten")};
    CJuxValue* pointers[] = {&arguments[0], &arguments[1], &arguments[2]};
    EXPECT_EQ(Object(JuxLib::Testing::Documents::kFolderObject)
                  .CallActionEx(transaction_, Object(use_case), 3, 4, pointers),
              S_OK);
    return TextOf(arguments[2].Scalar());
  }
  std::string Export(const char* previous, const CJuxValue& when) {
    return Next(kExportKey, Text(previous), when);
  }

  JuxLib::CJuxTransaction transaction_;
};

TEST_F(RollingKeysTest, TheHourTurnsAtMinuteThirty) {
  const CJuxValue at29 = DateTime(2024, 5, 6, 10, 29);
  const CJuxValue at30 = DateTime(2024, 5, 6, 10, 30);
  EXPECT_NE(Export("123", at29), Export("123", at30));
  EXPECT_EQ(Export("123", at30), Export("123", DateTime(2024, 5, 6, 11, 29)));
  EXPECT_EQ(Export("123", DateTime(2024, 5, 6, 10, 59)), Export("123", at30));
  // Seconds do not count.
  EXPECT_EQ(Export("123", DateTime(2024, 5, 6, 10, 29, 59)), Export("123", at29));
}

TEST_F(RollingKeysTest, PreviousKeysMixAsTheirReversedDigits) {
  const CJuxValue when = DateTime(2024, 5, 6, 10, 45);
  // 2024 ^ 5 ^ 6 ^ 11 ^ 321 = 1697; 104729 + (7919 + 1697) / 1.
  EXPECT_EQ(Export("123", when), "114345");
  // Zeros that end a key are lost in the reversal.
  EXPECT_EQ(Export("12", when), Export("120", when));
  EXPECT_EQ(Export("12", when), Export("1200", when));
  // Empty, non-numeric and 0 are one key.
  const std::string zero = Export("0", when);
  EXPECT_EQ(zero, "114664");
  EXPECT_EQ(Export("", when), zero);
  EXPECT_EQ(Export("key", when), zero);
  EXPECT_EQ(Next(kExportKey, CJuxValue(), when), zero);
  EXPECT_EQ(Next(kExportKey, JuxLib::CJuxValueArray::FromString(Text("123")), when), "114345");
  // The import direction has its own constants.
  EXPECT_EQ(Next(kImportKey, Text("123"), when), "138331");
}

TEST_F(RollingKeysTest, AValueThatIsNoDateTimeCountsAsZeros) {
  EXPECT_EQ(Next(kExportKey, Text("5"), Text("today")),
            Next(kExportKey, Text("5"), DateTime(0, 0, 0)));
}

TEST(RollingKeyConstantsTest, ComeFromTheEnvironment) {
  ::setenv("OVTZIRK_EXPORTKEY_ADDEND1", "1", 1);
  ::setenv("OVTZIRK_EXPORTKEY_DIVISOR", "0", 1);
  ::setenv("OVTZIRK_IMPORTKEY_DIVISOR", "4", 1);
  ::setenv("OVTZIRK_EXPORTKEY_ADDEND2", "10", 1);
  WytGuiBase::ResetEnvForTesting();
  const RollingKeyConstants& constants = GetExportKeyConstants();
  EXPECT_EQ(constants.first_addend, 1u);
  // A divisor of 0 is no divisor: the built-in one stays.
  EXPECT_EQ(constants.divisor, 1u);
  EXPECT_EQ(constants.second_addend, 10u);
  EXPECT_EQ(GetImportKeyConstants().divisor, 4u);
  EXPECT_EQ(GetImportKeyConstants().first_addend, 6271u);
  CJuxValue next;
  EXPECT_EQ(DeriveNextKey(JuxLib::CJuxString::FromCStr("123"),
                          JuxLib::CJuxDateTime::FromDateTime({2024, 5, 6, 10, 45, 0}),
                          RollingKeyConstants{1, 1, 10}, next),
            S_OK);
  EXPECT_EQ(TextOf(next), "1708");
}

}  // namespace
