#include "menus/menuwalker.h"

#include "juxlib/juxtoolsaccess.h"
#include "juxlib/juxtoolsexpression.h"
#include "menus/testing/menufixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Shape = std::vector<std::string>;

// Menus of commands a to f (each run by its own application on the
// Document class), separators, inline sections, a sub-menu and a menu anna
// may not read.
class MenuWalkerTest : public MenuTest {
 protected:
  static constexpr ObjectId kSeparator = JuxLib::MakeId(600, 100);
  static constexpr ObjectId kLockedMenuClass = JuxLib::MakeId(600, 101);
  static constexpr ObjectId kLocked = JuxLib::MakeId(600, 102);  // a command entry anna cannot read
  static constexpr ObjectId kApplication = JuxLib::MakeId(600, 103);
  static constexpr ObjectId kMenu = JuxLib::MakeId(600, 104);
  static constexpr ObjectId kInline = JuxLib::MakeId(600, 105);
  static constexpr ObjectId kInner = JuxLib::MakeId(600, 106);
  static constexpr ObjectId kSubMenu = JuxLib::MakeId(600, 107);
  static constexpr ObjectId kRule = JuxLib::MakeId(600, 108);
  static constexpr ObjectId kRuleClass = JuxLib::MakeId(600, 109);
  static constexpr int kCommands = 6;
  static constexpr ObjectId Entry(int i) { return JuxLib::MakeId(600, 110 + i); }
  static constexpr ObjectId Command(int i) { return JuxLib::MakeId(600, 120 + i); }
  static constexpr ObjectId App(int i) { return JuxLib::MakeId(600, 130 + i); }

  void SetUp() override {
    MenuTest::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kSeparator, JuxId_Menu, "separator");
    std::vector<std::pair<ObjectId, ObjectId>> lines;
    for (int i = 0; i < kCommands; ++i) {
      const std::string name(1, static_cast<char>('a' + i));
      b.Object(Command(i), kCommandClass, name);
      b.Object(App(i), JuxId_WebApplication, name + "app");
      b.Object(Entry(i), JuxId_Menu, name);
      b.Set(Entry(i), JuxId_menucommand, Object(Command(i)));
      lines.emplace_back(Command(i), App(i));
      names_[Address(Command(i))] = name;
    }
    b.Class(kLockedMenuClass, "LockedMenu", {JuxId_Menu}, {});
    b.Grant(JuxLib::MakeId(600, 140), {JuxLib::MakeId(600, 51)}, {kLockedMenuClass},
            {JuxLib::Meta::kRightRead});
    b.Object(kLocked, kLockedMenuClass, "locked");
    b.Set(kLocked, JuxId_menucommand, Object(Command(0)));
    b.Object(kApplication, JuxId_WebApplication, "application");
    for (ObjectId menu : {kMenu, kInline, kInner, kSubMenu}) b.Object(menu, JuxId_Menu);
    b.Set(kInline, JuxId_menuinline, Bool(true));
    b.Set(kInner, JuxId_menuinline, Bool(true));
    b.Class(kRuleClass, "ScopingRule", {JuxLib::Meta::kComponentObject}, {JuxId_valuesexpression});
    b.Object(kRule, kRuleClass, "rule");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    lines.emplace_back(kOpen, kOpenApp);
    AssignApplications(lines);
    builder_.emplace(Request());
    builder_->filter_kind = Object(JuxId_RightCheckType);
  }

  static void Lists(ObjectId menu, const std::vector<ObjectId>& entries) {
    Store(menu, JuxId_menuentries, Objects(entries));
  }

  // Each entry as the letter of its command, "-" for a separator, "app" for
  // an application and "[...]" for a sub-menu with its entries.
  Shape ShapeOf(const CJuxValue& entries) const {
    Shape shape;
    for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
      const CJuxValue entry = CJuxValueArray::GetData(entries)[i];
      const std::int64_t type =
          CJuxDictionary::FromValue(entry).GetEntryValue("menutype").ToInteger();
      if (type == kMenuTypeSeparator) {
        shape.push_back("-");
      } else if (type == kMenuTypeSubMenu) {
        std::string inner;
        for (const std::string& part :
             ShapeOf(CJuxDictionary::FromValue(entry).GetEntry("menuentries"))) {
          inner += part;
        }
        shape.push_back("[" + inner + "]");
      } else if (type == 6) {
        shape.push_back("app");
      } else {
        auto it = names_.find(Key(entry, "actact"));
        shape.push_back(it == names_.end() ? "?" : it->second);
      }
    }
    return shape;
  }

  Shape Walked(const std::vector<ObjectId>& entries) {
    CJuxValueArray output;
    EXPECT_EQ(AddMenuEntries(*builder_, Objects(entries), output, false, false, CJuxValue()), S_OK);
    return ShapeOf(output);
  }

  // The menu built for kMenu: its dictionary's own entries.
  Shape Built(const MenuWalkOptions& options = {}) {
    CJuxDictionary menu;
    EXPECT_EQ(BuildMenu(*builder_, menu, Object(kMenu), options), S_OK);
    return ShapeOf(menu.GetEntry("menuentries"));
  }

  std::optional<MenuTreeBuilder> builder_;
  std::map<std::string, std::string> names_;
};

