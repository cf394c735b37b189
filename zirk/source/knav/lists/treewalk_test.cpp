// The tree control's walk and node output on the recording site: the root,
// the open decision, the states and verbs, the groups of large child lists,
// the node's TreeValue with its argument record and branches, the
// selection, and two trees checked against golden XML and JSON (CTest
// checks that the goldens are well-formed XML and strict JSON). Renew the
// goldens after a change of the page data, from the build folder:
//   OVT_WRITE_GOLDEN=1 bin/ovtknav_lists_test --gtest_filter='TreeGolden*'
#include "framework/testdata/goldenfile.h"
#include "h/cmgenbasexml.h"
#include "juxlib/juxruntime.h"
#include "lists/testdata/listviewfixture.h"
#include "lists/xmltreecontrol.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::Bit;
using knav_testing::Boolean;
using knav_testing::Integer;
using knav_testing::Text;
using knav_testing::ValueList;
using WalkEntries = std::vector<std::pair<const char*, CJuxValue>>;

// SetUp puts the objects with the 500 ids into the model. The class id serves as the class of the
// "Action" object alone; the others are made as plain JuxId_Object.
constexpr ObjectId kWalkActionClass = JuxLib::MakeId(1, 432);
constexpr ObjectId kWalkChildrenAction = JuxLib::MakeId(500, 9701);  // the trees' "Action"
constexpr ObjectId kWalkAlpha = JuxLib::MakeId(500, 9702);
constexpr ObjectId kWalkBeta = JuxLib::MakeId(500, 9703);
constexpr ObjectId kWalkGamma = JuxLib::MakeId(500, 9704);
constexpr ObjectId kWalkShareView = JuxLib::MakeId(500, 9705);
constexpr ObjectId kWalkIcon = JuxLib::MakeId(500, 9706);

// A node argument dictionary with `entries` and the node flags `flags`.
CJuxValue WalkNode(WalkEntries entries, std::uint32_t flags = 0) {
  // The checks in this helper are EXPECT, not ASSERT, because ASSERT returns without a value and
  // compiles only in functions that return void. A failed entry therefore marks the test as failed
  // but still gives back a node.
  JuxLib::CJuxDictionary node = JuxLib::CJuxRuntime::CreateDictionary();
  for (const auto& [key, value] : entries) {
    // A child list is an array and goes in through SetEntry; any other value goes through
    // SetEntryValue.
    EXPECT_EQ(value.IsArray() ? node.SetEntry(key, value) : node.SetEntryValue(key, value), S_OK);
  }
  // The flags belong to the dictionary itself, not to an entry, so an open and a closed node can
  // have the same keys and differ only here.
  EXPECT_EQ(node.SetFlags(flags), S_OK);
  return node;
}

// The "cx" of a node: a list of node argument dictionaries.
CJuxValue WalkChildren(const std::vector<CJuxValue>& children) {
  JuxLib::CJuxValueArray list;
  for (const CJuxValue& child : children) EXPECT_EQ(list.Append(child), S_OK);
  return list;
}

// `count` children named "child 1" ... without objects.
CJuxValue WalkNumbered(int count) {
  std::vector<CJuxValue> children;
  // Names count from 1 while the tree's indexes count from 0: "child 1" stands at index 0 and
  // "child 501" at index 500. The group tests depend on this shift.
  for (int i = 1; i <= count; ++i) {
    // kNodeLoaded without a "cx" entry tells the walk that the children are known and that there
    // are none. Such a node is written with state 5; without the flag it would get state 2, as a
    // node still to be filled.
    children.push_back(
        WalkNode({{"sx", Text(("child " + std::to_string(i)).c_str())}}, CXMLTree::kNodeLoaded));
  }
  return WalkChildren(children);
}

int WalkCount(const std::string& text, const std::string& what) {
  int count = 0;
  // Elements are counted by their opening text, so the exact end of `what` matters: "<Node " needs
  // the blank, and "<Tree>" matches neither "<TreeValue" nor a Tree element that carries
  // attributes.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// The first group of every match of `pattern` in `xml`, in document order.
std::vector<std::string> WalkMatches(const std::string& xml, const std::string& pattern) {
  std::vector<std::string> found;
  // The iterator keeps a pointer to the regex and iterators into `xml`, so both must outlive the
  // loop. A temporary regex in the iterator's constructor would not do.
  const std::regex expression(pattern);
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), expression);
       it != std::sregex_iterator(); ++it) {
    // Index 0 would be the whole match. The pattern must have a group, or each entry comes out
    // empty.
    found.push_back((*it)[1]);
  }
  return found;
}
// The "state" of every Node element and the argument record ("ovtarg") of
// every TreeValue.
std::vector<std::string> WalkStates(const std::string& xml) {
  // The pattern expects "state" as the first attribute of Node and a single digit as its value. A
  // node written in another form drops out of the list, which the size checks of the tests then
  // show.
  return WalkMatches(xml, "<Node state=\"([0-9])\"");
}
std::vector<std::string> WalkRecords(const std::string& xml) {
  // An empty record is kept as an empty string, so the list still lines up with the TreeValue
  // elements that have the attribute.
  return WalkMatches(xml, "ovtarg=\"([^\"]*)\"");
}

// A recording site that expands templates: it keeps each call's values 1
// to 7 joined by "|" and answers the text with "+" appended.
class TreeWalkPatchSite : public knav_testing::RecordingSite, public IPatchService {
 public:
  // One entry for each call, in the order of the calls, so a test sees both how often a template
  // was expanded and with which values.
  std::vector<std::string> expansions;

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    // Just the patch service is answered here; other services still come from the recording site,
    // so the tree otherwise behaves as with the plain site.
    if (service != IPatchService::kIid) return RecordingSite::QueryService(service, riid, ppv);
    *ppv = static_cast<IPatchService*>(this);
    // The pointer handed out carries a reference of its own, which the caller releases, as COM
    // requires. The cast names one base to call AddRef through.
    static_cast<IServiceProvider*>(this)->AddRef();
    return S_OK;
  }
  HRESULT ExpandTemplate(CJuxValue* text, const CJuxValue&, const CJuxValue& values) override {
    JuxLib::CJuxValueArray list;
    EXPECT_EQ(list.Assign(values), S_OK);
    std::string joined;
    // Empty values stay as empty places between the bars, so a value's position in the joined text
    // tells which variable it was: "a|0|||||" has values 1 and 2 and five empty ones.
    for (std::uint32_t i = 1; i <= 7; ++i) {
      if (i > 1) joined += "|";
      joined += JuxLib::CJuxString::ToString(list[i]);
    }
    expansions.push_back(joined);
    *text = Text((JuxLib::CJuxString::ToString(*text) + "+").c_str());
    return S_OK;
  }
};

