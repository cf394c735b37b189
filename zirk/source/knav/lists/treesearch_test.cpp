// The tree's search on the recording site, the kernel's answers scripted:
// the descent below the start node within the limits or along the search
// path, the answer with the hit's index path and the start node written
// again, the groups and the cycles on the way, the search for an object,
// the stop mark, what a search that finds nothing answers, the trimming of
// the search path and the start node's objects that the user may not read.
#include "lists/treesearch.h"

#include "h/juxvaluearray.h"
#include "juxlib/result.h"
#include "lists/testdata/treefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::TreeBoolean;
using knav_testing::TreeInteger;
using knav_testing::TreeText;

// Runs SearchTree against a scripted kernel. SetUp fills the model and scripts the children method
// from the `children` map, SearchedTree makes a tree over the open state in `state`, and Search
// runs one request and gathers what it wrote and reported. The tests then read the opened keys
// back from `state` and the caption from `parameters`, so a test that loops over cases replaces
// whichever of the two it checks.
class TreeSearchTest : public knav_testing::TreeFixture {
 protected:
  static constexpr ObjectId kDrafts = JuxLib::MakeId(500, 9661);
  static constexpr ObjectId kSecret = JuxLib::MakeId(500, 9662);
  static constexpr ObjectId kSecretClass = JuxLib::MakeId(500, 9663);
  static constexpr ObjectId kKeepers = JuxLib::MakeId(500, 9664);
  static constexpr ObjectId kSecretGrant = JuxLib::MakeId(500, 9665);
  static constexpr ObjectId kValue = JuxLib::MakeId(500, 9666);
  static constexpr ObjectId kValueClass = JuxLib::MakeId(500, 9667);
  static constexpr ObjectId kSearchRoot = JuxLib::MakeId(500, 9668);

  void SetUp() override {
    TreeFixture::SetUp();
    // An ASSERT that fails in the base SetUp leaves only that function, so this one has to stop by
    // itself before it builds on a half-made fixture.
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Object(kDrafts, kFolderClass, "olddrafts");
    // Only keepers may read secrets; the user is none.
    b.Class(kSecretClass, "TreeSecret", {Meta::kObject});
    b.Object(kSecret, kSecretClass, "secretdrafts");
    b.Role(kKeepers, "treekeepers");
    b.Grant(kSecretGrant, {kKeepers}, {kSecretClass}, {Meta::kRightRead});
    // The class carries the stop attribute so that a test can set it on kValue; left unset here,
    // it reads as no stop mark.
    b.Class(kValueClass, "TreeSearchValue", {Meta::kObject}, {JuxId_attrstopopen});
    b.Object(kValue, kValueClass, "treevalue");
    // The path trimming knows a root by its class alone, so an object of the class SearchResult is
    // enough to stand as one.
    b.Object(kSearchRoot, JuxId_SearchResult, "searchroot");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    state = JuxLib::CJuxRuntime::CreateDictionary();
    // The tree loads its open state from here, so a test that wants another state must replace
    // both `state` and this before it calls SearchedTree.
    site->customization = state;
    parameters = JuxLib::CJuxRuntime::CreateDictionary();
    // root: letters (archive), reports (drafts)
    children = {{kRoot, {kLetters, kReports}}, {kLetters, {kArchive}}, {kReports, {kDrafts}}};
    // The map is read when the call comes, so a test may assign `children` after SetUp. An object
    // without an entry answers an empty list, and the call still counts in `children_asked`.
    JuxLib::ActionRegistry::Get().Script(kChildrenMethod, [this](JuxLib::ActionContext& call) {
      ++children_asked;
      CJuxValueArray nodes;
      const auto found = children.find(call.target.GetID());
      if (found != children.end()) {
        for (const ObjectId child : found->second)
          EXPECT_EQ(nodes.Append(Node({{"ox", Object(child)}})), S_OK);
      }
      Answer(call.method, 1, nodes);
      return S_OK;
    });
  }

