// The tree's "ITEM_MOVE" through IControlRequest of the tree made by its
// ProgID: an object moved up and down inside the list attribute of its
// owner, the nodes the client names written again, and the moves that do
// not apply or fail, which leave the list as it was and write nothing.
#include "h/juxrefs.h"
#include "juxlib/transaction.h"
#include "lists/testdata/treerequestfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace tree_item_move {

using JuxLib::ObjectId;
using Texts = std::vector<std::string>;

constexpr ObjectId kDrafts = JuxLib::MakeId(500, 9661);
constexpr ObjectId kScratch = JuxLib::MakeId(500, 9662);  // changed by a scripted preparation
constexpr ObjectId kFixed = JuxLib::MakeId(500, 9663);    // a folder the user may only read
constexpr ObjectId kFixedGrant = JuxLib::MakeId(500, 9664);

class TreeItemMoveTest : public knav_testing::TreeRequestFixture {
 protected:
  void SetUp() override {
    TreeRequestFixture::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kDrafts, kFolderClass, "drafts");
    b.Object(kScratch, kFolderClass, "scratch");
    b.Object(kFixed, kFolderClass, "fixed");
    b.Grant(kFixedGrant, {kUser}, {kFixed}, {JuxLib::Meta::kRightRead});
    // The root's list A, B, C, D; the fixed folder holds the same.
    const std::vector<ObjectId> list = {kLetters, kReports, kArchive, kDrafts};
    b.Set(kRoot, kNotes, JuxLib::ModelBuilder::ObjectList(list));
    b.Set(kFixed, kNotes, JuxLib::ModelBuilder::ObjectList(list));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // The move text the client stores: `from` to `to` in the list of
  // `parent`, each object by its address ("" leaves the key out).
  static std::string Move(ObjectId source, int from, ObjectId destination, int to,
                          const std::string& refresh = "", ObjectId parent = kRoot,
                          ObjectId attribute = kNotes) {
    auto address = [](ObjectId id) { return id == 0 ? std::string() : Address(id); };
    std::string text = "{\"srcidx\":" + std::to_string(from) + ",\"dstidx\":" + std::to_string(to);
    const std::pair<const char*, std::string> objects[] = {{"srcobj", address(source)},
                                                           {"dstobj", address(destination)},
                                                           {"parentobj", address(parent)},
                                                           {"attrdef", address(attribute)},
                                                           {"refreshexpr", refresh}};
    for (const auto& [key, value] : objects) {
      if (!value.empty()) text += ",\"" + std::string(key) + "\":\"" + value + "\"";
    }
    return "ITEM_MOVE:" + text + "}";
  }

  // The names of the committed list of `owner`.
  static Texts List(ObjectId owner = kRoot) {
    const JuxLib::CJuxValue values =
        Object(owner).GetAttribute(JuxLib::CJuxTransaction(), Object(kNotes));
    JuxLib::CJuxValueArray list;
    EXPECT_EQ(list.AssignOrEmpty(values), S_OK);
    Texts names;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      names.push_back(JuxLib::CJuxString::ConvertToString(
          JuxLib::CJuxObject::FromValue(list[i]).GetName(JuxLib::CJuxTransaction())));
    }
    return names;
  }

  static std::string LettersNode() {
    return Reference("0_0", "1", Key(RootKey(), kLetters), Address(kLetters), Address(kRoot));
  }
};

const Texts kUnmoved = {"letters", "reports", "archive", "drafts"};

