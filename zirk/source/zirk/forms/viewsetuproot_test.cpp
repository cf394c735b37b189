// The set-up of a view around its pages: the help-root chain its definition
// records, the definition aggregates whose targets match the view's object,
// the pages a reset drops and the flags the view keeps.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "viewtree/guards/branchfilterguard.h"
#include "viewtree/guards/helprootguard.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/testing/guardtest.h"
#include "viewtree/tree/appview.h"
#include "viewtree/viewsetup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// The tests store attributes on the model's kViewDefinition and pass it in setup_, whose owner
// Thing(0) is the object that targets are matched against. LoadViewDefinition takes fields,
// properties and target entries over whole, whatever their targets; SetupViewRoot then picks those
// that apply to the owner. A test that calls both therefore loads first.
class ViewSetupRootTest : public GuardTest {
 protected:
  void SetUp() override {
    GuardTest::SetUp();
    setup_.view_definition = Object(kViewDefinition);
    setup_.owner = Thing(0);
  }

  // Adds to the base fixture's model the attribute that links one help configuration to the next,
  // and the attributes the tests store on the view definition.
  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_nexthelpconfiguration});
    b.AddClassAttributes(
        JuxId_ViewDefinition,
        {JuxId_viewdefinitionentries, JuxId_viewentries, JuxId_viewbranches, JuxId_descriptiontext,
         JuxId_objcaption, JuxId_applicationsetting, JuxId_viewproperties});
  }

  // Loading the definition runs this action and takes the help root from its parameter 2. The root
  // is captured by value because the script runs after this function has returned. Calling it
  // again replaces the answer, which the rows of the chain test rely on; an unset root means a
  // view without help.
  static void AnswerHelpRoot(const CJuxValue& root) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_DetermineHelpRoot, [root](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 2, CJuxObject(), root);
        });
  }

  // A target naming `objects`, with a step name when `step` is given.
  static CJuxAggregate Target(std::initializer_list<CJuxValue> objects, const char* step) {
    // A null step leaves the step name unset, so the target speaks of the view as a whole. The
    // object list is stored even when it is empty, which keeps a target without objects apart from
    // an entry without targets.
    CJuxAggregate target = CJuxAggregate::Create(Object(JuxId_branchtargets));
    EXPECT_EQ(target.SetAttribute(Object(JuxId_targetobjects), List(objects)), S_OK);
    if (step != nullptr) {
      EXPECT_EQ(target.SetAttribute(*JuxRef_stepname(), List({JuxLib::CJuxString::FromCStr(step)})),
                S_OK);
    }
    return target;
  }

  static CJuxAggregate Entry(std::initializer_list<CJuxValue> targets) {
    CJuxAggregate entry = CJuxAggregate::Create(Object(JuxId_viewdefinitionentries));
    EXPECT_EQ(entry.SetAttribute(Object(JuxId_branchtargets), List(targets)), S_OK);
    return entry;
  }

  AppView view_;
};

// The links lead from 0 to 1, from 1 to 2 and from 2 back to 1. Starting at aspect0 the walk
// records 0, 1 and 2 and stops because 1 is already recorded; starting at aspect2 it records 2 and
// 1 and stops at 2. Without that stop the loop would never end.
TEST_F(ViewSetupRootTest, TheHelpRootChainIsRecordedAndEndsAtAConfigurationMetAgain) {
  Set(Aspect(0), JuxId_nexthelpconfiguration, List({Aspect(1)}));
  Set(Aspect(1), JuxId_nexthelpconfiguration, List({Aspect(2)}));
  Set(Aspect(2), JuxId_nexthelpconfiguration, List({Aspect(1)}));
  const struct {
    CJuxValue root;
    const char* chain;
  } rows[] = {{Aspect(0), "aspect0 aspect1 aspect2"}, {Aspect(2), "aspect2 aspect1"}, {{}, ""}};
  for (const auto& row : rows) {
    AnswerHelpRoot(row.root);
    AppView view;
    // A new list for each row, so that index 0 is the guard of this row's load and the count of
    // one isn't spoilt by earlier rows.
    GuardList passed;
    setup_.passed = &passed;
    ASSERT_EQ(LoadViewDefinition(setup_, view), S_OK);
    EXPECT_EQ(Names(view.explanation_roots), row.chain);
    ASSERT_EQ(passed.Count(), 1u) << "a guard even without a help root";
    auto* guard = dynamic_cast<CheckHelpRootGuard*>(passed.At(0));
    ASSERT_NE(guard, nullptr);
    // The guard asks for the help root again; the script still gives the same answer, so the check
    // passes.
    EXPECT_EQ(guard->Check(context_, nullptr), S_OK) << row.chain;
  }
}