  // A tree producing `children` through "Action", keeping an open state,
  // with the limits the web configuration would give.
  ComPtr<ComObject<CXMLTree>> SearchedTree() {
    auto tree = Tree({{"Action", Object(kChildrenMethod)}});
    // Far more than the children any test gives, so indexes stay ungrouped unless a test lowers
    // it.
    tree->group_size = TreeInteger(500);
    tree->open_all_max_depth = TreeInteger(10);
    tree->open_all_max_nodes = TreeInteger(1000);
    // SearchTree expects the open state to be loaded already; without this, keys a test put into
    // `state` beforehand would not count as open.
    EXPECT_EQ(tree->LoadOpenState({}, false), S_OK);
    return tree;
  }

  // The root's key as a rendering makes it.
  static std::string RootKey() { return "-" + Identification(kRoot); }
  // A node reference: index path, level, key, node object, and the fields
  // 5 and 7 given.
  static std::string Reference(const std::string& key, ObjectId object,
                               const std::string& view = "", const std::string& value = "") {
    // Split at ";" this gives path "0", level 0, the key in field 2, the object in 3, the view in
    // 5 and the value in 7. Fields 4 and 6 stay empty but must be there to keep the later ones in
    // place.
    return "0;0;" + key + ";" + Address(object) + ";;" + view + ";;" + value;
  }

  struct SearchAnswer {
    HRESULT status = S_OK;
    std::string page;
    bool saved = false;
    // How often the start node's writer ran; the search calls it only when the save flag is set.
    int rewrites = 0;
  };
  // Searches `text` from the node of `reference` along `path`.
  SearchAnswer Search(CXMLTree& tree, const std::string& text, const std::string& reference,
                      bool by_object = false, CJuxValue path = CJuxValue(),
                      const char* no_trim = "") {
    SearchAnswer answer;
    // The request holds views, not copies. They stay valid because the strings belong to this
    // function's arguments and outlive the call.
    const TreeSearchRequest request{
        .text = text, .node_reference = reference, .no_trim = no_trim, .by_object = by_object};
    answer.status = SearchTree(
        tree, parameters, &path, request,
        [&](const CJuxValue& cache) {
          // The writer is handed the cache the search filled while asking for children, which has
          // to be a dictionary even if nothing was cached.
          EXPECT_TRUE(JuxLib::CJuxDictionary::FromValue(cache).IsDictionary());
          ++answer.rewrites;
          return rewrite_status;
        },
        &answer.saved);
    answer.page = Page();
    // SearchTree trims the path in place. `path` is this function's own copy, so the trimmed one
    // is kept here for the tests on trimming.
    searched_path = path;
    return answer;
  }

  std::string Page() {
    const std::string xml = site->Xml();
    const std::size_t declaration = xml.find("?>");
    // Cuts the XML declaration, so that a search that wrote nothing compares equal to an empty
    // string.
    return declaration == std::string::npos ? xml : xml.substr(declaration + 2);
  }
  // The open keys in the order they are stored. The search opens nodes while its recursion
  // returns, so the deepest node comes first and the start node last.
  std::vector<std::string> OpenKeys() const {
    std::vector<std::string> keys;
    const CJuxValue open = state.GetEntry("open");
    const CJuxValue* data = CJuxValueArray::GetData(open);
    for (std::uint32_t i = 0; i < open.GetValueCount(); ++i)
      keys.push_back(JuxLib::CJuxString::ToString(data[i]));
    return keys;
  }
  std::string ErrorCaption() const {
    return JuxLib::CJuxString::ToString(parameters.GetEntryValue("sys_errorcaption"));
  }