TEST_F(TreeItemMoveTest, AnObjectMovesDownAfterAndUpBeforeItsPlace) {
  const struct {
    ObjectId source;
    int from;
    ObjectId destination;
    int to;
    Texts moved;
  } cases[] = {
      {kLetters, 0, kArchive, 2, {"reports", "archive", "letters", "drafts"}},
      {kDrafts, 3, kReports, 1, {"letters", "drafts", "reports", "archive"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    JuxLib::ModelBuilder b;
    b.Set(kRoot, kNotes, JuxLib::ModelBuilder::ObjectList({kLetters, kReports, kArchive, kDrafts}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    auto tree = Tree();
    EXPECT_EQ(Ask(tree, Move(c.source, c.from, c.destination, c.to)), S_OK);
    EXPECT_EQ(List(), c.moved);
    EXPECT_EQ(Written(), "") << "no refresh asked for";
  }
  EXPECT_EQ(Saves(), 0u);
}

// The refresh writes the nodes the client names as they are: no node
// toggles, and the open state is not saved.
TEST_F(TreeItemMoveTest, TheRefreshWritesTheNamedNodesWithoutChangingTheOpenState) {
  auto tree = Tree();
  EXPECT_EQ(Ask(tree, Move(kLetters, 0, kReports, 1, LettersNode())), S_OK);
  EXPECT_EQ(List(), (Texts{"reports", "letters", "archive", "drafts"}));
  EXPECT_NE(Written().find("header=\"letters\""), std::string::npos);
  EXPECT_TRUE(OpenKeys().empty());
  EXPECT_EQ(Saves(), 0u);
}

// A move that does not apply is no error: the list stays, nothing is
// written, the refresh is not run.
TEST_F(TreeItemMoveTest, AMoveThatDoesNotApplyChangesNothing) {
  const struct {
    const char* what;
    std::string move;
    ObjectId owner;
  } cases[] = {
      {"equal indexes", Move(kReports, 1, kReports, 1, LettersNode()), kRoot},
      {"out of range", Move(kLetters, 0, kDrafts, 4, LettersNode()), kRoot},
      {"negative", Move(kLetters, -1, kDrafts, 3, LettersNode()), kRoot},
      {"the list changed", Move(kReports, 0, kArchive, 2, LettersNode()), kRoot},
      {"no attribute", Move(kLetters, 0, kArchive, 2, LettersNode(), kRoot, 0), kRoot},
      {"an unreadable object", Move(kHidden, 0, kArchive, 2, LettersNode()), kRoot},
      {"an unreadable owner", Move(kLetters, 0, kArchive, 2, LettersNode(), kHidden), kRoot},
      {"an owner the user may not change", Move(kLetters, 0, kArchive, 2, LettersNode(), kFixed),
       kFixed},
      {"no move at all", "ITEM_MOVE:not json", kRoot},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto tree = Tree();
    EXPECT_EQ(Ask(tree, c.move), S_OK);
    EXPECT_EQ(List(c.owner), kUnmoved);
    EXPECT_EQ(Written(), "");
  }
}

// The client names only objects the user may read: one it may not is
// refused even where it stands at its index in a list the user may change.
TEST_F(TreeItemMoveTest, AnUnreadableObjectAtItsPlaceInAChangeableListIsNotMoved) {
  JuxLib::ModelBuilder b;
  b.Set(kDrafts, kNotes, JuxLib::ModelBuilder::ObjectList({kHidden, kLetters, kReports}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The user reads no name of the hidden folder.
  const Texts unmoved = {"", "letters", "reports"};
  const struct {
    const char* what;
    std::string move;
  } cases[] = {
      {"at srcidx", Move(kHidden, 0, kReports, 2, LettersNode(), kDrafts)},
      {"at dstidx", Move(kReports, 2, kHidden, 0, LettersNode(), kDrafts)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto tree = Tree();
    EXPECT_EQ(Ask(tree, c.move), S_OK);
    EXPECT_EQ(List(kDrafts), unmoved);
    EXPECT_EQ(Written(), "");
  }
  // The same move of a readable object is done.
  auto tree = Tree();
  EXPECT_EQ(Ask(tree, Move(kLetters, 1, kReports, 2, "", kDrafts)), S_OK);
  EXPECT_EQ(List(kDrafts), (Texts{"", "reports", "letters"}));
}

// The change is committed only when the kernel prepared it and the list
// was written: a failed preparation or commit leaves the list, writes no
// refresh and is returned.
TEST_F(TreeItemMoveTest, AFailedPreparationOrCommitLeavesTheListAndIsReturned) {
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  auto tree = Tree();
  EXPECT_EQ(Ask(tree, Move(kLetters, 0, kArchive, 2, LettersNode())), E_ACCESSDENIED);
  EXPECT_EQ(List(), kUnmoved);
  EXPECT_EQ(Written(), "");

  // The preparation changes an object that another commit deletes before
  // the move commits.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange, [](JuxLib::ActionContext& call) {
    EXPECT_EQ(Object(kScratch).SetAttribute(call.transaction, Object(kNotes),
                                            JuxLib::ModelBuilder::ObjectList({kLetters})),
              S_OK);
    JuxLib::CJuxTransaction other(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(other.DeleteObject(Object(kScratch)), S_OK);
    EXPECT_EQ(other.Commit(), S_OK);
    return S_OK;
  });
  EXPECT_TRUE(FAILED(Ask(tree, Move(kLetters, 0, kArchive, 2, LettersNode()))));
  EXPECT_EQ(List(), kUnmoved);
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(Saves(), 0u);
}

}  // namespace tree_item_move
}  // namespace
