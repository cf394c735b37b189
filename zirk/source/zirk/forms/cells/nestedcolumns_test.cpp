// The column items a list field's nested layout gives its item.
#include "forms/cells/nestedcolumns.h"

#include "forms/layout/testing/formlayouttest.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelbuilder.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValueArray;
using Strings = std::vector<std::string>;

// The fixture adds an aggregate type with the title and amount attributes and a list attribute of
// that type, so a layout cell has columns to resolve. The tests set a list up through
// Item::SetupFromCell and compare two views of the outcome: the item's children and the nodes of
// its first column tree.
class NestedColumnsTest : public FormLayoutTest {
 protected:
  static constexpr JuxLib::ObjectId kRowType = JuxLib::MakeId(2410, 60);
  static constexpr JuxLib::ObjectId kRows = JuxLib::MakeId(2410, 61);

  void SetUp() override {
    FormLayoutTest::SetUp();
    JuxLib::ModelBuilder b;
    b.AggregateType(kRowType, "Row", {kTitle, kAmount});
    b.Attribute(kRows, "rows", JuxLib::Meta::kAggregateAttribute, kRowType, true);
    // A failed commit ends the set-up here and the test body does not run, as each test needs the
    // rows attribute.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    reader_.transaction = setup_.transaction;
    reader_.view = &setup_;
  }

  // Sets `list` up from a layout cell of the rows attribute whose "detail"
  // holds `inner`.
  HRESULT SetupList(Item& list, const std::string& inner) {
    // The default namespace on the detail element also covers the layout, row and cell elements
    // inside it, which are written without a prefix.
    const std::string text = fmt::format("<detail xmlns=\"{}\">{}</detail>", kNamespace, inner);
    EXPECT_EQ(detail_.LoadFromStr(text), S_OK) << text;
    FormCell cell;
    cell.kind = FormCell::kAttributeCell;
    cell.attribute = Object(kRows);
    EXPECT_EQ(cell.path.Append(cell.attribute), S_OK);
    cell.setup.from_layout = true;
    cell.setup.no_target = false;
    // The document is a member of the fixture and so outlives this call, unlike the cell, which is
    // local.
    cell.setup.detail = detail_.GetDocumentElement();
    return list.SetupFromCell(cell, reader_, JuxLib::CJuxValue(), CJuxValueArray(), {});
  }

  // The column children as their names, "~" after a mirror's, "_" for a
  // layout-only one.
  static Strings Columns(const Item& list) {
    Strings columns;
    for (auto* node = list.children.GetHead(); node != nullptr; node = node->next) {
      const Item& child = *node->element;
      EXPECT_NE(dynamic_cast<const ColumnItem*>(&child), nullptr);
      // Tested before the name is used, so the item of an empty row shows up as "_" and not as a
      // blank entry.
      if (child.IsLayoutOnly()) {
        columns.emplace_back("_");
        continue;
      }
      columns.push_back(std::string(child.name.View()) + (child.mirror ? "~" : ""));
    }
    return columns;
  }

  // The attribute names of the first column tree's columns.
  Strings Definitions(const Item& list) const {
    Strings names;
    // Mirror copies and layout-only items have no node here, so this list can be shorter than that
    // of Columns: title over two columns and then amount give three children but two nodes.
    const CJuxValueArray nodes = AggregateGetAggregateList_viewcolumns(list.column_trees[0]);
    for (std::uint32_t i = 0; i < nodes.GetCount(); ++i) {
      // A node holds its attribute as a list under columnpath; the first value is turned back into
      // the object to read its name.
      const CJuxObject attribute = CJuxObject::FromValue(
          CJuxAggregate::FromValue(nodes[i]).GetAttributeValue(*JuxRef_columnpath(), 0));
      names.emplace_back(
          JuxLib::CJuxString::ToAnsiStr(attribute.GetName(setup_.transaction)).View());
    }
    return names;
  }

  // Without attributes the tag comes out as "<cell >", which is still well-formed.
  static std::string Cell(const char* target, const char* attributes = "") {
    return fmt::format("<cell {}><target>{}</target></cell>", attributes, target);
  }
  static std::string Row(const std::string& cells) { return "<row>" + cells + "</row>"; }

  FormReader reader_;
  WytOssXml::CXmlDocument detail_;
};