// Tests build a control with Tree(), render a node dictionary with Render(), and then check the
// page's XML together with the branches that the site recorded. This fixture gives the site no
// customisation dictionary; TreeOpenAllTest adds it.
class TreeWalkTest : public knav_testing::ListViewFixture {
 protected:
  // The branches written so far but the click branches.
  std::vector<std::string> VerbBranches() const {
    std::vector<std::string> verbs;
    for (const std::string& branch : site->branches) {
      // rfind with position 0 can match only at the start, so this is a prefix test that doesn't
      // search the rest of the branch.
      if (branch.rfind("Click|", 0) != 0) verbs.push_back(branch);
    }
    return verbs;
  }

  void SetUp() override {
    ListViewFixture::SetUp();
    // A fatal failure in the base SetUp leaves only that function. Without this check the model
    // would be built on a fixture that is not ready.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kWalkChildrenAction, kWalkActionClass, "treechildren");
    b.Object(kWalkAlpha, JuxId_Object, "alpha");
    b.Object(kWalkBeta, JuxId_Object, "beta");
    b.Object(kWalkGamma, JuxId_Object, "gamma");
    b.Object(kWalkShareView, JuxId_Object, "shareview");
    b.Object(kWalkIcon, JuxId_Object, "icon");
    // Fatal, since the tests refer to these objects by id and would otherwise fail later with
    // misleading messages.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The item's field name: the root's path is [0], its key "[]".
    site->field_prefix = "tree";
  }

  // A tree with `parameters`, sited and bound, with the limits the web
  // configuration would give.
  ComPtr<ComObject<CXMLTree>> Tree(WalkEntries parameters = {}, IUnknown* on = nullptr) {
    // The calls follow the control's life: parameters first, then the site, then the attribute.
    // `on` replaces the fixture's site for a test that needs a different one, such as
    // TreeWalkPatchSite.
    auto tree = ComObject<CXMLTree>::Create();
    JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : parameters) {
      EXPECT_EQ(dictionary.SetEntryValue(name, value), S_OK);
    }
    const CJuxValue bound = Object(kDocuments);
    EXPECT_EQ(tree->InitializeEx(&bound, nullptr, "RIDUZI.XMLTree", "", &dictionary, 0), S_OK);
    EXPECT_EQ(tree->SetSite(on != nullptr ? on : site->GetUnknown()), S_OK);
    EXPECT_EQ(tree->BindAttribute(&bound, "tree", 0), S_OK);
    // The limits are assigned after binding, so that none of the calls above can replace them.
    // Tests count on these numbers: groups of 500, 10 open levels and 1000 open nodes. A test may
    // overwrite them on the tree it gets back.
    tree->group_size = Integer(500);
    tree->open_all_max_depth = Integer(10);
    tree->open_all_max_nodes = Integer(1000);
    return tree;
  }

  // The page that rendering `value` writes.
  std::string Render(CXMLTree& tree, const CJuxValue& value) {
    EXPECT_EQ(tree.ViewValue(&value), S_OK);
    return Page();
  }

  // "Action" answers `children` for every node object.
  void AnswerChildren(std::function<CJuxValue(const JuxLib::CJuxObject&)> children) {
    // The handler runs long after this function has returned, so it captures `children` by value.
    // It passes on the object the action is called for and puts the answer into parameter 1.
    JuxLib::ActionRegistry::Get().Script(kWalkChildrenAction,
                                         [children](JuxLib::ActionContext& call) {
                                           Answer(call.method, 1, children(call.target));
                                           return S_OK;
                                         });
  }
};

TEST_F(TreeWalkTest, NothingToShowWritesNothing) {
  // With the root hidden, only children could be written, and this root brings none, so not even
  // the Tree frame appears.
  auto hidden = Tree({{"HideRoot", Boolean(true)}});
  EXPECT_EQ(Render(*hidden.Get(), WalkNode({{"sx", Text("root")}})), "");
  auto tree = Tree();
  // This tree shows its root, but none of the three values is a node or an object to show, so the
  // page stays empty too.
  for (const CJuxValue& value :
       {CJuxValue(), CJuxValue::Unset(), JuxLib::CJuxValue::Adopt(0x80 | 8)}) {
    EXPECT_EQ(Render(*tree.Get(), value), "");
  }
}

TEST_F(TreeWalkTest, RootFramesItsChildrenWithTheirStatesAndVerbs) {
  auto tree = Tree();
  const std::string xml = Render(
      *tree.Get(),
      WalkNode({{"sx", Text("root")},
                {"cx",
                 WalkChildren({
                     WalkNode({{"sx", Text("unloaded")}}),
                     WalkNode({{"sx", Text("empty")}, {"nx", Boolean(true)}}),
                     WalkNode({{"sx", Text("open")}, {"cx", WalkNumbered(1)}}, CXMLTree::kNodeOpen),
                     WalkNode({{"sx", Text("closed")}, {"cx", WalkNumbered(1)}}),
                     WalkNode({{"sx", Text("flag open, none loaded")}}, CXMLTree::kNodeOpen),
                 })}}));
  // In document order: the root has 1, the unloaded node 2, the one with "nx" 5, the open one 3
  // followed by its child's 5, the closed one 4. The last has the open flag but no children
  // loaded, so it gets 2 like an unloaded node. The closed node's child is not written at all.
  EXPECT_EQ(WalkStates(xml), (std::vector<std::string>{"1", "2", "5", "3", "5", "4", "2"}));
  // The verb follows from the state: 2 gives Fill, 5 Empty, 3 Close and 4 Open. The root has no
  // verb. Keys are index paths below the root, so the child of the third node is [2,0].
  EXPECT_EQ(VerbBranches(),
            (std::vector<std::string>{"Fill||[0]||!", "Empty||[1]||!", "Close||[2]||!",
                                      "Empty||[2,0]||!", "Open||[3]||!", "Fill||[4]||!"}));
  EXPECT_EQ(WalkCount(xml, "<Tree>"), 1);
  EXPECT_EQ(WalkCount(xml, "<Children>"), 2) << "the root's and the open node's";
}

