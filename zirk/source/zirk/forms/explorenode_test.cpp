// The expansion of an explore-tree node over a view's pages and items: which
// entries a view of one or several pages answers, and how an item's objects
// are filtered, sorted and handed to the model's methods.
#include "forms/explorenode.h"

#include "forms/testing/shelfmodel.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "juxlib/valueconvert.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// Expands hand-built views against the shelf model: AddPage and AddItem shape the AppView, Expand
// runs it with context_ and request_, and Describe turns the dictionaries into one line of text,
// so that a whole tree of entries compares as a string. A test that needs the result code, the
// tree object or the raw entries calls ExpandViewNodes itself.
class ExploreNodeTest : public EvaluationTest, public ShelfModel {
 protected:
  // The first of two consecutive ids: SetUp makes the form pages kTabForm and kTabForm + 1.
  static constexpr ObjectId kTabForm = MakeId(500, 7790);

  // The base class is set up before the model is built; the shelf then becomes the object
  // explored. Versions are switched off, so that objects come back as themselves in the tests that
  // are not about versions.
  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("explore node");
    ShelfModel::Build(b);
    b.AddClassAttributes(JuxLib::Meta::kObjectAttribute, {JuxId_preparationobject});
    b.AddClassAttributes(kShelfClass, {JuxId_objectviews});
    // Gamma has one version, released when the object was.
    b.AddClassAttributes(kBoxClass, {JuxId_versionnumber, JuxId_releasedate});
    // 1 March 2024 lies after the date of version 1, 1 January 2024, so the release falls to
    // version 1.
    const WytGuiBase::DateTime released{2024, 3, 1, 0, 0, 0};
    b.Set(kGamma, JuxId_releasedate, JuxLib::CJuxDateTime::FromDateTime(released));
    b.Version(kGamma, 1, {2024, 1, 1, 0, 0, 0});
    for (int n = 0; n < 2; ++n) b.Object(kTabForm + n, JuxId_FormPage, "tab" + std::to_string(n));
    // A failed assertion here is fatal to SetUp, and googletest then skips the test body instead
    // of running it on a half-built model.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    context_.object = Object(kShelf);
    request_.versions = false;
  }
  // Scripts sit in one shared registry, and some capture local variables of their test by
  // reference. Left registered, they could be called in a later test with those variables gone.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The tests do not delete the item; the pointer returned serves to change its flags before the
  // expansion. It is made active because the number of active items decides whether a lone page
  // answers objects or groups.
  static Item* AddItem(Page& page, ObjectId definition, const char* caption) {
    Item* item = new Item(0, 0);
    item->definition = Object(definition);
    item->caption = WytGuiBase::AnsiStr(caption);
    item->active = true;
    page.items.Append(item);
    return item;
  }
  // The title doubles as the icon. In "Boxes/P/TEST:boxes@0" the P thus shows that an item's group
  // entry takes the icon of its page.
  static Page* AddPage(AppView& view, const char* title) {
    Page* page = new Page;
    EXPECT_EQ(page->caption.Parse(WytGuiBase::AnsiStr(title)), S_OK);
    page->icon = Text(title);
    view.pages.Append(page);
    return page;
  }

  // The entries as text: an object entry "<name>@<ix>", a group entry
  // "<sx>/<bx>/<vx name>@<ix>" followed by "[...]" for its "cx".
  static std::string Describe(const CJuxValue& entries) {
    std::string text;
    // Positions are printed from "ix" and not from i, so a gap such as @0 followed by @2 stays
    // visible.
    for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
      const CJuxDictionary entry = CJuxDictionary::FromValue(JuxLib::GetListElement(entries, i));
      if (!text.empty()) text += " ";
      const std::string ix = std::to_string(entry.GetEntryValue("ix").ToInteger());
      const CJuxObject definition = CJuxObject::FromValue(entry.GetEntryValue("vx"));
      const std::string vx = JuxLib::HasValue(definition)
                                 ? JuxLib::CJuxString::ToString(definition.GetReference(false))
                                 : "-";
      // The key "ox" tells an object entry from a group entry. Its "vx" is read above but left out
      // of the text.
      if (entry.TestEntry("ox")) {
        text += TextOf(CJuxObject::FromValue(entry.GetEntryValue("ox"))
                           .GetName(JuxLib::CJuxTransaction())) +
                "@" + ix;
        continue;
      }
      text += TextOf(entry.GetEntryValue("sx")) + "/" + TextOf(entry.GetEntryValue("bx")) + "/" +
              vx + "@" + ix;
      // A group without "cx" gets no brackets, while one with an empty list would read "[]", which
      // keeps the two apart.
      if (entry.TestEntry("cx")) text += "[" + Describe(entry.GetEntry("cx")) + "]";
    }
    return text;
  }

  std::string Expand(AppView& view) {
    CJuxValueArray entries;
    CJuxValue tree_object;
    EXPECT_EQ(ExpandViewNodes(view, context_, request_, entries, tree_object), S_OK);
    return Describe(entries);
  }

  // A display view for `attribute` whose filter object is `filter`.
  static JuxLib::CJuxAggregate Settings(ObjectId attribute, ObjectId filter) {
    JuxLib::CJuxAggregate settings = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_DisplayView());
    EXPECT_EQ(settings.SetAttributeValue(*JuxRef_viewattribute(), Object(attribute), 0), S_OK);
    EXPECT_EQ(settings.SetAttributeValue(*JuxRef_filterobject(), Object(filter), 0), S_OK);
    return settings;
  }

  ExploreNodeRequest request_;
};

