// Pages built from item definitions: an item per definition with its path,
// names, caption and switches, column children for nested objects, and the
// guard against an object nested in itself.
#include "forms/definitionpage.h"

#include "forms/attributepages.h"
#include "h/juxrefs.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/guardtest.h"
#include "viewtree/tree/appview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// Adds to the guard fixture's model four attributes to show and three objects to nest, and builds
// pages from definitions that each test writes itself.
class DefinitionPageTest : public GuardTest {
 protected:
  // The numbers are offsets within the guard component and must not meet those of other objects
  // there.
  static constexpr ObjectId kTitle = JuxLib::MakeId(kGuardComponent, 610);
  static constexpr ObjectId kPages = JuxLib::MakeId(kGuardComponent, 611);
  static constexpr ObjectId kSigned = JuxLib::MakeId(kGuardComponent, 612);
  static constexpr ObjectId kTags = JuxLib::MakeId(kGuardComponent, 613);
  // Objects whose item definitions nest.
  static constexpr ObjectId kNest = JuxLib::MakeId(kGuardComponent, 620);

  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_itemdefinitions});
    b.Attribute(kTitle, "title", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kPages, "pages", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.AddClassAttributes(JuxLib::Meta::kBooleanAttribute, {JuxId_attrmandatory});
    b.Attribute(kSigned, "signed", JuxLib::Meta::kBooleanAttribute);
    // Mandatory on the attribute itself, so that tests can see the fallback when a definition
    // gives no switch.
    b.Set(kSigned, JuxId_attrmandatory, List({JuxLib::CJuxBoolean::FromBool(true)}));
    // The multi-valued object attribute of the model, the one kind that ChooseTargetPage sends to
    // a page of its own.
    b.Attribute(kTags, "tags", JuxLib::Meta::kObjectAttribute, kThingClass, true);
    for (int n = 0; n < 3; ++n) {
      b.Object(kNest + n, JuxLib::Meta::kComponentObject, "nest" + std::to_string(n));
    }
    // Lets the things carry the title and caption that the last test sets on them.
    b.AddClassAttributes(kThingClass, {JuxId_objecttitle, JuxId_objcaption});
  }

  // A path step showing `attribute`, changeable when `flag` is given true.
  static CJuxAggregate Step(ObjectId attribute, const char* flag = nullptr) {
    CJuxAggregate step = CJuxAggregate::Create(Object(JuxId_pathelements));
    EXPECT_EQ(step.SetAttribute(*JuxRef_pathattribute(), List({Object(attribute)})), S_OK);
    // Null leaves the flag unset, while any text but "true" writes an explicit false; either one
    // makes the path not changeable.
    if (flag != nullptr) {
      const bool on = std::string(flag) == "true";
      EXPECT_EQ(step.SetAttribute(*JuxRef_pathflag(), List({JuxLib::CJuxBoolean::FromBool(on)})),
                S_OK);
    }
    return step;
  }

  static CJuxAggregate Definition(const char* name, std::initializer_list<CJuxValue> steps) {
    CJuxAggregate definition = CJuxAggregate::Create(Object(JuxId_itemdefinitions));
    // The helpers use EXPECT because ASSERT can only stand in functions that return void.
    EXPECT_EQ(
        definition.SetAttribute(Object(JuxId_itemname), List({JuxLib::CJuxString::FromCStr(name)})),
        S_OK);
    EXPECT_EQ(definition.SetAttribute(*JuxRef_pathelements(), List(steps)), S_OK);
    return definition;
  }

  static CJuxAggregate Nesting(const char* name, ObjectId nested) {
    // The path is given as well, so the nesting item has an attribute of its own, which the root
    // of its column tree then names.
    CJuxAggregate definition = Definition(name, {Step(kTags)});
    EXPECT_EQ(definition.SetAttribute(*JuxRef_nesteditems(), List({Object(nested)})), S_OK);
    return definition;
  }

  // Replaces the list the object had, so a test can redefine an object between two builds.
  void Define(const CJuxObject& object, std::initializer_list<CJuxValue> definitions) {
    Set(object, JuxId_itemdefinitions, List(definitions));
  }

  HRESULT BuildPage(const CJuxObject& object) {
    // Identifiers are kept unique across the set-up; without the clearing, a second build in one
    // test would number on from the first.
    setup_.base_names.clear();
    // The view's page list takes the page; `page_` only points to the latest one, while earlier
    // pages stay in the view.
    page_ = new Page();
    EXPECT_TRUE(view_.pages.Append(page_));
    return BuildDefinitionPage(setup_, false, view_, object, *page_);
  }

  // Per item of `items`: its identifier, then its children's in brackets.
  static std::string Tree(const ItemContainer& items) {
    std::string text;
    for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
      if (!text.empty()) text += " ";
      text += node->element->identifier.View();
      if (node->element->children.GetCount() != 0) {
        text += "[" + Tree(node->element->children) + "]";
      }
    }
    return text;
  }

  // One letter per value: true, false, false reads "tff".
  static std::string Bools(const CJuxValue& list) {
    std::string text;
    for (const CJuxValue* v = CJuxValueArray::GetData(list); v != JuxLib::ValueArrayEnd(list);
         ++v) {
      text += v->ToBoolean() ? "t" : "f";
    }
    return text;
  }

  AppView view_;
  Page* page_ = nullptr;
};

