// The set-up of items from form cells: names, options, the order of field
// definitions, the layout options and explanation files.
#include "forms/cells/explanationtext.h"
#include "forms/cells/fieldorder.h"
#include "forms/cells/formcell.h"
#include "forms/cells/layoutoptions.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/explanationmodel.h"
#include "viewtree/testing/historymodel.h"
#include "wytxml/xmldocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The rows share `used` and depend on their order. The first "name" is taken as it is and the
// second becomes "name1"; the fourth, with `keep`, gets "name2" without using it up, so the fifth
// gets "name2" again.
TEST(FormCellsTest, EqualNamesOnAPageGetNumberedIdentifiers) {
  std::vector<std::string> used;
  const struct {
    const char* name;
    bool keep;
    const char* identifier;
  } cases[] = {{"name", false, "name"},
               {"name", false, "name1"},
               {"other", false, "other"},
               {"name", true, "name2"},
               {"name", false, "name2"}};
  for (const auto& c : cases) {
    // A new item per row shows that the numbering comes from `used` and not from the item; its
    // name stays unnumbered.
    Item item(0, 0);
    item.SetNameAndIdentifier(WytGuiBase::AnsiStr(c.name), used, c.keep);
    EXPECT_EQ(item.name.View(), c.name);
    EXPECT_EQ(item.identifier.View(), c.identifier) << c.name;
  }
}

// Case does not matter, but the whole text must match: "true " with a trailing blank is false. The
// fallback applies to empty text alone, so "yes" gives false although its fallback is true.
TEST(FormCellsTest, BooleanAndTextOptions) {
  const struct {
    const char* text;
    bool fallback;
    bool flag;
  } cases[] = {{"true", false, true},  {"TRUE", false, true}, {"TrUe", false, true},
               {"yes", true, false},   {"", true, true},      {"", false, false},
               {"true ", false, false}};
  for (const auto& c : cases) {
    // Starts at the opposite of the expected value, so a parser that leaves the flag alone fails
    // the row.
    bool flag = !c.flag;
    EXPECT_EQ(ParseBoolOption("fixed", c.text, flag, c.fallback), S_OK);
    EXPECT_EQ(flag, c.flag) << "'" << c.text << "'";
  }
  const WytGuiBase::AnsiStr text("Arial");
  WytGuiBase::AnsiStr out;
  EXPECT_EQ(ParseStringOption("fontfamily", text, out), S_OK);
  EXPECT_EQ(out.View(), "Arial");
}

// The fallback 7 is written both for empty text, which succeeds, and for bad text, which fails.
// 4294967295 is the largest 32-bit value and passes; one more is refused and not wrapped to 0.
TEST(FormCellsTest, UnsignedOptionsAreWholeDecimalNumbers) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t number;
  } cases[] = {
      {"12", true, 12},   {"", true, 7},    {"0", true, 0},  {"4294967295", true, 4294967295u},
      {"12px", false, 7}, {"-1", false, 7}, {"x", false, 7}, {"4294967296", false, 7}};
  for (const auto& c : cases) {
    // No row expects 99, so finding it would show that the number was not written, which matters
    // most for the failing rows.
    std::uint32_t number = 99;
    const HRESULT result = ParseUIntOption("colspan", c.text, number, 7);
    EXPECT_EQ(SUCCEEDED(result), c.ok) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
  }
}