TEST_F(ViewSetupRootTest, EachEntryAggregateOfTheDefinitionGivesARecordOfItsTwoLists) {
  // Makes an entry whose two lists hold the given numbers of parts. The same part is appended
  // again and again, as the test compares only the lengths of the lists.
  const auto entry = [](std::uint32_t first, std::uint32_t second) {
    CJuxAggregate made = CJuxAggregate::Create(Object(JuxId_viewentries));
    const CJuxAggregate part = CJuxAggregate::Create(Object(JuxId_itemdefinitions));
    JuxLib::CJuxValueArray firsts;
    JuxLib::CJuxValueArray seconds;
    for (std::uint32_t n = 0; n < first; ++n) EXPECT_EQ(firsts.Append(part), S_OK);
    for (std::uint32_t n = 0; n < second; ++n) EXPECT_EQ(seconds.Append(part), S_OK);
    EXPECT_EQ(made.SetAttribute(Object(JuxId_viewentryfirst), firsts), S_OK);
    EXPECT_EQ(made.SetAttribute(Object(JuxId_viewentrysecond), seconds), S_OK);
    return made;
  };
  Set(Object(kViewDefinition), JuxId_viewentries, List({entry(1, 0), entry(2, 3)}));
  AnswerHelpRoot(CJuxValue());
  ASSERT_EQ(LoadViewDefinition(setup_, view_), S_OK);
  std::string counts;
  // Walks the records in list order, so the text also proves that they follow the order of the
  // definition: entry(1, 0) gives "1/0" and entry(2, 3) gives "2/3".
  for (auto* node = view_.definition_records.GetHead(); node != nullptr; node = node->next) {
    counts += std::to_string(node->element->first_entries.GetCount()) + "/" +
              std::to_string(node->element->second_entries.GetCount()) + " ";
  }
  EXPECT_EQ(counts, "1/0 2/3 ");
}

