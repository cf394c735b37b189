// The tree's open state: when a tree keeps one, its loading with the
// reduction to one home, opening and closing nodes and groups, collapsing a
// subtree, and the group arithmetic with any configured group size.
#include "h/juxvaluearray.h"
#include "lists/testdata/treefixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::TreeBoolean;
using knav_testing::TreeInteger;
using knav_testing::TreeText;

class TreeOpenStateTest : public knav_testing::TreeFixture {
 protected:
  static constexpr ObjectId kHome = JuxLib::MakeId(500, 9651);

  void SetUp() override {
    TreeFixture::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kHome, JuxId_TreeHome, "treehome");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    state = JuxLib::CJuxRuntime::CreateDictionary();
    site->customization = state;
  }

  static CJuxValue Keys(const std::vector<std::string>& keys) {
    CJuxValueArray list;
    for (const std::string& key : keys) EXPECT_EQ(list.Append(TreeText(key.c_str())), S_OK);
    return list;
  }
  static std::vector<std::string> Texts(const CJuxValue& list) {
    std::vector<std::string> texts;
    const CJuxValue* data = CJuxValueArray::GetData(list);
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      texts.push_back(JuxLib::CJuxString::ToString(data[i]));
    }
    return texts;
  }
  std::vector<std::string> StoredKeys() const { return Texts(state.GetEntry("open")); }
  // The stored group entry of `key`: its start, -1 for none, "-" when
  // missing.
  std::string StoredGroup(const char* key) const {
    const JuxLib::CJuxDictionary groups =
        JuxLib::CJuxDictionary::FromValue(state.GetEntryValue("opengroups"));
    if (!groups.HasEntry(key)) return "-";
    return std::to_string(groups.GetEntryValue(key).ToInteger());
  }
  // A tree keeping an open state, loaded.
  ComPtr<ComObject<CXMLTree>> OpenTree() {
    auto tree = Tree({{"GenericOpen", TreeBoolean(true)}});
    EXPECT_EQ(tree->LoadOpenState({}, false), S_OK);
    return tree;
  }

  JuxLib::CJuxDictionary state;
};

TEST_F(TreeOpenStateTest, OnlyATreeWithActionsOrGenericOpenKeepsAnOpenState) {
  ASSERT_EQ(state.SetEntry("open", Keys({"-a"})), S_OK);
  site->peek_values[1] = Node({{"peek", TreeInteger(2)}});
  struct Case {
    const char* parameter;
    CJuxValue value;
    bool active;
  };
  const Case cases[] = {
      {"", {}, false},
      {"GenericOpen", TreeBoolean(false), false},
      {"GenericOpen", TreeBoolean(true), true},
      {"Action", Object(kChildrenMethod), true},
      {"NodeAction", Object(kChildrenMethod), true},
      {"ApplicationView", Object(kRoot), true},
  };
  for (const Case& c : cases) {
    auto tree = *c.parameter != 0 ? Tree({{c.parameter, c.value}}) : Tree();
    tree->open_keys = CJuxValueArray::FromString(TreeText("before"));
    EXPECT_EQ(tree->LoadOpenState({}, false), S_OK) << c.parameter;
    EXPECT_EQ(tree->open_state_active != 0, c.active) << c.parameter;
    EXPECT_EQ(Texts(tree->open_keys),
              c.active ? std::vector<std::string>{"-a"} : std::vector<std::string>{"before"})
        << c.parameter;
    EXPECT_EQ(tree->tree_state.IsDictionary(), c.active) << c.parameter;
    EXPECT_EQ(
        JuxLib::CJuxDictionary::FromValue(tree->peek_value2).GetEntryValue("peek").ToInteger(),
        c.active ? 2 : 0)
        << c.parameter;
  }
}

