// The tree's node requests through IControlRequest of the tree made by its
// ProgID: a node toggled, expanded within the limits and collapsed, a group
// of children switched, a node written below its parent's key, and the
// references a client forges or garbles, which name no object the user may
// not read and close nothing they do not name.
#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "lists/testdata/treerequestfixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {
namespace tree_node_requests {

using JuxLib::CJuxValue;
using knav_testing::TreeInteger;
using knav_testing::TreeText;
using Texts = std::vector<std::string>;

// The first group of every match of `pattern` in `xml`.
Texts Matches(const std::string& xml, const std::string& pattern) {
  Texts found;
  const std::regex expression(pattern);
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), expression);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// Each written node as "<header>:<state>", in document order.
Texts Nodes(const std::string& xml) {
  const Texts states = Matches(xml, "<Node state=\"([0-9])\"");
  const Texts headers = Matches(xml, "header=\"([^\"]*)\"");
  Texts nodes;
  for (std::size_t i = 0; i < states.size(); ++i) {
    nodes.push_back((i < headers.size() ? headers[i] : "?") + ":" + states[i]);
  }
  return nodes;
}

class TreeNodeRequestTest : public knav_testing::TreeRequestFixture {
 protected:
  static constexpr ObjectId kNodeAction = JuxLib::MakeId(500, 9651);

  void SetUp() override {
    TreeRequestFixture::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kNodeAction, JuxLib::Meta::Sys(432), "treenodeaction");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static std::string LettersKey() { return Key(RootKey(), kLetters); }
  static std::string ArchiveKey() { return Key(LettersKey() + "-", kArchive); }
  // Letters, the root's first child, as its node writes it.
  static std::string Letters() {
    return Reference("0_0", "1", LettersKey(), Address(kLetters), Address(kRoot));
  }

  // Sets limits of the web configuration before the tree is bound.
  static void Configure(std::initializer_list<std::pair<ObjectId, std::int64_t>> settings) {
    JuxLib::ModelBuilder b;
    for (const auto& [setting, value] : settings) {
      b.Set(JuxId_DefaultWebConfiguration, setting, TreeInteger(value));
    }
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
};

TEST_F(TreeNodeRequestTest, ANodeTogglesOpenAndClosedAndIsWrittenWithItsChildren) {
  auto tree = Tree();
  EXPECT_EQ(Ask(tree, "HANDLENODE:" + Letters()), S_OK);
  EXPECT_EQ(Nodes(Written()), (Texts{"letters:3", "archive:2"}));
  EXPECT_EQ(OpenKeys(), Texts{LettersKey()});
  EXPECT_EQ(Ask(tree, "HANDLENODE:" + Letters()), S_OK);
  EXPECT_EQ(Nodes(Written()), (Texts{"letters:2"})) << "closed, its children not loaded";
  EXPECT_TRUE(OpenKeys().empty());
  EXPECT_EQ(Saves(), 2u);
}

TEST_F(TreeNodeRequestTest, ExpandOpensTheSubtreeAndCollapseClosesIt) {
  auto tree = Tree();
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(Ask(tree, "EXPAND:" + Letters()), S_OK);
    EXPECT_EQ(Nodes(Written()), (Texts{"letters:3", "archive:5"})) << "never closes";
    EXPECT_EQ(OpenKeys(), (Texts{LettersKey(), ArchiveKey()}));
  }
  EXPECT_EQ(Ask(tree, "COLLAPSE:" + Letters()), S_OK);
  EXPECT_EQ(Nodes(Written()), (Texts{"letters:2"}));
  EXPECT_TRUE(OpenKeys().empty()) << "the node and everything below it";
}

// A limit of the web configuration stops "EXPAND": what was written stays
// in the answer, the caption and the error tell the client why.
TEST_F(TreeNodeRequestTest, AnExpandStoppedByALimitAnswersItsErrorAndCaption) {
  const struct {
    std::int64_t depth;
    std::int64_t nodes;
  } limits[] = {{1, 1000}, {10, 1}};
  for (const auto& limit : limits) {
    SCOPED_TRACE(limit.depth);
    Configure({{JuxId_treeopenalldepth, limit.depth}, {JuxId_treeopenallnodes, limit.nodes}});
    auto tree = Tree();
    ASSERT_EQ(request.ClearEntry("sys_errorcaption"), S_OK);
    const HRESULT hr = Ask(tree, "EXPAND:" + Letters());
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(hr)) ==
                *JuxRef_ErrTreeExpandLimit());
    EXPECT_EQ(JuxLib::CJuxString::ConvertToString(request.GetEntryValue("sys_errorcaption")),
              "Expand");
    EXPECT_EQ(Nodes(Written()), (Texts{"letters:3", "archive:2"})) << "archive stays closed";
    EXPECT_EQ(OpenKeys(), Texts{LettersKey()});
  }
}

