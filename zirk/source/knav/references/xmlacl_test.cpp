// The access-list control: its binding and the access types it shows as
// columns, in their order and searched once.
#include "references/xmlacl.h"

#include "references/acltypeorder.h"
#include "values/testdata/fieldsite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xmlacl_test {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
using knav_testing::FieldModel;

// The access types are chosen so that each sorting rule decides a place: Early by its component,
// Alpha and Bravo by name alone, Loose by having no component.
struct AclModel {
  static constexpr ObjectId kBravo = JuxLib::MakeId(650, 1);  // system component, number 1
  static constexpr ObjectId kAlpha = JuxLib::MakeId(650, 2);  // the same
  static constexpr ObjectId kLoose = JuxLib::MakeId(650, 3);  // no component
  static constexpr ObjectId kEarly = JuxLib::MakeId(650, 4);  // component JUX.1.1.1.9
  static constexpr ObjectId kLate = JuxLib::MakeId(650, 5);   // added after the first search

  // Leaves out kLate, which a test adds itself after the first search.
  static void Load() {
    JuxLib::ModelBuilder b;
    b.SetEntry("aclmodel");
    AccessType(b, kBravo, "Bravo", JuxLib::Meta::Sys(43), 1);
    AccessType(b, kAlpha, "Alpha", JuxLib::Meta::Sys(43), 1);
    AccessType(b, kLoose, "Loose", 0, 0);
    AccessType(b, kEarly, "Early", JuxLib::Meta::Sys(9), 5);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static void AccessType(JuxLib::ModelBuilder& b, ObjectId id, const char* name, ObjectId component,
                         std::int64_t number) {
    b.Object(id, JuxId_AccessType, name);
    b.Names(JuxLib::ObjectKey{id, 0}, {{JuxLib::Meta::Sys(9), name}});
    // Component 0 leaves the attribute unset, which makes the type one without a component; the
    // number is set either way.
    if (component != 0)
      b.Set(id, JuxId_objcomponent, JuxLib::ModelBuilder::ObjectList({component}));
    b.Set(id, JuxId_accesstypenumber, JuxLib::CJuxInteger::FromInt64(number));
  }
};

class AclTest : public knav_testing::FieldTest {
 protected:
  void SetUp() override {
    knav_testing::FieldTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this test the
    // model would be loaded onto a broken fixture.
    if (HasFatalFailure()) return;
    AclModel::Load();
  }

  ComPtr<ComObject<CXMLAcl>> Acl() { return Bound<CXMLAcl>(FieldModel::kAuthor); }

  // Gives the names in list order, so a comparison checks the sorting as well as the content.
  static std::vector<std::string> Names(const CJuxValueArray& list) {
    std::vector<std::string> names;
    const JuxLib::CJuxTransaction transaction;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      names.push_back(
          knav_testing::ValueText(JuxLib::CJuxObject::FromValue(list[i]).GetName(transaction)));
    }
    return names;
  }
};

// Creates the control directly to see its layout word before the binding. The bound bit is added
// to what is there: 8 | 16 = 24. The name "rights" is passed in, yet control_name stays empty.
TEST_F(AclTest, BindingAddsTheBoundLayoutAndKeepsNoName) {
  auto acl = ComObject<CXMLAcl>::Create();
  std::uint32_t layout = 0;
  EXPECT_EQ(S_OK, acl->GetLayout(&layout));
  EXPECT_EQ(8u, layout);
  const CJuxValue attribute = FieldModel::Object(FieldModel::kAuthor);
  EXPECT_EQ(S_OK, acl->BindAttribute(&attribute, "rights", 0));
  EXPECT_EQ(S_OK, acl->GetLayout(&layout));
  EXPECT_EQ(24u, layout);
  EXPECT_EQ(FieldModel::kAuthor, JuxLib::CJuxObject::FromValue(acl->attribute_definition).GetID());
  EXPECT_TRUE(acl->control_name.IsEmpty());
}

// Early comes first because component 9 sorts before 43, although its number 5 is larger than the
// 1 of Alpha and Bravo. Those two tie on component and number, so the name decides, against the
// order in which they were added. Loose is last in spite of its number 0. Read and Change do not
// come from AclModel.
TEST_F(AclTest, AccessTypesByComponentNumberThenNameAndWithoutComponentLast) {
  auto acl = Acl();
  EXPECT_EQ(S_OK, acl->LoadAccessTypes());
  EXPECT_EQ((std::vector<std::string>{"Early", "Alpha", "Bravo", "Read", "Change", "Loose"}),
            Names(acl->access_types));
}

// Aaron has component 9 like Early but number 0 against 5, so a new search puts it in front. The
// first control still holds its 6 types after the second call, and only the fresh control shows
// Aaron.
TEST_F(AclTest, AccessTypesAreSearchedOncePerControl) {
  auto acl = Acl();
  EXPECT_EQ(S_OK, acl->LoadAccessTypes());
  JuxLib::ModelBuilder b;
  b.SetEntry("aclmodel-late");
  AclModel::AccessType(b, AclModel::kLate, "Aaron", JuxLib::Meta::Sys(9), 0);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  EXPECT_EQ(S_OK, acl->LoadAccessTypes());
  EXPECT_EQ(6u, acl->access_types.GetCount());
  auto fresh = Acl();
  EXPECT_EQ(S_OK, fresh->LoadAccessTypes());
  EXPECT_EQ("Aaron", Names(fresh->access_types).front());
}

// Varies only the last two of five numbers and the name. In the first case 9 against 43 decides
// before the later 5 against 1 and the names are looked at; in the last, kNoNumber puts "a" after
// "z".
TEST(AccessTypeOrderTest, NumbersInTurnAsUnsignedThenNames) {
  const auto key = [](std::uint32_t a, std::uint32_t e, const char* name) {
    AccessTypeSortKey k;
    k.numbers = {1, 1, 1, a, e};
    k.name = name;
    return k;
  };
  const struct {
    AccessTypeSortKey a, b;
    int sign;
  } cases[] = {
      {key(9, 5, "b"), key(43, 1, "a"), -1},
      {key(43, 1, "b"), key(43, 2, "a"), -1},
      {key(43, 1, "a"), key(43, 1, "b"), -1},
      {key(43, 1, "a"), key(43, 1, "a"), 0},
      // A number past the signed range still sorts as the larger one.
      {key(43, 0x80000000u, "a"), key(43, 1, "a"), 1},
      {key(AccessTypeSortKey::kNoNumber, 0, "a"), key(43, 1, "z"), 1},
  };
  for (const auto& c : cases) {
    const int result = CompareAccessTypeKeys(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the test relies on the sign of the comparison and not
    // on its size.
    EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << c.a.name << " " << c.b.name;
  }
}

}  // namespace xmlacl_test
