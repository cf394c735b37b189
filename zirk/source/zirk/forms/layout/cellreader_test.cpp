// One cell of a form layout read into its item set-up record: attributes and
// their defaults, children, the reports of what cannot be read, and the
// small readers of filters and branch applications.
#include "forms/layout/alignment.h"
#include "forms/layout/cellexpression.h"
#include "forms/layout/celltreenode.h"
#include "forms/layout/layoutnodes.h"
#include "forms/layout/testing/formlayouttest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Sort and group words match in lower case alone: "up" gives 1, while "UP" and "Year" give a blank
// value. The flag "fixed" is more lenient about case, since "TRUE" sets it, but "yes" leaves it
// false. A span or index that is absent reads as 0.
TEST_F(FormLayoutTest, CellAttributesAndTheirDefaults) {
  const struct {
    const char* attributes;
    std::uint32_t row_span, col_span;
    std::int64_t sort, group;  // -1: blank
    bool fixed;
    std::uint32_t index;
  } cases[] = {
      {"", 0, 0, -1, -1, false, 0},
      {R"(rowspan="2" colspan="3" index="4" fixed="TRUE")", 2, 3, -1, -1, true, 4},
      {R"(sort="none" group="none")", 0, 0, 0, 0, false, 0},
      {R"(sort="up" group="unique")", 0, 0, 1, 1, false, 0},
      {R"(sort="down" group="alpha")", 0, 0, 2, 100, false, 0},
      {R"(sort="UP" group="Year")", 0, 0, -1, -1, false, 0},
      {R"(group="year")", 0, 0, -1, 201, false, 0},
      {R"(group="month")", 0, 0, -1, 202, false, 0},
      {R"(group="day")", 0, 0, -1, 203, false, 0},
      {R"(group="hour")", 0, 0, -1, 204, false, 0},
      {R"(group="week")", 0, 0, -1, 205, false, 0},
      {R"(group="quarter" fixed="yes")", 0, 0, -1, 206, false, 0},
  };
  for (const auto& c : cases) {
    const ItemSetup setup = Read(c.attributes, "");
    // An unknown sort or group word is no reading error. The row with "UP" and "Year" expects S_OK
    // too, so such a cell differs from one without the attributes in nothing that is checked here.
    EXPECT_EQ(result_, S_OK) << c.attributes;
    EXPECT_TRUE(setup.from_layout);
    // These cells have no children, so no_target keeps the value it has before a target element is
    // met.
    EXPECT_TRUE(setup.no_target);
    EXPECT_EQ(setup.row_span, c.row_span) << c.attributes;
    EXPECT_EQ(setup.col_span, c.col_span) << c.attributes;
    // Blank is tested before ToInteger because "none" is a real value, 0. Mapping blank to -1
    // keeps a missing sort apart from sort="none".
    EXPECT_EQ(JuxLib::IsNullValue(setup.sort) ? -1 : setup.sort.ToInteger(), c.sort)
        << c.attributes;
    EXPECT_EQ(JuxLib::IsNullValue(setup.group) ? -1 : setup.group.ToInteger(), c.group)
        << c.attributes;
    EXPECT_EQ(setup.fixed, c.fixed) << c.attributes;
    EXPECT_EQ(setup.index, c.index) << c.attributes;
  }
}

// "3x" begins with a digit but is no number as a whole, so the span stays 0 instead of becoming 3.
// The width, sort, index and fixed that follow are well formed, which means their defaults below
// can come only from the skipping.
TEST_F(FormLayoutTest, AWrongSpanSkipsTheCellsLaterAttributesButNotItsChildren) {
  const ItemSetup setup = Read(R"(rowspan="3x" width="5" sort="up" index="2" fixed="true")",
                               "<target>title</target><style visible=\"false\"/>");
  // The failure is returned along with a partly filled record. A caller has to look at the result
  // and may still use what the children gave.
  EXPECT_TRUE(FAILED(result_));
  EXPECT_EQ(NewReport(), "Invalid value for rowspan: 3x");
  EXPECT_EQ(setup.row_span, 0u);
  EXPECT_TRUE(setup.width.IsEmpty());
  EXPECT_TRUE(JuxLib::IsNullValue(setup.sort));
  EXPECT_EQ(setup.index, 0u);
  EXPECT_FALSE(setup.fixed);
  // The children are read; the style, marked like the attributes, is not.
  EXPECT_EQ(Address(setup.attribute_definition), Addr(kTitle));
  // True is the value a cell without a style has. The style here says "false", so true shows that
  // it was passed over.
  EXPECT_TRUE(setup.style.visible);
}