// Boxes holds two objects, but compound_only, true by default, leaves Gamma alone, so an expanded
// Boxes item reads "Gamma@0".
TEST_F(ExploreNodeTest, AViewAnswersItsItemsOrPagesAsGroupsUnlessOneIsLeft) {
  request_.sort_order = JuxLib::CJuxEnum::FromInt64(0);
  const struct {
    const char* what;
    void (*build)(AppView&);
    const char* expected;
  } cases[] = {
      {"one page with one active item: its objects",
       [](AppView& v) { AddItem(*AddPage(v, "P"), kBoxes, "Boxes"); }, "Gamma@0"},
      {"one page with two shown items: a group each",
       [](AppView& v) {
         Page& page = *AddPage(v, "P");
         AddItem(page, kBoxes, "Boxes");
         AddItem(page, kBoxes, "Again");
       },
       "Boxes/P/TEST:boxes@0[Gamma@0] Again/P/TEST:boxes@1[Gamma@0]"},
      {"a hidden item still counts for ix",
       [](AppView& v) {
         Page& page = *AddPage(v, "P");
         AddItem(page, kBoxes, "Boxes");
         // Boxes takes 0, this item uses up 1 without an entry, and Again therefore stands at 2.
         AddItem(page, kBooks, "Hidden")->shown = false;
         AddItem(page, kBoxes, "Again");
       },
       "Boxes/P/TEST:boxes@0[Gamma@0] Again/P/TEST:boxes@2[Gamma@0]"},
      {"a no-expand item has no cx",
       [](AppView& v) {
         Page& page = *AddPage(v, "P");
         AddItem(page, kBoxes, "Boxes")->definition_boolean = true;
         AddItem(page, kBoxes, "Again");
       },
       "Boxes/P/TEST:boxes@0 Again/P/TEST:boxes@1[Gamma@0]"},
      {"one active item that may not expand: nothing",
       [](AppView& v) { AddItem(*AddPage(v, "P"), kBoxes, "Boxes")->definition_boolean = true; },
       ""},
      {"one page whose condition fails: nothing",
       [](AppView& v) {
         Page& page = *AddPage(v, "P");
         page.result = false;
         AddItem(page, kBoxes, "Boxes");
       },
       ""},
      {"pages: a group each, the first expandable item's objects",
       [](AppView& v) {
         Page& first = *AddPage(v, "First");
         // Books may not expand, so "cx" comes from Boxes, the next item; "vx" still names Books
         // because it is taken from the page's first item.
         AddItem(first, kBooks, "Books")->definition_boolean = true;
         AddItem(first, kBoxes, "Boxes");
         // Neither this page nor the unmet one takes a position: Second follows First at 1, unlike
         // the hidden item above, which used one up.
         AddPage(v, "Kinded")->has_kind = true;
         AddPage(v, "Unmet")->result = false;
         AddItem(*AddPage(v, "Second"), kBoxes, "Boxes");
       },
       "First/First/TEST:books@0[Gamma@0] Second/Second/TEST:boxes@1[Gamma@0]"},
      {"a page without items leaves vx blank",
       [](AppView& v) {
         // Without an item there is no definition, printed as "-", and no "cx"; the page still
         // takes position 0.
         AddPage(v, "Empty");
         AddItem(*AddPage(v, "Second"), kBoxes, "Boxes");
       },
       "Empty/Empty/-@0 Second/Second/TEST:boxes@1[Gamma@0]"},
      {"one page met among several: its first item's objects",
       [](AppView& v) {
         AddItem(*AddPage(v, "Unmet"), kBooks, "Books")->excluded = true;
         // The head is the page added just before, which leaves Met as the one page met. Its
         // objects then come back without a group, as for a view of one page.
         v.pages.GetHead()->element->result = false;
         AddItem(*AddPage(v, "Met"), kBoxes, "Boxes");
       },
       "Gamma@0"},
  };
  for (const auto& c : cases) {
    AppView view;
    c.build(view);
    EXPECT_EQ(Expand(view), c.expected) << c.what;
  }
}