  // A search path through `objects`; the kernel's open-path test answers
  // "on the path" for each of them.
  static CJuxValue SearchPath(const std::vector<ObjectId>& objects) {
    CJuxValueArray path;
    for (const ObjectId id : objects) {
      // Only the object is set. An entry without `startview` still matches a start node that has
      // no value object, as the trimming compares the value only when the start node has one.
      auto entry = JuxLib::CJuxAggregate::Create(*JuxRef_BreadcrumbEntry());
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_startobject(), Object(id)), S_OK);
      EXPECT_EQ(path.Append(entry), S_OK);
    }
    // Building a path also installs the test that goes with it, so the latest call decides what
    // counts as on the path. The ids are captured by copy because the script runs after this
    // function has returned.
    JuxLib::ActionRegistry::Get().Script(JuxId_TestTreeOpenPath,
                                         [objects](JuxLib::ActionContext& call) {
                                           bool on = false;
                                           for (const ObjectId id : objects)
                                             on = on || call.target == Object(id);
                                           // Argument 5 is `on_path`, counted after the
                                           // transaction: level, object, view, path, then this.
                                           // Neither the level nor the path's end plays a part in
                                           // the scripted answer.
                                           Answer(call.method, 5, TreeBoolean(on));
                                           return S_OK;
                                         });
    return path;
  }
  // Reads a path back as object names, top first; a blank path gives an empty list.
  static std::vector<std::string> PathObjects(const CJuxValue& path) {
    std::vector<std::string> names;
    CJuxValueArray list;
    EXPECT_EQ(list.AssignOrEmpty(path, JuxLib::CJuxType::AGGREGATE), S_OK);
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      const CJuxObject object =
          AggregateGetObject_startobject(JuxLib::CJuxAggregate::FromValue(list[i]));
      names.push_back(JuxLib::CJuxString::ToString(object.GetName(JuxLib::CJuxTransaction())));
    }
    return names;
  }

  std::map<ObjectId, std::vector<ObjectId>> children;
  int children_asked = 0;
  // What the start node's writer returns, for the test of a failing rewrite.
  HRESULT rewrite_status = S_OK;
  JuxLib::CJuxDictionary state;
  JuxLib::CJuxDictionary parameters;
  CJuxValue searched_path;
};

// The search enters letters and archive first, which leaves the index path at 0_0_0. Naming
// reports cuts it back to two entries, 0_1, and drafts adds its own 0. The drafts match before
// their children are asked for, hence four calls and not five.
TEST_F(TreeSearchTest, AHitBelowIsFoundDepthFirstAndTheWayOpensForTheWalk) {
  auto tree = SearchedTree();
  const SearchAnswer answer = Search(*tree.Get(), "DRAFTS", Reference(RootKey(), kRoot));
  ASSERT_EQ(answer.status, S_OK);
  EXPECT_EQ(answer.page, "<TreeSearchResult id=\"0_1_0\"/>") << "root [0], reports 1, drafts 0";
  EXPECT_TRUE(answer.saved);
  EXPECT_EQ(answer.rewrites, 1) << "the start node is written again";
  EXPECT_EQ(children_asked, 4) << "root, letters, archive, reports";
  // The walk opens what the search opened: the drafts are shown, the
  // letters' archive is not.
  const CJuxValue root = Node({{"ox", Object(kRoot)}});
  // Rendering on the same tree checks that the keys the search made are the keys the walk looks
  // up; a difference in either would leave the drafts hidden.
  ASSERT_EQ(tree->ViewValue(&root), S_OK);
  const std::string xml = Page();
  EXPECT_NE(xml.find("header=\"olddrafts\""), std::string::npos) << xml;
  EXPECT_EQ(xml.find("header=\"archive\""), std::string::npos) << xml;
}

TEST_F(TreeSearchTest, AStartBelowTheRootNamesItsChildrenAsTheWalkDoes) {
  children = {{kReports, {kDrafts}}, {kDrafts, {kArchive}}};
  auto tree = SearchedTree();
  // Below the root a node without view object hands its children its key
  // with one more "-".
  const std::string reports = RootKey() + "-" + Identification(kReports);
  // The start path 0_1 is the prefix of the answer: drafts adds 0 and archive another 0. The level
  // is 1 here because the key of the children depends on it.
  const SearchAnswer answer =
      Search(*tree.Get(), "archive", "0_1;1;" + reports + ";" + Address(kReports));
  EXPECT_EQ(answer.page, "<TreeSearchResult id=\"0_1_0_0\"/>");
  EXPECT_EQ(OpenKeys(),
            (std::vector<std::string>{reports + "--" + Identification(kDrafts), reports}));
}

