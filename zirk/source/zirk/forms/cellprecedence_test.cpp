// A form cell's expressions, branch applications and caption from their
// sources in precedence: a writer's aggregate alone, a layout cell's lines,
// an entry's attributes, the attribute definition last.
#include "forms/cellprecedence.h"

#include "h/juxrefs.h"
#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

// Gives both tests one attribute definition whose rule lines name the definition as their source,
// and one aggregate type for whatever else speaks for a cell. The tests then fill a CellSources by
// hand and tell from the resulting text or name which source was taken.
class CellPrecedenceTest : public GuardTest {
 protected:
  // Besides supplying the rules that apply last, this definition has the name "shown", which a
  // caption falls back to when neither a label nor an entry caption is there.
  static constexpr ObjectId kShown = JuxLib::MakeId(kGuardComponent, 641);
  static constexpr ObjectId kEntryType = JuxLib::MakeId(kGuardComponent, 642);

  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    b.AddClassAttributes(JuxLib::Meta::kStringAttribute,
                         {JuxId_cellchangeablerule, JuxId_cellrule3, JuxId_cellrule5});
    b.Attribute(kShown, "shown", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    // The three rules get different texts, so a row that expects the definition also proves that
    // the right one of its rules was read.
    b.Set(kShown, JuxId_cellchangeablerule, Lines("'definition changeable'"));
    b.Set(kShown, JuxId_cellrule3, Lines("'definition must'"));
    b.Set(kShown, JuxId_cellrule5, Lines("'definition accset'"));
    // Entries and writers' aggregates alike.
    b.AggregateType(kEntryType, "CellEntry",
                    {JuxId_entrychangeable, JuxId_entryaccset, JuxId_cellrule5,
                     JuxId_entrybranchapps, JuxId_entrycaption});
  }

  // The text brings its own single quotes, which make it a string literal of the expression
  // language: "'entry changeable'" evaluates to "entry changeable".
  static JuxLib::CJuxValueArray Lines(const char* text) {
    return List({JuxLib::CJuxString::FromCStr(text)});
  }

  // An empty list still makes an aggregate that has a value but lacks every attribute. The tests
  // depend on that difference from a plain CJuxValue(), which stands for no source at all.
  static CJuxAggregate Aggregate(std::initializer_list<std::pair<ObjectId, CJuxValue>> fields) {
    CJuxAggregate made = CJuxAggregate::Create(Object(kEntryType));
    for (const auto& [attribute, value] : fields) {
      // EXPECT and not ASSERT, since gtest's fatal checks return without a value and do not
      // compile in a function that returns one.
      EXPECT_EQ(made.SetAttribute(Object(attribute), value), S_OK);
    }
    return made;
  }

  // A result without characters becomes "none", so a row that gets no text fails as a readable
  // mismatch and no std::string is built from a null pointer.
  std::string Text(const JuxLib::CJuxExpression& expression) {
    const CJuxValue value = expression.Evaluate(context_.transaction, CJuxValue(), CJuxValue(), 0,
                                                CJuxValue(), CJuxValue(), nullptr);
    const char* text = JuxLib::CJuxString::GetChars(value.Scalar());
    return text != nullptr ? text : "none";
  }
};

