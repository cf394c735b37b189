/*
 * Runs the menu walk over small menus and compares what it writes with a short shape. The entries,
 * their lists and their links are first stored on model objects; Walked, Built or a direct
 * AddMenuEntries call then runs the walk. In a shape, Entry(0) to Entry(5) read as the letters a
 * to f by their commands, "-" is a separator and brackets hold a sub-menu. Kernel methods are
 * stood in for by lambdas registered with the action registry, which read the call's parameters
 * and write its results. Where a shape says too little, the dictionaries' kinds and keys are read
 * instead.
 */
#include "menus/menuwalker.h"

#include "juxlib/juxtoolsaccess.h"
#include "menus/testing/menuwalkfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Shape = std::vector<std::string>;

class MenuWalkerTest : public MenuWalkTest {};

// The separators before a and after b go, since nothing stands on their outer side, and the two in
// the middle become one: six values in, three out.
TEST_F(MenuWalkerTest, SeparatorsStandOnlyBetweenEntries) {
  EXPECT_EQ(Walked({kSeparator, Entry(0), kSeparator, kSeparator, Entry(1), kSeparator}),
            (Shape{"a", "-", "b"}));
}

TEST_F(MenuWalkerTest, InlineSectionsStandBetweenSeparatorsOnce) {
  // The list names kInline itself, so expanding it must stop at a section already opened.
  Lists(kInline, {Entry(1), kInner, kInline});
  Lists(kInner, {Entry(2)});
  // The inner section adds no separators of its own, and the section naming
  // itself is expanded once.
  EXPECT_EQ(Walked({Entry(0), kInline, Entry(3)}), (Shape{"a", "-", "b", "c", "-", "d"}));
}

// A section's entry that the menu lists too is walked as one of the menu's
// own: the inline entry it names opens a section between separators.
TEST_F(MenuWalkerTest, AnEntryTheMenuListsItselfEndsTheSectionItStandsIn) {
  Lists(kInline, {Entry(1), kInner});
  Lists(kInner, {Entry(2)});
  // c is reachable twice, through kInline's list and through the menu's own, yet is written once.
  // The boundary between b and c is what differs from a kInner named by the section alone, where
  // they stand together.
  EXPECT_EQ(Walked({Entry(0), kInline, kInner, Entry(3)}),
            (Shape{"a", "-", "b", "-", "c", "-", "d"}));
}

TEST_F(MenuWalkerTest, ASubMenuHoldsItsOwnEntries) {
  // Unlike an inline section, a sub-menu gets no separators around it; the one inside the brackets
  // comes from its own list.
  Lists(kSubMenu, {Entry(1), kSeparator, Entry(2)});
  EXPECT_EQ(Walked({Entry(0), kSubMenu, Entry(3)}), (Shape{"a", "[b-c]", "d"}));
}

TEST_F(MenuWalkerTest, ComputedEntriesComeFirstAndAWidgetEndsWithItsMenu) {
  static constexpr ObjectId kEntriesMethod = JuxLib::MakeId(600, 190);
  JuxLib::ModelBuilder b;
  b.Object(kEntriesMethod, JuxLib::MakeId(1, 432), "entriesmethod");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::ActionRegistry::Get().Script(kEntriesMethod, [](JuxLib::ActionContext& call) {
    // Parameter 3 carries the menu the entries are computed for, and parameter 2 takes the
    // computed list.
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 3)),
              Object(kMenu));
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), Objects({Entry(3)}));
  });
  // The menu now has both sources: d from the method and a from the stored list, and the computed
  // one is written first.
  Store(kMenu, JuxId_menuentriesmethod, Objects({kEntriesMethod}));
  Lists(kMenu, {Entry(0)});
  EXPECT_EQ(Built(), (Shape{"d", "a"}));
  // The menu itself closes the widget's menu, as a sub-menu of its entries.
  EXPECT_EQ(Built({.widget_task = true}), (Shape{"d", "a", "[da]"}));
}

