// The columns of a list item from its cell's nested layouts, the cell a
// layout page form holds for an attribute, and the column items of a layout
// grid's deferred halves.
#include "forms/layoutcolumns.h"

#include "forms/cells/formcell.h"
#include "forms/layout/layoutnodes.h"
#include "forms/layout/testing/formlayouttest.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewtree/item/item.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Strings = std::vector<std::string>;

// Works on one item whose `cell_setup` is given nested layouts parsed from text, then reads back
// its children and the nodes of its column trees.
class LayoutColumnsTest : public FormLayoutTest {
 protected:
  // The base set-up has to come first, as it builds the model that this builder extends. Form
  // pages gain the entry list that TargetedCellTest fills, and the item stands for "title", which
  // is the name its tree roots are expected to carry.
  void SetUp() override {
    FormLayoutTest::SetUp();
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formentries});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    item_.attribute = Object(kTitle);
  }

  // `inner` as the item's nested layout element `name` ("detail", "simple").
  void SetNested(const char* name, const std::string& inner) {
    // `name` is both the opening and the closing tag: "detail" with "<layout/>" gives a detail
    // element, in the layout namespace, around an empty layout.
    const std::string text = fmt::format("<{0} xmlns=\"{1}\">{2}</{0}>", name, kNamespace, inner);
    ASSERT_EQ(nested_.LoadFromStr(text), S_OK) << text;
    (std::string_view(name) == "detail" ? item_.cell_setup.detail : item_.cell_setup.simple) =
        nested_.GetDocumentElement();
  }

  static std::string Cell(const char* target, const char* attributes = "") {
    return fmt::format("<cell {}><target>{}</target></cell>", attributes, target);
  }

  // The children's names, "-" for a child that was not set up.
  Strings Children() const {
    Strings names;
    // Follows the list from its head, so the names come in the order in which the children were
    // appended.
    for (auto* node = item_.children.GetHead(); node != nullptr; node = node->next) {
      const std::string_view name = node->element->name.View();
      names.emplace_back(name.empty() ? "-" : name);
    }
    return names;
  }

  // Tree `which`'s nodes as "<attribute name> w<width or ->".
  Strings Nodes(std::size_t which) const {
    Strings nodes;
    const CJuxValueArray list = AggregateGetAggregateList_viewcolumns(item_.column_trees[which]);
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      const CJuxAggregate node = CJuxAggregate::FromValue(list[i]);
      const CJuxObject attribute =
          CJuxObject::FromValue(node.GetAttributeValue(*JuxRef_columnpath(), 0));
      const CJuxValue width = node.GetAttributeValue(Object(JuxId_columnwidth), 0);
      // A width of 0 is kept apart from a missing one: width="abc" is shown as "w0", a cell
      // without the attribute as "w-".
      nodes.push_back(fmt::format(
          "{} w{}", JuxLib::CJuxString::ToAnsiStr(attribute.GetName(setup_.transaction)).View(),
          JuxLib::HasValue(width) ? std::to_string(width.ToInteger()) : "-"));
    }
    return nodes;
  }

  Item item_{2, 0};
  WytOssXml::CXmlDocument nested_;
};

// Four cells give four children but three nodes, because "objname" is not visible. "amount" occurs
// twice and is kept twice: cells naming the same attribute are not merged.
TEST_F(LayoutColumnsTest, EachDetailCellIsAChildAndAVisibleOneAColumnOfTheFirstTree) {
  SetNested("detail", "<layout><row>" + Cell("amount", R"(width="abc")") + Cell("objname") +
                          Cell("title", R"(width="12")") + Cell("amount") +
                          "</row><filter reference=\"flt\"/></layout>");
  ASSERT_EQ(AddDetailLayoutColumns(setup_, item_, Form(0)), S_OK);
  EXPECT_EQ(Children(), (Strings{"amount", "-", "title", "amount"}))
      << "the reference name is not visible: a child, never set up";
  EXPECT_EQ(Nodes(0), (Strings{"amount w0", "title w12", "amount w-"}));
  // A detail layout fills the first tree, so the second must not even get a root.
  EXPECT_FALSE(JuxLib::HasValue(item_.column_trees[1]));
  const CJuxAggregate& root = item_.column_trees[0];
  // The root carries the item's own attribute, not that of a column, and the filter "flt" resolved
  // to its object.
  EXPECT_TRUE(AggregateGetObject_viewattribute(root) == Object(kTitle));
  EXPECT_TRUE(AggregateGetObject_filterobject(root) == Object(kFilter));
}