TEST_F(TreeOpenStateTest, TheReductionDropsFourPieceKeysOfAnotherHome) {
  // Keys hold identifications, which name objects by their addresses.
  const std::string home = Address(kHome);
  const std::string folder = Address(kLetters);
  const std::vector<std::string> stored = {
      "-" + home + "-shelf-x",    // this home: kept
      "-" + home + "-other-x",    // another home value: dropped
      "-" + folder + "-shelf-x",  // no home object: dropped
      "-" + home + "--x",         // an empty third piece: kept
      "-" + home + "-shelf",      // three pieces: kept
      "-" + home + "-shelf-x-y",  // five pieces: kept
      "-JUX-shelf-x",             // no object address: dropped
  };
  ASSERT_EQ(state.SetEntry("open", Keys(stored)), S_OK);
  ASSERT_EQ(state.SetEntryValue("opengroups", Node({{"-a", TreeInteger(500)}})), S_OK);
  auto tree = Tree({{"GenericOpen", TreeBoolean(true)}});
  EXPECT_EQ(tree->LoadOpenState(TreeText("shelf"), true), S_OK);
  const std::vector<std::string> kept = {stored[0], stored[3], stored[4], stored[5]};
  EXPECT_EQ(Texts(tree->open_keys), kept);
  EXPECT_EQ(StoredKeys(), kept);
  EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(tree->open_groups).GetEntryValue("-a").ToInteger(),
            500);
  // Without the reduction every key stays, and nothing is written.
  ASSERT_EQ(state.SetEntry("open", Keys(stored)), S_OK);
  EXPECT_EQ(tree->LoadOpenState(TreeText("shelf"), false), S_OK);
  EXPECT_EQ(Texts(tree->open_keys), stored);
}

TEST_F(TreeOpenStateTest, NodesToggleUnlessOnlyOpenedAndAreStoredOnce) {
  auto tree = OpenTree();
  EXPECT_TRUE(tree->UpdateOpenNodes("-a", false));
  EXPECT_TRUE(tree->UpdateOpenNodes("-a-b", true));
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"-a", "-a-b"}));
  ASSERT_EQ(state.SetEntry("open", Keys({"rewritten"})), S_OK);
  EXPECT_FALSE(tree->UpdateOpenNodes("-a", true)) << "already open";
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"rewritten"})) << "not written";
  EXPECT_TRUE(tree->UpdateOpenNodes("-a", false));
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"-a-b"}));
  EXPECT_TRUE(tree->UpdateOpenNodes("-a", true));
  EXPECT_FALSE(tree->UpdateOpenNodes("-a", true));
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"-a-b", "-a"}));
}

TEST_F(TreeOpenStateTest, AGroupClicksOpenOrClosedAndNoCloseKeepsTheOpenOne) {
  auto tree = OpenTree();
  ASSERT_FALSE(tree->open_groups.IsDictionary());
  struct Step {
    const char* key;
    std::int64_t start;
    bool no_close;
    bool changed;
    std::string stored;
  };
  const Step steps[] = {
      {"-a", 0, true, false, "-"},   // the shown first group stays
      {"-a", 0, false, true, "-1"},  // a click on the first group closes it
      {"-a", 500, true, true, "500"},    {"-a", 500, true, false, "500"},
      {"-a", 500, false, true, "-1"},    {"-a", 1000, false, true, "1000"},
      {"-b", 1000, false, true, "1000"},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(tree->SetOpenGroup(s.key, TreeInteger(s.start), s.no_close), s.changed)
        << s.key << " " << s.start;
    EXPECT_EQ(StoredGroup(s.key), s.stored) << s.key << " " << s.start;
  }
  EXPECT_EQ(StoredGroup("-a"), "1000");
}

