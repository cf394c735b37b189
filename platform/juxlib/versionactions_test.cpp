// The kernel's defaults for versions and the breadcrumb trail.
#include "juxlib/versionactions.h"

#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "wytgui/datetime.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

using Testing::Documents;

class VersionActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ActionRegistry::Get().Reset();
  }

  // The object the version action answers for `target` at `date`, and its
  // result.
  static HRESULT VersionAt(ObjectId target, const WytGuiBase::DateTime& date, CJuxValue& out) {
    CJuxValue at = CJuxDateTime::FromDateTime(date);
    CJuxValue* arguments[] = {&at, &out};
    return Store::Get().MakeObject(target).CallActionEx(
        CJuxTransaction(CJuxTransaction::kCreateNew), Store::Get().MakeObject(kActionVersionAtDate),
        2, 2, arguments);
  }
};

TEST_F(VersionActionsTest, AVersionAtADateIsTheNewestDatedBeforeIt) {
  CJuxValue out;
  ASSERT_EQ(VersionAt(Documents::kLetterObject, {2025, 6, 1, 0, 0, 0}, out), S_OK);
  EXPECT_EQ(CJuxObject::FromValue(out).GetVersNr().ToInteger(), 1);
  EXPECT_TRUE(FAILED(VersionAt(Documents::kLetterObject, {2023, 6, 1, 0, 0, 0}, out)))
      << "before the first version";
  EXPECT_TRUE(FAILED(VersionAt(MakeId(500, 999), {2025, 6, 1, 0, 0, 0}, out)));
}

}  // namespace
}  // namespace JuxLib