TEST_F(TreeWalkTest, WithoutOpenStateNothingOpensBelowTheRoot) {
  auto tree = Tree({{"OpenAll", Boolean(true)}});
  const std::string xml =
      Render(*tree.Get(), WalkNode({{"cx", WalkChildren({WalkNode({{"cx", WalkNumbered(2)}})})}}));
  // The site has no customisation to keep the open nodes in, so the open state is off and
  // "OpenAll" has no effect. The child is written closed, with 4, and its own two children are
  // left out.
  EXPECT_EQ(tree->open_state_active, 0);
  EXPECT_EQ(WalkStates(xml), (std::vector<std::string>{"1", "4"}));
}

// The open state's tree: the customisation keeps "open" and "opengroups".
class TreeOpenAllTest : public TreeWalkTest {
 protected:
  void SetUp() override {
    TreeWalkTest::SetUp();
    // An empty dictionary is enough to switch the open state on; the tree adds its own entries, as
    // the group tests check. Each test starts with a fresh one.
    site->customization = JuxLib::CJuxRuntime::CreateDictionary();
  }

  // Walks `root` as a rendering does and answers the error object that a
  // limit of "OpenAll" left.
  JuxLib::CJuxObject WalkAll(CXMLTree& tree, const CJuxValue& root) {
    // ViewValue is bypassed here, so the open state must be loaded by hand before the walk.
    EXPECT_EQ(tree.LoadOpenState(CJuxValue(), false), S_OK);
    IndexPath path;
    // The one entry is the root's own index. With path_start at 1 the keys leave it out, which
    // makes the root's key "[]" and its first child's "[0]".
    path.count = 1;
    JuxLib::CJuxObject error;
    CXMLTree::TreeWalk walk;
    // The walk holds plain addresses of `path` and `error`, so both must live until WriteTreeNode
    // has returned.
    walk.path = &path;
    walk.path_start = 1;
    walk.error = &error;
    CXMLTree::TreeNodeCall call;
    call.args = root;
    // Opening all is asked for in the call itself, so trees walked this way don't need the
    // "OpenAll" parameter.
    call.open_all = true;
    // Reaching a limit is no failure of the walk: it still answers S_OK and the page stays
    // complete. Only the error object tells that nodes were left closed.
    EXPECT_EQ(tree.WriteTreeNode(walk, call), S_OK);
    return error;
  }
};

TEST_F(TreeOpenAllTest, OpensDownToTheDepthLimit) {
  // Every value node below alpha has one more below it.
  AnswerChildren([](const JuxLib::CJuxObject&) {
    return WalkChildren({WalkNode({{"vx", Object(kWalkGamma)}, {"sx", Text("deeper")}})});
  });
  // The answers never run out, so only a limit can end this walk. Gamma stands at each level below
  // the root as a value ("vx") and still opens again, unlike the repeated node objects in
  // AnObjectItsOwnDescendantOpensOnce.
  auto tree = Tree({{"Action", Object(kWalkChildrenAction)}});
  const JuxLib::CJuxObject error = WalkAll(*tree.Get(), WalkNode({{"ox", Object(kWalkAlpha)}}));
  EXPECT_TRUE(error == *JuxRef_ErrOpenAllTooDeep());
  const std::vector<std::string> states = WalkStates(Page());
  // The 11 states are the root's 1, nine times 3 for depths 2 to 10, and a 2 for depth 11, whose
  // children were not asked for. The check is fatal because front() and back() need a list that
  // isn't empty.
  ASSERT_EQ(states.size(), 11u) << "depths 1 to 10 open, depth 11 written closed";
  EXPECT_EQ(states.front(), "1");
  EXPECT_EQ(std::count(states.begin(), states.end(), "3"), 9);
  EXPECT_EQ(states.back(), "2");
}

TEST_F(TreeOpenAllTest, OpensNoNodeAfterTheNodeLimit) {
  // An empty answer means no children, so a node that is opened turns into state 5, while one left
  // alone keeps 2. That lets the test count both kinds.
  AnswerChildren([](const JuxLib::CJuxObject&) { return CJuxValue(); });
  std::vector<CJuxValue> children(1100, WalkNode({{"vx", Object(kWalkGamma)}}));
  auto tree = Tree({{"Action", Object(kWalkChildrenAction)}});
  const JuxLib::CJuxObject error =
      WalkAll(*tree.Get(), WalkNode({{"ox", Object(kWalkAlpha)}, {"cx", WalkChildren(children)}}));
  EXPECT_TRUE(error == *JuxRef_ErrOpenAllTooMany());
  const std::vector<std::string> states = WalkStates(Page());
  ASSERT_EQ(states.size(), 1101u);
  // The root is the first of the 1000 nodes allowed, which leaves 999 for its children. Of 1100
  // children, 1100 - 999 = 101 stay unopened.
  EXPECT_EQ(std::count(states.begin(), states.end(), "5"), 999)
      << "nodes 2 to 1000 open and come empty";
  EXPECT_EQ(std::count(states.begin(), states.end(), "2"), 101);
  // One call for each child opened. The root brought its children in "cx", so the action isn't
  // called for it, nor for the 101 nodes past the limit.
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(kWalkChildrenAction).size(), 999u);
}