TEST_F(MenuWalkerTest, SeparatorsStandOnlyBetweenEntries) {
  EXPECT_EQ(Walked({kSeparator, Entry(0), kSeparator, kSeparator, Entry(1), kSeparator}),
            (Shape{"a", "-", "b"}));
}

TEST_F(MenuWalkerTest, InlineSectionsStandBetweenSeparatorsOnce) {
  Lists(kInline, {Entry(1), kInner, kInline});
  Lists(kInner, {Entry(2)});
  // The inner section adds no separators of its own, and the section naming
  // itself is expanded once.
  EXPECT_EQ(Walked({Entry(0), kInline, Entry(3)}), (Shape{"a", "-", "b", "c", "-", "d"}));
}

TEST_F(MenuWalkerTest, ASubMenuHoldsItsOwnEntries) {
  Lists(kSubMenu, {Entry(1), kSeparator, Entry(2)});
  EXPECT_EQ(Walked({Entry(0), kSubMenu, Entry(3)}), (Shape{"a", "[b-c]", "d"}));
}

TEST_F(MenuWalkerTest, AnExpansionIndexBuildsOneGroup) {
  Lists(kInline, {Entry(1), Entry(2)});
  Lists(kMenu, {Entry(0), kInline, Entry(3), Entry(4), kInner, Entry(5)});
  Lists(kInner, {Entry(5)});
  const struct {
    std::int64_t index;
    Shape shape;
  } cases[] = {{1, {"b", "c"}},  // an inline entry: its own section
               {2, {"d", "e"}},  // an ordinary one: up to the next inline entry
               {5, {"f"}},
               {6, {}}};
  for (const auto& c : cases) {
    EXPECT_EQ(Built({.expansion_index = c.index}), c.shape) << c.index;
  }
  // The second f is the same command again: written once.
  EXPECT_EQ(Built(), (Shape{"a", "-", "b", "c", "-", "d", "e", "-", "f"}));
}

TEST_F(MenuWalkerTest, AMarkedMenuMarksItsCommandsOnly) {
  CJuxValueArray output;
  const CJuxValue marked = Objects({Entry(1)});
  ASSERT_EQ(AddMenuEntries(*builder_, Objects({Entry(0), kSeparator, Entry(1), kApplication}),
                           output, false, false, CJuxValue(), &marked),
            S_OK);
  EXPECT_EQ(Types(output), (std::vector<std::int64_t>{5, 3, 4, 6}));
  const CJuxValue application = output[3];
  EXPECT_EQ(Key(application, "actobj"), Address(kApplication));
  EXPECT_EQ(Key(application, "statecallback"), Address(kReport));
  EXPECT_EQ(Key(application, "actprototype"), Address(kView));
}

TEST_F(MenuWalkerTest, OrderingLinksMoveAnEntryToTheOneItNames) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> links;  // entry i links to entry j
    Shape shape;
  } cases[] = {
      {"forward: after the named entry", {{0, 2}}, {"b", "c", "a"}},
      {"backward: before the named entry", {{2, 0}}, {"c", "a", "b"}},
      {"two entries naming each other end", {{0, 1}, {1, 0}}, {"a", "b", "c"}},
      {"a link to an entry of another list", {{0, 5}}, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) Store(Entry(i), JuxId_menuorderlink, CJuxValueArray());
    for (const auto& [from, to] : c.links) {
      Store(Entry(from), JuxId_menuorderlink, Objects({Entry(to)}));
    }
    EXPECT_EQ(Walked({Entry(0), Entry(1), Entry(2)}), c.shape) << c.name;
  }
}