// "key|start" switches the group a node shows: its children from the start,
// a group long; sent again it closes the group. Without a change of the
// open state ("UPDATE") the key is taken whole and the node written.
TEST_F(TreeNodeRequestTest, AGroupStartSwitchesTheGroupAndItsChildrenAreTheAnswer) {
  site->flags = 1ull << 10;
  Script(kChildrenMethod, [](JuxLib::CJuxMethod& method) {
    JuxLib::CJuxValueArray numbered;
    for (int i = 0; i < 1200; ++i) {
      EXPECT_EQ(numbered.Append(Node({{"sx", TreeText(("child " + std::to_string(i)).c_str())}})),
                S_OK);
    }
    Answer(method, 1, numbered);
  });
  auto tree = Tree();
  const std::string reports = Key(RootKey(), kReports);
  const std::string group = Reference("0_1", "1", reports + "|500", Address(kReports));
  EXPECT_EQ(Ask(tree, "HANDLENODE:" + group), S_OK);
  const Texts written = Nodes(Written());
  ASSERT_EQ(written.size(), 500u);
  EXPECT_EQ(written.front(), "child 500:2");
  EXPECT_EQ(written.back(), "child 999:2");
  EXPECT_EQ(OpenGroups(), Texts{reports + "=500"});
  EXPECT_EQ(Ask(tree, "HANDLENODE:" + group), S_OK);
  EXPECT_EQ(OpenGroups(), Texts{reports + "=-1"});
  Written();
  EXPECT_EQ(Ask(tree, "UPDATE:" + group), S_OK);
  EXPECT_EQ(Nodes(Written()), Texts{"reports:2"}) << "a node, not a group";
  EXPECT_EQ(OpenGroups(), Texts{reports + "=-1"});
  EXPECT_TRUE(OpenKeys().empty());
}

// With field 6 the walk starts at the parent's key and writes only the
// node whose key is field 2; without it, the node itself.
TEST_F(TreeNodeRequestTest, AParentKeyWritesOnlyTheNodeBelowIt) {
  auto tree = Tree();
  EXPECT_EQ(Ask(tree, "HANDLENODE:" + Letters()), S_OK);
  Written();
  const std::string below =
      Reference("0_0", "1", ArchiveKey(), Address(kLetters), Address(kRoot), "", LettersKey());
  EXPECT_EQ(Ask(tree, "UPDATE:" + below), S_OK);
  EXPECT_EQ(Nodes(Written()), Texts{"archive:2"});
}

// What the client sends is read as far as it goes: fields that are no
// numbers count 0 (level 0 is the root, always open), addresses that are
// none name no object, further fields are ignored, empty parts of "#"
// name no node.
TEST_F(TreeNodeRequestTest, GarbledReferencesAreReadAsFarAsTheyGo) {
  const std::string root = Address(kRoot);
  const std::string twenty = Letters() + std::string(12, ';') + "x";
  const struct {
    std::string argument;
    Texts nodes;
    Texts open;
  } cases[] = {
      {Reference("a_b", "x", RootKey(), root), {"root:1", "letters:2", "reports:2"}, {RootKey()}},
      {Reference("0", "-3", RootKey(), root), {"root:1", "letters:2", "reports:2"}, {RootKey()}},
      {Reference("0_0", "1", LettersKey(), "letters"), {}, {LettersKey()}},
      {Reference("0_0", "1", LettersKey(), "JUX.1.500.1.99999"), {}, {LettersKey()}},
      {twenty, {"letters:3", "archive:2"}, {LettersKey()}},
      {"#" + Letters() + "#", {"letters:3", "archive:2"}, {LettersKey()}},
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    site->customization = JuxLib::CJuxRuntime::CreateDictionary();
    auto tree = Tree();
    EXPECT_EQ(Ask(tree, "HANDLENODE:" + c.argument), S_OK);
    EXPECT_EQ(Nodes(Written()), c.nodes);
    EXPECT_EQ(OpenKeys(), c.open);
  }
  // Collapsing empty parts keeps every open node.
  auto tree = Tree();
  EXPECT_EQ(Ask(tree, "HANDLENODE:" + Letters()), S_OK);
  EXPECT_EQ(Ask(tree, "COLLAPSE:#"), S_OK);
  EXPECT_EQ(OpenKeys(), Texts{LettersKey()});
}

// A node the user may not read counts as none: its methods do not run and
// nothing of it is written; the key it sent alone changes the open state.
TEST_F(TreeNodeRequestTest, AnUnreadableNodeRunsNoMethodAndWritesNothing) {
  Script(kNodeAction, [](JuxLib::CJuxMethod&) {});
  auto tree = Tree({{"Action", Object(kChildrenMethod)}, {"NodeAction", Object(kNodeAction)}});
  const std::string key = Key(RootKey(), kHidden);
  EXPECT_EQ(Ask(tree, "EXPAND:" + Reference("0_0", "1", key, Address(kHidden), Address(kRoot))),
            S_OK);
  EXPECT_EQ(Written(), "");
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(kChildrenMethod).empty());
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(kNodeAction).empty());
  EXPECT_EQ(OpenKeys(), Texts{key});
  // As a parent, view or value object it is blank: the node is written
  // without it.
  tree = Tree();
  EXPECT_EQ(
      Ask(tree, "UPDATE:" + Reference("0_0", "1", LettersKey(), Address(kLetters), Address(kHidden),
                                      Address(kHidden), "", Address(kHidden))),
      S_OK);
  const std::string answer = Written();
  EXPECT_EQ(Nodes(answer), Texts{"letters:2"});
  EXPECT_EQ(answer.find(Address(kHidden)), std::string::npos);
}

}  // namespace tree_node_requests
}  // namespace
