// The choice among explanation definitions by the priority of their homes,
// what each mode reads of the one chosen, and the explanations of a form
// item, one set up from an attribute or from an item definition.
#include "viewtree/explanations/explanationreader.h"

#include "forms/attributeitem.h"
#include "forms/definitionpage.h"
#include "h/juxrefs.h"
#include "viewtree/explanations/explanationloader.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/explanationmodel.h"
#include "viewtree/tree/appview.h"
#include "viewtree/viewsetup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// Homes a definition names: 0 none (the context's component stands in),
// kComponentHome the component itself.
constexpr ObjectId kComponentHome = 1;

// Reads definitions through CollectExplanations in the context of kThing and turns the resulting
// entries into strings, so a case compares whole entries, their number and their order at once.
class ExplanationReaderTest : public ExplanationTest {
 protected:
  // kComponentHome is resolved to the component of kThing, the same object the reader takes as
  // fallback home; other ids, 0 included, pass unchanged.
  ObjectId Home(ObjectId home) const {
    return home == kComponentHome
               ? ObjectGetObject_objcomponent(Object(kThing), context_.transaction).GetID()
               : home;
  }
  CJuxValueArray Priority(std::initializer_list<ObjectId> homes) const {
    CJuxValueArray priority;
    for (const ObjectId home : homes) priority.Append(Object(Home(home)));
    return priority;
  }
  // Each entry as "<kinds>:<text>", with "+" for a marked text.
  std::vector<std::string> Read(const CJuxValueArray& priority, const CJuxValue& definitions,
                                bool check_only, HRESULT expected = S_OK) {
    // Collecting appends to the set, so it is emptied to let one test call this repeatedly.
    set_.Clear();
    EXPECT_EQ(CollectExplanations(set_, context_.transaction, priority, definitions, Object(kThing),
                                  check_only),
              expected);
    std::vector<std::string> read;
    for (auto* node = set_.entries.GetHead(); node != nullptr; node = node->next) {
      const ExplanationEntry& entry = *node->element;
      // The number is the bit mask, not the kind: kind 1 prints as 2, kind 4 as 16, both together
      // as 18.
      read.push_back(std::to_string(entry.kinds) + ":" + std::string(entry.text.View()) +
                     (entry.has_language_content ? "+" : ""));
    }
    return read;
  }
  // A definition whose only text entry is in `language`, with or without
  // its content.
  CJuxValue DefinitionIn(std::initializer_list<std::int64_t> kinds, ObjectId language,
                         bool with_content) {
    // The home is 0, so the reader takes kThing's component for it and, under a priority that
    // lacks that component, chooses the definition only as the fallback.
    CJuxAggregate definition = CJuxAggregate::FromValue(Definition(kinds, 0, "elsewhere"));
    CJuxAggregate entry = CJuxAggregate::FromValue(
        JuxLib::GetListElement(definition.GetAttribute(Object(JuxId_explanationtexts)), 0));
    entry.SetAttributeValue(Object(JuxId_language), Object(language));
    // An entry that names the language but has no content is the broken case, as opposed to a
    // language that has no entry at all.
    if (!with_content) entry.SetAttribute(Object(JuxId_langcontent), CJuxValue());
    definition.SetAttribute(Object(JuxId_explanationtexts), List({entry}));
    return definition;
  }

  ExplanationSet set_;
};

