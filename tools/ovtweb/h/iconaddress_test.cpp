#include "h/iconaddress.h"

#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::MakeId;
namespace Meta = JuxLib::Meta;

JuxLib::CJuxObject IconTestObject(JuxLib::ObjectId id) {
  return JuxLib::Store::Get().MakeObject(id);
}

TEST(IconAddressTest, TheObjectsIconElseTheEmptyObjectsAndNothingForAText) {
  JuxLib::Testing::LoadMetaModel();
  std::string error;
  ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK)
      << error;
  constexpr JuxLib::ObjectId kIconed = MakeId(500, 160);
  constexpr JuxLib::ObjectId kIcon = MakeId(500, 161);
  constexpr JuxLib::ObjectId kMarked = MakeId(500, 162);
  constexpr JuxLib::ObjectId kPlainClass = MakeId(500, 163);
  constexpr JuxLib::ObjectId kPlain = MakeId(500, 164);
  JuxLib::ModelBuilder b;
  b.SetEntry("iconaddress");
  b.Class(kIconed, "Iconed", {Meta::kComponentObject}, {Meta::kObjIcon});
  b.Class(kPlainClass, "Plain", {Meta::kComponentObject}, {});
  b.Object(kIcon, kPlainClass, "icon");
  b.Object(kMarked, kIconed, "marked");
  b.Object(kPlain, kPlainClass, "plain");
  b.Set(kMarked, Meta::kObjIcon, JuxLib::ModelBuilder::ObjectList({kIcon}));
  ASSERT_TRUE(b.Commit()) << b.GetError();

  const JuxLib::CJuxTransaction tx;
  const auto address = [&](JuxLib::ObjectId id) {
    return std::string(JuxLib::CJuxString::GetChars(IconTestObject(id).GetAddress()));
  };
  EXPECT_EQ(GetIconAddress(IconTestObject(kMarked), tx).View(), address(kIcon));
  EXPECT_EQ(GetIconAddress(IconTestObject(kPlain), tx).View(),
            std::string(JuxLib::CJuxString::GetChars(JuxRef_EmptyObject()->GetAddress())));
  EXPECT_EQ(GetIconAddress(JuxLib::CJuxString::FromCStr("x"), tx).View(), "");
  EXPECT_EQ(GetIconAddress(JuxLib::CJuxValue(), tx).View(), "");
}

}  // namespace