TEST_F(TreeOpenAllTest, AnObjectItsOwnDescendantOpensOnce) {
  // The chain is alpha, beta, alpha, beta, "child 1". The inner part is built first because each
  // node takes its children as finished values.
  const CJuxValue inner = WalkNode({{"ox", Object(kWalkBeta)}, {"cx", WalkNumbered(1)}});
  const CJuxValue again = WalkNode({{"ox", Object(kWalkAlpha)}, {"cx", WalkChildren({inner})}});
  const CJuxValue root = WalkNode(
      {{"ox", Object(kWalkAlpha)},
       {"cx",
        WalkChildren({WalkNode({{"ox", Object(kWalkBeta)}, {"cx", WalkChildren({again})}})})}});
  auto tree = Tree({{"OpenAll", Boolean(true)}, {"GenericOpen", Boolean(true)}});
  // Although "OpenAll" is set, the second alpha has an ancestor with the same object and is
  // written closed, with 4. This keeps folders that contain each other from opening without end.
  EXPECT_EQ(WalkStates(Render(*tree.Get(), root)), (std::vector<std::string>{"1", "3", "4"}));
  // Its key in the open state (the target of its "Open" branch) opens it.
  const std::string open = VerbBranches().back();
  ASSERT_EQ(open.rfind("Open||", 0), 0u) << open;
  // Cuts off the 6 characters of "Open||" in front and the 3 of "||!" behind. "Open||500||!", with
  // 12 characters, would give the 3 characters "500".
  const std::string key = open.substr(6, open.size() - 6 - 3);
  // A node opened by its key counts as the user's own choice, so it opens even where opening all
  // stops at a repeated object.
  EXPECT_TRUE(tree->UpdateOpenNodes(key, true));
  const std::vector<std::string> states = WalkStates(Render(*tree.Get(), root));
  // Only a lower bound, since the opened alpha now writes its children as further states. It
  // protects the access to index 2.
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[2], "3");
}

TEST_F(TreeOpenAllTest, ChildrenComeInGroupsWithTheFirstOpen) {
  site->flags = Bit(10);
  auto tree = Tree({{"GenericOpen", Boolean(true)}});
  const std::string xml =
      Render(*tree.Get(), WalkNode({{"ox", Object(kWalkAlpha)}, {"cx", WalkNumbered(1200)}}));
  // 1200 children in groups of 500 start at indexes 0, 500 and 1000; the last group holds the
  // remaining 200.
  EXPECT_EQ(WalkCount(xml, "<Group "), 3);
  EXPECT_EQ(WalkCount(xml, "<Node state=\"5\""), 500) << "children 0 to 499";
  const std::vector<std::string> verbs = VerbBranches();
  // One Close for the open first group, 500 Empty verbs for its children and one Open for each of
  // the two closed groups make 503. The target of a group's verb is the index of its first child.
  ASSERT_EQ(verbs.size(), 503u);
  EXPECT_EQ(verbs[0], "Close||0||!");
  EXPECT_EQ(verbs[501], "Open||500||!");
  EXPECT_EQ(verbs[502], "Open||1000||!");
  const std::regex group("<Group fromname=\"([^\"]*)\" tillname=\"([^\"]*)\"");
  std::smatch names;
  // The match refers into `xml`, which is why the page is kept in a named string. regex_search
  // stops at the first group, so the names are those of indexes 0 and 499.
  ASSERT_TRUE(std::regex_search(xml, names, group));
  EXPECT_EQ(names[1], "child 1");
  EXPECT_EQ(names[2], "child 500");
  const auto state = JuxLib::CJuxDictionary::FromValue(site->customization);
  const auto groups = JuxLib::CJuxDictionary::FromValue(state.GetEntry("opengroups"));
  EXPECT_EQ(groups.GetEntryCount(), 1u) << "the root's entry is created";
}

TEST_F(TreeOpenAllTest, ClosedGroupsOpenTheFirstOnlyForOpenAll) {
  site->flags = Bit(10);
  for (const bool open_all : {false, true}) {
    SCOPED_TRACE(open_all);
    auto tree = Tree({{"GenericOpen", Boolean(true)}, {"OpenAll", Boolean(open_all)}});
    const CJuxValue root = WalkNode({{"ox", Object(kWalkAlpha)}, {"cx", WalkNumbered(1200)}});
    // This first rendering is needed for its effect: it creates the root's entry in "opengroups",
    // which is then changed to say that no group is open.
    Render(*tree.Get(), root);
    auto state = JuxLib::CJuxDictionary::FromValue(site->customization);
    auto groups = JuxLib::CJuxDictionary::FromValue(state.GetEntry("opengroups"));
    ASSERT_EQ(groups.GetEntryCount(), 1u);
    // `groups` works on the stored dictionary itself, so the -1 written through it is what the
    // next rendering reads.
    ASSERT_EQ(groups.SetEntryValue(groups.GetEntryKey(0).GetChars(), Integer(-1)), S_OK);
    const std::string xml = Render(*tree.Get(), root);
    EXPECT_EQ(WalkCount(xml, "<Group "), 3);
    // The single 3 belongs to the opened first group: the root has state 1 and the numbered
    // children have 5. Without "OpenAll" the stored -1 is respected and no child is written.
    EXPECT_EQ(WalkCount(xml, "<Node state=\"3\""), open_all ? 1 : 0);
    EXPECT_EQ(WalkCount(xml, "<Node state=\"5\""), open_all ? 500 : 0);
    // The next pass must find no entry from this one, or it would start with its groups already
    // closed.
    site->customization = JuxLib::CJuxRuntime::CreateDictionary();
  }
}

TEST_F(TreeWalkTest, GroupSizeOfZeroOrLessMeansNoGroups) {
  site->flags = Bit(10);
  for (const std::int64_t size : {0, -1}) {
    SCOPED_TRACE(size);
    auto tree = Tree();
    // Replaces the 500 that Tree() sets. With that size the 600 children would come in two groups;
    // here they are all written directly below the root.
    tree->group_size = Integer(size);
    const std::string xml = Render(*tree.Get(), WalkNode({{"cx", WalkNumbered(600)}}));
    EXPECT_EQ(WalkCount(xml, "<Group "), 0);
    EXPECT_EQ(WalkCount(xml, "<Node state=\"5\""), 600);
  }
}

TEST_F(TreeWalkTest, GroupNamesAreNumberedUnderSortModeZero) {
  site->flags = Bit(10);
  auto tree = Tree({{"SortMode", JuxLib::CJuxEnum::FromInt64(0)}});
  tree->group_size = Integer(2);
  const CJuxValue root = WalkNode({{"cx", WalkNumbered(3)}});
  // With sort mode 0 a group is named by the positions of its first and last child, counted from
  // 1, not by their texts. Without an answer from JuxId_FormatText the plain number is used.
  EXPECT_NE(Render(*tree.Get(), root).find("<Group fromname=\"1\" tillname=\"2\"/>"),
            std::string::npos);
  // Once scripted, the method receives the position in parameter 2 and its text in parameter 1
  // becomes the name.
  JuxLib::ActionRegistry::Get().Script(JuxId_FormatText, [](JuxLib::ActionContext& call) {
    const std::int64_t number = JuxLib::GetParameterValue(call.method, 2).ToInteger();
    Answer(call.method, 1, Text(("No. " + std::to_string(number)).c_str()));
    return S_OK;
  });
  // The second group holds only the third child, so both of its names are the same.
  EXPECT_NE(Render(*tree.Get(), root).find("<Group fromname=\"No. 3\" tillname=\"No. 3\"/>"),
            std::string::npos);
}