// Ascending puts Gamma between beta and loose, so upper and lower case sort alike; by byte value
// the capital G would come first.
TEST_F(ExploreNodeTest, ObjectsAreSortedByTheRequestThenTheItemThenAscending) {
  // The object loose is not compound and would be dropped; with the filter off, the sort has four
  // names to order.
  request_.compound_only = false;
  const struct {
    const char* what;
    CJuxValue request_order;
    CJuxValue item_order;
    const char* expected;
  } cases[] = {
      {"0 keeps the kernel's order", JuxLib::CJuxEnum::FromInt64(0), CJuxValue(),
       "beta@0 loose@1 alpha@2 Gamma@3"},
      {"2 descends", JuxLib::CJuxEnum::FromInt64(2), JuxLib::CJuxEnum::FromInt64(1),
       "loose@0 Gamma@1 beta@2 alpha@3"},
      {"the request's over the item's", JuxLib::CJuxEnum::FromInt64(1),
       JuxLib::CJuxEnum::FromInt64(2), "alpha@0 beta@1 Gamma@2 loose@3"},
      {"unset: the item's", CJuxValue(), JuxLib::CJuxEnum::FromInt64(2),
       "loose@0 Gamma@1 beta@2 alpha@3"},
      {"neither: ascending", CJuxValue(), CJuxValue(), "alpha@0 beta@1 Gamma@2 loose@3"},
  };
  for (const auto& c : cases) {
    request_.sort_order = c.request_order;
    AppView view;
    // The item's own sort order. In the second case it says 1 while the request says 2, and the
    // objects descend: the request wins.
    AddItem(*AddPage(view, "P"), kBooks, "Books")->enumeration = c.item_order;
    EXPECT_EQ(Expand(view), c.expected) << c.what;
  }
}

// Positions are given after the filter: in Books, alpha moves from 2 to 1 once loose is gone. The
// second box has a blank name and prints as a bare "@1".
TEST_F(ExploreNodeTest, CompoundOnlyKeepsTheCompoundsTheUserMayRead) {
  request_.sort_order = JuxLib::CJuxEnum::FromInt64(0);
  const struct {
    bool compound_only;
    ObjectId attribute;
    const char* expected;
  } cases[] = {
      {true, kBooks, "beta@0 alpha@1 Gamma@2"},
      {false, kBooks, "beta@0 loose@1 alpha@2 Gamma@3"},
      {true, kBoxes, "Gamma@0"},
      {false, kBoxes, "Gamma@0 @1"},
  };
  for (const auto& c : cases) {
    request_.compound_only = c.compound_only;
    AppView view;
    AddItem(*AddPage(view, "P"), c.attribute, "Objects");
    EXPECT_EQ(Expand(view), c.expected) << c.compound_only << " " << c.attribute;
  }
  CJuxValueArray empty;
  FilterCompoundObjects(context_.transaction, empty, true);
  EXPECT_EQ(empty.GetCount(), 0u);
}

TEST_F(ExploreNodeTest, ThePreparationMethodRewritesTheObjectsWhichAreFilteredAgain) {
  std::vector<CJuxValue> received;
  JuxLib::ActionRegistry::Get().Script(kPrepare, [&](JuxLib::ActionContext& call) {
    // Both parameters are read before SetParameter replaces the first; read later, the list
    // received would be the list answered.
    received = {JuxLib::GetParameter(call.method, 1), JuxLib::GetParameter(call.method, 2)};
    // The answer brings loose back. The compound filter runs once more after the method and drops
    // it, which leaves Gamma at 0 and beta at 1, in the method's order.
    return JuxLib::SetParameter(call.method, 1, *JuxRef_ObjectList(),
                                Objects({kLoose, kGamma, kBeta}));
  });
  ASSERT_EQ(Object(kBooks).SetAttribute(context_.transaction, Object(JuxId_preparationobject),
                                        Objects({kPrepare})),
            S_OK);
  request_.sort_order = JuxLib::CJuxEnum::FromInt64(0);
  AppView view;
  AddItem(*AddPage(view, "P"), kBooks, "Books");
  EXPECT_EQ(Expand(view), "Gamma@0 beta@1");
  // Stops the test when the method was not called, before the elements are read.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].GetValueCount(), 3u) << "the compounds, before";
  EXPECT_EQ(CJuxObject::FromValue(received[1]).GetID(), kBooks);
}