TEST_F(CellPrecedenceTest, AWriterDecidesAloneThenTheLayoutThenTheEntryThenTheDefinition) {
  ItemSetup layout;
  // This flag decides which source is asked, even for a behavior the layout has no lines for: with
  // kChangeable the entry's own line is passed over and the definition answers.
  layout.from_layout = true;
  layout.behavior[static_cast<std::size_t>(ItemBehavior::kAccessSet)] = Lines("'layout accset'");
  ItemSetup entry_record;
  const CJuxAggregate entry = Aggregate({{JuxId_entrychangeable, Lines("'entry changeable'")}});
  // The expression comes from cellrule5, but entryaccset must be present for the writer to be
  // heard on kAccessSet. The two writers differ in that marker alone: with it the result is
  // "writer accset"; without it the definition answers, and the layout's lines are skipped too
  // because a writer is given.
  const CJuxAggregate writer = Aggregate(
      {{JuxId_entryaccset, Lines("'marker'")}, {JuxId_cellrule5, Lines("'writer accset'")}});
  const CJuxAggregate silent_writer = Aggregate({{JuxId_cellrule5, Lines("'writer accset'")}});
  const struct {
    const char* name;
    const ItemSetup* setup;
    CJuxValue entry;
    ItemBehavior which;
    CJuxValue writer;
    const char* text;
  } rows[] = {
      {"entry holds it", &entry_record, entry, ItemBehavior::kChangeable, {}, "entry changeable"},
      {"entry lacks it",
       &entry_record,
       Aggregate({}),
       ItemBehavior::kChangeable,
       {},
       "definition changeable"},
      {"layout lines", &layout, entry, ItemBehavior::kAccessSet, {}, "layout accset"},
      {"no layout lines", &layout, entry, ItemBehavior::kMustBeDefined, {}, "definition must"},
      {"layout beside it", &layout, entry, ItemBehavior::kChangeable, {}, "definition changeable"},
      {"writer holds it", &layout, entry, ItemBehavior::kAccessSet, writer, "writer accset"},
      {"writer lacks it", &layout, entry, ItemBehavior::kAccessSet, silent_writer,
       "definition accset"},
  };
  for (const auto& row : rows) {
    // A fresh CellSources per row keeps a source set for one row from reaching the next.
    CellSources cell;
    cell.setup = row.setup;
    cell.entry = row.entry;
    cell.attribute = Object(kShown);
    EXPECT_EQ(Text(GetCellExpression(context_.transaction, cell, row.which, row.writer)), row.text)
        << row.name;
  }
}

// Takes one cell through a chain of states, so the statements depend on their order and a new
// check belongs after the state it needs.
TEST_F(CellPrecedenceTest, BranchAppsAndCaptionsComeFromTheCellsOwnSource) {
  ItemSetup layout;
  layout.from_layout = true;
  layout.branch_apps = List({Thing(0)});
  ASSERT_EQ(
      layout.label_text.Assign(JuxLib::ModelBuilder::LanguageList({{kEnglish, "Layout label"}})),
      S_OK);
  ItemSetup entry_record;
  CellSources cell;
  cell.setup = &layout;
  cell.attribute = Object(kShown);
  cell.entry_object = Thing(2);
  // Serves first as a writer and later as the cell's entry, so "thing1" is expected from both.
  // Thing 0 belongs to the layout and thing 2 is the entry object, which keeps the sources apart
  // by name.
  const CJuxValue listing = Aggregate({{JuxId_entrybranchapps, List({Thing(1)})}});
  // The braces pass an unset writer, which leaves the answer to the layout's list; the empty
  // aggregate in the next check is a writer that is present.
  EXPECT_EQ(Names(GetCellBranchApps(context_.transaction, cell, {})), "thing0");
  EXPECT_EQ(Names(GetCellBranchApps(context_.transaction, cell, Aggregate({}))), "")
      << "a writer without applications offers none";
  EXPECT_EQ(Names(GetCellBranchApps(context_.transaction, cell, listing)), "thing1");
  EXPECT_EQ(GetCellCaption(context_.transaction, cell).View(), "Layout label");

  cell.setup = &entry_record;
  cell.entry = listing;
  EXPECT_EQ(Names(GetCellBranchApps(context_.transaction, cell, {})), "thing1");
  cell.entry_settings = Aggregate(
      {{JuxId_entrycaption, JuxLib::ModelBuilder::LanguageList({{kEnglish, "Entry caption"}})}});
  EXPECT_EQ(GetCellCaption(context_.transaction, cell).View(), "Entry caption");
  // Taking away one source at a time walks down the caption's fallbacks: "Entry caption", then the
  // attribute's name "shown", then the entry object's name "thing2".
  cell.entry_settings = CJuxValue();
  EXPECT_EQ(GetCellCaption(context_.transaction, cell).View(), "shown");
  cell.attribute = JuxLib::CJuxObject();
  EXPECT_EQ(GetCellCaption(context_.transaction, cell).View(), "thing2");
}

}  // namespace