TEST_F(TreeWalkTest, TreeValueShowsIconTextAndClass) {
  site->flags = Bit(10);
  auto tree = Tree();
  const std::string bare = Render(*tree.Get(), WalkNode({{"sx", Text("bare")}}));
  EXPECT_EQ(AttributeOf(bare, "TreeValue", "imgurl"), "JUX.1.1.1.16330");
  EXPECT_EQ(AttributeOf(bare, "TreeValue", "imgalttext"), "-");
  EXPECT_EQ(AttributeOf(bare, "TreeValue", "ovtarg"), "-") << "no node object";
  EXPECT_EQ(AttributeOf(bare, "Node", "displayeffect"), "0");
  EXPECT_EQ(AttributeOf(bare, "Node", "fonteffect"), "0");
  EXPECT_EQ(AttributeOf(bare, "Node", "displayeffectname"), "-");
  // The node has no "sx", so its header falls back to the name of its object. "bx" replaces the
  // default image with that object's address, and "ca" comes through unchanged as the client
  // action.
  const std::string shown = Render(
      *tree.Get(),
      WalkNode({{"ox", Object(kWalkAlpha)}, {"bx", Object(kWalkIcon)}, {"ca", Text("go()")}}));
  EXPECT_EQ(AttributeOf(shown, "TreeValue", "imgurl"),
            JuxLib::CJuxString::ToString(knav_testing::Model(kWalkIcon).GetAddress()));
  EXPECT_EQ(AttributeOf(shown, "TreeValue", "header"), "alpha") << "the object's name";
  EXPECT_NE(AttributeOf(shown, "TreeValue", "imgalttext"), "-");
  EXPECT_EQ(AttributeOf(shown, "TreeValue", "clientaction"), "go()");
}

TEST_F(TreeWalkTest, ArgumentRecordsOfObjectAndValueNodes) {
  const std::string alpha =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkAlpha).GetIdentification());
  const std::string beta =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkBeta).GetAddress());
  const std::string gamma =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkGamma).GetAddress());
  // The root has an "ix" too, but its record doesn't show it: the index appears only for the value
  // node, which has no object of its own to name it.
  const CJuxValue root =
      WalkNode({{"ox", Object(kWalkAlpha)},
                {"vx", Object(kWalkBeta)},
                {"ix", Text("7")},
                {"cx", WalkChildren({WalkNode({{"vx", Object(kWalkGamma)}, {"ix", Text("3")}},
                                              CXMLTree::kNodeLoaded)})}});
  // A record has nine places divided by semicolons. An object node puts its identification in
  // place 1 and the "vx" address in place 4; a value node puts "ix" in place 3 and the "vx"
  // address in place 6.
  struct Case {
    std::uint64_t flags;
    std::string root;
    std::string value_node;
  };
  for (const Case& c : {
           Case{Bit(10), alpha + ";;;" + beta + ";1;;0;0;80", ";;3;;1;" + gamma + ";0;0;80"},
           Case{Bit(31) | Bit(17), alpha + ";;;" + beta + ";1;;0;0;89",
                ";;3;;1;" + gamma + ";0;0;89"},
           Case{Bit(10) | Bit(1), alpha + ";;;" + beta + ";1;;;0;80", ";;3;;1;" + gamma + ";;0;80"},
       }) {
    // Compared with the first case, the second changes only the last place, from 80 to 89, and the
    // third only empties place 7.
    SCOPED_TRACE(c.flags);
    site->flags = c.flags;
    auto tree = Tree();
    const std::string xml = Render(*tree.Get(), root);
    EXPECT_EQ(WalkRecords(xml), (std::vector<std::string>{c.root, c.value_node}));
  }
  site->flags = Bit(2);
  EXPECT_EQ(AttributeOf(Render(*Tree().Get(), root), "TreeValue", "ovtarg"), "-")
      << "without bits 10, 31 and 32";
}

TEST_F(TreeWalkTest, PassiveNodesAndRefusedObjectsGetNoClick) {
  site->flags = Bit(10);
  const CJuxValue ghost = Object(JuxLib::MakeId(500, 9799));  // no object of the store
  auto tree = Tree({{"ShareView", Object(kWalkShareView)}, {"Click", Text("open")}});
  // Three children in groups of 2 give the indexes 0 and 1, then 2. The first group is open, so
  // alpha and beta are written and gamma is not.
  tree->group_size = Integer(2);
  const CJuxValue root = WalkNode(
      {{"ox", ghost},
       {"cx", WalkChildren({WalkNode({{"ox", Object(kWalkAlpha)}, {"nx", Boolean(true)}},
                                     CXMLTree::kNodePassive),
                            WalkNode({{"ox", Object(kWalkBeta)}, {"nx", Boolean(true)}}),
                            WalkNode({{"ox", Object(kWalkGamma)}, {"nx", Boolean(true)}})})}});
  // The two kinds of branch name a node differently: beta's click has "0_1", with the root's index
  // in front, while its verb has the key "[1]" without it.
  const std::string xml = Render(*tree.Get(), root);
  const std::string beta =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkBeta).GetIdentification());
  const std::string gamma =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkGamma).GetIdentification());
  // The ghost root refuses: its group right after it has no branch; the
  // passive alpha has its verb but no click; beta's links come back for the
  // second group.
  EXPECT_EQ(site->branches,
            (std::vector<std::string>{"Empty||[0]||!", "Empty||[1]||!",
                                      "Click|0_1|" + beta + "||open", "Open||2||!"}));
  EXPECT_EQ(WalkCount(xml, "ovtarg="), 2) << "the root's and beta's";
  EXPECT_EQ(xml.find(gamma), std::string::npos) << "gamma's group is closed";
}