// The same cell is read at both depths. Width is read at either depth, so it serves as the check
// that the nested cell's attributes were not skipped altogether.
TEST_F(FormLayoutTest, ANestedCellReadsNoSpansAndNoLabelPosition) {
  const std::string attributes = R"(rowspan="2" colspan="3" width="40")";
  const std::string label = R"(<label position="top" rowspan="2" colspan="2"/>)";
  const ItemSetup nested = Read(attributes, label, CellDepth::kNested);
  // The spans are unsigned, so a sum of 0 for these small inputs means that all four are 0.
  EXPECT_EQ(nested.row_span + nested.col_span + nested.label_row_span + nested.label_col_span, 0u);
  // Left is the default position; the label asks for "top", which a nested cell ignores.
  EXPECT_EQ(nested.label_position, ItemSetup::kLabelLeft);
  EXPECT_EQ(nested.width.View(), "40");
  // Without a depth argument the cell counts as top level. The spans now arrive, so the zeros
  // above are due to the depth and not to the text.
  const ItemSetup top = Read(attributes, label);
  EXPECT_EQ(top.row_span, 2u);
  EXPECT_EQ(top.col_span, 3u);
  EXPECT_EQ(top.label_position, ItemSetup::kLabelTop);
  EXPECT_EQ(top.label_row_span, 2u);
}

// A label's own style sets label_style and the cell's style sets style, independently of each
// other. A missing visible attribute means true; a present one is true for "true" and "TRUE" and
// false for "false", "0" and "yes". Position words match case exactly, so "Top" falls back to left
// just as the unknown "above" does.
TEST_F(FormLayoutTest, LabelPositionsAndStyles) {
  const struct {
    const char* inner;
    std::int32_t position;
    bool label_visible, visible;
  } cases[] = {
      {"<label/>", ItemSetup::kLabelLeft, true, true},
      {R"(<label position="bottom"><style visible="true"/></label>)", ItemSetup::kLabelBottom, true,
       true},
      {R"(<label position="right"/><style visible="0"/>)", ItemSetup::kLabelRight, true, false},
      {R"(<label position="Top"><style visible="false"/></label><style visible="TRUE"/>)",
       ItemSetup::kLabelLeft, false, true},
      {R"(<label position="above"/><style visible="yes" halign="center"/>)", ItemSetup::kLabelLeft,
       true, false},
  };
  for (const auto& c : cases) {
    const ItemSetup setup = Read("", c.inner);
    EXPECT_EQ(setup.label_position, c.position) << c.inner;
    EXPECT_EQ(setup.label_style.visible, c.label_visible) << c.inner;
    EXPECT_EQ(setup.style.visible, c.visible) << c.inner;
  }
  // The style texts are stored as written, without checking them. "Center" keeps its capital here,
  // although AlignmentToEnum yields blank for that spelling.
  const ItemSetup styled = Read(
      "",
      R"(<style fontfamily="Arial" fontcolor="red" fontsize="9" valign="top" halign="Center"/>)");
  EXPECT_EQ(styled.style.font_family.View(), "Arial");
  EXPECT_EQ(styled.style.font_color.View(), "red");
  EXPECT_EQ(styled.style.font_size.View(), "9");
  EXPECT_EQ(styled.style.v_align.View(), "top");
  EXPECT_EQ(styled.style.h_align.View(), "Center");
}