// Boxes carries no preparation method and succeeds; Books fails and keeps its group entry without
// "cx"; Again is not reached. The failure code comes back although two entries were made.
TEST_F(ExploreNodeTest, AFailedExpansionKeepsItsEntryWithoutChildrenAndEndsTheVisit) {
  JuxLib::ActionRegistry::Get().Script(kPrepare, [](JuxLib::ActionContext&) { return E_FAIL; });
  ASSERT_EQ(Object(kBooks).SetAttribute(context_.transaction, Object(JuxId_preparationobject),
                                        Objects({kPrepare})),
            S_OK);
  AppView view;
  Page& page = *AddPage(view, "P");
  AddItem(page, kBoxes, "Boxes");
  AddItem(page, kBooks, "Books");
  AddItem(page, kBoxes, "Again");
  CJuxValueArray entries;
  CJuxValue tree_object;
  EXPECT_EQ(ExpandViewNodes(view, context_, request_, entries, tree_object), E_FAIL);
  EXPECT_EQ(Describe(entries), "Boxes/P/TEST:boxes@0[Gamma@0] Books/P/TEST:books@1");
}

TEST_F(ExploreNodeTest, AGroupEntryHoldsItsKeysInOrder) {
  CJuxValue entry;
  ASSERT_EQ(FillNodeEntry(entry, WytGuiBase::AnsiStr("caption"), Text("icon"), Object(kBooks), 3),
            S_OK);
  const CJuxDictionary dictionary = CJuxDictionary::FromValue(entry);
  EXPECT_EQ(TextOf(dictionary.GetEntryValue("sx")), "caption");
  EXPECT_EQ(TextOf(dictionary.GetEntryValue("bx")), "icon");
  EXPECT_EQ(dictionary.GetEntryValue("ix").ToInteger(), 3);
  EXPECT_EQ(CJuxObject::FromValue(dictionary.GetEntryValue("vx")).GetID(), kBooks);
  // FillNodeEntry leaves "cx" to the expansion, which adds it after the children were found.
  EXPECT_FALSE(dictionary.TestEntry("cx"));
}

