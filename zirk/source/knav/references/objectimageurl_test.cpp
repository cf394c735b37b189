// An object's symbol: its icon's address, or the URL of its own image when
// its page count says so or it has no icon.
#include "references/objectimageurl.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/address.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;

constexpr ObjectId kScanClass = JuxLib::MakeId(642, 1);
constexpr ObjectId kIcon = JuxLib::MakeId(642, 2);
constexpr ObjectId kWithIcon = JuxLib::MakeId(642, 3);
constexpr ObjectId kPlain = JuxLib::MakeId(642, 4);  // no icon, never changed
constexpr ObjectId kChanged = JuxLib::MakeId(642, 5);

std::string Address(ObjectId id) { return JuxLib::Address::FromID(id).ToString(); }

TEST(ObjectImageUrlTest, TheIconUnlessThePageCountAsksForTheImage) {
  JuxLib::ActionRegistry::Get().Reset();
  JuxLib::Testing::LoadEngineModel();
  if (HasFatalFailure()) return;
  namespace Meta = JuxLib::Meta;
  const WytGuiBase::DateTime date{2026, 12, 20, 9, 30, 0};
  JuxLib::ModelBuilder b;
  b.SetEntry("objectimageurl");
  b.Class(kScanClass, "Scan", {Meta::kComponentObject}, {Meta::kObjIcon, JuxId_aspectchanged});
  b.Object(kIcon, Meta::kComponentObject, "scanicon");
  b.Object(kWithIcon, kScanClass, "withicon");
  b.Set(kWithIcon, Meta::kObjIcon, JuxLib::ModelBuilder::ObjectList({kIcon}));
  b.Object(kPlain, kScanClass, "plain");
  b.Object(kChanged, kScanClass, "changed");
  b.Set(kChanged, JuxId_aspectchanged, JuxLib::CJuxDateTime::FromDateTime(date));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const std::uint64_t packed = JuxLib::CJuxDateTime::FromDateTime(date).GetPackedDateTime();
  struct Case {
    ObjectId object;
    bool counts_pages;
    std::string expected;
  };
  const Case cases[] = {
      {kWithIcon, false, Address(kIcon)},
      {kWithIcon, true, "../../../image/" + Address(kWithIcon) + "/co/1/0"},
      {kPlain, false, "../../../image/" + Address(kPlain) + "/co/1/0"},
      {kChanged, false, "../../../image/" + Address(kChanged) + "/co/1/" + std::to_string(packed)},
  };
  for (const Case& c : cases) {
    std::string asked;
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetObjectStateCount, [&](JuxLib::ActionContext& call) {
          asked = JuxLib::CJuxString::ToString(JuxLib::GetParameterValue(call.method, 1));
          return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                      JuxLib::CJuxBoolean::FromBool(c.counts_pages));
        });
    CJuxValue symbol;
    EXPECT_EQ(BuildObjectImageUrl(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew),
                                  JuxLib::Store::Get().MakeObject(c.object), &symbol),
              S_OK);
    EXPECT_EQ(JuxLib::CJuxString::ToString(symbol), c.expected);
    EXPECT_EQ(asked, "co");
  }
}

}  // namespace