TEST_F(LayoutColumnsTest, SimpleCellsGoToTheTreeTheCallerChoosesAndNameTheirColumns) {
  for (const bool second : {false, true}) {
    // Both rounds use the same item, so its state is cleared. Without that the tree filled in the
    // first round would still have a root in the second, where it is expected to be empty.
    item_.children.DeleteOwned();
    item_.column_trees = {};
    // Cleared so that the check at the end proves that this round set it.
    item_.second_columns = false;
    SetNested("simple", "<layout><row>" + Cell("title") + Cell("amount") + "</row></layout>");
    CJuxValueArray columns;
    ASSERT_EQ(AddSimpleLayoutColumns(setup_, item_, Form(0), columns, second), S_OK);
    EXPECT_EQ(Nodes(second ? 1 : 0), (Strings{"title w-", "amount w-"})) << second;
    EXPECT_FALSE(JuxLib::HasValue(item_.column_trees[second ? 0 : 1])) << second;
    // Both attributes are visible, so both join the caller's list, whichever tree was chosen.
    EXPECT_EQ(FormLayoutTest::Texts(columns).size(), 2u);
    EXPECT_TRUE(item_.second_columns);
  }
}

// Covers two ways to have no columns: no nested element at all, where the walk returns at once,
// and a layout with neither cells nor filter, where nothing asks for a root.
TEST_F(LayoutColumnsTest, ANestedLayoutWithoutCellsAddsNothing) {
  CJuxValueArray columns;
  ASSERT_EQ(AddDetailLayoutColumns(setup_, item_, Form(0)), S_OK) << "no detail element";
  SetNested("simple", "<layout/>");
  ASSERT_EQ(AddSimpleLayoutColumns(setup_, item_, Form(0), columns, false), S_OK);
  EXPECT_EQ(Children(), Strings{});
  // The flag follows the list of columns, which is still empty.
  EXPECT_FALSE(item_.second_columns);
  EXPECT_FALSE(JuxLib::HasValue(item_.column_trees[0]));
}

// Setting an item up from a cell makes the root of a tree as soon as the matching element exists,
// even around an empty layout. The functions that add columns do not do so for an empty layout, as
// the test before this shows.
TEST_F(LayoutColumnsTest, ACellWithNestedLayoutsGivesItsItemTheirTreeRoots) {
  for (const char* element : {"detail", "simple"}) {
    SetNested(element, "<layout/>");
    FormCell cell;
    FormCell::FromAttribute(cell, Object(kAmount), CJuxValueArray::FromObject(Object(kAmount)));
    // The fixture's item serves just to build the set-up; the cell takes it over and a fresh item,
    // whose trees are still empty, is set up from it.
    cell.setup = item_.cell_setup;
    FormReader reader;
    reader.transaction = setup_.transaction;
    Item item(2, 0);
    ASSERT_EQ(item.SetupFromCell(cell, reader, CJuxValue(), CJuxValueArray(), {}), S_OK);
    const std::size_t which = std::string_view(element) == "detail" ? 0 : 1;
    EXPECT_TRUE(AggregateGetObject_viewattribute(item.column_trees[which]) == Object(kAmount))
        << element;
    EXPECT_FALSE(JuxLib::HasValue(item.column_trees[1 - which])) << element;
    // Drops the detail element before the round for "simple"; otherwise that round would have both
    // elements and the first tree would get a root too.
    item_.cell_setup = ItemSetup{};
  }
}

// PlaceTargetedCell finds a layout's cell by the attribute's reference, so this fixture gives
// "title" and "amount" one and writes layouts and entry lists into separate forms.
class TargetedCellTest : public LayoutColumnsTest {
 protected:
  static constexpr JuxLib::ObjectId kComponent = JuxLib::MakeId(2410, 80);