TEST_F(TreeSearchTest, AVisibleHitAnswersTheResultAlone) {
  // The root is open before the search. Opening it again changes nothing, so the save flag stays
  // false and the start node is not written.
  ASSERT_EQ(state.SetEntry("open", CJuxValueArray::FromValue(TreeText(RootKey().c_str()))), S_OK);
  auto tree = SearchedTree();
  const SearchAnswer answer = Search(*tree.Get(), "reports", Reference(RootKey(), kRoot));
  EXPECT_EQ(answer.status, S_OK);
  EXPECT_EQ(answer.page, "<TreeSearchResult id=\"0_1\"/>");
  EXPECT_FALSE(answer.saved);
  EXPECT_EQ(answer.rewrites, 0);
  EXPECT_EQ(OpenKeys(), std::vector<std::string>{RootKey()});
}

// The text match comes before the descent, so a start node that matches answers its own path 0_3
// unextended and no children are asked for.
TEST_F(TreeSearchTest, TheStartNodeItselfIsAHitWithItsOwnPath) {
  auto tree = SearchedTree();
  const SearchAnswer answer =
      Search(*tree.Get(), "ROOT", "0_3;1;" + RootKey() + ";" + Address(kRoot));
  EXPECT_EQ(answer.page, "<TreeSearchResult id=\"0_3\"/>");
  EXPECT_EQ(children_asked, 0);
}

// A node is matched before its limits are checked, so the limits bound which nodes are entered,
// not which can be hits. One branch over the limit records the error but does not end the search:
// with depth 1 the archive at depth 2 is refused, yet reports at depth 1 is still entered and the
// drafts are found.
TEST_F(TreeSearchTest, TheLimitsStopTheSearchWithTheirErrors) {
  struct Case {
    std::int64_t max_depth;
    std::int64_t max_nodes;
    const char* text;
    CJuxObject error;  // blank: found
  };
  const Case cases[] = {
      {10, 1000, "drafts", {}},
      {1, 1000, "drafts", {}},
      {0, 1000, "drafts", *JuxRef_ErrOpenAllTooDeep()},
      {10, 2, "drafts", {}},
      {10, 1, "drafts", *JuxRef_ErrOpenAllTooMany()},
      {10, 1000, "nowhere", *JuxRef_ErrTreeSearchNotFound()},
  };
  // root: letters (archive), reports (drafts): the drafts are reached
  // through the second child, at depth 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.max_depth << " " << c.max_nodes << " " << c.text);
    // The caption of a case that failed would otherwise still be there when the next one expects
    // none.
    parameters = JuxLib::CJuxRuntime::CreateDictionary();
    auto tree = SearchedTree();
    tree->open_all_max_depth = TreeInteger(c.max_depth);
    tree->open_all_max_nodes = TreeInteger(c.max_nodes);
    const SearchAnswer answer = Search(*tree.Get(), c.text, Reference(RootKey(), kRoot));
    if (!JuxLib::HasValue(c.error)) {
      EXPECT_EQ(answer.status, S_OK);
      EXPECT_EQ(answer.page, "<TreeSearchResult id=\"0_1_0\"/>");
      EXPECT_EQ(ErrorCaption(), "");
      continue;
    }
    EXPECT_TRUE(FAILED(answer.status));
    EXPECT_TRUE(JuxLib::CJuxResult::GetError(answer.status) == c.error);
    EXPECT_NE(JuxLib::CJuxString::ToString(JuxLib::CJuxResult::GetResultString(answer.status)), "");
    EXPECT_EQ(ErrorCaption(), "Search");
    EXPECT_EQ(answer.page, "");
    EXPECT_FALSE(answer.saved);
  }
}

