// The applications an item reads from its control's "BranchApps" or its
// attribute definition.
#include "viewtree/item/item.h"
#include "viewtree/testing/branchmodel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::ObjectId;
using JuxLib::Testing::Documents;

// Reads an item's applications back as ids, so that both their choice and their order can be
// compared.
class ItemBranchAppsTest : public BranchModelTest {
 protected:
  // The ids of what `item` answers.
  static std::vector<ObjectId> Apps(const Item& item) {
    JuxLib::CJuxValueArray apps;
    EXPECT_EQ(item.GetBranchApps(JuxLib::CJuxTransaction(), apps), S_OK);
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < apps.GetCount(); ++i) {
      ids.push_back(JuxLib::CJuxObject::FromValue(apps[i]).GetID());
    }
    return ids;
  }
  // `item` with a control whose "BranchApps" is `text`.
  static void SetBranchApps(Item& item, const char* text) {
    JuxLib::CJuxDictionary parameters = JuxLib::CJuxDictionary::Create();
    parameters.SetEntryValue("BranchApps", Text(text));
    // The ProgID is needed as well as the dictionary, because GetControlParameter uses a writer's
    // own parameters only when both are present.
    item.control_writer.control_id = WytGuiBase::AnsiStr("RIDUZI.Custom");
    item.control_writer.parameters = parameters;
  }
};

TEST_F(ItemBranchAppsTest, PartsOfTheControlParameter) {
  Item item(0, 0);
  item.definition = Object(Documents::kTitle);
  // The semicolons split this into six parts. The first, third and fourth name objects and are
  // kept in that order; the empty second part, "nothing" and the bare "JUX." are dropped.
  SetBranchApps(item, "JUX.1.500.1.100;;TEST:folder;German;nothing;JUX.");
  EXPECT_EQ(Apps(item), (std::vector<ObjectId>{Documents::kLetterObject, Documents::kFolderObject,
                                               Documents::kGerman}))
      << "the empty part and the parts naming nothing are left out";
}

TEST_F(ItemBranchAppsTest, WithoutTextTheAttributeDefinitionsList) {
  JuxLib::ModelBuilder b;
  b.Set(Documents::kTitle, JuxId_attrbranchapps,
        JuxLib::ModelBuilder::ObjectList({kShop, Documents::kFolderObject}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Item item(0, 0);
  item.definition = Object(Documents::kTitle);
  EXPECT_EQ(Apps(item), (std::vector<ObjectId>{kShop, Documents::kFolderObject}));
  // An empty "BranchApps" counts as no text, so the list of the attribute definition is still the
  // answer.
  SetBranchApps(item, "");
  EXPECT_EQ(Apps(item), (std::vector<ObjectId>{kShop, Documents::kFolderObject}));

  // Once the item's own list has an entry it is the whole answer: the two objects of the attribute
  // definition are no longer included.
  item.branch_apps.Append(Object(Documents::kLetterObject));
  EXPECT_EQ(Apps(item), (std::vector<ObjectId>{Documents::kLetterObject})) << "kept list";
}

}  // namespace