TEST_F(ExplanationReaderTest, TheHomeEarliestInThePriorityWinsElseTheFirstAtTheComponent) {
  const struct {
    const char* what;
    std::vector<std::pair<ObjectId, const char*>> hints;  // home, text
    std::initializer_list<ObjectId> priority;
    std::vector<std::string> read;
  } cases[] = {
      {"an empty priority chooses none", {{0, "own"}, {kComponentHome, "component"}}, {}, {}},
      {"position 0 over position 2",
       {{kWiki, "wiki"}, {kManual, "manual"}},
       {kManual, kOwner, kWiki},
       {"2:manual"}},
      {"position 0 over position 2, other order",
       {{kManual, "manual"}, {kWiki, "wiki"}},
       {kManual, kOwner, kWiki},
       {"2:manual"}},
      {"a later home only when strictly earlier",
       {{kOwner, "first"}, {kOwner, "second"}},
       {kManual, kOwner},
       {"2:first"}},
      {"a home in the priority over one without",
       {{0, "own"}, {kWiki, "wiki"}},
       {kManual, kWiki},
       {"2:wiki"}},
      {"neither home: the first at the component",
       {{kWiki, "wiki"}, {0, "own"}, {kComponentHome, "component"}},
       {kManual},
       {"2:own"}},
      {"the component itself stands in the priority", {{0, "own"}}, {kComponentHome}, {"2:own"}},
  };
  // With wiki before manual, wiki first takes position 2 and manual then replaces it at 0; in the
  // reverse order the loop ends after manual, and the result is the same.
  for (const auto& c : cases) {
    CJuxValueArray definitions;
    // The definitions here are all hints, so the link pass chooses none and at most one entry
    // comes back.
    for (const auto& [home, text] : c.hints) definitions.Append(Definition({1}, Home(home), text));
    EXPECT_EQ(Read(Priority(c.priority), definitions, false), c.read) << c.what;
  }
}

TEST_F(ExplanationReaderTest, EachModeReadsWhatItsCallersShow) {
  const CJuxValueArray priority = Priority({kManual});
  const struct {
    const char* what;
    CJuxValue definition;
    std::vector<std::string> text_mode;
    std::vector<std::string> presence_mode;
  } cases[] = {
      // A definition that is a warning too is read as one in both passes.
      {"both kinds serve both passes",
       Definition({1, 4}, kManual, "both"),
       {"18:both", "18:both"},
       {"18:+", "18:+"}},
      {"a warning", Definition({4}, kManual, "careful"), {"16:careful"}, {"16:+"}},
      {"another kind is read but not added", Definition({2}, kManual, "other"), {}, {}},
      {"no text in the user's language", DefinitionIn({1, 4}, Documents::kGerman, true), {}, {}},
  };
  // Kinds 1 and 4 in one definition are chosen by both passes, hence two equal entries of 2 + 16 =
  // 18. Kind 2 has neither bit, so no pass picks it. The German definition is chosen and then
  // refused, as the lookup finds no entry for the user's language.
  for (const auto& c : cases) {
    EXPECT_EQ(Read(priority, List({c.definition}), false), c.text_mode) << c.what;
    EXPECT_EQ(Read(priority, List({c.definition}), true), c.presence_mode) << c.what;
  }
}

TEST_F(ExplanationReaderTest, AnEntryWithoutContentStopsTheCollectionAfterWhatWasAdded) {
  const CJuxValue english = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  // The definition has an entry in the user's own language, so the lookup succeeds and the missing
  // content becomes the failure.
  const CJuxValue broken = DefinitionIn({4}, CJuxObject::FromValue(english).GetID(), false);
  const CJuxValue definitions = List({Definition({1}, kManual, "hint"), broken});
  // The hint pass has already appended its entry when the warning pass returns OLE_E_BLANK.
  EXPECT_EQ(Read(Priority({kManual}), definitions, false, OLE_E_BLANK),
            (std::vector<std::string>{"2:hint"}));
  // The source is set before the text is read, so it names the broken definition although no entry
  // came of it.
  EXPECT_TRUE(set_.source.Scalar() == CJuxValue(broken).Scalar()) << "the chosen definition";
  // Here the missing content only leaves the flag false: the warning is refused and the call
  // returns S_OK.
  EXPECT_EQ(Read(Priority({kManual}), definitions, true), (std::vector<std::string>{"2:hint"}))
      << "a presence test reads no content";
  EXPECT_EQ(Read(Priority({kManual}), CJuxValue(), false), (std::vector<std::string>{}))
      << "no definitions";
}

// An item's explanations: its attribute definition's, collected under the
// view's help roots for a form item and turned into aggregates.
class ItemExplanationsTest : public ExplanationReaderTest {
 protected:
  static constexpr ObjectId kHinted = MakeId(500, 7620);
  static constexpr ObjectId kPlainAttribute = MakeId(500, 7621);