TEST_F(ExploreNodeTest, TheTreeObjectIsTheFilterOfTheItemsOwnSettingsElseOfTheCascades) {
  std::vector<CJuxValue> filtered;
  // The call's target is the tree object the filter runs on. Answering alpha alone makes the run
  // visible: without it the text lists beta, alpha and Gamma.
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterDisplayView, [&](JuxLib::ActionContext& call) {
    filtered = {JuxLib::CJuxValue(call.target), JuxLib::GetParameter(call.method, 1),
                JuxLib::GetParameter(call.method, 2)};
    return JuxLib::SetParameter(call.method, 1, *JuxRef_ObjectList(), Objects({kAlpha}));
  });
  request_.sort_order = JuxLib::CJuxEnum::FromInt64(0);
  // kPrepare and kLoose serve here as two distinguishable objects: the id of the tree object tells
  // which settings were taken.
  const struct {
    const char* what;
    ObjectId own;     // the filter of the item's first column tree, 0: none
    ObjectId stored;  // the filter of the shelf's own settings, 0: none
    ObjectId tree;    // 0: blank
    const char* expected;
  } cases[] = {
      {"the item's column tree", kPrepare, kLoose, kPrepare, "alpha@0"},
      {"the settings the shelf keeps for the list", 0, kLoose, kLoose, "alpha@0"},
      {"no settings: blank, nothing filtered", 0, 0, 0, "beta@0 alpha@1 Gamma@2"},
  };
  for (const auto& c : cases) {
    // A call recorded by an earlier case would otherwise count in the last one, which expects
    // none.
    filtered.clear();
    JuxLib::ModelBuilder b;
    b.SetEntry("shelf settings");
    // Written in every case, with an empty list where there are no settings, because the shelf
    // would otherwise keep those of the case before.
    b.Set(kShelf, JuxId_objectviews,
          c.stored != 0 ? CJuxValueArray::FromValue(Settings(kBooks, c.stored)) : CJuxValueArray());
    ASSERT_TRUE(b.Commit()) << b.GetError();
    AppView view;
    Item* item = AddItem(*AddPage(view, "P"), kBooks, "Books");
    if (c.own != 0) item->column_trees[0] = Settings(kBooks, c.own);
    CJuxValueArray entries;
    CJuxValue tree_object;
    ASSERT_EQ(ExpandViewNodes(view, context_, request_, entries, tree_object), S_OK) << c.what;
    EXPECT_EQ(Describe(entries), c.expected) << c.what;
    // A blank tree object answers id 0, which is what the last case compares with.
    EXPECT_EQ(CJuxObject::FromValue(tree_object).GetID(), c.tree) << c.what;
    if (c.tree == 0) {
      EXPECT_TRUE(filtered.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(filtered.size(), 3u) << c.what;
    EXPECT_EQ(CJuxObject::FromValue(filtered[0]).GetID(), c.tree);
    EXPECT_EQ(filtered[1].GetValueCount(), 3u) << "the compounds";
    EXPECT_EQ(CJuxObject::FromValue(filtered[2]).GetID(), kShelf);
  }
}

// Both pages are met, and that count decides between groups and plain objects. Second therefore
// keeps its group under option 15 although it is the last page left, and it stands at 0 since the
// hidden page takes no position.
TEST_F(ExploreNodeTest, UnderOption15ThePagesTheUserHidIsNotExplored) {
  request_.sort_order = JuxLib::CJuxEnum::FromInt64(0);
  const struct {
    const char* what;
    bool option15;
    // The pages as a form builds them: without objects of their own.
    bool built_from_forms;
    const char* expected;
  } cases[] = {
      {"option 15: the hidden tab is skipped, ix counts those explored", true, false,
       "Second/Second/TEST:boxes@0[Gamma@0]"},
      {"option 15, pages built from forms: the same", true, true,
       "Second/Second/TEST:boxes@0[Gamma@0]"},
      {"without it: every tab", false, false,
       "First/First/TEST:boxes@0[Gamma@0] Second/Second/TEST:boxes@1[Gamma@0]"},
  };
  for (const auto& c : cases) {
    // context_ lasts through the cases, so the option of the case before has to go first.
    context_.dispatcher_options.Clear();
    if (c.option15) context_.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(15));
    // The view's state, as the request's view states keep it.
    JuxLib::CJuxDictionary state = JuxLib::CJuxRuntime::CreateDictionary();
    // The state nests as "tree", then "hiddenviews", then a list of forms. The outer key has to
    // equal the view's identifier_path set below.
    ASSERT_EQ(state.SetEntry("hiddenviews", Objects({kTabForm})), S_OK);
    JuxLib::CJuxDictionary states = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(states.SetEntryValue("tree", state), S_OK);
    context_.view_states = states;
    AppView view;
    view.identifier_path = WytGuiBase::AnsiStr("tree");
    for (int n = 0; n < 2; ++n) {
      Page* page = AddPage(view, n == 0 ? "First" : "Second");
      page->form = Object(kTabForm + n);
      // With page_object left blank, the page can be matched to the hidden list by its form alone.
      if (!c.built_from_forms) page->page_object = page->form;
      AddItem(*page, kBoxes, "Boxes");
    }
    EXPECT_EQ(Expand(view), c.expected) << c.what;
  }
}

TEST_F(ExploreNodeTest, WithVersionsEachObjectIsTheVersionTheUserChoseForTheList) {
  request_.sort_order = JuxLib::CJuxEnum::FromInt64(0);
  const auto dictionary = [](const std::string& key, const CJuxValue& value) {
    JuxLib::CJuxDictionary made = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(made.SetEntry(key.c_str(), value), S_OK);
    return CJuxValue(made);
  };
  // The choice nests as "versions", the shelf's address, the list's path "boxes" and Gamma's
  // address, whose value is a list holding "release".
  const CJuxValue choice =
      dictionary(Object(kGamma).GetAddress().GetChars(),
                 CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr("release")));
  context_.user_settings = dictionary(
      "versions", dictionary(Object(kShelf).GetAddress().GetChars(), dictionary("boxes", choice)));
  for (const bool versions : {true, false}) {
    request_.versions = versions;
    AppView view;
    AddItem(*AddPage(view, "P"), kBoxes, "Boxes")->identifier_path = WytGuiBase::AnsiStr("boxes");
    CJuxValueArray entries;
    CJuxValue tree_object;
    ASSERT_EQ(ExpandViewNodes(view, context_, request_, entries, tree_object), S_OK);
    ASSERT_EQ(entries.GetCount(), 1u);
    const CJuxObject shown =
        CJuxObject::FromValue(CJuxDictionary::FromValue(entries[0]).GetEntryValue("ox"));
    // With versions off the entry holds Gamma itself, whose version number reads 0.
    EXPECT_EQ(shown.GetVersNr().ToInteger(), versions ? 1 : 0) << "released: version 1";
  }
}

}  // namespace