// The HTML of an explanation file's bytes, as python3 gives it:
// html.escape(data.decode("cp1252")) for plain ANSI text.
TEST(FormCellsTest, ExplanationFilesBecomeHtml) {
  // One literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows, and the "a" of the text would become part of it. In the ANSI row 0xE9 is é and
  // 0x80 the euro sign of code page 1252, which become two and three bytes in UTF-8.
  const struct {
    const char* what;
    std::string bytes;
    std::string html;
  } cases[] = {
      {"byte order mark and declaration: markup as it stands",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><p>Hi & <b>you</b></p>",
       "<p>Hi & <b>you</b></p>"},
      {"declaration alone: markup", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i>x</i>",
       "<i>x</i>"},
      {"byte order mark: UTF-8 text escaped",
       "\xEF\xBB\xBF"
       "a < b & caf\xC3\xA9",
       "a &lt; b &amp; caf\xC3\xA9"},
      {"ANSI text converted and escaped", "a < b & caf\xE9 \x80",
       "a &lt; b &amp; caf\xC3\xA9 \xE2\x82\xAC"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExplanationHtml(c.bytes), c.html) << c.what;
}

// Adds to the history model two plain objects, which differ in their textkind, and a type for
// field definitions, and holds the reader that stands for one page. Tests fill a FormCell by hand
// and pass it to Setup, without going through the FormCell factories.
class FormCellSetupTest : public HistoryTest {
 protected:
  static constexpr JuxLib::ObjectId kRuleCell = JuxLib::MakeId(500, 7500);
  static constexpr JuxLib::ObjectId kListCell = JuxLib::MakeId(500, 7501);
  static constexpr JuxLib::ObjectId kFieldType = JuxLib::MakeId(500, 7502);

  void SetUp() override {
    // The base fixture has to be set up first, and the reader's transaction is created after the
    // commit, when the new objects are in the model.
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("formcells");
    b.AddClassAttributes(JuxLib::Meta::kObject, {JuxId_textkind});
    b.Object(kRuleCell, JuxLib::Meta::kObject, "rule");
    b.Set(kRuleCell, JuxId_textkind, JuxLib::CJuxEnum::FromInt64(2));
    b.Object(kListCell, JuxLib::Meta::kObject, "lines");
    b.AggregateType(kFieldType, "FieldDefinition", {JuxId_itemname, JuxId_itempredecessor});
    // The rule's control object names the control it makes.
    b.AddClassAttributes(JuxLib::MakeId(1, 405), {JuxId_controlprogid});
    b.Set(JuxId_ControlRule, JuxId_controlprogid, JuxLib::CJuxString::FromCStr("RIDUZI.XMLBase"));
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-built
    // model.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    reader_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  }

  // Every call passes the same reader_, so the names used add up within a test as they would on
  // one page. gtest makes a new fixture for each test, which starts the names afresh.
  HRESULT Setup(Item& item, const FormCell& cell) {
    return item.SetupFromCell(cell, reader_, JuxLib::CJuxValue(), JuxLib::CJuxValueArray(), {});
  }

  JuxLib::CJuxValue FieldDefinition(const char* name, const char* predecessor) const {
    JuxLib::CJuxAggregate field = JuxLib::CJuxAggregate::Create(Object(kFieldType));
    EXPECT_EQ(field.SetAttributeValue(Object(JuxId_itemname), JuxLib::CJuxString::FromCStr(name)),
              S_OK);
    // A null predecessor leaves the attribute unset, which is different from storing an empty
    // string.
    if (predecessor != nullptr) {
      EXPECT_EQ(field.SetAttributeValue(Object(JuxId_itempredecessor),
                                        JuxLib::CJuxString::FromCStr(predecessor)),
                S_OK);
    }
    return field;
  }

  FormReader reader_;
};

// The rule object differs from the list object by its textkind of 2. The item keeps the object's
// name but loses caption and value, and gets one control definition, whose name is written out as
// "Mode=hr".
TEST_F(FormCellSetupTest, ARuleLineGetsItsControlAndNoCaption) {
  FormCell cell;
  cell.kind = FormCell::kStaticCell;
  cell.entry_object = Object(kRuleCell);
  Item item(0, 0);
  ASSERT_EQ(Setup(item, cell), S_OK);
  EXPECT_EQ(item.name.View(), "rule");
  EXPECT_EQ(item.value_kind, 3);
  EXPECT_TRUE(item.caption.IsEmpty());
  EXPECT_FALSE(JuxLib::HasValue(item.fixed_value)) << "the rule's value is blanked";
  // Fatal on purpose: the next line dereferences the head of this list, which an empty list would
  // not have.
  ASSERT_EQ(item.control_writer.definitions.GetCount(), 1u);
  const ControlDefinition& control = *item.control_writer.definitions.GetHead()->element;
  EXPECT_EQ(control.control_name.View(), "Mode=hr");
}

// Uses the same numbering as the test of SetNameAndIdentifier, but through the full set-up, with
// reader_ carrying the names from one item to the next.
TEST_F(FormCellSetupTest, ThreeCellsOfOneNameGetNameName1AndName2) {
  FormCell cell;
  cell.kind = FormCell::kStaticCell;
  cell.entry_object = Object(kListCell);
  std::vector<std::string> identifiers;
  for (int n = 0; n < 3; ++n) {
    Item item(0, 0);
    ASSERT_EQ(Setup(item, cell), S_OK);
    identifiers.emplace_back(item.identifier.View());
  }
  EXPECT_EQ(identifiers, (std::vector<std::string>{"lines", "lines1", "lines2"}));
}

// A row's width is the sum of its column spans, and the widest row counts: 2 + 1 = 3 beats 1. In
// the second case the row of three plain cells gives 3. In the last, "12px" fails the set-up, yet
// the count keeps the 2 of the row before it.
TEST_F(FormCellSetupTest, ANestedLayoutGivesTheWidestRowsColumns) {
  using Row = std::vector<std::string>;
  const struct {
    std::vector<Row> rows;
    bool ok;
    std::uint32_t columns;
  } cases[] = {
      {{{"2", "1"}, {"1"}}, true, 3},
      {{{"", "0"}, {"1", "1", "1"}}, true, 3},
      {{{"2"}, {"12px"}}, false, 2},
  };
  for (const auto& c : cases) {
    std::string text = "<detail xmlns=\"http://schemas.example.org/zirk/form/20080414#\"><layout>";
    for (const Row& row : c.rows) {
      text += "<row>";
      for (const std::string& colspan : row) {
        // An empty string stands for a cell without the attribute, so a missing span and a span of
        // "0" can be tested side by side.
        text += colspan.empty() ? "<cell/>" : "<cell colspan=\"" + colspan + "\"/>";
      }
      text += "</row>";
    }
    WytOssXml::CXmlDocument document;
    ASSERT_EQ(document.LoadFromStr(text + "</layout></detail>"), S_OK);
    FormCell cell;
    cell.kind = 4;
    cell.entry_object = Object(kListCell);
    cell.setup.from_layout = true;
    cell.setup.no_target = false;
    cell.setup.detail = document.GetDocumentElement();
    Item item(0, 0);
    // Checked without stopping, because the column count and the form flag are expected on the
    // item even when the set-up fails.
    EXPECT_EQ(SUCCEEDED(Setup(item, cell)), c.ok) << c.columns;
    EXPECT_EQ(item.nested_column_count, c.columns);
    EXPECT_TRUE(item.object_list_form);
  }
}

// Both rows set the same view, rows and control and vary the frame alone. The view value 5 has to
// arrive in the first enumeration and the row count 3 in the third integer, while the first
// integer stays unset, which shows that a setting lands in its own slot.
TEST_F(FormCellSetupTest, AnEntrysDisplaySettingsAndALayoutCellsControlReachItsItem) {
  const struct {
    const char* what;
    std::int64_t frame;
    bool framed;
  } cases[] = {{"a frame setting of 351 draws no frame", 351, false},
               {"any other keeps the frame", 350, true}};
  for (const auto& c : cases) {
    JuxLib::CJuxAggregate settings = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_EntrySettings());
    ASSERT_EQ(settings.SetAttributeValue(*JuxRef_entryview(), JuxLib::CJuxEnum::FromInt64(5), 0),
              S_OK);
    ASSERT_EQ(
        settings.SetAttributeValue(*JuxRef_entryframe(), JuxLib::CJuxEnum::FromInt64(c.frame), 0),
        S_OK);
    ASSERT_EQ(settings.SetAttributeValue(*JuxRef_entryrows(), JuxLib::CJuxInteger::FromInt64(3), 0),
              S_OK);
    FormCell cell;
    cell.kind = 4;
    cell.entry_object = Object(kListCell);
    cell.entry_settings = settings;
    // The control here comes from the cell's set-up and not from its object, and the argument
    // "Rows=3" becomes the name of the definition made.
    cell.setup.control = Object(JuxId_ControlRule);
    cell.setup.control_argument = WytGuiBase::AnsiStr("Rows=3");
    Item item(0, 0);
    ASSERT_EQ(Setup(item, cell), S_OK) << c.what;
    EXPECT_EQ(item.frame, c.framed) << c.what;
    EXPECT_EQ(item.display_enumerations[0].ToInteger(), 5) << c.what;
    EXPECT_EQ(item.display_integers[2].ToInteger(), 3) << c.what;
    EXPECT_FALSE(JuxLib::HasValue(item.display_integers[0])) << c.what;
    ASSERT_EQ(item.control_writer.definitions.GetCount(), 1u) << c.what;
    EXPECT_EQ(item.control_writer.definitions.GetHead()->element->control_name.View(), "Rows=3");
  }
}

// Counts what an item collects, so the tests can compare numbers without looking into the
// explanation entries themselves.
class CellExplanationsTest : public ExplanationTest {
 protected:
  // The explanation entries an item set up from `cell` collects, inside a
  // view when `in_view`; each entry is made into its aggregate.
  std::uint32_t Explanations(const FormCell& cell, bool in_view) {
    // The reader holds a bare pointer to this view, so the view has to outlive the set-up call. A
    // null pointer is how the set-up learns that no view is being built.
    ViewSetup view;
    view.transaction = context_.transaction;
    view.context = &context_;
    FormReader reader;
    reader.transaction = context_.transaction;
    reader.view = in_view ? &view : nullptr;
    Item item(2, 0);
    EXPECT_EQ(item.SetupFromCell(cell, reader, JuxLib::CJuxValue(), JuxLib::CJuxValueArray(), {}),
              S_OK);
    EXPECT_EQ(item.explanations.aggregates.GetCount(), item.explanations.entries.GetCount());
    return item.explanations.entries.GetCount();
  }
};

// The first and last rows use the same object with the same hint; only the view differs, and
// without it nothing is collected.
TEST_F(CellExplanationsTest, ACellTakesItsObjectsExplanationsInsideAView) {
  Write(kThing, JuxId_branchhints, List({Definition({1}, kWiki, "own hint")}));
  const struct {
    const char* what;
    JuxLib::ObjectId object;
    bool in_view;
    std::uint32_t entries;
  } cases[] = {
      {"the object's hint", kThing, true, 1},
      {"an object without hints", kPlain, true, 0},
      {"outside a view", kThing, false, 0},
  };
  for (const auto& c : cases) {
    FormCell cell;
    cell.kind = 4;
    cell.entry_object = Object(c.object);
    EXPECT_EQ(Explanations(cell, c.in_view), c.entries) << c.what;
  }
}

// The object has no hints of its own, so the one entry counted can come only from the entry
// settings.
TEST_F(CellExplanationsTest, AnEntrysDisplaySettingsHoldTheExplanationsOfItsCell) {
  JuxLib::CJuxAggregate settings = JuxLib::CJuxAggregate::Create(*JuxRef_EntrySettings());
  ASSERT_EQ(
      settings.SetAttribute(*JuxRef_entryhints(), List({Definition({1}, kWiki, "entry hint")})),
      S_OK);
  const struct {
    const char* what;
    bool field;
    std::uint32_t entries;
  } cases[] = {
      {"the entry's, for an object without any", false, 1},
      {"with a field definition only the object's", true, 0},
  };
  for (const auto& c : cases) {
    FormCell cell;
    cell.kind = 4;
    cell.entry_object = Object(kPlain);
    cell.entry_settings = settings;
    // The aggregate is empty: it is enough that `field` has a value for the entry's hints to be
    // left out, which brings the count from 1 to 0.
    if (c.field) cell.field = JuxLib::CJuxAggregate::Create(*JuxRef_EntrySettings());
    EXPECT_EQ(Explanations(cell, true), c.entries) << c.what;
  }
}

std::vector<std::string> Names(const JuxLib::CJuxValueArray& fields) {
  std::vector<std::string> names;
  for (std::uint32_t i = 0; i < fields.GetCount(); ++i) {
    names.emplace_back(JuxLib::CJuxString::GetChars(
        AggregateGetString_itemname(JuxLib::CJuxAggregate::FromValue(fields[i]))));
  }
  return names;
}

// In the cycle, a moves to b's place, giving b, a; then b moves to a's place, giving a, b. Both
// have now moved, so the order stays and happens to equal the input. In the first case c is taken
// from the end and put in front of a.
TEST_F(FormCellSetupTest, FieldsStandWhereTheirPredecessorsStand) {
  using Field = std::pair<const char*, const char*>;
  const struct {
    const char* what;
    std::vector<Field> fields;
    std::vector<std::string> order;
  } cases[] = {
      {"moved to its predecessor's place",
       {{"a", nullptr}, {"b", nullptr}, {"c", "a"}},
       {"c", "a", "b"}},
      {"a name no field has", {{"a", "x"}, {"b", nullptr}}, {"a", "b"}},
      {"a cycle ends", {{"a", "b"}, {"b", "a"}}, {"a", "b"}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) {
    JuxLib::CJuxValueArray fields;
    for (const auto& [name, predecessor] : c.fields) {
      ASSERT_EQ(fields.Append(FieldDefinition(name, predecessor)), S_OK);
    }
    EXPECT_EQ(Names(OrderFieldsByPredecessor(fields)), c.order) << c.what;
  }
}

// Checks that AssignOptions replaces the earlier options and does not add to them: after the
// second call one option is left, and what option 26 had set is cleared again.
TEST_F(FormCellSetupTest, OptionsSetTheirBytesAndViewFlagsAndRemovingThemClearsThem) {
  const auto options = [](std::initializer_list<std::int64_t> values) {
    JuxLib::CJuxValueArray list;
    for (const std::int64_t value : values) {
      EXPECT_EQ(list.Append(JuxLib::CJuxEnum::FromInt64(value)), S_OK);
    }
    return list;
  };
  Item item(0, 0);
  // This bit belongs to no option of the test and must survive both calls. Option 26 adds 0x10,
  // giving 0x11, and dropping it returns the flags to 0x1.
  item.view_flags = 0x1;
  ASSERT_EQ(item.AssignOptions(options({26, 27}), reader_.transaction), S_OK);
  EXPECT_EQ(item.option26, (std::array<bool, 2>{true, true}));
  EXPECT_TRUE(item.option27);
  EXPECT_EQ(item.view_flags, 0x11u);
  EXPECT_FALSE(item.option3) << "option 3 needs a candidate attribute";
  ASSERT_EQ(item.AssignOptions(options({27}), reader_.transaction), S_OK);
  EXPECT_EQ(item.option26, (std::array<bool, 2>{false, false}));
  EXPECT_EQ(item.view_flags, 0x1u);
  EXPECT_EQ(item.options.GetCount(), 1u);
}
}  // namespace

// A cell's item may be changed when the layout lets it and the kernel holds
// the attribute's values for the user to change; it is edited in place only
// on a view that edits its items.
TEST_F(FormCellSetupTest, ACellIsChangeableWhenItsLayoutAndItsAttributeLetItOnAnEditingView) {
  // The item is changeable when the layout allows it and the attribute is a stored one; editing in
  // place also needs the editing view. The second row separates the two results: changeable, but
  // not edited. The last two rows allow everything and still give false because of the attribute.
  const struct {
    const char* what;
    JuxLib::ObjectId attribute;
    bool may_change;
    bool editing_view;
    bool changeable;
    bool edited;
  } cases[] = {
      {"a stored attribute on an editing view", Documents::kTitle, true, true, true, true},
      {"a stored attribute on a view that shows", Documents::kTitle, true, false, true, false},
      {"a cell the layout keeps read-only", Documents::kTitle, false, true, false, false},
      {"an object's class, which the kernel computes", JuxLib::Meta::kObjClass, true, true, false,
       false},
      {"an object's address", JuxLib::Meta::kObjAddress, true, true, false, false},
  };
  for (const auto& c : cases) {
    FormCell cell;
    cell.kind = FormCell::kAttributeCell;
    cell.attribute = Object(c.attribute);
    cell.setup.may_change = c.may_change;
    // The reader is shared by all rows, so the flag is assigned on every pass; otherwise the
    // second row's false would carry over to the rows after it.
    reader_.inline_edit = c.editing_view;
    Item item(0, 0);
    ASSERT_EQ(item.SetupFromCell(cell, reader_, JuxLib::CJuxValue(), JuxLib::CJuxValueArray(),
                                 {.cell_flag = false, .rules = true, .search_column = false}),
              S_OK)
        << c.what;
    EXPECT_EQ(item.definition_changeable, c.changeable) << c.what;
    EXPECT_EQ(item.inline_capable, c.edited) << c.what;
  }
}