  void SetUp() override {
    ExplanationReaderTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("item explanations");
    b.Attribute(kHinted, "hinted", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kPlainAttribute, "plainattribute", JuxLib::Meta::kIntegerAttribute,
                JuxLib::Meta::Sys(12));
    // The explanation list goes to the string attribute class, so kPlainAttribute, an integer one,
    // makes the loader return at its HasAttribute test.
    b.AddClassAttributes(JuxLib::Meta::kStringAttribute, {JuxId_branchhints});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // A second builder sets the values once the first commit has put the attribute and its class
    // in place.
    JuxLib::ModelBuilder texts;
    texts.SetEntry("item explanation texts");
    texts.Set(kHinted, JuxId_branchhints,
              List({Definition({1}, kWiki, "hint"), Definition({4}, kWiki, "careful")}));
    ASSERT_TRUE(texts.Commit()) << texts.GetError();
    // Both definitions have their home at kWiki, position 1 here, so they are chosen by priority
    // and not by the component fallback.
    view_.explanation_roots = Priority({kManual, kWiki});
    setup_.transaction = context_.transaction;
  }

  // The item's entries, and the number of its aggregates after them.
  std::vector<std::string> Load(ObjectId attribute) {
    Item item(0, 0);
    item.definition = Object(attribute);
    EXPECT_EQ(LoadItemExplanations(setup_, item, view_), S_OK);
    std::vector<std::string> read;
    for (auto* node = item.explanations.entries.GetHead(); node != nullptr; node = node->next) {
      read.push_back(std::to_string(node->element->kinds) + ":" +
                     std::string(node->element->text.View()) +
                     (node->element->has_language_content ? "+" : ""));
    }
    // The aggregate count goes last, so a lone "0" means neither entries nor aggregates.
    read.push_back(std::to_string(item.explanations.aggregates.GetCount()));
    return read;
  }

  AppView view_;
  ViewSetup setup_;
};

TEST_F(ItemExplanationsTest, AFormItemTakesItsAttributesExplanationsAsAggregates) {
  // The hint shows its text, while the warning shows the mark alone, since the loader asks with
  // check_only set.
  EXPECT_EQ(Load(kHinted), (std::vector<std::string>{"2:hint", "16:+", "2"}));
  EXPECT_EQ(Load(kPlainAttribute), (std::vector<std::string>{"0"})) << "a class without any";
  // Empty roots choose no definition, not even through the component, though the attribute still
  // holds two.
  view_.explanation_roots = CJuxValueArray();
  EXPECT_EQ(Load(kHinted), (std::vector<std::string>{"0"})) << "a view without help roots";
}

TEST_F(ItemExplanationsTest, AnAttributeItemInsideAViewLoadsThemOutsideNot) {
  for (const bool in_view : {true, false}) {
    // The pointer is what puts the item inside a view; view_ itself keeps its help roots in both
    // rounds.
    setup_.app_view = in_view ? &view_ : nullptr;
    Item item(0, 0);
    ASSERT_EQ(SetupAttributeItem(setup_, item, Object(kThing), Object(kHinted), false, {}), S_OK);
    EXPECT_EQ(item.explanations.entries.GetCount(), in_view ? 2u : 0u) << in_view;
  }
}

TEST_F(ItemExplanationsTest, ADefinitionItemLoadsThemFromItsPathsLastAttribute) {
  // Builds an item definition whose path has one step, so the given attribute is also the path's
  // last.
  const auto definition = [](ObjectId attribute) {
    JuxLib::CJuxAggregate step = JuxLib::CJuxAggregate::Create(Object(JuxId_pathelements));
    step.SetAttribute(*JuxRef_pathattribute(), List({Object(attribute)}));
    JuxLib::CJuxAggregate made = JuxLib::CJuxAggregate::Create(Object(JuxId_itemdefinitions));
    made.SetAttribute(*JuxRef_pathelements(), List({step}));
    return made;
  };
  for (const auto& [attribute, count] : {std::pair{kHinted, 2u}, std::pair{kPlainAttribute, 0u}}) {
    Item item(0, 0);
    ASSERT_EQ(SetupDefinitionItem(setup_, item, view_, Object(kThing), definition(attribute)),
              S_OK);
    EXPECT_EQ(item.explanations.entries.GetCount(), count) << attribute;
    EXPECT_EQ(item.explanations.aggregates.GetCount(), count) << attribute;
  }
}

}  // namespace
