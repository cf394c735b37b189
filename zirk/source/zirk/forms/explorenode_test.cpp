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

class ExploreNodeTest : public EvaluationTest, public ShelfModel {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("explore node");
    ShelfModel::Build(b);
    b.AddClassAttributes(JuxLib::Meta::kObjectAttribute, {JuxId_preparationobject});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    context_.object = Object(kShelf);
    request_.versions = false;
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static Item* AddItem(Page& page, ObjectId definition, const char* caption) {
    Item* item = new Item(0, 0);
    item->definition = Object(definition);
    item->caption = WytGuiBase::AnsiStr(caption);
    item->active = true;
    page.items.Append(item);
    return item;
  }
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
    for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
      const CJuxDictionary entry = CJuxDictionary::FromValue(JuxLib::GetListElement(entries, i));
      if (!text.empty()) text += " ";
      const std::string ix = std::to_string(entry.GetEntryValue("ix").ToInteger());
      const CJuxObject definition = CJuxObject::FromValue(entry.GetEntryValue("vx"));
      const std::string vx = JuxLib::HasValue(definition)
                                 ? JuxLib::CJuxString::ToString(definition.GetReference(false))
                                 : "-";
      if (entry.TestEntry("ox")) {
        text += TextOf(CJuxObject::FromValue(entry.GetEntryValue("ox"))
                           .GetName(JuxLib::CJuxTransaction())) +
                "@" + ix;
        continue;
      }
      text += TextOf(entry.GetEntryValue("sx")) + "/" + TextOf(entry.GetEntryValue("bx")) + "/" +
              vx + "@" + ix;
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

  ExploreNodeRequest request_;
};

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
         AddItem(first, kBooks, "Books")->definition_boolean = true;
         AddItem(first, kBoxes, "Boxes");
         AddPage(v, "Kinded")->has_kind = true;
         AddPage(v, "Unmet")->result = false;
         AddItem(*AddPage(v, "Second"), kBoxes, "Boxes");
       },
       "First/First/TEST:books@0[Gamma@0] Second/Second/TEST:boxes@1[Gamma@0]"},
      {"a page without items leaves vx blank",
       [](AppView& v) {
         AddPage(v, "Empty");
         AddItem(*AddPage(v, "Second"), kBoxes, "Boxes");
       },
       "Empty/Empty/-@0 Second/Second/TEST:boxes@1[Gamma@0]"},
      {"one page met among several: its first item's objects",
       [](AppView& v) {
         AddItem(*AddPage(v, "Unmet"), kBooks, "Books")->excluded = true;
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

TEST_F(ExploreNodeTest, ObjectsAreSortedByTheRequestThenTheItemThenAscending) {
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
    AddItem(*AddPage(view, "P"), kBooks, "Books")->enumeration = c.item_order;
    EXPECT_EQ(Expand(view), c.expected) << c.what;
  }
}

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
    received = {JuxLib::GetParameter(call.method, 1), JuxLib::GetParameter(call.method, 2)};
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
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].GetValueCount(), 3u) << "the compounds, before";
  EXPECT_EQ(CJuxObject::FromValue(received[1]).GetID(), kBooks);
}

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
  EXPECT_FALSE(dictionary.TestEntry("cx"));
}

}  // namespace