TEST_F(TreeWalkTest, TheDeepestNodeOnTheSelectPathIsSelected) {
  // The method says yes for each node asked, so root and child both count as on the path. The test
  // then shows that the mark goes to the deeper one alone.
  Script(JuxId_TestTreeSelectPath,
         [](JuxLib::CJuxMethod& method) { Answer(method, 1, Boolean(true)); });
  // The path is the addresses of the objects from the root down, joined by "|".
  const std::string path =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkAlpha).GetAddress()) + "|" +
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkBeta).GetAddress());
  auto tree = Tree({{"SelectObjPath", Text(path.c_str())}});
  const std::string xml = Render(
      *tree.Get(),
      WalkNode(
          {{"ox", Object(kWalkAlpha)},
           {"cx", WalkChildren({WalkNode({{"ox", Object(kWalkBeta)}, {"nx", Boolean(true)}})})}}));
  EXPECT_EQ(WalkCount(xml, "isselected=\"1\""), 1);
  // The last "<Node " in the page opens the child, so a mark found behind it can't belong to the
  // root.
  EXPECT_GT(xml.find("isselected"), xml.rfind("<Node ")) << "on the child, not the root";
  EXPECT_EQ(AttributeOf(xml, "Tree", "hasbreadcrumb"), "1");
}

// Two trees as the client reads them: 1200 children in groups of 500, and
// folders that hold each other, opened all.
class TreeGoldenTest : public TreeOpenAllTest {
 protected:
  // The document is taken from the site in the format asked for, so the XML and JSON goldens come
  // from the same input and a tree built the same way.
  std::string WriteGroups(std::uint32_t format) {
    site->flags = Bit(10);
    auto tree = Tree();
    const CJuxValue root = WalkNode({{"sx", Text("Shelves")}, {"cx", WalkNumbered(1200)}});
    EXPECT_EQ(tree->ViewValue(&root), S_OK);
    return site->Document(format);
  }
  std::string WriteCycle(std::uint32_t format) {
    AnswerChildren([](const JuxLib::CJuxObject& folder) {
      // Alpha leads to beta and any other folder leads back to alpha, so the folders go round
      // without end and only the check for repeated objects closes the circle. Gamma has "nx" and
      // is a leaf beside each of them.
      const ObjectId next = folder == knav_testing::Model(kWalkAlpha) ? kWalkBeta : kWalkAlpha;
      return WalkChildren({WalkNode({{"ox", Object(next)}}),
                           WalkNode({{"ox", Object(kWalkGamma)}, {"nx", Boolean(true)}})});
    });
    auto tree = Tree({{"Action", Object(kWalkChildrenAction)}, {"OpenAll", Boolean(true)}});
    // The root is given as a bare object, not as a node dictionary, so its children have to come
    // from the action as well.
    const CJuxValue root = Object(kWalkAlpha);
    EXPECT_EQ(tree->ViewValue(&root), S_OK);
    return site->Document(format);
  }
};

TEST_F(TreeGoldenTest, GroupedChildrenAsXmlAndJson) {
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "treegroups.xml",
                             WriteGroups(ElementStack::kOutputXml));
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "treegroups.json",
                             WriteGroups(ElementStack::kOutputJson));
}

TEST_F(TreeGoldenTest, CyclicFoldersAsXmlAndJson) {
  const std::string xml = WriteCycle(ElementStack::kOutputXml);
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "treecycle.xml", xml);
  // The same site and its customisation serve both renderings, so whatever the first one stored
  // must not change the second.
  EXPECT_EQ(WriteCycle(ElementStack::kOutputXml), xml) << "a second rendering writes the same";
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "treecycle.json",
                             WriteCycle(ElementStack::kOutputJson));
}

TEST_F(TreeWalkTest, TheTreeFrameCarriesTheTreesSwitches) {
  struct Case {
    WalkEntries parameters;
    std::string hideroot;
    std::string hasupdatecall;
    std::string interval;
  };
  // The interval is written only together with "HasUpdateCall" and only when it is above 0: 30
  // with the switch gives "30", while 0 with it, or 30 without it, gives no interval.
  for (const Case& c : {
           Case{{{"HideRoot", Boolean(true)}}, "1", "-", "-"},
           Case{{{"HasUpdateCall", Boolean(true)}, {"UpdateCallInterval", Integer(30)}},
                "-",
                "1",
                "30"},
           Case{{{"HasUpdateCall", Boolean(true)}, {"UpdateCallInterval", Integer(0)}},
                "-",
                "1",
                "-"},
           Case{{{"UpdateCallInterval", Integer(30)}}, "-", "-", "-"},
       }) {
    auto tree = Tree(c.parameters);
    const std::string xml = Render(*tree.Get(), WalkNode({{"cx", WalkNumbered(1)}}));
    EXPECT_EQ(AttributeOf(xml, "Tree", "hideroot"), c.hideroot);
    EXPECT_EQ(AttributeOf(xml, "Tree", "hasupdatecall"), c.hasupdatecall);
    EXPECT_EQ(AttributeOf(xml, "Tree", "updatecallinterval"), c.interval);
    EXPECT_EQ(AttributeOf(xml, "Tree", "hasbreadcrumb"), "-");
  }
}