TEST_F(NestedColumnsTest, EachNestedCellBecomesAColumnItemOfTheList) {
  // The stored layout puts amount before title, while the inline layout of the last case holds
  // title alone. The result amount, title can therefore only come from the layout page.
  SetLayout(1, Document({Row(Cell("amount") + Cell("title"))}));
  const struct {
    const char* what;
    std::string layout;
    // The children in grid order, row by row. With amount at column 0 and title at column 1
    // reaching over three rows, the empty second row gives just title~, and the third gives amount
    // and then title~, since the copy stands further right.
    Strings columns;
    Strings definitions;
    // The columns of the widest row. A colspan of 0 takes one column, so spans of 2 and 0 make 3.
    // A refused cell keeps its place in the count: objname and amount make 2, though only amount
    // becomes an item.
    std::uint32_t count;
  } cases[] = {
      {"two cells",
       Row(Cell("title") + Cell("amount")),
       {"title", "amount"},
       {"title", "amount"},
       2},
      {"a colspan of 2 and of 0",
       Row(Cell("title", "colspan=\"2\"") + Cell("amount", "colspan=\"0\"")),
       {"title", "title~", "amount"},
       {"title", "amount"},
       3},
      {"a cell continuing down before a cell",
       Row(Cell("title", "rowspan=\"2\"") + Cell("amount")) + Row(Cell("amount")),
       {"title", "amount", "title~", "amount"},
       {"title", "amount", "amount"},
       2},
      {"a cell continuing down at the end of a row",
       Row(Cell("amount") + Cell("title", "rowspan=\"3\"")) + "<row/>" + Row(Cell("amount")),
       {"amount", "title", "title~", "amount", "title~"},
       {"amount", "title", "amount"},
       2},
      {"an empty row", Row(Cell("title")) + "<row/>", {"title", "_"}, {"title"}, 1},
      {"a cell the check refuses",
       Row(Cell("objname") + Cell("amount")),
       {"amount"},
       {"amount"},
       2},
      {"a layout page",
       "<layout>" + Row(Cell("title")) + "</layout><layoutpage>form1</layoutpage>",
       {"amount", "title"},
       {"amount", "title"},
       2},
  };
  for (const auto& c : cases) {
    // Each case needs a new item, because AppendTreeNode adds to the nodes a tree already has.
    Item list(2, 0);
    // The layout page case brings its own layout element, as layoutpage has to stand beside it and
    // not inside; the other cases are bare rows and are wrapped here.
    const std::string inner =
        c.layout.starts_with("<layout>") ? c.layout : "<layout>" + c.layout + "</layout>";
    ASSERT_EQ(SetupList(list, inner), S_OK) << c.what;
    EXPECT_EQ(Columns(list), c.columns) << c.what;
    EXPECT_EQ(Definitions(list), c.definitions) << c.what;
    EXPECT_EQ(list.nested_column_count, c.count) << c.what;
    EXPECT_TRUE(list.object_list_form) << c.what;
  }
}

// The bad span stands in the second row, behind a good cell in the first. Finding no child and no
// node shows that the spans of all rows are read ahead, not just those up to the failing cell.
TEST_F(NestedColumnsTest, ASpanThatIsNoNumberBuildsNoColumn) {
  // "2px" begins with a digit and must still fail: the whole text has to be a number.
  for (const char* span : {"colspan=\"x\"", "rowspan=\"2px\""}) {
    Item list(2, 0);
    const std::string layout = Row(Cell("title")) + Row(Cell("amount", span));
    EXPECT_TRUE(FAILED(SetupList(list, "<layout>" + layout + "</layout>"))) << span;
    EXPECT_EQ(Columns(list), Strings{}) << span;
    EXPECT_EQ(Definitions(list), Strings{}) << span;
    // Position 0 asks that the report begin with this text, not merely contain it.
    EXPECT_EQ(NewReport().find("Invalid value for"), 0u) << span;
  }
}

// The list preparation shows the layout's columns; the mirror copies and
// the layout-only column only while rows remain beyond those written.
TEST_F(NestedColumnsTest, TheListPreparationShowsTheLayoutsColumns) {
  ViewProcessContext context;
  context.transaction = setup_.transaction;
  context.variables = JuxLib::CJuxRuntime::CreateDictionary();
  context.current_dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  context.fallback_dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  for (const bool more : {false, true}) {
    Item list(2, 0);
    list.identifier_path = WytGuiBase::AnsiStr("en_rows");
    // Title covers columns 0 and 1, amount stands at column 2, and the empty second row adds the
    // layout-only item: four children in all.
    const std::string layout = Row(Cell("title", "colspan=\"2\"") + Cell("amount")) + "<row/>";
    ASSERT_EQ(SetupList(list, "<layout>" + layout + "</layout>"), S_OK);
    ASSERT_EQ(Columns(list), (Strings{"title", "title~", "amount", "_"}));
    // This flag tells the preparation whether rows remain, and it is the one thing that differs
    // between the two passes.
    list.property1 = more;
    ASSERT_EQ(list.PrepareColumnItems(context), S_OK) << more;
    std::vector<bool> shown;
    for (auto* node = list.children.GetHead(); node != nullptr; node = node->next) {
      shown.push_back(node->element->shown);
    }
    // The entries stand for title, title~, amount and "_", so the second and fourth follow the
    // flag while the real columns are shown in both passes.
    EXPECT_EQ(shown, (std::vector<bool>{true, more, true, more})) << more;
  }
}

}  // namespace