// The path test stands in for both limits, which are 0 here. When nothing below the last path
// entry is a hit, the index path is cut back to that entry, it is opened, and the search counts as
// successful, so no error comes back.
TEST_F(TreeSearchTest, APathLeadsBeyondTheLimitsAndOpensAsFarAsItGoes) {
  struct Case {
    std::vector<ObjectId> path;
    const char* text;
    const char* id;
  };
  const Case cases[] = {
      // Along the path the limits do not count.
      {{kRoot, kReports, kDrafts}, "drafts", "0_1_0"},
      // The hit lies beyond the path's end: the way opens to there.
      {{kRoot, kReports}, "drafts", "0_1"},
      // Off the path nothing is searched: the answer is the way to its end.
      {{kRoot, kLetters}, "drafts", "0_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case compares the whole list of open keys, so it must start from an empty state.
    state = JuxLib::CJuxRuntime::CreateDictionary();
    site->customization = state;
    auto tree = SearchedTree();
    tree->open_all_max_depth = TreeInteger(0);
    tree->open_all_max_nodes = TreeInteger(0);
    const SearchAnswer answer =
        Search(*tree.Get(), c.text, Reference(RootKey(), kRoot), false, SearchPath(c.path));
    EXPECT_EQ(answer.status, S_OK);
    EXPECT_EQ(answer.page, std::string("<TreeSearchResult id=\"") + c.id + "\"/>");
    EXPECT_TRUE(answer.saved);
    // The second path entry is the child of the root that must be open; its key is the root's key,
    // a "-" and its identification.
    const std::string opened = RootKey() + "-" + Identification(c.path[1]);
    EXPECT_EQ(OpenKeys(), (std::vector<std::string>{opened, RootKey()}));
  }
}

// With one entry left, the children of the start node can still be named and reports ends the path
// with 1. With none left, SearchChildren gives up before it looks at a child, even though reports
// lies directly below.
TEST_F(TreeSearchTest, AFullIndexPathNamesNoDeeperHit) {
  for (const std::uint32_t entries : {IndexPath::kMaxEntries - 1, IndexPath::kMaxEntries}) {
    SCOPED_TRACE(entries);
    parameters = JuxLib::CJuxRuntime::CreateDictionary();
    std::string path = "0";
    // The path starts with one entry, so the loop adds `entries` - 1 more.
    for (std::uint32_t i = 1; i < entries; ++i) path += "_0";
    auto tree = SearchedTree();
    const SearchAnswer answer =
        Search(*tree.Get(), "reports", path + ";0;" + RootKey() + ";" + Address(kRoot));
    if (entries == IndexPath::kMaxEntries) {
      EXPECT_TRUE(JuxLib::CJuxResult::GetError(answer.status) == *JuxRef_ErrTreeSearchNotFound());
    } else {
      EXPECT_EQ(answer.page, "<TreeSearchResult id=\"" + path + "_1\"/>");
    }
  }
}

// The key handed to children holds the identifications of the ancestors. When reports offers
// letters again, that id is found in the key and the child is skipped before it is matched.
TEST_F(TreeSearchTest, CyclicReferencesEnd) {
  // The reports hold the letters that hold them.
  children = {{kRoot, {kLetters}}, {kLetters, {kReports}}, {kReports, {kLetters}}};
  // A script that sets no answer leaves the match at its initial false, so the search has to visit
  // everything it can reach, and the calls can be counted.
  Script(JuxId_MatchTreeNodeText, [](JuxLib::CJuxMethod&) {});
  auto tree = SearchedTree();
  tree->open_all_max_depth = TreeInteger(100);
  const SearchAnswer answer = Search(*tree.Get(), "nowhere", Reference(RootKey(), kRoot));
  EXPECT_TRUE(JuxLib::CJuxResult::GetError(answer.status) == *JuxRef_ErrTreeSearchNotFound())
      << "no limit was reached";
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_MatchTreeNodeText).size(), 3u)
      << "root, letters and reports once each";
}

