// The branches an item offers for the applications its entries name.
#include "viewtree/setup/applicationbranches.h"

#include "viewtree/item/item.h"
#include "viewtree/testing/branchmodel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ModelBuilder;
using JuxLib::ObjectId;

// Adds three application entries to the branch model, each for a different path through ReadEntry
// and ApplyApplication: icon-only with icon and expression, captioned but not icon-only, and one
// that names no application.
class ApplicationBranchesTest : public BranchModelTest {
 protected:
  static constexpr ObjectId kIconOnly = MakeId(500, 7310);
  static constexpr ObjectId kNamed = MakeId(500, 7311);
  static constexpr ObjectId kWithoutApplication = MakeId(500, 7312);

  void SetUp() override {
    BranchModelTest::SetUp();
    ModelBuilder b;
    b.Object(kIconOnly, JuxId_BranchApplication, "icononly");
    b.Set(kIconOnly, JuxId_branchappapplication, ModelBuilder::ObjectList({kShop}));
    b.Set(kIconOnly, JuxId_branchapplicononly, JuxLib::CJuxBoolean::FromBool(true));
    b.Set(kIconOnly, JuxId_branchappicon, ModelBuilder::ObjectList({kShopIcon}));
    // Must compile, since the first test expects the branch to carry an expression with status
    // S_OK.
    b.Set(kIconOnly, JuxId_branchappexpression, Text("1 + 1"));
    b.Set(kIconOnly, JuxId_objcaption,
          ModelBuilder::LanguageList({{JuxLib::Testing::Documents::kEnglish, "Cart"}}));
    // Not icon-only: its name is not read, the application's caption is.
    b.Object(kNamed, JuxId_BranchApplication, "named");
    b.Set(kNamed, JuxId_branchappapplication, ModelBuilder::ObjectList({kShop}));
    b.Set(kNamed, JuxId_objcaption,
          ModelBuilder::LanguageList({{JuxLib::Testing::Documents::kEnglish, "Ignored"}}));
    // Has the right class but no application value, so it reaches the HasValue test in
    // CollectItemApplicationBranches rather than failing the class tests.
    b.Object(kWithoutApplication, JuxId_BranchApplication, "noapplication");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Walks from the head, so an index in the result is the order of appending. The pointers are
  // those the item's list holds, not copies.
  static std::vector<const TemplateBranch*> Branches(const Item& item) {
    std::vector<const TemplateBranch*> branches;
    for (auto* node = item.application_branches.GetHead(); node != nullptr; node = node->next) {
      branches.push_back(node->element);
    }
    return branches;
  }
};

// Five entries give three branches: kShop, kIconOnly and kNamed, in that order. The two unusable
// entries stand between usable ones, which shows that a skip does not end the walk.
TEST_F(ApplicationBranchesTest, OneBranchPerUsableEntry) {
  Item item(0, 0);
  JuxLib::CJuxValueArray entries;
  for (const ObjectId id :
       {kShop, kWithoutApplication, JuxLib::Testing::Documents::kFolderObject, kIconOnly, kNamed}) {
    entries.Append(Object(id));
  }
  ASSERT_EQ(CollectItemApplicationBranches(item, JuxLib::CJuxTransaction(), entries), S_OK);
  const std::vector<const TemplateBranch*> branches = Branches(item);
  ASSERT_EQ(branches.size(), 3u) << "an entry without application and a folder are skipped";

  const TemplateText& direct = branches[0]->text;
  EXPECT_EQ(direct.kind, TemplateText::kApplicationKind);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(direct.application).GetID(), kShop);
  EXPECT_EQ(direct.caption.View(), "Shop") << "cleaned, without its key marker";
  EXPECT_EQ(direct.description.View(), "Shop");
  EXPECT_TRUE(direct.access_key.IsEmpty());
  // The direct entry brings no icon and kShop itself has none, so the fallback to the
  // application's icon finds nothing.
  EXPECT_TRUE(direct.icon_address.IsEmpty());
  // No expression was shared into the branch, so this is the status of the default one.
  EXPECT_EQ(direct.application_expression.GetStatus(), E_POINTER);
  EXPECT_EQ(branches[0]->caption_template.GetText().View(), "&Shop") << "cleaned, then parsed";

  const TemplateText& icon_only = branches[1]->text;
  // The entry's icon was found, so the caption step is skipped and the name "Cart" does not reach
  // the branch.
  EXPECT_TRUE(icon_only.caption.IsEmpty());
  EXPECT_TRUE(icon_only.description.IsEmpty());
  EXPECT_EQ(icon_only.icon_address.View(), "JUX.1.500.1.7301");
  EXPECT_EQ(icon_only.application_expression.GetStatus(), S_OK);

  // kNamed's own caption "Ignored" is passed over because the entry is not icon-only.
  EXPECT_EQ(branches[2]->text.caption.View(), "Shop");
}

TEST_F(ApplicationBranchesTest, IconOnlyWithoutIconKeepsItsName) {
  ModelBuilder b;
  // An empty list takes the entry's icon away. As kShop has none to fall back on, `has_icon` is
  // false and the caption step runs although the entry is icon-only; the name "Cart" then wins
  // over the application's "Shop".
  b.Set(kIconOnly, JuxId_branchappicon, JuxLib::CJuxValueArray());
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Item item(0, 0);
  JuxLib::CJuxValueArray entries;
  entries.Append(Object(kIconOnly));
  ASSERT_EQ(CollectItemApplicationBranches(item, JuxLib::CJuxTransaction(), entries), S_OK);
  ASSERT_EQ(Branches(item).size(), 1u);
  EXPECT_EQ(Branches(item)[0]->text.caption.View(), "Cart");
  EXPECT_TRUE(Branches(item)[0]->text.icon_address.IsEmpty());
}

}  // namespace