// One matching target is enough, and an entry without targets applies everywhere. A target with a
// step name is passed over even if it names the object or has no objects. In the last row the
// first target is passed over for its step "title" and the second, naming Thing(0), makes the
// match.
TEST_F(ViewSetupRootTest, AnEntryMatchesThroughATargetWithoutStepNameThatHasNoObjectsOrTheObject) {
  const struct {
    const char* name;
    CJuxAggregate entry;
    bool matches;
  } rows[] = {
      {"no targets", Entry({}), true},
      {"no objects", Entry({Target({}, nullptr)}), true},
      {"the object", Entry({Target({Thing(1), Thing(0)}, nullptr)}), true},
      {"another object", Entry({Target({Thing(1)}, nullptr)}), false},
      {"a step name", Entry({Target({Thing(0)}, "title")}), false},
      {"a second target", Entry({Target({}, "title"), Target({Thing(0)}, nullptr)}), true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(TargetsMatchObject(row.entry, Thing(0)), row.matches) << row.name;
  }
}

TEST_F(ViewSetupRootTest, TheRootKeepsTheApplyingDefinitionsAndItsFlagsAndAResetDropsEmptyPages) {
  // Of these four entries two apply to Thing(0): the first has no targets and the third names the
  // object. The second is bound to a step and the fourth names Thing(1).
  Set(Object(kViewDefinition), JuxId_viewdefinitionentries,
      List({Entry({}), Entry({Target({Thing(0)}, "title")}), Entry({Target({Thing(0)}, nullptr)}),
            Entry({Target({Thing(1)}, nullptr)})}));
  const struct {
    bool reset;
    std::uint32_t flags;
    std::uint32_t pages;
    // The expected word always has bit 0. The row with option flags 0x14 and no reset has bit 55
    // as well.
    std::uint64_t flag_word;
    // Both rows pass Thing(3) as the query object, but the view keeps it just in the row with
    // flags 0x14.
    bool fixed;
  } rows[] = {{true, 0, 1, 1, false}, {false, 0x14, 2, 0x80000000000001, true}};
  for (const auto& row : rows) {
    AppView view;
    // The first page stays empty and the second gets one item, so a reset leaves one page of two.
    // The item is read through full after the set-up, which works because a page with an item
    // survives the reset.
    ASSERT_TRUE(view.pages.Append(new Page()));
    auto* full = new Page();
    ASSERT_TRUE(full->items.Append(new Item(0, 0)));
    ASSERT_TRUE(view.pages.Append(full));
    ASSERT_EQ(SetupViewRoot(setup_, view, row.reset, nullptr, row.flags, Thing(3)), S_OK);
    EXPECT_EQ(view.pages.GetCount(), row.pages);
    EXPECT_EQ(view.applying_definitions.GetCount(), 2u);
    EXPECT_EQ(view.stored_flags, row.flag_word);
    EXPECT_EQ(view.options, row.flags);
    EXPECT_EQ(JuxLib::HasValue(view.query_object), row.fixed);
    const Item& item = *full->items.GetHead()->element;
    EXPECT_TRUE(item.active && item.sole_item) << "set up, and the page's only item";
  }
}

TEST_F(ViewSetupRootTest, TheDefinitionsSwitchesModesAndTextsReachTheViewAndItsRoot) {
  Login(kAnn);  // a user of a language, for the texts
  const CJuxObject definition = Object(kViewDefinition);
  const auto number = [](std::int64_t n) { return JuxLib::CJuxEnum::FromInt64(n); };
  Set(definition, JuxId_viewediting, List({number(1)}));
  Set(definition, JuxId_viewperobject, List({number(2)}));
  Set(definition, JuxId_viewshowclass, List({JuxLib::CJuxBoolean::FromBool(true)}));
  Set(definition, JuxId_viewdisplaymode, List({number(3)}));
  Set(definition, JuxId_applicationsetting, List({number(4)}));
  Set(definition, JuxId_objcaption,
      JuxLib::ModelBuilder::LanguageList({{kEnglish, "Orders of <%name%>"}}));
  Set(definition, JuxId_descriptiontext,
      JuxLib::ModelBuilder::LanguageList({{kEnglish, "All <%count%>"}}));
  Set(definition, JuxId_viewlinkedobject, List({Thing(2)}));
  AnswerHelpRoot(CJuxValue());
  ASSERT_EQ(LoadViewDefinition(setup_, view_), S_OK);
  EXPECT_EQ(view_.language, JuxLib::CJuxRuntime::GetCurrentUserLanguage());
  EXPECT_EQ(view_.per_object_value.ToInteger(), 2);
  // None of the attributes set above switches this on, in contrast to show_class.
  EXPECT_FALSE(view_.show_object);
  EXPECT_TRUE(view_.show_class);
  EXPECT_EQ(view_.display_mode.ToInteger(), 3);
  EXPECT_EQ(view_.second_mode.ToInteger(), 4);
  EXPECT_EQ(view_.caption_template.GetText().View(), "Orders of <%name%>");
  EXPECT_TRUE(view_.caption_template.HasParts()) << "the model's text is a template";
  EXPECT_EQ(view_.description_template.GetText().View(), "All <%count%>");

  // The values checked from here on are derived from the loaded definition, so this call must come
  // after LoadViewDefinition on the same view.
  ASSERT_EQ(SetupViewRoot(setup_, view_, false, nullptr, 0, CJuxValue()), S_OK);
  EXPECT_TRUE(view_.editing);
  EXPECT_TRUE(view_.store_branch_values) << "an editing view takes what its branches return";
  EXPECT_FALSE(view_.search_view) << "the per-object switch is 2";
  EXPECT_EQ(view_.object_reference.View(), std::string(Thing(0).GetReference().GetChars()));
  EXPECT_EQ(view_.linked_object, Thing(2));
}

// The definition has three fields: one for every object, one for Thing(0) and one for Thing(1).
// Without a filter all three are loaded and two are active. The filter answers the last two, so
// two are loaded and just the one for Thing(0) is active: a field the filter leaves out can't come
// back through its targets.
TEST_F(ViewSetupRootTest, TheBranchFilterAnswersTheFieldsAndTheRootKeepsThoseOfItsObject) {
  const auto field = [](std::initializer_list<CJuxValue> targets) {
    CJuxAggregate made = CJuxAggregate::Create(*JuxRef_BranchDefinition());
    EXPECT_EQ(made.SetAttribute(Object(JuxId_branchtargets), List(targets)), S_OK);
    return made;
  };
  const CJuxAggregate everywhere = field({});
  const CJuxAggregate here = field({Target({Thing(0)}, nullptr)});
  const CJuxAggregate elsewhere = field({Target({Thing(1)}, nullptr)});
  Set(Object(kViewDefinition), JuxId_viewbranches, List({everywhere, here, elsewhere}));
  AnswerHelpRoot(CJuxValue());
  const struct {
    const char* name;
    bool filtered;
    std::uint32_t fields;
    std::uint32_t active;
    std::uint32_t guards;
  } rows[] = {{"no filter: the definition's fields, no guard", false, 3, 2, 1},
              {"the filter keeps its answer and is recorded", true, 2, 1, 2}};
  for (const auto& row : rows) {
    // An empty list takes the filter away. The script below is registered in both rows, but
    // without a filter on the definition its answer has no effect.
    Set(Object(kViewDefinition), JuxId_viewbranchfilter,
        row.filtered ? List({Object(kFilterMethod)}) : List({}));
    JuxLib::ActionRegistry::Get().Script(kFilterMethod, [&](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), List({here, elsewhere}));
    });
    AppView view;
    GuardList passed;
    setup_.passed = &passed;
    ASSERT_EQ(LoadViewDefinition(setup_, view), S_OK) << row.name;
    EXPECT_EQ(view.field_definitions.GetCount(), row.fields) << row.name;
    ASSERT_EQ(passed.Count(), row.guards) << row.name;
    if (row.filtered) {
      // The load without a filter records one guard already, so the filter's guard is the second,
      // at index 1.
      auto* guard = dynamic_cast<CheckBranchFilterGuard*>(passed.At(1));
      ASSERT_NE(guard, nullptr);
      EXPECT_EQ(guard->Check(context_, nullptr), S_OK) << "it holds while the filter answers alike";
    }
    ASSERT_EQ(SetupViewRoot(setup_, view, false, nullptr, 0, CJuxValue()), S_OK);
    EXPECT_EQ(view.active_field_definitions.GetCount(), row.active) << row.name;
  }
}

