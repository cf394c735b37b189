#include "juxlib/juxtoolslocalobjects.h"

#include "juxlib/attributeload.h"
#include "juxlib/juxtoolsobjectsort.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/objectids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxTools {
namespace {

using namespace JuxLib;
using Testing::Documents;
using Testing::ObjectIdsOf;

constexpr ObjectId kLinks = MakeId(500, 50);
constexpr ObjectId kHolder = MakeId(500, 150);
constexpr ObjectId kBravo = MakeId(500, 151);
constexpr ObjectId kAlpha = MakeId(500, 152);
constexpr ObjectId kCharlie = MakeId(500, 153);

CJuxObject LocalObjectsObject(ObjectId id) { return Store::Get().MakeObject(id); }

// A folder that links three objects, not in the order of their names.
class LocalObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    if (HasFatalFailure()) return;
    ModelBuilder b;
    b.SetEntry("localobjects");
    b.Attribute(kLinks, "links", Meta::kObjectAttribute, Meta::Sys(40), true);
    b.Class(MakeId(500, 51), "Holder", {Meta::kComponentObject}, {kLinks});
    b.Object(kHolder, MakeId(500, 51), "holder");
    b.Object(kBravo, Documents::kFolder, "Bravo");
    b.Object(kAlpha, Documents::kFolder, "alpha");
    b.Object(kCharlie, Documents::kFolder, "Charlie");
    b.Set(kHolder, kLinks, ModelBuilder::ObjectList({kBravo, kAlpha, kCharlie}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    LastLocalObjectsSearch() = {};
  }
};

TEST_F(LocalObjectsTest, HeldObjectsUpToTheLimitAndTheRequestRecorded) {
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  CJuxValueArray definitions;
  ASSERT_EQ(S_OK, definitions.Append(LocalObjectsObject(kLinks)));
  ASSERT_EQ(tx.SetVariable(LocalObjectsObject(kLoadPathComponent), kLocalObjectsPathDefinitions,
                           LocalObjectsObject(kLocalObjectsPathListType), definitions),
            S_OK);
  struct Case {
    std::int32_t limit;
    std::vector<ObjectId> found;
  };
  const Case cases[] = {
      {500, {kBravo, kAlpha, kCharlie}},
      {2, {kBravo, kAlpha}},
      {0, {}},
  };
  for (const Case& c : cases) {
    const CJuxValueArray found = GetLocalObjects(
        tx, LocalObjectsObject(kHolder), LocalObjectsObject(kLinks), 3, false, c.limit, {}, {}, {});
    EXPECT_EQ(ObjectIdsOf(found), c.found) << c.limit;
    EXPECT_EQ(LastLocalObjectsSearch().limit, c.limit);
  }
  EXPECT_EQ(LastLocalObjectsSearch().calls, 3u);
  EXPECT_EQ(LastLocalObjectsSearch().mode, 3);
  EXPECT_EQ(ObjectIdsOf(LastLocalObjectsSearch().path_definitions), std::vector<ObjectId>{kLinks});
  EXPECT_EQ(LastLocalObjectsSearch().path_indices.GetValueCount(), 0u);

  EXPECT_EQ(GetLocalObjects(tx, CJuxValue(), LocalObjectsObject(kLinks), 2, false, 500, {}, {}, {})
                .GetCount(),
            0u);
  EXPECT_EQ(GetLocalObjects(tx, LocalObjectsObject(kBravo), LocalObjectsObject(kLinks), 2, false,
                            500, {}, {}, {})
                .GetCount(),
            0u)
      << "an attribute the owner lacks";
}

TEST_F(LocalObjectsTest, SortsByNameIgnoringCaseAndByReference) {
  const CJuxTransaction tx;
  CJuxValueArray objects;
  for (ObjectId id : {kBravo, kCharlie, kAlpha})
    ASSERT_EQ(S_OK, objects.Append(LocalObjectsObject(id)));
  ASSERT_EQ(S_OK, objects.Append(CJuxString::FromCStr("no object")));

  CJuxValueArray by_name = objects;
  CJuxValueArray names;
  ASSERT_EQ(JuxSortByName(tx, by_name, &names, true, false), S_OK);
  EXPECT_EQ(ObjectIdsOf(by_name), (std::vector<ObjectId>{0, kAlpha, kBravo, kCharlie}));
  EXPECT_EQ(std::string(CJuxString::GetChars(CJuxValueArray::GetData(names)[1])), "alpha");
  ASSERT_EQ(JuxSortByName(tx, by_name, nullptr, false, false), S_OK);
  EXPECT_EQ(ObjectIdsOf(by_name), (std::vector<ObjectId>{kCharlie, kBravo, kAlpha, 0}));

  CJuxValueArray by_reference = objects;
  ASSERT_EQ(JuxSortByReference(by_reference, nullptr, true), S_OK);
  EXPECT_EQ(ObjectIdsOf(by_reference), (std::vector<ObjectId>{0, kAlpha, kBravo, kCharlie}))
      << "TEST@1.500:<name>";
}

}  // namespace
}  // namespace JuxTools

namespace JuxTools {
namespace {

// The languages an entry may be in are the store's, whatever the owner.
TEST(LocalLanguagesTest, TheLanguageAttributeOffersTheLanguages) {
  JuxLib::Testing::Documents::Load();
  const JuxLib::CJuxTransaction tx(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::Store& store = JuxLib::Store::Get();
  const JuxLib::CJuxValueArray found =
      GetLocalObjects(tx, store.MakeObject(JuxLib::Testing::Documents::kLetter),
                      store.MakeObject(JuxLib::Meta::kLangLanguage), 2, false, 500, {}, {}, {});
  const std::vector<JuxLib::ObjectId> languages =
      store.GetObjectsOfClass(tx, JuxLib::Meta::kLanguage, false);
  ASSERT_GE(languages.size(), 2u);
  EXPECT_EQ(JuxLib::Testing::ObjectIdsOf(found), languages);
  EXPECT_EQ(1u,
            GetLocalObjects(tx, store.MakeObject(JuxLib::Testing::Documents::kLetter),
                            store.MakeObject(JuxLib::Meta::kLangLanguage), 2, false, 1, {}, {}, {})
                .GetCount());
}

}  // namespace
}  // namespace JuxTools