// Covers three definitions that all ask for the name "base": a path of three steps, one with its
// own caption, and an empty path.
TEST_F(DefinitionPageTest, EachDefinitionGivesAnItemOfItsPathsLastAttribute) {
  CJuxAggregate captioned = Definition("base", {Step(kPages, "true")});
  ASSERT_EQ(captioned.SetAttribute(*JuxRef_itemcaption(),
                                   JuxLib::ModelBuilder::LanguageList({{kEnglish, "Pages here"}})),
            S_OK);
  // The first path has the flags true, false, true. Its last step is true by itself but follows a
  // false one, so "tff" is expected and the item is not changeable.
  Define(Thing(0),
         {Definition("base", {Step(kTitle, "true"), Step(kPages, "false"), Step(kSigned, "true")}),
          captioned, Definition("base", {})});
  // With this on, the item's `definition_changeable` has to equal `changeable`, which lets the
  // rows below check both with one value.
  setup_.editable_items = true;
  ASSERT_EQ(BuildPage(Thing(0)), S_OK);
  EXPECT_EQ(Tree(page_->items), "base base1 base2");
  EXPECT_TRUE(page_->from_definitions);

  const struct {
    const char* flags;
    ObjectId attribute;
    bool changeable;
    const char* caption;
    bool own_caption;
    bool mandatory;
  } rows[] = {
      {"tff", kSigned, false, "signed", false, true},
      {"t", kPages, true, "Pages here", true, false},
      {"", 0, true, "", false, false},
  };
  auto* node = page_->items.GetHead();
  for (const auto& row : rows) {
    // Stops the test before a missing item is dereferenced.
    ASSERT_NE(node, nullptr);
    const Item& item = *node->element;
    EXPECT_EQ(Bools(item.attribute_path.flags), row.flags);
    EXPECT_EQ(item.definition.GetID(), row.attribute == 0 ? 0 : Object(row.attribute).GetID());
    EXPECT_EQ(item.changeable, row.changeable) << row.flags;
    EXPECT_EQ(item.definition_changeable, row.changeable) << "the view edits its items";
    EXPECT_EQ(item.caption.View(), row.caption);
    EXPECT_EQ(item.own_caption, row.own_caption);
    EXPECT_EQ(item.mandatory, row.mandatory) << "the attribute's own switch";
    EXPECT_EQ(CJuxObject::FromValue(item.object).GetID(), Thing(0).GetID());
    EXPECT_EQ(item.children.GetCount(), 0u);
    node = node->next;
  }
}

// The attribute is mandatory by itself. No switch in the definition keeps that, an explicit false
// overrides it, and in a search view even an explicit true gives false.
TEST_F(DefinitionPageTest, ADefinitionsMandatorySwitchWinsOutsideSearchViews) {
  const struct {
    const char* given;
    bool search;
    bool mandatory;
  } rows[] = {{"", false, true}, {"false", false, false}, {"true", true, false}};
  for (const auto& row : rows) {
    CJuxAggregate definition = Definition("signed", {Step(kSigned)});
    // An empty text means the definition gets no switch at all, which differs from a switch that
    // is false.
    if (*row.given) {
      ASSERT_EQ(definition.SetAttribute(
                    *JuxRef_itemmandatory(),
                    List({JuxLib::CJuxBoolean::FromBool(std::string(row.given) == "true")})),
                S_OK);
    }
    Define(Thing(0), {definition});
    setup_.search_view = row.search;
    ASSERT_EQ(BuildPage(Thing(0)), S_OK);
    EXPECT_EQ(page_->items.GetHead()->element->mandatory, row.mandatory) << row.given;
  }
}