// With groups of 2 the five children fall into groups starting at 0, 2 and 4. Reports has index 4,
// which is 4 - 4 = 0 within its group, and drafts is 1 within the first group of reports.
TEST_F(TreeSearchTest, GroupedIndexesAreRelativeAndTheHitsGroupOpens) {
  site->flags = 1ull << 10;
  children = {{kRoot, {kLetters, kLetters, kLetters, kArchive, kReports}},
              {kReports, {kArchive, kDrafts}}};
  auto tree = SearchedTree();
  tree->group_size = TreeInteger(2);
  const SearchAnswer answer = Search(*tree.Get(), "drafts", Reference(RootKey(), kRoot));
  EXPECT_EQ(answer.page, "<TreeSearchResult id=\"0_0_1\"/>") << "reports is 4, the first of 4 to 5";
  const auto groups = JuxLib::CJuxDictionary::FromValue(state.GetEntryValue("opengroups"));
  // The open group is kept under the parent's key as the index it starts at.
  EXPECT_EQ(groups.GetEntryValue(RootKey().c_str()).ToInteger(), 4);
  // The walk shows the drafts in the open group.
  const CJuxValue root = Node({{"ox", Object(kRoot)}});
  ASSERT_EQ(tree->ViewValue(&root), S_OK);
  EXPECT_NE(Page().find("header=\"olddrafts\""), std::string::npos);
}

// Without a path, a node at depth 1 is compared but not entered, so the drafts at depth 2 stay out
// of reach. Along a path this bound does not apply.
TEST_F(TreeSearchTest, SearchObjectWithoutPathLooksOneLevelDown) {
  struct Case {
    ObjectId target;
    const char* id;  // empty: not found
  };
  for (const Case& c : {Case{kRoot, "0"}, Case{kReports, "0_1"}, Case{kDrafts, ""}}) {
    SCOPED_TRACE(c.id);
    parameters = JuxLib::CJuxRuntime::CreateDictionary();
    auto tree = SearchedTree();
    const SearchAnswer answer =
        Search(*tree.Get(), Address(c.target), Reference(RootKey(), kRoot), true);
    EXPECT_EQ(answer.status, S_OK);
    EXPECT_EQ(answer.page,
              *c.id == 0 ? "" : std::string("<TreeSearchResult id=\"") + c.id + "\"/>");
    // Unlike a text search, which sets the caption and returns an error, this one returns success
    // with nothing written.
    EXPECT_EQ(ErrorCaption(), "") << "finding no object is no error";
  }
  // Along a path it goes deeper.
  auto tree = SearchedTree();
  const SearchAnswer answer = Search(*tree.Get(), Address(kDrafts), Reference(RootKey(), kRoot),
                                     true, SearchPath({kRoot, kReports, kDrafts}));
  EXPECT_EQ(answer.page, "<TreeSearchResult id=\"0_1_0\"/>");
}

// root: letters, a value node "values" holding "the needle".
TEST_F(TreeSearchTest, ValueChildrenAreSearchedInTheirOwnLists) {
  // Both nodes carry the same value object and differ only in text, so the text search has to tell
  // them apart by "sx".
  const CJuxValue needle = Node({{"vx", Object(kValue)}, {"sx", TreeText("the needle")}});
  const CJuxValue values = Node({{"vx", Object(kValue)},
                                 {"sx", TreeText("values")},
                                 {"cx", CJuxValueArray::FromValue(needle)}});
  // Replaces the fixture's script, so the `children` map plays no part here. The value node's own
  // children come from its "cx" list and are not asked for through this method.
  JuxLib::ActionRegistry::Get().Script(kChildrenMethod, [&](JuxLib::ActionContext& call) {
    CJuxValueArray nodes;
    if (call.target == Object(kRoot)) {
      EXPECT_EQ(nodes.Append(Node({{"ox", Object(kLetters)}})), S_OK);
      EXPECT_EQ(nodes.Append(values), S_OK);
    }
    Answer(call.method, 1, nodes);
    return S_OK;
  });
  auto tree = SearchedTree();
  EXPECT_EQ(Search(*tree.Get(), "NEEDLE", Reference(RootKey(), kRoot)).page,
            "<TreeSearchResult id=\"0_1_0\"/>");
  // The value node opened on the way is open for the walk.
  const CJuxValue root = Node({{"ox", Object(kRoot)}});
  ASSERT_EQ(tree->ViewValue(&root), S_OK);
  EXPECT_NE(Page().find("header=\"the needle\""), std::string::npos);
  // By object, the value node is the one of its value.
  EXPECT_EQ(Search(*tree.Get(), Address(kValue), Reference(RootKey(), kRoot), true).page,
            "<TreeSearchResult id=\"0_1\"/>");
}