  // The two attributes get references of a component of their own.
  void SetUp() override {
    LayoutColumnsTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Component(kComponent, "TARGETS", 1, 77);
    b.Set(kTitle, JuxLib::Meta::kObjComponent, Object(kComponent));
    b.Set(kAmount, JuxLib::Meta::kObjComponent, Object(kComponent));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // An empty reference would skip the search of the layout, and the cases expecting no match
    // would then pass for the wrong reason.
    ASSERT_NE(Reference(kTitle), "");
  }

  std::string Reference(JuxLib::ObjectId attribute) const {
    return std::string(JuxLib::CJuxString::ToAnsiStr(Object(attribute).GetReference()).View());
  }

  // Gives the form an entry list with one entry per id, in the order of `shown`; an entry carries
  // nothing but its object.
  void SetEntries(std::uint32_t form, const std::vector<JuxLib::ObjectId>& shown) {
    CJuxValueArray list;
    for (const JuxLib::ObjectId id : shown) {
      CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
      ASSERT_EQ(entry.SetAttributeValue(*JuxRef_entryobject(), Object(id), 0), S_OK);
      ASSERT_EQ(list.Append(entry), S_OK);
    }
    ASSERT_EQ(Form(form).SetAttribute(setup_.transaction, *JuxRef_formentries(), list), S_OK);
  }

  // Uses a new item for each call, so no result leaks into the next, and copies its set-up and
  // name into members because the item ends with the call. S_OK is expected even when nothing is
  // placed.
  bool Place(JuxLib::ObjectId attribute, std::uint32_t form) {
    bool placed = false;
    Item item(2, 0);
    EXPECT_EQ(PlaceTargetedCell(setup_, item, Object(attribute),
                                CJuxValueArray::FromObject(Object(attribute)), Form(form), placed),
              S_OK);
    placed_setup_ = item.cell_setup;
    placed_name_ = std::string(item.name.View());
    return placed;
  }

  ItemSetup placed_setup_;
  std::string placed_name_;
};

// The cell holds more than is taken from it: a "rowspan", a label and a seventh list, "change".
// The name comes from the attribute itself.
TEST_F(TargetedCellTest, ACellFoundByTargetGivesOnlyItsSixBehaviourLists) {
  SetLayout(1, Document({"<row><cell rowspan=\"2\"><target>" + Reference(kTitle) +
                         "</target><label><text>T</text></label><behavior><visible>v</visible>"
                         "<changeable>c</changeable><mustbedef>m</mustbedef><validate>d</validate>"
                         "<change>x</change><controlstyle>s</controlstyle>"
                         "<controloptions>o</controloptions></behavior></cell></row>"}));
  ASSERT_TRUE(Place(kTitle, 1));
  EXPECT_EQ(placed_name_, "title");
  const ItemSetup& setup = placed_setup_;
  // Each element holds one line of text, so a list that was read has exactly one value.
  for (const ItemBehavior read :
       {ItemBehavior::kVisible, ItemBehavior::kChangeable, ItemBehavior::kMustBeDefined,
        ItemBehavior::kValidate, ItemBehavior::kControlStyle, ItemBehavior::kControlOptions}) {
    EXPECT_EQ(setup.Behavior(read).GetCount(), 1u) << static_cast<int>(read);
  }
  // These stand in the cell's XML but must stay empty: "change" is not among the lists read, and
  // the span remains 0 although the cell says 2.
  EXPECT_EQ(setup.Behavior(ItemBehavior::kChange).GetCount(), 0u);
  EXPECT_EQ(setup.label_text.GetCount(), 0u);
  EXPECT_EQ(setup.row_span, 0u);
}

