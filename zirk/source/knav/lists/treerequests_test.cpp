// The tree's requests through IControlRequest and IDoDefault of the tree
// made by its ProgID: the verb table and when it saves the open state for
// the user, the menu, the mark a structure tree's toggled node keeps, the
// default action's application, and the limits the binding reads from the
// web configuration.
#include "com/comobject.h"
#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "lists/testdata/treerequestfixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {
namespace tree_requests {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::TreeBoolean;
using knav_testing::TreeInteger;
using knav_testing::TreeText;
using Texts = std::vector<std::string>;

constexpr ObjectId kShownApp = JuxLib::MakeId(500, 9671);  // an application the user may read

class TreeRequestTest : public knav_testing::TreeRequestFixture {
 protected:
  void SetUp() override {
    TreeRequestFixture::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kShownApp, JuxId_WebApplication, "shownapp");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static std::string LettersKey() { return Key(RootKey(), kLetters); }
  static std::string Letters() {
    return Reference("0_0", "1", LettersKey(), Address(kLetters), Address(kRoot));
  }

  // Each MenuEntry as "<type>|<text>|<callback>|<branch id>".
  static Texts MenuEntries(const std::string& xml) {
    Texts entries;
    const std::regex entry("<MenuEntry([^>]*)/>");
    auto attribute = [](const std::string& tag, const char* name) {
      std::smatch value;
      const std::regex pattern(std::string(" ") + name + "=\"([^\"]*)\"");
      if (!std::regex_search(tag, value, pattern)) return std::string();
      return std::regex_replace(value[1].str(), std::regex("&apos;"), "'");
    };
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), entry);
         it != std::sregex_iterator(); ++it) {
      const std::string tag = (*it)[1];
      entries.push_back(attribute(tag, "type") + "|" + attribute(tag, "text") + "|" +
                        attribute(tag, "callback") + "|" + attribute(tag, "branchid"));
    }
    return entries;
  }
};