TEST_F(TreeWalkTest, TheDeepestNodeOnTheOpenPathIsSelected) {
  struct Case {
    int path_entries;
    bool child_on_path;
    const char* selected;  // "root", "child" or "none"
  };
  // If the child is on the path it is selected for either length. If only the root is, it is
  // selected for the path of two entries but not for three, where the path leads further down than
  // the root.
  for (const Case& c : {Case{3, true, "child"}, Case{3, false, "none"}, Case{2, false, "root"},
                        Case{2, true, "child"}}) {
    SCOPED_TRACE(c.selected);
    JuxLib::CJuxValueArray path;
    for (int i = 0; i < c.path_entries; ++i) {
      auto entry = JuxLib::CJuxAggregate::Create(*JuxRef_BreadcrumbEntry());
      ASSERT_EQ(entry.SetAttributeValue(*JuxRef_startobject(), Object(kWalkAlpha)), S_OK);
      ASSERT_EQ(path.Append(entry), S_OK);
    }
    // Each case gets a new transaction, so the path of the case before can't show through. The
    // tree finds the path through the site, which is why it is set before the rendering.
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    ASSERT_EQ(transaction.SetVariable(*JuxRef_TxVarEngine(), 10, *JuxRef_BreadcrumbEntry(), path),
              S_OK);
    site->request_transaction = transaction;
    const bool child_on_path = c.child_on_path;
    JuxLib::ActionRegistry::Get().Script(
        JuxId_TestTreeOpenPath, [child_on_path](JuxLib::ActionContext& call) {
          // The root's object always counts as on the path; only the child's answer changes with
          // the case. The tree reads it from parameter 5.
          const bool on = call.target == knav_testing::Model(kWalkAlpha) || child_on_path;
          Answer(call.method, 5, Boolean(on));
          return S_OK;
        });
    auto tree = Tree();
    const std::string xml = Render(
        *tree.Get(),
        WalkNode({{"ox", Object(kWalkAlpha)},
                  {"cx",
                   WalkChildren({WalkNode({{"ox", Object(kWalkBeta)}, {"nx", Boolean(true)}})})}}));
    const std::size_t selected = xml.find("isselected");
    // npos must be tested first: it is the largest value of its type, so a page without the mark
    // would otherwise pass as "child".
    const std::string where = selected == std::string::npos    ? "none"
                              : selected > xml.rfind("<Node ") ? "child"
                                                               : "root";
    EXPECT_EQ(where, c.selected);
    EXPECT_EQ(WalkCount(xml, "isselected"), where == "none" ? 0 : 1);
    // The frame announces the breadcrumb in all four cases, even where no node is selected.
    EXPECT_EQ(AttributeOf(xml, "Tree", "hasbreadcrumb"), "1");
  }
}

TEST_F(TreeWalkTest, APathBeyondItsLastEntryFailsTheWalk) {
  auto tree = Tree();
  // The node itself stands at `count`, and its child needs one more entry. At one below the
  // maximum the child still fits; at the maximum it doesn't, and the whole walk fails.
  for (const std::uint32_t count : {IndexPath::kMaxEntries - 1, IndexPath::kMaxEntries}) {
    IndexPath path;
    path.count = count;
    CXMLTree::TreeWalk walk;
    walk.path = &path;
    CXMLTree::TreeNodeCall call;
    call.args = WalkNode({{"cx", WalkNumbered(1)}});
    EXPECT_EQ(tree->WriteTreeNode(walk, call), count == IndexPath::kMaxEntries ? E_FAIL : S_OK);
    // The caller's path comes back with its old length on success and on failure alike, so it can
    // be used again for the next node.
    EXPECT_EQ(path.count, count);
  }
}

TEST_F(TreeOpenAllTest, AGroupOfChildrenIsWrittenWithoutItsNode) {
  AnswerChildren([](const JuxLib::CJuxObject&) { return WalkNumbered(1200); });
  // The range starts at index 500 of 1200. Size 500 ends it after indexes 500 to 999; with 0 or -1
  // there are no groups and the remaining 1200 - 500 = 700 are written.
  for (const auto& [size, written] : {std::pair{500, 500}, {0, 700}, {-1, 700}}) {
    SCOPED_TRACE(size);
    auto tree = Tree({{"Action", Object(kWalkChildrenAction)}});
    tree->group_size = Integer(size);
    IndexPath path;
    path.count = 1;
    JuxLib::CJuxObject error;
    CXMLTree::TreeWalk walk;
    walk.path = &path;
    walk.error = &error;
    // The range has no node of its own to read from, so the parent's record is prepared here and
    // passed in along with its object and its key "[]".
    TreeNodeRecord record;
    record.Init(nullptr, WalkNode({{"ox", Object(kWalkAlpha)}}), false);
    // The answer's frame stands for the engine's: a page holds one root.
    ASSERT_EQ(tree->WriteTree(), S_OK);
    EXPECT_EQ(tree->WriteChildRange(walk, knav_testing::Model(kWalkAlpha), 500, 0, "[]", &record,
                                    JuxLib::CJuxObject()),
              S_OK);
    // The frame opened by WriteTree has to be closed before the page is read.
    ASSERT_EQ(CmGen::CloseSchemaElement(*tree.Get()), S_OK);
    const std::string xml = Page();
    EXPECT_EQ(WalkCount(xml, "<Node "), written);
    EXPECT_EQ(WalkCount(xml, "<Tree>"), 1) << "the frame alone";
    // The first child written has index 500, and names count from 1.
    EXPECT_EQ(AttributeOf(xml, "TreeValue", "header"), "child 501");
  }
}

TEST_F(TreeWalkTest, ATargetKeyWritesFromThatNodeDown) {
  auto tree = Tree();
  IndexPath path;
  path.count = 1;
  CXMLTree::TreeWalk walk;
  walk.path = &path;
  walk.path_start = 1;
  // A partial walk writes no Tree frame, because its output is a piece for a tree that already
  // exists.
  walk.partial = true;
  CXMLTree::TreeNodeCall call;
  call.args =
      WalkNode({{"sx", Text("root")},
                {"cx", WalkChildren({WalkNode({{"sx", Text("first")}, {"nx", Boolean(true)}}),
                                     WalkNode({{"sx", Text("second")}, {"cx", WalkNumbered(2)}},
                                              CXMLTree::kNodeOpen)})}});
  // The key leaves out the root's index, as path_start is 1, so "[1]" is the root's second child.
  // The root and "first" are passed on the way but not written.
  call.target_key = "[1]";
  ASSERT_EQ(tree->WriteTreeNode(walk, call), S_OK);
  const std::string xml = Page();
  EXPECT_EQ(AttributeOf(xml, "TreeValue", "header"), "second");
  // The target is open, with 3, and its two loaded children follow with 5 each.
  EXPECT_EQ(WalkStates(xml), (std::vector<std::string>{"3", "5", "5"})) << "and its children";
  EXPECT_EQ(WalkCount(xml, "<Tree>"), 0);
}