TEST_F(FormLayoutTest, ChildrenNameTheirObjects) {
  const ItemSetup setup =
      Read("", R"(<target type="field">amount</target>)"
               R"(<control reference="ctl" argument="x=1"/>)"
               R"(<filter reference="flt"/>)"
               R"(<aggregation reference="agg"/><aggregation reference="none"/>)"
               R"(<detail><layout/></detail><simple/><unknown/>)");
  // Neither the unknown element nor the aggregation that resolves to nothing turns the result into
  // a failure.
  EXPECT_EQ(result_, S_OK);
  EXPECT_FALSE(setup.no_target);
  EXPECT_TRUE(setup.is_field);
  EXPECT_EQ(Address(setup.attribute_definition), Addr(kAmount));
  EXPECT_EQ(Address(setup.control), Addr(kControl));
  EXPECT_EQ(setup.control_argument.View(), "x=1");
  EXPECT_EQ(Address(setup.filter), Addr(kFilter));
  // An unresolvable aggregation is a blank element.
  ASSERT_EQ(setup.aggregation.GetCount(), 2u);
  // The reference "agg" resolves to the kMenu object. The blank second element keeps its place, so
  // positions in the array match the order of the aggregation elements.
  EXPECT_EQ(Address(setup.aggregation[0]), Addr(kMenu));
  EXPECT_TRUE(JuxLib::IsNullValue(setup.aggregation[1]));
  EXPECT_TRUE(IsElementNamed(setup.detail, "detail"));
  EXPECT_TRUE(IsElementNamed(setup.simple, "simple"));
  const ItemSetup unresolved = Read("", R"(<target type="Field">nothing</target>)");
  // no_target tells whether the cell has a target element, not whether its text resolves. Code
  // that needs the attribute must test attribute_definition for blank as well.
  EXPECT_FALSE(unresolved.no_target);
  EXPECT_FALSE(unresolved.is_field);
  EXPECT_TRUE(JuxLib::IsNullValue(unresolved.attribute_definition));
}

// Texts are split at line ends, with "\r\n" counting as one. An empty line in the middle becomes
// "-", so "a\n\nb" gives three lines, while the line end after "y" adds none. An element without
// text gives an empty list.
TEST_F(FormLayoutTest, BehaviourAndFieldTextsAreLines) {
  const ItemSetup setup = Read("",
                               "<behavior><visible>a\n\nb</visible>"
                               "<controloptions>x\r\ny\n</controloptions><other>z</other>"
                               "<weight/></behavior>"
                               "<fieldgetset>text<get>g1\ng2</get><set>s</set></fieldgetset>");
  // The loose text inside fieldgetset is not reported, unlike text placed directly in a cell,
  // label or behaviour; the unknown behaviour child "other" passes silently too.
  EXPECT_EQ(result_, S_OK);
  EXPECT_EQ(Texts(setup.Behavior(ItemBehavior::kVisible)), (Strings{"a", "-", "b"}));
  EXPECT_EQ(Texts(setup.Behavior(ItemBehavior::kControlOptions)), (Strings{"x", "y"}));
  EXPECT_EQ(Texts(setup.Behavior(ItemBehavior::kWeight)), Strings{});
  EXPECT_EQ(Texts(setup.field_get), (Strings{"g1", "g2"}));
  EXPECT_EQ(Texts(setup.field_set), Strings{"s"});
}

// In the failing cases the target comes after the offending node, so finding it proves that
// reading went on past the error.
TEST_F(FormLayoutTest, NodesOtherThanElementsAreReportedAndTheCellReadOn) {
  const struct {
    const char* inner;
    const char* report;
  } cases[] = {
      {"text<target>title</target>", "Invalid node: type Element expected (#text)"},
      {"<!--note--><target>title</target>", "Invalid node: type Element expected (#comment)"},
      {"<label>x<text>T</text></label><target>title</target>",
       "Invalid node: type Element expected (#text)"},
      {"<behavior>y<visible>v</visible></behavior><target>title</target>",
       "Invalid node: type Element expected (#text)"},
      // White space between elements is no node of the cell.
      {"\n  <target>title</target>\n  <label>\n <text>T</text>\n </label>\n", ""},
  };
  for (const auto& c : cases) {
    const ItemSetup setup = Read("", c.inner);
    EXPECT_EQ(NewReport(), c.report) << c.inner;
    // The first character of the expected report decides: an empty string means that no failure is
    // expected. Result and report thus have to agree in each row.
    EXPECT_EQ(FAILED(result_), *c.report != '\0') << c.inner;
    EXPECT_EQ(Address(setup.attribute_definition), Addr(kTitle)) << c.inner;
  }
}

// The style between the two texts must not end or restart the list, and the texts keep their
// order. The language of a text is stored as an object, found from its "lang" code, beside the
// string.
TEST_F(FormLayoutTest, LabelTextsAccumulate) {
  const ItemSetup setup = Read(
      "",
      R"(<label><text lang="de">Betrag</text><style/><text lang="de-AT">Amount</text></label>)");
  // The count is asserted because the element at position 1 is read next.
  ASSERT_EQ(setup.label_text.GetCount(), 2u);
  JuxLib::CJuxAggregate second;
  // The array holds the text entry as a general value. It has to be assigned to an aggregate
  // before its attributes can be read.
  ASSERT_EQ(second.Assign(setup.label_text[1]), S_OK);
  EXPECT_EQ(Text(second.GetAttributeValue(*JuxRef_langstring(), 0)), "Amount");
  EXPECT_EQ(Address(second.GetAttributeValue(*JuxRef_language(), 0)), Addr(kAustrian));
}