TEST_F(TargetedCellTest, ALayoutIsSearchedAloneAndAnEntryListOnlyWithoutOne) {
  SetLayout(2, Document({"<row>" + Cell(Reference(kTitle).c_str()) + "</row>"}));
  // Form 2 has a layout naming "title" and an entry naming "amount". Were the entries consulted
  // after a search without match, "amount" would be placed.
  SetEntries(2, {kAmount});
  // "amount" is the second entry, so the search has to pass over one that names another attribute.
  SetEntries(3, {kTitle, kAmount});
  // A cell whose target is empty text, which an empty reference would match if it were searched
  // for.
  SetLayout(5, Document({"<row><cell><target></target></cell></row>"}));
  const struct {
    const char* what;
    JuxLib::ObjectId attribute;
    std::uint32_t form;
    bool placed;
  } cases[] = {
      {"the layout's cell", kTitle, 2, true},
      {"an entry beside a layout is not looked at", kAmount, 2, false},
      {"the entry of a form without layout", kAmount, 3, true},
      {"no cell and no entry", kTitle, 4, false},
      {"an object without reference finds no empty target", kControl, 5, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Place(c.attribute, c.form), c.placed) << c.what;
}

// Lists the column items of a whole layout grid by name and half, which shows where the deferred
// halves end up among the other cells.
class LayoutColumnItemsTest : public LayoutColumnsTest {
 protected:
  // The children of a layout grid as "<name> <L|F|W>".
  Strings Columns(const std::string& rows) {
    const std::string text =
        std::string("<layout xmlns=\"") + kNamespace + "\">" + rows + "</layout>";
    EXPECT_EQ(nested_.LoadFromStr(text), S_OK);
    // One item serves all cases of a test, so the children of the case before are removed.
    item_.children.DeleteOwned();
    EXPECT_EQ(PlaceLayoutColumns(setup_, item_, nested_.GetDocumentElement()), S_OK);
    Strings columns;
    for (auto* node = item_.children.GetHead(); node != nullptr; node = node->next) {
      const ItemSetup& setup = node->element->cell_setup;
      // The half is read from the set-up the item received: a label half has the position
      // kLabelOnly, a field half an invisible label style. What is left counts as whole, so a
      // whole cell must have its label style visible.
      const char half = setup.label_position == ItemSetup::kLabelOnly ? 'L'
                        : !setup.label_style.visible                  ? 'F'
                                                                      : 'W';
      columns.push_back(fmt::format("{} {}", node->element->name.View(), half));
    }
    return columns;
  }

  // A cell whose field starts two rows below its label.
  static std::string Split2(const char* target) {
    // The label takes rows 0 and 1 of the three, so the field starts at row 2 and has one row.
    return fmt::format(
        R"(<cell rowspan="3"><target>{}</target><label position="top" rowspan="2"/></cell>)",
        target);
  }

  // The label has no "rowspan" and counts as one row: with `rowspan` "2" the second half starts in
  // the next row.
  static std::string Split(const char* target, const char* rowspan, const char* position) {
    return fmt::format(R"(<cell rowspan="{}"><target>{}</target><label position="{}"/></cell>)",
                       rowspan, target, position);
  }
};

// In the last case four labels are placed in row 0. The fields of the first "title" and of
// "objname" start at row 1, those of "amount" and of the second "title" at row 2. Each row yields
// its halves in the order they were deferred, so taking out "title" and "objname" must not disturb
// the two that wait.
TEST_F(LayoutColumnItemsTest, DeferredHalvesBecomeColumnsInTheRowTheyStartIn) {
  const struct {
    const char* what;
    std::string rows;
    Strings columns;
  } cases[] = {
      {"a field of row 2 is not placed at row 1",
       "<row><cell rowspan=\"3\"><target>title</target><label position=\"top\" rowspan=\"2\"/>"
       "</cell></row><row>" +
           Cell("amount") + "</row><row/>",
       {"title L", "amount W", "title F"}},
      {"a field at any column of its row, at the row's end",
       "<row>" + Cell("amount") + Split("title", "2", "top") + "</row><row>" + Cell("amount") +
           "</row>",
       {"amount W", "title L", "amount W", "title F"}},
      {"two deferred halves of one row keep their order",
       "<row>" + Split("title", "2", "top") + Split("amount", "2", "top") + "</row><row/>",
       {"title L", "amount L", "title F", "amount F"}},
      {"halves placed between others leave the others in their order",
       "<row>" + Split("title", "2", "top") + Split2("amount") + Split("objname", "2", "top") +
           Split2("title") + "</row><row/><row/>",
       {"title L", "amount L", "objname L", "title L", "title F", "objname F", "amount F",
        "title F"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Columns(c.rows), c.columns) << c.what;
}

}  // namespace