TEST_F(TreeWalkTest, StructureTreesMarkTheirArgumentRecords) {
  // The two answers appear in the root's record as places 2 and 4; the value node's record leaves
  // both places empty.
  Script(JuxId_GetStructureObjects, [](JuxLib::CJuxMethod& method) {
    Answer(method, 1, Object(kWalkBeta));
    Answer(method, 2, Object(kWalkGamma));
  });
  Script(JuxId_ShowsClassFlags,
         [](JuxLib::CJuxMethod& method) { Answer(method, 1, Boolean(true)); });
  site->offer_drop_flags = true;
  // This text comes back unchanged as place 8 of both records.
  site->drop_flags = "4";
  const std::string alpha =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkAlpha).GetIdentification());
  const std::string beta =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkBeta).GetAddress());
  const std::string gamma =
      JuxLib::CJuxString::ToString(knav_testing::Model(kWalkGamma).GetAddress());
  const CJuxValue root = WalkNode(
      {{"ox", Object(kWalkAlpha)},
       {"cx", WalkChildren({WalkNode({{"vx", Object(kWalkGamma)}}, CXMLTree::kNodeLoaded)})}});
  struct Case {
    std::uint64_t flags;
    std::string root;
    std::string value_node;
  };
  // The root: the structure objects in 2 and 4, its drop bit (1024) and,
  // not editable, the mark (512); the value node: not editable or a value
  // that is no changeable attribute, so marked.
  for (const Case& c : {
           // The last place is a sum: 1618 = 1024 + 512 + 82 for the root and 594 = 512 + 82 for
           // the value node. In the second case the root loses the mark, 1024 + 82 = 1106, while
           // the value node keeps it.
           Case{Bit(10) | Bit(32), alpha + ";" + beta + ";;" + gamma + ";1;;0;4;1618",
                ";;;;1;" + gamma + ";0;4;594"},
           Case{Bit(10) | Bit(32) | Bit(1), alpha + ";" + beta + ";;" + gamma + ";1;;;4;1106",
                ";;;;1;" + gamma + ";;4;594"},
       }) {
    SCOPED_TRACE(c.flags);
    site->flags = c.flags;
    auto tree = Tree({{"IsCTLStructure", Boolean(true)}});
    const std::string xml = Render(*tree.Get(), root);
    EXPECT_EQ(WalkRecords(xml), (std::vector<std::string>{c.root, c.value_node}));
  }
}

TEST_F(TreeWalkTest, TheClickTemplateIsExpandedWithTheNodesVariables) {
  // This site takes the place of the fixture's, so the flags and the field name that SetUp gave to
  // the other one have to be set again.
  auto patching = ComObject<TreeWalkPatchSite>::Create();
  patching->flags = Bit(10);
  patching->field_prefix = "tree";
  auto tree = Tree({{"Click", Text("go")}, {"Action", Object(kWalkChildrenAction)}},
                   patching->GetUnknown());
  // The tree gets the service from its site. Without it no template would be expanded, and the
  // checks below would say little about the cause.
  ASSERT_TRUE(tree->patch_service);
  const auto address = [](ObjectId id) {
    return JuxLib::CJuxString::ToString(knav_testing::Model(id).GetAddress());
  };
  const auto identification = [](ObjectId id) {
    return JuxLib::CJuxString::ToString(knav_testing::Model(id).GetIdentification());
  };
  const CJuxValue root =
      WalkNode({{"ox", Object(kWalkAlpha)},
                {"vx", Object(kWalkBeta)},
                {"cx", WalkChildren({WalkNode({{"vx", Object(kWalkGamma)}, {"ix", Text("3")}},
                                              CXMLTree::kNodeLoaded)})}});
  ASSERT_EQ(tree->ViewValue(&root), S_OK);
  // sys_branchvalue, sys_id, sys_index, sys_parent, sys_objectview,
  // sys_view, sys_action.
  const std::string action = address(kWalkChildrenAction);
  // For the root, "vx" beta is value 6 and value 5 is empty. The value node has no object, so
  // value 1 is still alpha; its own "vx" gamma is value 5, its "ix" is value 3, and beta stays in
  // 6.
  EXPECT_EQ(patching->expansions,
            (std::vector<std::string>{
                identification(kWalkAlpha) + "|0|||" + "|" + address(kWalkBeta) + "|" + action,
                identification(kWalkAlpha) + "|0_0|3||" + address(kWalkGamma) + "|" +
                    address(kWalkBeta) + "|" + action}))
      << "the value node's view object is its ancestor's";
  // Each click ends in a single "+": both nodes start from the template "go" and not from the text
  // expanded for the node before.
  const std::vector<std::string> clicks = {"Click|0|" + identification(kWalkAlpha) + "||go+",
                                           "Click|0_0|" + identification(kWalkAlpha) + "||go+"};
  std::vector<std::string> written;
  // Verb branches are recorded in the same list, so the clicks are picked out with their order
  // kept.
  for (const std::string& branch : patching->branches) {
    if (branch.rfind("Click|", 0) == 0) written.push_back(branch);
  }
  EXPECT_EQ(written, clicks);
}

TEST_F(TreeOpenAllTest, AValueNodesRangeTakesTheChildrenItsValueGives) {
  AnswerChildren([](const JuxLib::CJuxObject&) { return WalkNumbered(2); });
  auto tree = Tree({{"Action", Object(kWalkChildrenAction)}});
  // The pass without the script must come first, as nothing in the loop takes the script back once
  // it is set.
  for (const bool bound : {false, true}) {
    SCOPED_TRACE(bound);
    if (bound) {
      Script(JuxId_GetValueNodeChildren, [](JuxLib::CJuxMethod& method) {
        Answer(method, 1, WalkNode({{"cx", WalkNumbered(5)}}));
      });
    }
    IndexPath path;
    path.count = 1;
    CXMLTree::TreeWalk walk;
    walk.path = &path;
    TreeNodeRecord record;
    record.Init(nullptr, WalkNode({{"ox", Object(kWalkAlpha)}}), false);
    ASSERT_EQ(tree->WriteTree(), S_OK);
    // Gamma as the last argument makes this the range of a value node. Starting at index 1, the
    // action's 2 children leave 1 to write; once JuxId_GetValueNodeChildren answers, its 5
    // children are taken instead and leave 4.
    EXPECT_EQ(tree->WriteChildRange(walk, knav_testing::Model(kWalkAlpha), 1, 0, "[]", &record,
                                    knav_testing::Model(kWalkGamma)),
              S_OK);
    ASSERT_EQ(CmGen::CloseSchemaElement(*tree.Get()), S_OK);
    EXPECT_EQ(WalkCount(Page(), "<Node "), bound ? 4 : 1) << "from the second child on";
  }
}

}  // namespace