// Checks first a nesting that is allowed, with one object used twice side by side, then one that
// leads back to an object still being expanded.
TEST_F(DefinitionPageTest, ANestedObjectGivesColumnsAndTreeNodesAndEndsWhereItMeetsItself) {
  Define(Object(kNest + 1), {Definition("a", {Step(kTitle)}), Definition("b", {Step(kPages)})});
  // Side by side, one nested object twice is no cycle.
  Define(Object(kNest), {Nesting("left", kNest + 1), Nesting("right", kNest + 1)});
  Define(Thing(0), {Nesting("top", kNest)});
  ASSERT_EQ(BuildPage(Thing(0)), S_OK);
  // The columns of nest1 are made twice; since names are unique in the whole view and not per
  // parent, the second pair becomes "a1" and "b1".
  EXPECT_EQ(Tree(page_->items), "top[left[a b] right[a1 b1]]");
  const Item& left = *page_->items.GetHead()->element->children.GetHead()->element;
  // A column's object is the one whose list holds its definition: "left" stands in nest0, and its
  // own columns stand in nest1.
  EXPECT_EQ(CJuxObject::FromValue(left.object).GetID(), Object(kNest).GetID());
  EXPECT_EQ(CJuxObject::FromValue(left.children.GetHead()->element->object).GetID(),
            Object(kNest + 1).GetID());
  // The tree of "left" has the attribute it shows as its root and one node for each of its
  // columns.
  const CJuxAggregate root = CJuxAggregate::FromValue(left.column_trees[0]);
  EXPECT_EQ(AggregateGetObject_viewattribute(root).GetID(), Object(kTags).GetID());
  std::vector<std::string> labels;
  const CJuxValue nodes = root.GetAttribute(*JuxRef_viewcolumns());
  for (const CJuxValue* v = CJuxValueArray::GetData(nodes); v != JuxLib::ValueArrayEnd(nodes);
       ++v) {
    const CJuxAggregate node = CJuxAggregate::FromValue(*v);
    labels.push_back(
        std::string(JuxLib::CJuxString::GetChars(node.GetAttributeValue(*JuxRef_fieldlabel(), 0))) +
        "/" + Names(node.GetAttribute(*JuxRef_columnpath())));
  }
  // Each entry is label and path. Neither column has a caption of its own, so the label is the
  // attribute's name and not the item name "a" or "b".
  EXPECT_EQ(labels, (std::vector<std::string>{"title/title", "pages/pages"}));

  // nest2 leads back into nest1: the build ends with the error naming it.
  Define(Object(kNest + 2), {Nesting("back", kNest + 1)});
  // The way is now nest0, nest1 through "left", nest2 through "deeper", and "back" names nest1
  // again, which is still on the chain.
  Define(Object(kNest + 1), {Definition("a", {Step(kTitle)}), Nesting("deeper", kNest + 2)});
  const HRESULT hr = BuildPage(Thing(0));
  ASSERT_TRUE(FAILED(hr));
  EXPECT_NE(std::string(JuxLib::CJuxResult::GetResultString(hr).GetChars()).find("nest1"),
            std::string::npos)
      << JuxLib::CJuxResult::GetResultString(hr).GetChars();
  // "back" was attached before its set-up failed and so remains, without columns; "right" was
  // never begun.
  EXPECT_EQ(Tree(page_->items), "top[left[a deeper[back]]]")
      << "what was made before the failure stays";
  // Each level took its entry off the chain while the error was passed up, so a later build does
  // not meet a stale one.
  EXPECT_EQ(setup_.expanding_objects.GetCount(), 0u);
}

// The name looks like a template expression but must come out as one literal part, so it is shown
// and not evaluated.
TEST_F(DefinitionPageTest, ThePageIsCaptionedWithItsObjectsNameAsItStands) {
  // A second commit, on top of the fixture's model, which only gives nest2 another name.
  JuxLib::ModelBuilder b;
  b.Names({kNest + 2}, {{kEnglish, "<%juxuser.name%>"}});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  ASSERT_EQ(BuildPage(Object(kNest + 2)), S_OK);
  EXPECT_EQ(page_->caption.GetText().View(), "<%juxuser.name%>");
  ASSERT_EQ(page_->caption.GetParts().size(), 1u);
  EXPECT_EQ(page_->caption.GetParts()[0].kind, TemplatePartKind::kLiteral);
  EXPECT_EQ(CJuxObject::FromValue(page_->page_object).GetID(), Object(kNest + 2).GetID());
  // nest2 has no definitions in this test: the build succeeds with caption and object set and no
  // items.
  EXPECT_EQ(page_->items.GetCount(), 0u);
}