// The start node shows a value: the kernel gives the node of the value.
TEST_F(TreeSearchTest, AValueStartNodeSearchesTheNodeOfItsValue) {
  // The needle is reached only through the list in the scripted answer, because the root's
  // ordinary children hold no such node.
  const CJuxValue needle = Node({{"vx", Object(kValue)}, {"sx", TreeText("the needle")}});
  Script(JuxId_GetValueNodeChildren, [&](JuxLib::CJuxMethod& method) {
    Answer(method, 1,
           Node({{"sx", TreeText("values")}, {"cx", CJuxValueArray::FromValue(needle)}}));
  });
  // An address in field 7 makes this a value node, which sends the search through SearchValueNode
  // instead of SearchNode.
  const std::string reference = Reference(RootKey(), kRoot, "", Address(kValue));
  struct Case {
    const char* text;
    const char* id;
    bool saved;
  };
  // "needle" hits child 0 of the value's node, so the start node has to open and the state
  // changes. "VALUES" hits the start node itself, which keeps path 0 and opens nothing.
  for (const Case& c : {Case{"needle", "0_0", true}, Case{"VALUES", "0", false}}) {
    SCOPED_TRACE(c.text);
    state = JuxLib::CJuxRuntime::CreateDictionary();
    site->customization = state;
    auto tree = SearchedTree();
    const SearchAnswer answer = Search(*tree.Get(), c.text, reference);
    EXPECT_EQ(answer.page, std::string("<TreeSearchResult id=\"") + c.id + "\"/>");
    EXPECT_EQ(answer.saved, c.saved);
  }
}

TEST_F(TreeSearchTest, TheStopMarkEndsTheSearch) {
  JuxLib::ModelBuilder b;
  // Set on the object both halves of the test use: first as the start node's value, then as the
  // view of a child.
  b.Set(kValue, JuxId_attrstopopen, CJuxValueArray::FromValue(TreeBoolean(true)));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  auto tree = SearchedTree();
  // A value start node whose value carries the stop mark finds nothing.
  SearchAnswer answer =
      Search(*tree.Get(), "drafts", Reference(RootKey(), kRoot, "", Address(kValue)));
  EXPECT_TRUE(JuxLib::CJuxResult::GetError(answer.status) == *JuxRef_ErrTreeSearchNotFound());
  // The mark is read before the kernel is asked for children, so not even the first call happens.
  EXPECT_EQ(children_asked, 0);
  // On the path, a child whose view carries it is where the search ends.
  const CJuxValue marked =
      Node({{"ox", Object(kLetters)},
            {"vx", Object(kValue)},
            {"cx", CJuxValueArray::FromValue(Node({{"ox", Object(kArchive)}}))}});
  // The child's non-empty "cx" list matters: for an object child without one, the search ignores
  // the view and would not see the mark.
  JuxLib::ActionRegistry::Get().Script(kChildrenMethod, [&](JuxLib::ActionContext& call) {
    if (call.target == Object(kRoot)) Answer(call.method, 1, CJuxValueArray::FromValue(marked));
    return S_OK;
  });
  answer = Search(*tree.Get(), "archive", Reference(RootKey(), kRoot), false,
                  SearchPath({kRoot, kLetters, kArchive}));
  // The search ends at the marked child as if it were the hit, without entering it, although the
  // path goes on to the archive.
  EXPECT_EQ(answer.page, "<TreeSearchResult id=\"0_0\"/>");
  EXPECT_EQ(OpenKeys(), std::vector<std::string>{RootKey()}) << "the marked child stays closed";
}