TEST_F(TreeOpenStateTest, CollapsingClosesTheNodeAndItsDescendantsOnly) {
  const std::vector<std::string> open = {"-JUX.1.9",  "-JUX.1.9-JUX.1.2", "-JUX.1.9--JUX.1.3",
                                         "-JUX.1.90", "-JUX.1.9:1",       "-JUX.1.8-JUX.1.9"};
  struct Case {
    std::string key;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"-JUX.1.9", {"-JUX.1.90", "-JUX.1.9:1", "-JUX.1.8-JUX.1.9"}},
      {"-JUX.1.9-JUX.1.2",
       {"-JUX.1.9", "-JUX.1.9--JUX.1.3", "-JUX.1.90", "-JUX.1.9:1", "-JUX.1.8-JUX.1.9"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(state.SetEntry("open", Keys(open)), S_OK);
    JuxLib::CJuxDictionary groups = JuxLib::CJuxRuntime::CreateDictionary();
    for (const std::string& key : open) {
      ASSERT_EQ(groups.SetEntryValue(key.c_str(), TreeInteger(500)), S_OK);
    }
    ASSERT_EQ(state.SetEntryValue("opengroups", groups), S_OK);
    auto tree = OpenTree();
    EXPECT_EQ(tree->CollapseOpenNodes(c.key), S_OK);
    EXPECT_EQ(StoredKeys(), c.left) << c.key;
    for (const std::string& key : open) {
      const bool left = std::find(c.left.begin(), c.left.end(), key) != c.left.end();
      EXPECT_EQ(StoredGroup(key.c_str()), left ? "500" : "-1") << c.key << " " << key;
    }
  }
}

TEST_F(TreeOpenStateTest, GroupsStartAtMultiplesOfAPositiveGroupSize) {
  auto tree = OpenTree();
  struct Case {
    CJuxValue group_size;
    std::uint64_t flags;
    std::int64_t index;
    std::int64_t children;
    std::int64_t start;  // -2: blank
  };
  const Case cases[] = {
      {TreeInteger(500), CXMLTree::kFlagGroups, 1234, 2000, 1000},
      {TreeInteger(500), CXMLTree::kFlagGroups, 499, 501, 0},
      {TreeInteger(500), CXMLTree::kFlagGroups, 12, 400, -2},
      {TreeInteger(500), CXMLTree::kFlagGroups, 12, 500, -2},
      {TreeInteger(500), 0, 1234, 2000, -2},
      {TreeInteger(0), CXMLTree::kFlagGroups, 1234, 2000, -2},
      {TreeInteger(-1), CXMLTree::kFlagGroups, 1234, 2000, -2},
      {CJuxValue(), CXMLTree::kFlagGroups, 1234, 2000, -2},
  };
  for (const Case& c : cases) {
    tree->group_size = c.group_size;
    site->flags = c.flags;
    EXPECT_EQ(tree->ResetState(0, 0, nullptr, false, true), S_OK);
    const CJuxValue start = tree->GetGroupStart(c.index, c.children);
    EXPECT_EQ(JuxLib::HasValue(start), c.start != -2) << c.group_size.ToInteger() << " " << c.index;
    if (c.start != -2) {
      EXPECT_EQ(start.ToInteger(), c.start);
    }
    EXPECT_EQ(tree->HasGroups(c.children), c.start != -2);
  }
}

TEST_F(TreeOpenStateTest, TheGroupOfAFoundChildOpensWithoutClosingTheOpenOne) {
  auto tree = OpenTree();
  tree->group_size = TreeInteger(500);
  site->flags = CXMLTree::kFlagGroups;
  EXPECT_FALSE(tree->OpenGroupOfIndex("-a", 12, 2000)) << "the first group is the shown one";
  EXPECT_EQ(StoredGroup("-a"), "-");
  EXPECT_TRUE(tree->OpenGroupOfIndex("-a", 1234, 2000));
  EXPECT_EQ(StoredGroup("-a"), "1000");
  EXPECT_FALSE(tree->OpenGroupOfIndex("-a", 1001, 2000));
  EXPECT_EQ(StoredGroup("-a"), "1000");
  EXPECT_FALSE(tree->OpenGroupOfIndex("-a", 12, 300)) << "no groups";
  tree->group_size = TreeInteger(0);
  EXPECT_FALSE(tree->OpenGroupOfIndex("-b", 1234, 2000));
  EXPECT_EQ(StoredGroup("-b"), "-");
}

}  // namespace