// Which verbs reach the node requests, and which save the open state.
TEST_F(TreeRequestTest, EachVerbChangesAndSavesTheOpenStateAsItsRowSays) {
  const std::string archive = Key(LettersKey() + "-", kArchive);
  Script(JuxId_GetObjectMenu, [](JuxLib::CJuxMethod&) {});
  const struct {
    std::string expression;
    Texts open;
    bool saved;
  } cases[] = {
      {"HANDLENODE:" + Letters(), {LettersKey()}, true},
      {"EXPAND:" + Letters(), {LettersKey(), archive}, true},
      {"UPDATE:" + Letters(), {}, false},
      {"ANYTHING:" + Letters(), {LettersKey()}, true},
      {":" + Letters(), {LettersKey()}, true},
      {Letters(), {}, true},  // no ":": the empty verb without references
      {"REDUCEHOME:", {}, true},
      {"MENU:", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    site->customization = JuxLib::CJuxRuntime::CreateDictionary();
    const std::size_t saves = Saves();
    auto tree = Tree();
    EXPECT_EQ(Ask(tree, c.expression), S_OK);
    Written();
    EXPECT_EQ(OpenKeys(), c.open);
    EXPECT_EQ(Saves() - saves, c.saved ? 1u : 0u);
  }
}

// A verb that begins "SEARCH" searches (by object for "SEARCHOBJECT" alone)
// from the node of part 1 along the kernel's path for part 2; the open
// state is saved only when the search opened the way to a hit.
TEST_F(TreeRequestTest, SearchVerbsSearchFromTheStartNodeAndSaveWhatTheyOpened) {
  Script(JuxId_RestoreBreadcrumb, [](JuxLib::CJuxMethod&) {});
  const std::string root = "|" + Reference("0", "0", RootKey(), Address(kRoot)) + "|pathkey";
  const struct {
    std::string expression;
    HRESULT hr;
    bool hit;
    bool saved;
  } cases[] = {
      {"SEARCHING:ARCH" + root, S_OK, true, true},
      {"SEARCH:nothing" + root,
       JuxLib::CJuxResult().SetError(*JuxRef_ErrTreeSearchNotFound(), "nothing"), false, false},
      {"SEARCHOBJECT:" + Address(kLetters) + root, S_OK, true, true},
      {"SEARCHOBJECT:" + Address(kArchive) + root, S_OK, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    site->customization = JuxLib::CJuxRuntime::CreateDictionary();
    const std::size_t saves = Saves();
    auto tree = Tree();
    EXPECT_EQ(Ask(tree, c.expression), c.hr);
    EXPECT_EQ(Written().find("<TreeSearchResult") != std::string::npos, c.hit);
    EXPECT_EQ(Saves() - saves, c.saved ? 1u : 0u);
    const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_RestoreBreadcrumb);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(JuxLib::CJuxString::ConvertToString(calls.back().arguments[0]), "pathkey");
  }
}

// The open state goes to the user's settings under the branch field and
// the settings key; it is not saved without either, nor by a tree that
// keeps none.
TEST_F(TreeRequestTest, TheOpenStateIsSavedUnderTheBranchFieldAndTheSettingsKey) {
  auto tree = Tree();
  EXPECT_EQ(Ask(tree, "HANDLENODE:" + Letters()), S_OK);
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_SaveUserSettings);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].arguments.size(), 6u);
  EXPECT_EQ(calls[0].arguments[0].ToInteger(), 0);
  EXPECT_TRUE(CJuxDictionary::FromValue(calls[0].arguments[1]) ==
              CJuxDictionary::FromValue(site->customization));
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(calls[0].arguments[2]), kBranchField);
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(calls[0].arguments[3]), Address(kRoot));

  const struct {
    const char* what;
    const char* cleared;  // an entry the request lacks
    bool keeps_state;
  } unsaved[] = {
      {"no branch field", "sys_branchfield", true},
      {"no settings key", "sys_object", true},
      {"no open state", "", false},
  };
  for (const auto& c : unsaved) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(request.SetEntryValue("sys_branchfield", TreeText(kBranchField)), S_OK);
    ASSERT_EQ(request.SetEntryValue("sys_object", Object(kRoot)), S_OK);
    if (*c.cleared != 0) {
      ASSERT_EQ(request.ClearEntry(c.cleared), S_OK);
    }
    const std::size_t saves = Saves();
    auto other = c.keeps_state ? Tree() : Tree({});
    EXPECT_EQ(Ask(other, "HANDLENODE:" + Letters()), S_OK);
    EXPECT_EQ(Saves(), saves);
  }
}

// A structure tree's toggled node keeps its children shown when the
// client expands it again: "IsCTLStructure" given, false too, with
// "Action" or "NodeAction".
TEST_F(TreeRequestTest, AToggledStructureNodeIsMarkedKeepOnExpand) {
  const CJuxValue action = Object(kChildrenMethod);
  const struct {
    const char* verb;
    bool structure_given;
    bool marked;
  } cases[] = {
      {"HANDLENODE", true, true},
      {"HANDLENODE", false, false},
      {"EXPAND", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + (c.structure_given ? " structure" : ""));
    site->customization = JuxLib::CJuxRuntime::CreateDictionary();
    auto tree = c.structure_given
                    ? Tree({{"Action", action}, {"IsCTLStructure", TreeBoolean(false)}})
                    : Tree();
    EXPECT_EQ(Ask(tree, std::string(c.verb) + ":" + Letters()), S_OK);
    const std::string written = Written();
    EXPECT_EQ(written.find("keeponexpand=\"1\"") != std::string::npos, c.marked) << written;
  }
}

// "MENU": the three entries of the tree's own verbs, a separator, then what
// the kernel's menu action answers for the menu key.
TEST_F(TreeRequestTest, TheMenuHoldsTheTreesVerbsThenTheKernelsEntries) {
  Script(JuxId_GetObjectMenu, [](JuxLib::CJuxMethod& method) {
    CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(entry.SetEntryValue("menutext", TreeText("Rename")), S_OK);
    EXPECT_EQ(entry.SetEntryValue("menutype", TreeInteger(2)), S_OK);
    EXPECT_EQ(entry.SetEntryValue("callback", TreeText("RENAME")), S_OK);
    CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(menu.SetEntry("menuentries", JuxLib::CJuxValueArray::FromValue(entry)), S_OK);
    Answer(method, 2, menu);
  });
  auto tree = Tree();
  EXPECT_EQ(Ask(tree, "MENU:[menu:JUX.1.500.1.1]"), S_OK);
  const std::string written = Written();
  EXPECT_EQ(written.rfind("<Menu>", 0), 0u) << written;
  EXPECT_EQ(MenuEntries(written), (Texts{"2|Expand|'EXPAND'|", "2|Collapse|'COLLAPSE'|",
                                         "2|Search|'SEARCH'|", "3|||", "2|Rename|RENAME|"}));
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetObjectMenu);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(calls[0].arguments[0]), "[menu:JUX.1.500.1.1]");

  JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectMenu,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(Ask(tree, "MENU:x"), E_ACCESSDENIED);
  EXPECT_EQ(Written(), "");
}