// A run of entries of one class shares what the class answers; an entry of
// another class asks again: here a sub-menu computing its entries after a
// command of a class that has no such method.
TEST_F(MenuWalkerTest, AnEntryAfterOneOfAnotherClassIsAskedForItsOwnClass) {
  static constexpr ObjectId kPlainClass = JuxLib::MakeId(600, 192);
  static constexpr ObjectId kPlain = JuxLib::MakeId(600, 193);
  static constexpr ObjectId kEntriesMethod = JuxLib::MakeId(600, 194);
  JuxLib::ModelBuilder b;
  // The class declares the command attribute but not the entries method, so what is learned about
  // kPlain is wrong for kSubMenu.
  b.Class(kPlainClass, "PlainEntry", {JuxLib::Meta::kComponentObject}, {JuxId_menucommand});
  b.Object(kPlain, kPlainClass, "plain");
  b.Set(kPlain, JuxId_menucommand, Object(Command(0)));
  b.Object(kEntriesMethod, JuxLib::MakeId(1, 432), "entriesmethod");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::ActionRegistry::Get().Script(kEntriesMethod, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), Objects({Entry(1)}));
  });
  Store(kSubMenu, JuxId_menuentriesmethod, Objects({kEntriesMethod}));
  // The order matters: kPlain comes first, so if its class's answer were kept for the next entry,
  // kSubMenu's method would not be called and b would be missing.
  EXPECT_EQ(Walked({kPlain, kSubMenu}), (Shape{"a", "[b]"}));
}

TEST_F(MenuWalkerTest, AnEntrysMethodWritesItsEntriesOrHandsTheEntryBack) {
  static constexpr ObjectId kEntryMethod = JuxLib::MakeId(600, 191);
  JuxLib::ModelBuilder b;
  b.Object(kEntryMethod, JuxLib::MakeId(1, 432), "entrymethod");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Store(kSubMenu, JuxId_menumethod, Objects({kEntryMethod}));
  Lists(kSubMenu, {Entry(2)});
  // The method answers one aggregate: command e, captioned "Computed".
  auto answer = [](bool go_on) {
    JuxLib::ActionRegistry::Get().Script(kEntryMethod, [go_on](JuxLib::ActionContext& call) {
      const CJuxAggregate computed = MenuEntryAggregate(
          {{JuxId_menucommand, Object(Command(4))},
           {JuxId_objcaption, JuxLib::ModelBuilder::LanguageList({{Docs::kEnglish, "Computed"}})}});
      // Parameter 3 takes the entries and parameter 6 says whether the walk goes on with the entry
      // itself. This result is checked here because only the second one is returned.
      EXPECT_EQ(JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(), List({computed})), S_OK);
      return JuxLib::SetParameter(call.method, 6, JuxLib::CJuxObject(), Bool(go_on));
    });
  };
  answer(false);
  // The sub-menu's own c does not appear: with parameter 6 false, e takes the place of the whole
  // entry.
  EXPECT_EQ(Walked({Entry(0), kSubMenu}), (Shape{"a", "e"})) << "the method's entries only";
  answer(true);
  CJuxValueArray output;
  // Called directly because the text of the written entry is needed, which a shape does not show.
  ASSERT_EQ(AddMenuEntries(*builder_, Objects({kSubMenu}), output, false, false, CJuxValue()),
            S_OK);
  // Handed back: the entry is a sub-menu titled by the method's aggregate.
  EXPECT_EQ(ShapeOf(output), (Shape{"[c]"}));
  EXPECT_EQ(Key(output[0], "menutext"), "Computed");
}