// In "[#appa, ,appb]" the outer brackets go first, then the pieces "#appa", " " and "appb" are
// trimmed and freed of "#", and the empty one is dropped. Brackets count only around the whole
// list, so "x[appa]" remains one name that resolves to nothing.
TEST_F(FormLayoutTest, BranchApplicationsAreACommaList) {
  const struct {
    const char* references;
    std::vector<JuxLib::ObjectId> apps;
  } cases[] = {
      {"appa,appb", {kAppA, kAppB}},
      {"[#appa, ,appb]", {kAppA, kAppB}},
      {" [ appa ] ", {kAppA}},
      {"appa,,none,appb", {kAppA, kAppB}},
      {"", {}},
      {"#appa#", {kAppA}},
      {"x[appa]", {}},
  };
  for (const auto& c : cases) {
    const ItemSetup setup =
        Read("", std::string("<branchapps references=\"") + c.references + "\"/>");
    std::vector<std::string> expected;
    for (const JuxLib::ObjectId id : c.apps) expected.push_back(Addr(id));
    // Comparing whole lists checks the order too, and shows that a dropped name leaves no blank
    // element behind, unlike an unresolvable aggregation.
    EXPECT_EQ(Addresses(setup.branch_apps), expected) << c.references;
  }
}

// The cell fills all eleven behaviour elements and adds a span, a label and a target, so whatever
// is read beyond the six lists shows up in the record.
TEST_F(FormLayoutTest, ACellFoundByTargetGivesOnlySixBehaviourLists) {
  ItemSetup setup;
  ReadBehaviorFlags(setup, Cell(R"(rowspan="2")",
                                "<target>title</target><label><text>L</text></label>"
                                "<behavior><visible>v</visible><changeable>c</changeable>"
                                "<mustbedef>m</mustbedef><validate>w</validate>"
                                "<change>x</change><searchchange>x</searchchange>"
                                "<accset>x</accset><accsetline>x</accsetline><weight>x</weight>"
                                "<controlstyle>s</controlstyle>"
                                "<controloptions>o</controloptions></behavior>"));
  EXPECT_TRUE(setup.from_layout);
  // The cell does have a target, but this reader does not look at it, so the flag must not be
  // taken as a statement about the cell.
  EXPECT_TRUE(setup.no_target);
  EXPECT_EQ(setup.row_span, 0u);
  EXPECT_EQ(setup.label_text.GetCount(), 0u);
  // One character is added per list, in the order of the behavior array. The underscores at
  // positions 4 to 8 are the five lists left out: change, searchchange, accset, accsetline and
  // weight. Reordering the ItemBehavior values changes the expected string.
  std::string read;
  for (const JuxLib::CJuxValueArray& list : setup.behavior) {
    read += list.GetCount() == 0 ? "_" : Text(list[0]);
  }
  EXPECT_EQ(read, "vcmw_____so");
}