// The same two definitions are built twice: outside a search view "tags" moves to a second page,
// in a search view both items share the first.
TEST_F(DefinitionPageTest, AMultiValuedObjectAttributeGetsAPageOfItsOwnOutsideSearchViews) {
  Define(Thing(0), {Definition("title", {Step(kTitle)}), Definition("tags", {Step(kTags)})});
  for (const bool search : {false, true}) {
    setup_.search_view = search;
    setup_.base_names.clear();
    // A fresh view for each round, so the pages of the round before are not counted.
    AppView view;
    auto* page = new Page();
    ASSERT_TRUE(view.pages.Append(page));
    ASSERT_EQ(BuildDefinitionPage(setup_, true, view, Thing(0), *page), S_OK);
    std::vector<std::string> pages;
    for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
      pages.push_back(Tree(node->element->items) + (node->element->per_attribute ? " own" : ""));
    }
    const std::vector<std::string> expected = search
                                                  ? std::vector<std::string>{"title tags"}
                                                  : std::vector<std::string>{"title", "tags own"};
    EXPECT_EQ(pages, expected);
    if (!search) {
      // The definition gives no caption, so the page takes the one the item got from its
      // attribute.
      EXPECT_EQ(view.pages.GetHead()->next->element->caption.GetText().View(), "tags");
    }
  }
}

// Breaks the way from attribute to class to icon at each link in turn; only the last row has both
// links in place.
TEST_F(DefinitionPageTest, AnAttributesOwnPageShowsTheIconOfItsObjectClass) {
  Define(Thing(0), {Definition("tags", {Step(kTags)})});
  const struct {
    const char* what;
    bool named_class;
    bool class_icon;
    bool icon;
  } rows[] = {{"no class named", false, true, false},
              {"a class without icon", true, false, false},
              {"the class's icon", true, true, true}};
  for (const auto& row : rows) {
    // An empty list takes away what an earlier row has set.
    Set(Object(kTags), JuxId_attrobjectclass,
        row.named_class ? List({Object(kThingClass)}) : List({}));
    Set(Object(kThingClass), JuxId_classicon, row.class_icon ? List({Thing(3)}) : List({}));
    setup_.base_names.clear();
    AppView view;
    auto* page = new Page();
    ASSERT_TRUE(view.pages.Append(page));
    ASSERT_EQ(BuildDefinitionPage(setup_, true, view, Thing(0), *page), S_OK);
    // The first page stays, without items, beside the page made for "tags"; the icon is read from
    // that second one.
    ASSERT_EQ(view.pages.GetCount(), 2u);
    const JuxLib::CJuxValue& icon = view.pages.GetHead()->next->element->icon;
    EXPECT_EQ(JuxLib::HasValue(icon), row.icon) << row.what;
    if (row.icon) {
      EXPECT_TRUE(JuxLib::CJuxObject::FromValue(icon) == Thing(3));
    }
  }
}

// Covers GetAttributePageCaption: whichever text it picks, the result has to be a single literal
// part, even when the text contains template marks.
TEST_F(DefinitionPageTest, AnAttributePageIsCaptionedWithTheObjectsTextsAsTheyStand) {
  Set(Thing(1), JuxId_objcaption,
      JuxLib::ModelBuilder::LanguageList({{kEnglish, "<%juxuser.name%>"}}));
  const struct {
    std::uint32_t flags;
    bool from_object;
    const char* title;
    const char* text;
  } rows[] = {
      {0, false, "", "<%juxuser.name%>"},
      {0, true, "", nullptr},
      {0, true, "<%a%> title", "<%a%> title"},
      {1, true, "", "title"},
  };
  for (const auto& row : rows) {
    // An empty title writes nothing and so leaves the title of an earlier row in place.
    if (*row.title)
      Set(Thing(1), JuxId_objecttitle, List({JuxLib::CJuxString::FromCStr(row.title)}));
    setup_.flags = row.flags;
    HtmlTemplate caption;
    ASSERT_EQ(GetAttributePageCaption(setup_, Thing(1), Object(kTitle), row.from_object, caption),
              S_OK);
    const std::string text(caption.GetText().View());
    if (row.text != nullptr) {
      EXPECT_EQ(text, row.text);
    } else {
      EXPECT_NE(text, "<%juxuser.name%>") << "the caption goes inside the page's string";
      EXPECT_NE(text.find("<%juxuser.name%>"), std::string::npos) << text;
    }
    ASSERT_EQ(caption.GetParts().size(), 1u) << text;
    EXPECT_EQ(caption.GetParts()[0].kind, TemplatePartKind::kLiteral) << text;
  }
}

}  // namespace