TEST_F(MenuWalkerTest, WeightedMenusPutTheFirstGroupFirst) {
  auto weight = [](ObjectId entry, std::int64_t group) {
    CJuxAggregate aggregate = CJuxAggregate::Create(Object(JuxId_menuweights));
    EXPECT_EQ(aggregate.SetAttributeValue(Object(JuxId_weightentry), Object(entry)), S_OK);
    EXPECT_EQ(aggregate.SetAttributeValue(Object(JuxId_weightgroup), Enum(group)), S_OK);
    return aggregate;
  };
  Store(kMenu, JuxId_menuweights,
        List({weight(Entry(0), 2), weight(Entry(1), 1), weight(Entry(2), 2), weight(Entry(3), 1),
              weight(Entry(4), 2)}));
  Lists(kMenu, {Entry(4), Entry(2)});
  Store(kMenu, JuxId_menudescription,
        JuxLib::ModelBuilder::LanguageList({{Docs::kEnglish, "state"}}));
  MenuRequest request = Request();
  request.weighted_mode = true;
  MenuTreeBuilder weighted(request);
  CJuxDictionary menu;
  ASSERT_EQ(BuildMenu(weighted, menu, Object(kMenu)), S_OK);
  // The first group in weight order, then the rest in the menu's order,
  // then what the menu does not list.
  EXPECT_EQ(ShapeOf(menu.GetEntry("menuentries")), (Shape{"b", "d", "e", "c", "a"}));
  EXPECT_EQ(JuxLib::CJuxString::ToString(menu.GetEntryValue("menustatetext")), "state");
}

TEST_F(MenuWalkerTest, ScopesAreThoseTheScopingRuleGives) {
  auto scope = [](ObjectId object) {
    CJuxAggregate aggregate = CJuxAggregate::Create(Object(JuxId_menuscopes));
    EXPECT_EQ(aggregate.SetAttributeValue(Object(JuxId_scopeobject), Object(object)), S_OK);
    return aggregate;
  };
  Store(Entry(0), JuxId_menuscopes, List({scope(kView)}));
  Store(Entry(1), JuxId_menuscopes, List({scope(kMemo)}));
  Store(kRule, JuxId_valuesexpression, List({Text("LOCAL.view")}));
  // Without a rule no scoped entry is in scope.
  EXPECT_EQ(Walked({Entry(0), Entry(1), Entry(2)}), (Shape{"c"}));
  ASSERT_EQ(JuxTools::SetScopingRule(transaction_, Object(kRule)), S_OK);
  EXPECT_EQ(Walked({Entry(0), Entry(1), Entry(2)}), (Shape{"a", "c"}));
}

TEST_F(MenuWalkerTest, AnEntryTheUserMayNotReadIsDropped) {
  EXPECT_EQ(Walked({Entry(1), kLocked, Entry(2)}), (Shape{"b", "c"}));
}

TEST_F(MenuWalkerTest, AFilterLeavingTheListUnsetWritesNothing) {
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), CJuxValue::Unset());
  });
  Lists(kMenu, {Entry(0)});
  CJuxDictionary menu;
  EXPECT_EQ(BuildMenu(*builder_, menu, Object(kMenu)), OLE_E_BLANK);
  EXPECT_EQ(menu.GetEntry("menuentries").GetValueCount(), 0u);
}

TEST_F(MenuWalkerTest, TheKernelsFilterChoosesAmongTheEntries) {
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                Objects({Entry(0), Entry(2)}));
  });
  EXPECT_EQ(Walked({Entry(0), Entry(1), Entry(2)}), (Shape{"a", "c"}));
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_FilterObjectList);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments[0].GetValueCount(), 3u);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls[0].arguments[1]), Object(JuxId_RightCheckType));
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls[0].arguments[2]), Object(kReport));
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls[0].arguments[3]), Object(kView));
}

TEST_F(MenuWalkerTest, TheTitleFollowsTheMenusMode) {
  Store(kMenu, JuxId_objcaption, JuxLib::ModelBuilder::LanguageList({{Docs::kEnglish, "Tasks"}}));
  const struct {
    const char* name;
    std::vector<ObjectId> selection;
    bool context_menu;
    bool task_mode;
    std::string title;
  } cases[] = {
      {"a menu's top", {}, false, false, ""},
      {"a task menu's top", {}, false, true, "Tasks"},
      {"a context menu of one object", {kMemo}, true, false, "memo"},
      {"a context menu of two", {kMemo, kReport}, true, false, "2 objects"},
      {"a context menu of none", {}, true, false, "Report 7"},
  };
  for (const auto& c : cases) {
    MenuRequest request = Request();
    request.selection = Objects(c.selection);
    request.task_mode = c.task_mode;
    MenuTreeBuilder builder(request);
    CJuxDictionary menu;
    ASSERT_EQ(BuildMenu(builder, menu, Object(kMenu), {.context_menu = c.context_menu}), S_OK);
    EXPECT_EQ(JuxLib::CJuxString::ToString(menu.GetEntryValue("menutext")), c.title) << c.name;
  }
}

}  // namespace