// Loading counts targets without matching them: the second entry keeps both, although one of them
// is bound to a step. The first entry has no target list at all, which counts as zero and still
// takes its place in the vector.
TEST_F(ViewSetupRootTest, EachTargetBoundEntryKeepsItsTargets) {
  CJuxAggregate none = CJuxAggregate::Create(Object(JuxId_viewtargetentries));
  CJuxAggregate two = Entry({Target({Thing(0)}, nullptr), Target({}, "title")});
  Set(Object(kViewDefinition), JuxId_viewtargetentries, List({none, two}));
  AnswerHelpRoot(CJuxValue());
  ASSERT_EQ(LoadViewDefinition(setup_, view_), S_OK);
  ASSERT_EQ(view_.target_entries.size(), 2u);
  EXPECT_EQ(view_.target_entries[0].target_count, 0u);
  EXPECT_EQ(view_.target_entries[1].target_count, 2u);
  EXPECT_EQ(view_.target_entries[1].targets.GetCount(), 2u);
}

TEST_F(ViewSetupRootTest, TheViewKeepsAndAppliesThePropertiesThatApplyToItself) {
  // Builds a property with its number, its value as text and its targets; an empty target list
  // makes it apply to the view itself.
  const auto property = [](std::int64_t id, const char* text,
                           std::initializer_list<CJuxValue> targets) {
    CJuxAggregate made = CJuxAggregate::Create(Object(JuxId_viewproperties));
    EXPECT_EQ(made.SetAttributeValue(Object(JuxId_propertyid), JuxLib::CJuxEnum::FromInt64(id)),
              S_OK);
    EXPECT_EQ(
        made.SetAttributeValue(Object(JuxId_propertytext), JuxLib::CJuxString::FromCStr(text)),
        S_OK);
    EXPECT_EQ(made.SetAttribute(Object(JuxId_branchtargets), List(targets)), S_OK);
    return made;
  };
  Set(Object(kViewDefinition), JuxId_viewproperties,
      List({property(11, "true", {}), property(65, "true", {Target({}, "title")}),
            property(11, "false", {Target({Thing(1)}, nullptr)})}));
  AnswerHelpRoot(CJuxValue());
  ASSERT_EQ(LoadViewDefinition(setup_, view_), S_OK);
  // All three are loaded; the choice falls in SetupViewRoot. The first has no targets and is kept,
  // the second is bound to the step "title" and the third names Thing(1), while the owner is
  // Thing(0).
  ASSERT_EQ(view_.definition_properties.GetCount(), 3u);
  ASSERT_EQ(SetupViewRoot(setup_, view_, false, nullptr, 0, CJuxValue()), S_OK);
  ASSERT_EQ(view_.properties.GetCount(), 1u) << "not an item's, nor another object's";
  EXPECT_EQ(view_.properties.GetHead()->element->Id(), 11);
  // Still true although a later property 11 says "false": that one is for Thing(1) and must not
  // overwrite the view's own.
  EXPECT_TRUE(view_.property11);
  EXPECT_FALSE(view_.property65);
}

}  // namespace