TEST_F(TreeSearchTest, TheSearchPathIsTrimmedToTheStartNode) {
  auto tree = SearchedTree();
  // Entries above the start node go; a repeated entry goes when the kernel
  // folds it.
  Script(JuxId_GetDefaultView,
         [](JuxLib::CJuxMethod& method) { Answer(method, 2, TreeBoolean(true)); });
  // Argument 2 is the folding flag. The root goes because it comes before the start entry, the
  // second letters because it repeats the entry kept just before it.
  Search(*tree.Get(), "nowhere", Reference(RootKey(), kLetters), false,
         SearchPath({kRoot, kLetters, kLetters, kArchive}));
  EXPECT_EQ(PathObjects(searched_path), (std::vector<std::string>{"letters", "archive"}));
  // "1" keeps the path whole.
  Search(*tree.Get(), "nowhere", Reference(RootKey(), kLetters), false,
         SearchPath({kRoot, kLetters, kLetters, kArchive}), "1");
  EXPECT_EQ(PathObjects(searched_path),
            (std::vector<std::string>{"root", "letters", "letters", "archive"}));
  // A start node off the path leaves none.
  Search(*tree.Get(), "nowhere", Reference(RootKey(), kDrafts), false,
         SearchPath({kRoot, kLetters}));
  // With the path trimmed to nothing, the search goes on as one without a path, within the limits.
  EXPECT_EQ(PathObjects(searched_path), std::vector<std::string>{});
}

// Letters and the search root are dropped. Reports, the entry after the root, is replaced by the
// proposed way, here just the root folder, and the drafts follow it unchanged.
TEST_F(TreeSearchTest, APathStartsAgainAfterItsLastRoot) {
  // The kernel proposes the way to the entry after the root.
  Script(JuxId_ProposeBreadcrumb, [](JuxLib::CJuxMethod& method) {
    auto entry = JuxLib::CJuxAggregate::Create(*JuxRef_BreadcrumbEntry());
    EXPECT_EQ(entry.SetAttributeValue(*JuxRef_startobject(), Object(kRoot)), S_OK);
    Answer(method, 1, CJuxValueArray::FromValue(entry));
  });
  auto tree = SearchedTree();
  // "1" switches off only the trimming to the start node; the cut at the last root happens
  // regardless, so the result shows that step alone.
  Search(*tree.Get(), "nowhere", Reference(RootKey(), kRoot), false,
         SearchPath({kLetters, kSearchRoot, kReports, kDrafts}), "1");
  EXPECT_EQ(PathObjects(searched_path), (std::vector<std::string>{"root", "olddrafts"}));
}

TEST_F(TreeSearchTest, AStartObjectTheUserMayNotReadCountsAsNone) {
  // The secret object does have a matching child, so the search would find a hit if it ever
  // descended from there.
  children = {{kSecret, {kDrafts}}};
  auto tree = SearchedTree();
  // The unreadable object is read as blank, and a blank start node ends the search before any
  // match or limit check, which leaves the plain not-found error.
  const SearchAnswer answer = Search(*tree.Get(), "drafts", Reference("-s", kSecret));
  EXPECT_TRUE(JuxLib::CJuxResult::GetError(answer.status) == *JuxRef_ErrTreeSearchNotFound());
  EXPECT_EQ(children_asked, 0) << "no method runs on it";
  EXPECT_EQ(answer.page, "");
  EXPECT_TRUE(OpenKeys().empty());
}

TEST_F(TreeSearchTest, AFailedRewriteIsTheAnswer) {
  auto tree = SearchedTree();
  // The writer runs only if the search opened something; the fresh, closed state makes sure of
  // that, so its failure can become the status of the whole search.
  rewrite_status = E_FAIL;
  const SearchAnswer answer = Search(*tree.Get(), "drafts", Reference(RootKey(), kRoot));
  EXPECT_EQ(answer.status, E_FAIL);
  EXPECT_EQ(answer.rewrites, 1);
}

}  // namespace