// The default action names the application of the call value for the
// engine, marked as an explorer's call, only where the user may read it.
TEST_F(TreeRequestTest, TheDefaultActionNamesOnlyAReadableApplication) {
  auto strings = [](std::initializer_list<std::string> texts) {
    JuxLib::CJuxValueArray list;
    for (const std::string& text : texts) {
      EXPECT_EQ(list.Append(TreeText(text.c_str())), S_OK);
    }
    return CJuxValue(list);
  };
  const struct {
    const char* what;
    CJuxValue call;
    std::string application;  // "" for none
  } cases[] = {
      {"readable", strings({Address(kShownApp), "a=1"}), Address(kShownApp)},
      {"unreadable", strings({Address(kHidden), "a=1"}), ""},
      {"no object", strings({"JUX.1.500.1.99999", "a=1"}), ""},
      {"nothing", CJuxValue(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    request = JuxLib::CJuxRuntime::CreateDictionary();
    ComPtr<IDoDefault> action;
    ASSERT_EQ(Tree().As(&action), S_OK);
    CJuxValue call = c.call;
    CJuxValue application;
    EXPECT_EQ(action->DoDefault(&request, &call, &application), S_OK);
    const bool named = !c.application.empty();
    EXPECT_EQ(JuxLib::HasValue(application), named);
    if (named) {
      EXPECT_EQ(JuxLib::CJuxString::ConvertToString(
                    JuxLib::CJuxObject::FromValue(application).GetAddress()),
                c.application);
    }
    EXPECT_EQ(request.GetEntryValue("mosk_isexplore").ToBoolean(), named);
    EXPECT_EQ(
        JuxLib::CJuxString::ConvertToString(request.GetEntryValue("sys_applicationarguments")),
        named ? "a=1" : "");
  }
}

// The binding's limits: the web configuration's, else 500, 10 and 1000; a
// configured 0 stays.
TEST_F(TreeRequestTest, TheBindingReadsTheLimitsOrTheirDefaults) {
  const struct {
    const char* what;
    bool configured;
    std::int64_t group, depth, nodes;
  } cases[] = {
      {"not configured", false, 500, 10, 1000},
      {"configured 0", true, 0, 0, 0},
      {"configured", true, 7, 3, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.configured) {
      JuxLib::ModelBuilder b;
      b.Set(JuxId_DefaultWebConfiguration, JuxId_treegroupsize, TreeInteger(c.group));
      b.Set(JuxId_DefaultWebConfiguration, JuxId_treeopenalldepth, TreeInteger(c.depth));
      b.Set(JuxId_DefaultWebConfiguration, JuxId_treeopenallnodes, TreeInteger(c.nodes));
      ASSERT_TRUE(b.Commit()) << b.GetError();
    }
    auto tree = ComObject<CXMLTree>::Create();
    const CJuxValue definition = Object(kNotes);
    EXPECT_EQ(tree->BindAttribute(&definition, "tree", 0), S_OK);
    for (const CJuxValue* limit :
         {&tree->group_size, &tree->open_all_max_depth, &tree->open_all_max_nodes}) {
      EXPECT_EQ(limit->GetTag(), JuxLib::JuxTag::kInteger);
    }
    EXPECT_EQ(tree->group_size.ToInteger(), c.group);
    EXPECT_EQ(tree->open_all_max_depth.ToInteger(), c.depth);
    EXPECT_EQ(tree->open_all_max_nodes.ToInteger(), c.nodes);
  }
}

}  // namespace tree_requests
}  // namespace