TEST_F(MenuWalkerTest, AnExpansionIndexBuildsOneGroup) {
  Lists(kInline, {Entry(1), Entry(2)});
  // The indexes count this list from zero: 1 is kInline, 2 is Entry(3), 4 is kInner and 5 the last
  // entry. Index 2 therefore runs over d and e and stops at kInner, while 6 is one past the end
  // and builds nothing.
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
  // Entry(0) is not in the marked list and gets 5, Entry(1) is and gets 4. The separator keeps 3
  // and the application 6, so the list changes commands alone.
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
      {"an entry naming itself stays", {{1, 1}}, {"a", "b", "c"}},
      {"a later link read after the first move", {{0, 2}, {1, 2}}, {"c", "b", "a"}},
  };
  for (const auto& c : cases) {
    // Links stay in the model between cases. Without clearing them, the first case's link from a
    // to c would still move entries in the second.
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
  // Group 1 holds b and d, group 2 holds a, c and e. The menu lists only e and c, in that order,
  // so they follow the first group and a comes last.
  Store(kMenu, JuxId_menuweights,
        List({weight(Entry(0), 2), weight(Entry(1), 1), weight(Entry(2), 2), weight(Entry(3), 1),
              weight(Entry(4), 2)}));
  Lists(kMenu, {Entry(4), Entry(2)});
  Store(kMenu, JuxId_menudescription,
        JuxLib::ModelBuilder::LanguageList({{Docs::kEnglish, "state"}}));
  MenuRequest request = Request();
  // The mode belongs to the request, so it is set before the builder is made; BuildMenu then takes
  // the weighted path by itself.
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
  // The rule's expression yields kView, which matches the scope of a but not that of b. c names no
  // scopes and passes with or without a rule.
  Store(kRule, JuxId_valuesexpression, List({Text("LOCAL.view")}));
  // Without a rule no scoped entry is in scope.
  EXPECT_EQ(Walked({Entry(0), Entry(1), Entry(2)}), (Shape{"c"}));
  // Storing the expression on kRule has no effect until the object is set as the scoping rule,
  // which is why the same list is walked before and after.
  ASSERT_EQ(JuxTools::SetScopingRule(transaction_, Object(kRule)), S_OK);
  EXPECT_EQ(Walked({Entry(0), Entry(1), Entry(2)}), (Shape{"a", "c"}));
}

TEST_F(MenuWalkerTest, HidingDisabledCommandsDropsThoseTheKernelCannotRun) {
  // b has an implementation for the report's class, a none.
  JuxLib::ActionRegistry::Get().Script(Command(1), [](JuxLib::ActionContext&) { return S_OK; });
  const struct {
    bool created;
    Shape shape;
  } cases[] = {{false, {"b"}}, {true, {"b"}}};
  // The outcome must be the same whether or not the request is marked as created: only b passes
  // its method check.
  for (const auto& c : cases) {
    MenuRequest request = Request();
    request.created = c.created;
    request.selection = Objects({kMemo});
    MenuTreeBuilder builder(request);
    CJuxValueArray output;
    ASSERT_EQ(
        AddMenuEntries(builder, Objects({Entry(0), Entry(1)}), output, false, true, CJuxValue()),
        S_OK);
    EXPECT_EQ(ShapeOf(output), c.shape) << c.created;
  }
  EXPECT_EQ(Walked({Entry(0), Entry(1)}), (Shape{"a", "b"}));
}

TEST_F(MenuWalkerTest, AnEntryTheUserMayNotReadIsDropped) {
  // The refused entry stands between two readable ones, to show that it is skipped without ending
  // the walk.
  EXPECT_EQ(Walked({Entry(1), kLocked, Entry(2)}), (Shape{"b", "c"}));
}

TEST_F(MenuWalkerTest, AFilterLeavingTheListUnsetWritesNothing) {
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [](JuxLib::ActionContext& call) {
    // An unset value is not an empty list: the walk answers it with OLE_E_BLANK instead of
    // building an empty menu.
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
  // One call covers the whole list; the filter is not asked entry by entry. The assertion ends the
  // test on a mismatch, since calls[0] is read next.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments[0].GetValueCount(), 3u);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls[0].arguments[1]), Object(JuxId_RightCheckType));
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls[0].arguments[2]), Object(kReport));
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls[0].arguments[3]), Object(kView));
}

// The entries the filter answers in an order of its own are written each
// as what it is: the application as one, the command as a command.
TEST_F(MenuWalkerTest, EntriesTheFilterReordersKeepTheirKinds) {
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                Objects({kApplication, Entry(0)}));
  });
  CJuxValueArray output;
  ASSERT_EQ(AddMenuEntries(*builder_, Objects({Entry(0), kApplication}), output, false, false,
                           CJuxValue()),
            S_OK);
  // Kinds matched by position in the original list would give 2, 6 here; they have to follow the
  // objects the filter returned.
  EXPECT_EQ(Types(output), (std::vector<std::int64_t>{6, 2}));
}

TEST_F(MenuWalkerTest, TheTitleFollowsTheMenusMode) {
  // The caption is stored for every case, yet only the task menu shows it: an ordinary top stays
  // untitled, and a context menu takes its title from the selection, by name for one object and by
  // count for two.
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
    // task_mode and the selection are read from the request, so each case needs its own builder,
    // while context_menu is an option of the single walk.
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