// Follows a nested cell from its markup through ItemSetup into the column node, so a mismatch may
// stem from the reader or from CreateCellTreeNodeAggregate.
TEST_F(FormLayoutTest, ANestedCellYieldsItsColumnNode) {
  const struct {
    const char* attributes;
    std::int64_t width;  // -1: none
  } cases[] = {{R"(width="40")", 40}, {R"(width="abc")", 0}, {R"(width="4x")", 0}, {"", -1}};
  for (const auto& c : cases) {
    const ItemSetup setup =
        Read(std::string(c.attributes) + R"( sort="down" group="week" index="3" fixed="true")",
             R"(<target>amount</target><label><text lang="de">Betrag</text></label>)"
             R"(<aggregation reference="agg"/>)",
             CellDepth::kNested);
    JuxLib::CJuxAggregate node;
    ASSERT_EQ(CreateCellTreeNodeAggregate(setup_.transaction, setup, node), S_OK);
    const JuxLib::CJuxValue width = node.GetAttributeValue(Object(JuxId_columnwidth), 0);
    // A cell without a width leaves the attribute blank, whereas "abc" and "4x" store 0. The -1
    // keeps these two outcomes apart.
    EXPECT_EQ(JuxLib::IsNullValue(width) ? -1 : width.ToInteger(), c.width) << c.attributes;
    EXPECT_EQ(Addresses(AggregateGetObjectList_columnpath(node)), Strings{Addr(kAmount)});
    // The numbers are those the cell reader assigns: "down" is 2 and "week" is 205. They reach the
    // node unchanged, and the cell's index, 3, lands in the fieldlayout attribute.
    EXPECT_EQ(AggregateGetEnum_columnsort(node).ToInteger(), 2);
    EXPECT_EQ(AggregateGetEnum_columngroup(node).ToInteger(), 205);
    EXPECT_EQ(node.GetAttributeValue(*JuxRef_fieldlayout(), 0).ToInteger(), 3);
    EXPECT_TRUE(AggregateGetBoolean_columnfixed(node).ToBoolean());
    EXPECT_EQ(Text(node.GetAttributeValue(*JuxRef_fieldlabel(), 0)), "Betrag");
    EXPECT_EQ(Addresses(AggregateGetObjectList_fieldobjects(node)), Strings{Addr(kMenu)});
  }
}

// Case and trailing blanks matter: "center" gives 381, "Center" and "center " give blank. The
// vertical word "top" is blank as well, since just the three horizontal words are known.
TEST(AlignmentTest, AlignmentWordsAreComparedByteForByte) {
  const struct {
    const char* text;
    std::int64_t value;  // -1: blank
  } cases[] = {{"left", 380},   {"center", 381}, {"right", 382}, {"Center", -1},
               {"center ", -1}, {"", -1},        {"top", -1}};
  for (const auto& c : cases) {
    const JuxLib::CJuxValue value = AlignmentToEnum(c.text);
    EXPECT_EQ(JuxLib::IsNullValue(value) ? -1 : value.ToInteger(), c.value) << c.text;
  }
}

// The expression comes from the cell's lines for the requested behaviour, else from the target
// attribute, else there is none and the status is S_FALSE.
TEST_F(FormLayoutTest, ACellsBehaviourLinesComeBeforeItsAttributesExpression) {
  // The rule "2 + 3" is stored on kTitle, the target of each cell below. No visibility rule is set
  // there, which is what makes the last case yield no expression.
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(JuxLib::Meta::kAttributeDefinition, {JuxId_cellrule3, JuxId_cellvisibility});
  b.Set(kTitle, JuxId_cellrule3,
        JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr("2 + 3")));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The lines "10" and "+ 1" are joined into one expression worth 11; reading the first line alone
  // would give 10, and the attribute's rule 5. A visible line does not affect the must-be-defined
  // rule, which still gives 5.
  const struct {
    const char* behavior;
    ItemBehavior which;
    std::int64_t value;  // -1: no expression (S_FALSE)
  } cases[] = {
      {"", ItemBehavior::kMustBeDefined, 5},
      {"<mustbedef>10\n+ 1</mustbedef>", ItemBehavior::kMustBeDefined, 11},
      {"<visible>7</visible>", ItemBehavior::kMustBeDefined, 5},
      {"<visible>7</visible>", ItemBehavior::kVisible, 7},
      {"", ItemBehavior::kVisible, -1},
  };
  for (const auto& c : cases) {
    const ItemSetup setup =
        Read("", std::string("<target>title</target><behavior>") + c.behavior + "</behavior>");
    const JuxLib::CJuxExpression expression =
        GetLayoutCellExpression(setup_.transaction, setup, c.which);
    // S_FALSE passes a SUCCEEDED test, so the status is compared exactly. There is nothing to
    // evaluate in this case.
    if (c.value < 0) {
      EXPECT_EQ(expression.GetStatus(), S_FALSE) << c.behavior;
      continue;
    }
    ASSERT_EQ(expression.GetStatus(), S_OK) << c.behavior;
    // The expressions consist of constants, so blank values are enough for the remaining
    // arguments.
    EXPECT_EQ(expression
                  .Evaluate(setup_.transaction, JuxLib::CJuxValue(), JuxLib::CJuxValue(), 0,
                            JuxLib::CJuxValue(), JuxLib::CJuxValue())
                  .ToInteger(),
              c.value)
        << c.behavior;
  }
}

}  // namespace
