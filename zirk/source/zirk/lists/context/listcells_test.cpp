/*
 * Checks the list's cell reads, aggregation lines, continuation flags, feeds, display methods and
 * context menus against a small document model. The base fixture holds three rows and three
 * columns and hands the list a recording writer, so a test compares the exact sequence of writer
 * calls. Most outputs start with a marker text or an opposite value, which shows whether a call
 * wrote them. The menu tests extend that fixture with a second recording writer and read the
 * selection back from the transaction's call context.
 */
#include "h/engineevents.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/standardmenus.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/testing/recordinglistwriter.h"
#include "viewtree/testing/summingmethod.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// Sets up a list on top of the evaluation fixture's context and item. Rows are kOne, kFive and
// kNine at positions 0 to 2; columns are Title, Pages and More at the same positions.
class ListCellsTest : public EvaluationTest {
 protected:
  static constexpr ObjectId kSum = JuxLib::MakeId(500, 950);

  void SetUp() override {
    EvaluationTest::SetUp();
    // A fatal failure inside the helper would end just the helper, so the wrapper stops SetUp here
    // too.
    ASSERT_NO_FATAL_FAILURE(ScriptSummingMethod(kSum));
    list_.context = &context_;
    list_.item = &item_;
    const CJuxValue rows = Objects({kOne, kFive, kNine});
    list_.objects = CJuxValueArray::FromValues(&rows, 1);
    AddColumn("Title", "title", Documents::kTitle);
    AddColumn("Pages", "pages", Documents::kPages);
    // More reads the same attribute as Pages; a separate name and reference let the aggregation
    // tests tell the two apart.
    AddColumn("More", "more", Documents::kPages);
    list_.writer = ComPtr<IListViewWriter>(&writer_);
  }
  // Scripted methods sit in a registry reached through Get, outside the fixture, and would
  // otherwise carry over into the next test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // columns_ owns the item and the list gets a plain pointer. Holding each item by unique_ptr
  // keeps that pointer valid when the vector grows.
  ColumnItem& AddColumn(const char* name, const char* reference, ObjectId attribute) {
    auto& column = columns_.emplace_back(std::make_unique<ColumnItem>(0));
    column->name = WytGuiBase::AnsiStr(name);
    column->column_reference = WytGuiBase::AnsiStr(reference);
    column->object = Object(attribute);
    column->active = true;
    EXPECT_EQ(column->attribute_path.Append(Object(attribute), true, 0), S_OK);
    list_.columns.push_back(column.get());
    return *column;
  }

  // The begin events of `event` sent, as their values.
  std::vector<nlohmann::json> Begun(std::uint32_t event) const {
    std::vector<nlohmann::json> begun;
    for (const nlohmann::json& line : journal_.Lines()) {
      // Journal lines without a kind are passed over before the kind is compared; kind 1 is taken
      // as the begin event.
      if (line.contains("kind") && line["event"] == event && line["kind"] == 1) {
        begun.push_back(line.contains("values") ? line["values"] : line["params"]);
      }
    }
    return begun;
  }

  static CJuxValueArray Integers(std::initializer_list<std::int64_t> numbers) {
    CJuxValueArray list;
    for (const std::int64_t n : numbers) list.Append(JuxLib::CJuxInteger::FromInt64(n));
    return list;
  }

  // Declared first: the list holds a reference to it until its own end.
  RecordingListWriter writer_;
  ValueListContext list_;
  std::vector<std::unique_ptr<ColumnItem>> columns_;
};

// Covers a named column, an empty name that takes the first column, an unknown column and a row
// outside the list. The last two succeed without handing out a column or changing the value.
TEST_F(ListCellsTest, GetDataReadsTheCellOfTheNamedColumnWithTheRowAndColumnOnThePath) {
  const struct {
    ObjectId row;
    const char* column;
    const char* found;  // the column handed out; null: none
    const char* text;   // the cell's text; null: untouched
  } cases[] = {
      {kFive, "Pages", "Pages", "5"},
      {kNine, "", "Title", "x"},
      {kFive, "Unknown", nullptr, nullptr},
      {Documents::kFolderObject, "Title", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Two entries stand on the path beforehand, so the final count of 2 shows it was cut back to
    // its old length and not emptied.
    context_.index_path = Integers({3, 0});
    ColumnItem* column = nullptr;
    CJuxValue out = Text("untouched");
    EXPECT_EQ(list_.GetData(context_, Object(c.row), c.column, &column, CJuxValue(), &out, 0), S_OK)
        << c.column;
    EXPECT_EQ(column != nullptr ? column->name.View() : "(none)",
              c.found != nullptr ? c.found : "(none)");
    const CJuxValue& cell = out.Scalar();
    // Pages gives an integer and Title a text; both are turned into a string so one table can hold
    // the expectations.
    const std::string text =
        cell.GetTag() == JuxLib::JuxTag::kInteger ? std::to_string(cell.ToInteger()) : TextOf(cell);
    EXPECT_EQ(text, c.text != nullptr ? c.text : "untouched") << c.column;
    EXPECT_EQ(CJuxValueArray::FromValues(&context_.index_path, 1).GetCount(), 2u)
        << "the path is restored";
  }
}

// Changes the kind and sub-kind of a single column from case to case, so the same attribute, with
// value 5 for kFive, is either loaded or passed over in favour of the row's name, address or
// class.
TEST_F(ListCellsTest, ARowObjectColumnShowsTheRowItselfAndTheOthersLoadTheAttribute) {
  const CJuxObject row = CJuxObject::FromValue(Object(kFive));
  const CJuxValue five = JuxLib::CJuxInteger::FromInt64(5);
  const struct {
    const char* what;
    std::int32_t kind;
    std::int32_t subkind;
    bool property18;
    CJuxValue shown;
  } cases[] = {
      {"the name", 1, 0, false, row.GetName(context_.transaction)},
      {"property 18 without a reference: the name", 1, 0, true, row.GetName(context_.transaction)},
      {"the address", 2, 0, false, row.GetAddress()},
      {"the class", 3, 0, false, row.GetClass()},
      {"a class column of sub-kind 2 reads the attribute", 3, 2, false, five},
      {"an attribute column", 0, 0, false, five},
  };
  ColumnItem& column = *columns_[1];
  // Read once, before the loop alters the column, and passed unchanged to each GetValue call.
  const ItemLoadChecks checks = column.ReadLoadChecks(context_);
  for (const auto& c : cases) {
    column.column_kind = c.kind;
    column.column_subkind = c.subkind;
    item_.property18 = c.property18;
    CJuxValue out = Text("untouched");
    CJuxValue loaded;
    ASSERT_EQ(list_.GetValue(context_, column, checks, Object(kFive), &out, &loaded), S_OK)
        << c.what;
    const bool reads_attribute = c.kind == 0 || c.subkind == 2;
    // An attribute column answers in loaded and a row object column in out, so the case decides
    // which of the two is compared.
    EXPECT_TRUE((reads_attribute ? loaded : out).Scalar() == c.shown.Scalar()) << c.what;
    if (reads_attribute) {
      EXPECT_EQ(TextOf(out.Scalar()), "untouched") << c.what;
    }
  }
}

// The push failure wins over the load's success, yet the load has run: the call returns E_FAIL
// while the value already holds the title "x".
TEST_F(ListCellsTest, AFullIndexPathFailsGetDataAfterTheCellIsRead) {
  CJuxValueArray full;
  // 128 entries equal the limit of the index path, so the push of the row is the one refused.
  for (int i = 0; i < 128; ++i) full.Append(JuxLib::CJuxInteger::FromInt64(i));
  context_.index_path = full;
  ColumnItem* column = nullptr;
  CJuxValue out;
  EXPECT_EQ(list_.GetData(context_, Object(kOne), "Title", &column, CJuxValue(), &out, 0), E_FAIL);
  EXPECT_EQ(TextOf(out.Scalar()), "x");
  // Neither push went through, so cutting back to the starting length must leave all 128 entries.
  EXPECT_EQ(CJuxValueArray::FromValues(&context_.index_path, 1).GetCount(), 128u);
}

// The line names Title, Missing, Pages and More, but just Pages and More are written. The number
// after the column name is 1 for the first column written, and the number after the sum is 1 for
// the last.
TEST_F(ListCellsTest, TheAggregationLineSkipsTheFirstAndUnknownColumnsAndSumsFilteredRows) {
  const struct {
    const char* what;
    CJuxValue filter;  // unset: no filter
    std::uint32_t filtered_count;
    std::vector<std::string> calls;
  } cases[] = {
      {"all rows",
       CJuxValue(),
       0,
       {"begin sum|total|Pages|1", "end 15|0", "begin sum|total|More|0", "end 9|1"}},
      {"filtered rows",
       Integers({2, 0}),
       2,
       {"begin sum|total|Pages|1", "end 10|0", "begin sum|total|More|0", "end 6|1"}},
      {"a filter passing every row changes nothing",
       Integers({2}),
       3,
       {"begin sum|total|Pages|1", "end 15|0", "begin sum|total|More|0", "end 9|1"}},
  };
  AggregationDefinition line;
  line.method = Object(kSum);
  line.first_text = WytGuiBase::AnsiStr("sum");
  line.second_text = WytGuiBase::AnsiStr("total");
  for (const char* name : {"Title", "Missing", "Pages", "More"}) {
    line.columns.emplace_back(name);
  }
  // One array for each list column by position: none for Title, {1, 5, 9} for Pages and {2, 3, 4}
  // for More. Unfiltered they sum to 15 and 9; filter {2, 0} leaves 9 + 1 = 10 and 4 + 2 = 6. In
  // the third case the count of 3 equals the number of values, so filter {2} is not applied and
  // the sums are 15 and 9 again.
  const std::vector<CJuxValueArray> values = {CJuxValueArray(), Integers({1, 5, 9}),
                                              Integers({2, 3, 4})};
  for (const auto& c : cases) {
    writer_.calls.clear();
    list_.filtered_rows = c.filter;
    list_.filtered_count = c.filtered_count;
    EXPECT_EQ(list_.WriteAggregationLine(line, context_, values), S_OK) << c.what;
    EXPECT_EQ(writer_.calls, c.calls) << c.what;
  }
}

// Two kinds of failure: a writer that fails partway, and a method that fails before anything is
// written. Each has its own code, and the line must hand that code on.
TEST_F(ListCellsTest, TheAggregationLineStopsAtTheFirstFailure) {
  AggregationDefinition line;
  line.method = Object(kSum);
  line.columns = {WytGuiBase::AnsiStr("Pages"), WytGuiBase::AnsiStr("More")};
  const std::vector<CJuxValueArray> values(3);
  // The record ends with the end call of Pages, so the failure there keeps More from being
  // started.
  writer_.fail_at = 1;
  EXPECT_EQ(list_.WriteAggregationLine(line, context_, values), E_FAIL);
  EXPECT_EQ(writer_.calls, (std::vector<std::string>{"begin ||Pages|1", "end 0|0"}));

  // Replaces the summing method under the same id. As the method runs before the begin call, its
  // failure leaves the record empty.
  JuxLib::ActionRegistry::Get().Script(kSum, [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  writer_.calls.clear();
  EXPECT_EQ(list_.WriteAggregationLine(line, context_, values), E_ACCESSDENIED);
  EXPECT_TRUE(writer_.calls.empty()) << "a failing method writes nothing";
}

// The sum and the writer calls are the same under both rules; what differs is whether a control
// definition is queued on the column.
TEST_F(ListCellsTest, AColumnWhoseEntryRuleRefusesTheAggregateGetsTheAggregateControlOnce) {
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_controlprogid});
  // Stores the program id on the aggregate control object; the queued definition is expected to
  // carry the same text.
  b.Set(JuxId_ControlAggregateValue, JuxId_controlprogid, Text("RIDUZI.XMLNumber"));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  AggregationDefinition line;
  line.method = Object(kSum);
  line.columns = {WytGuiBase::AnsiStr("Pages")};
  const std::vector<CJuxValueArray> values = {CJuxValueArray(), Integers({1, 5, 9})};
  const struct {
    const char* rule;  // the rights the column's entry asks for
    std::uint32_t controls;
  } cases[] = {{"[JUX.1.1.1.336]", 0}, {"[JUX.1.1.1.1911]", 1}};
  for (const auto& c : cases) {
    ColumnItem& pages = *columns_[1];
    pages.entry_expression = Parse(c.rule);
    // The line is written twice for the same column. Under the second rule the count must still be
    // 1 afterwards, which shows that the second run found the control already queued.
    for (int run = 0; run < 2; ++run) {
      writer_.calls.clear();
      ASSERT_EQ(list_.WriteAggregationLine(line, context_, values), S_OK) << c.rule;
      EXPECT_EQ(writer_.calls, (std::vector<std::string>{"begin ||Pages|1", "end 15|1"}));
    }
    std::uint32_t controls = 0;
    for (auto* node = pages.control_writer.definitions.GetHead(); node != nullptr;
         node = node->next) {
      const ControlDefinition& definition = *node->element;
      EXPECT_TRUE(definition.control_object == *JuxRef_ControlAggregateValue());
      EXPECT_EQ(definition.control_name.View(), "IgnoreAttrdef=true");
      EXPECT_EQ(definition.prog_id.View(), "RIDUZI.XMLNumber");
      ++controls;
    }
    EXPECT_EQ(controls, c.controls) << c.rule << ": queued once, kept for the next line";
  }
}

// Each row sets the item's properties and the zoom state and names the three answers: more, stored
// and the returned flag. With list flag 8 and a stored continuation, for instance, the result is
// true when no zoom row is left and false while one is.
TEST_F(ListCellsTest, ContinuationFlags) {
  // Nothing reads its value; its address serves as a zoom row pointer that is not null.
  static int zoom_row;
  const struct {
    const char* what;
    bool property1;
    bool zoom_row_left;
    bool zoom_target;
    std::uint32_t list_flags;
    bool stored;
    bool option;
    bool more;
    bool reported;
  } cases[] = {
      {"property 1 goes on with the zoom row exhausted", true, false, false, 0, false, false, true,
       false},
      {"a zoom row left goes on", false, true, false, 0, false, false, true, false},
      {"unless the zoom target holds a value", false, true, true, 0, false, false, false, false},
      {"without list flag bit 3 nothing is reported", false, false, false, 0, true, true, false,
       false},
      {"a stored continuation with no zoom row left", false, false, false, 8, true, false, false,
       true},
      {"a stored continuation while a zoom row is left", false, true, false, 8, true, false, true,
       false},
      {"the option with a zoom target", false, false, true, 8, false, true, false, true},
      {"the option without one", false, false, false, 8, false, true, false, false},
  };
  for (const auto& c : cases) {
    Item item(0, 0);
    item.property1 = c.property1;
    item.list_flags = c.list_flags;
    item.stored_continuation = c.stored;
    item.continuation_option = c.option;
    context_.zoom_row = &zoom_row;
    context_.zoom_row_count = 3;
    // Index 2 of 3 means a row is still left; index 3 equals the count and means the zoom rows are
    // used up.
    context_.zoom_row_index = c.zoom_row_left ? 2 : 3;
    context_.zoom_target = c.zoom_target ? Objects({kOne}) : CJuxValue();
    // Both outputs start as the opposite of the expected answer, so a call that does not write
    // them fails the test.
    bool more = !c.more;
    bool stored = !c.stored;
    EXPECT_EQ(item.GetContinuationFlags(context_, &more, &stored), c.reported) << c.what;
    EXPECT_EQ(more, c.more) << c.what;
    EXPECT_EQ(stored, c.stored) << c.what;
  }
}

// The column is looked up by its reference and not by its name: "pages" finds the column Pages,
// while "Pages" finds nothing. An empty reference takes the first column.
TEST_F(ListCellsTest, AFeedLoadsTheReferencedColumnForTheContextObject) {
  // A null slot in front shows that the search passes over it: the empty reference must still give
  // Title.
  list_.columns.insert(list_.columns.begin(), nullptr);
  const struct {
    const char* reference;
    const char* found;  // null: none, nothing loaded
  } cases[] = {{"", "Title"}, {"pages", "Pages"}, {"Pages", nullptr}, {"nothing", nullptr}};
  // The call takes no row; kFive from the context is the object the values are loaded for.
  context_.object = Object(kFive);
  for (const auto& c : cases) {
    ColumnItem* column = nullptr;
    CJuxValue values = Text("untouched");
    EXPECT_EQ(list_.FeededGetData(context_, CJuxValue(), c.reference, &column, &values, 0), S_OK);
    EXPECT_EQ(column != nullptr ? column->name.View() : "(none)",
              c.found != nullptr ? c.found : "(none)")
        << c.reference;
    if (c.found == nullptr) {
      EXPECT_EQ(TextOf(values), "untouched") << c.reference;
    }
  }
  const CJuxObject five = Object(kFive);
  const std::vector<nlohmann::json> begun = Begun(kEventValueListContextFeededGetData);
  // A begin event is expected for every call, including the two that find no column.
  ASSERT_EQ(begun.size(), std::size(cases));
  EXPECT_EQ(begun[0],
            nlohmann::json({five.GetID(), five.GetClass().GetID(), item_.definition.GetID()}));
}

// Of the four cases just the first meets all conditions: a sound value, a column of the display
// class and a list attribute with a method. The others each break one and must leave the output
// alone.
TEST_F(ListCellsTest, ALineAsksTheListAttributesMethodForTheDisplayOfItsColumn) {
  constexpr ObjectId kShow = JuxLib::MakeId(500, 951);
  constexpr ObjectId kShownColumn = JuxLib::MakeId(500, 952);
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(JuxLib::Meta::kAttributeDefinition, {JuxId_linedisplaymethod});
  b.Object(kShow, JuxLib::Meta::Sys(432), "show");
  b.Object(kShownColumn, JuxId_LineDisplayAttribute, "shown");
  // Pages alone gets a display method, so Title can serve as the list attribute without one.
  b.Set(Documents::kPages, JuxId_linedisplaymethod, Objects({kShow}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The column's name and the line's value.
  JuxLib::ActionRegistry::Get().Script(kShow, [](JuxLib::ActionContext& call) {
    const CJuxObject column = CJuxObject::FromValue(JuxLib::GetParameter(call.method, 1));
    const std::string text = TextOf(column.GetName(call.transaction)) + " " +
                             TextOf(JuxLib::GetParameter(call.method, 3).Scalar());
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), Text(text.c_str()));
  });
  // Makes a value that holds E_FAIL, which the call must detect from the value itself before it
  // looks for a method.
  CJuxValue failed;
  JuxLib::SetStatusValue(failed, E_FAIL);
  const struct {
    const char* what;
    ObjectId list;
    ObjectId column;
    CJuxValue value;
    const char* shown;
  } cases[] = {
      {"a display column", Documents::kPages, kShownColumn, Text("x"), "shown x"},
      {"another column", Documents::kPages, Documents::kTitle, Text("x"), "untouched"},
      {"a list attribute without method", Documents::kTitle, kShownColumn, Text("x"), "untouched"},
      {"an error value", Documents::kPages, kShownColumn, failed, "untouched"},
  };
  for (const auto& c : cases) {
    CJuxValue out = Text("untouched");
    EXPECT_EQ(
        list_.CallLineGetDisplayAction(context_, c.value, Object(c.list), Object(c.column), &out),
        S_OK)
        << c.what;
    EXPECT_EQ(TextOf(out.Scalar()), c.shown) << c.what;
  }
}

// Adds an in-place writer to the list fixture, so GetContextMenu has somewhere to write its menu
// and the tests can count the calls.
class ContextMenuTest : public ListCellsTest {
 protected:
  void SetUp() override {
    ListCellsTest::SetUp();
    // A control made and bound already.
    item_.inplace.state = S_OK;
    item_.inplace.writer = ComPtr<IInplaceWriter>(&menus_);
  }
  // The item outlives the writer it holds.
  void TearDown() override {
    item_.inplace.writer.Reset();
    ListCellsTest::TearDown();
  }
  // The selection of the call context, by object ids.
  std::vector<ObjectId> Selection() const {
    const CJuxValue held =
        context_.transaction.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext());
    std::vector<ObjectId> ids;
    // Without a call context in the transaction the answer is an empty list, which the tests read
    // as no line having been prepared.
    if (held.GetTag() != JuxLib::JuxTag::kAggregate) return ids;
    const CJuxValue selected =
        JuxLib::CJuxAggregate::FromValue(held).GetAttribute(*JuxRef_ctxselection());
    for (const CJuxValue* v = CJuxValueArray::GetData(selected);
         v != JuxLib::ValueArrayEnd(selected); ++v) {
      ids.push_back(CJuxObject::FromValue(*v).GetID());
    }
    return ids;
  }
  RecordingInplaceWriter menus_;
};

// Two lines are selected, and the selection left at the end is kFive alone: each line replaces the
// one before it. The menu is still written a single time.
TEST_F(ContextMenuTest, EachSelectedLineBecomesTheSelectionBeforeTheMenuIsWritten) {
  const CJuxValue kept = context_.object;
  EXPECT_EQ(list_.GetContextMenu(context_, Objects({kOne, kFive}), "Pages", "1;;x"), S_OK);
  EXPECT_EQ(Selection(), (std::vector<ObjectId>{kFive}));
  EXPECT_EQ(menus_.calls, (std::vector<std::string>{"menu"}));
  EXPECT_TRUE(context_.object == kept) << "the context's object is put back";
  const std::vector<nlohmann::json> begun = Begun(kEventValueListContextGetContextMenu);
  ASSERT_EQ(begun.size(), 1u);
  // Five values make up the begin event; the column name and the argument text are the last two.
  ASSERT_EQ(begun[0].size(), 5u);
  EXPECT_EQ(begun[0][3], "Pages");
  EXPECT_EQ(begun[0][4], "1;;x");
}

// In all four cases the call succeeds, writes one menu and leaves no selection, whether there was
// no line, the column was not ready, the edit mark forbade it or the object is not in the list.
TEST_F(ContextMenuTest, TheMenuIsWrittenWithoutLinesThatCannotBePrepared) {
  const struct {
    const char* what;
    CJuxValue selected;
    const char* arguments;
    bool column_ready;
  } cases[] = {
      {"no selected line", CJuxValue(), "1", true},
      {"a column that is not ready ends the walk", Objects({kOne, kFive}), "1", false},
      {"edit mark 0 skips the lines", Objects({kOne}), ";;;;;;0", true},
      {"a line in no row is skipped", Objects({Documents::kFolderObject}), "1", true},
  };
  for (const auto& c : cases) {
    menus_.calls.clear();
    // Title is the column named in the call, so clearing its active mark makes it the one that is
    // not ready.
    columns_[0]->active = c.column_ready;
    EXPECT_EQ(list_.GetContextMenu(context_, c.selected, "Title", c.arguments), S_OK) << c.what;
    EXPECT_TRUE(Selection().empty()) << c.what;
    EXPECT_EQ(menus_.calls, (std::vector<std::string>{"menu"})) << c.what;
  }
}

// The Document class's object menu holds one application; the menu use case
// builds it for the line's object, with or without line preparation.
TEST_F(ContextMenuTest, ARealMenuIsBuiltForTheRecordWhateverItsEditMark) {
  // The model gives the Document class one object menu with one application, so the finished menu
  // must hold exactly that entry.
  constexpr ObjectId kMenu = JuxLib::MakeId(500, 976);
  constexpr ObjectId kApplication = JuxLib::MakeId(500, 977);
  JuxLib::ModelBuilder b;
  JuxLib::Testing::AddStandardMenuAttributes(b, JuxId_Menu);
  b.Object(kApplication, JuxId_WebApplication, "application");
  b.Object(kMenu, JuxId_Menu, "menu");
  b.Set(kMenu, JuxId_menuentries, JuxLib::ModelBuilder::ObjectList({kApplication}));
  b.Set(kMenu, JuxTools::kStandardMenuReference,
        JuxLib::ModelBuilder::ObjectList({JuxId_ObjectMenu}));
  b.Set(Documents::kDocument, JuxTools::kClassStandardMenus,
        JuxLib::ModelBuilder::ObjectList({kMenu}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The record's address goes into the second field of the semicolon-separated arguments, and the
  // edit mark into the seventh.
  const std::string one = JuxLib::CJuxString::ToString(Object(kOne).GetAddress());
  const struct {
    std::string arguments;
    // With edit mark 0 the line is not prepared and the selection stays empty; without the mark it
    // is kOne. That order matters, since a selection left by an earlier case would spoil the empty
    // one.
    std::vector<ObjectId> selection;  // what the line preparation left
  } cases[] = {{";" + one + ";;;;;0", {}}, {";" + one, {kOne}}};
  for (const auto& c : cases) {
    // A fresh dictionary for each case, so the entry count of 1 cannot come from the menu before.
    menus_.menu = JuxLib::CJuxDictionary();
    EXPECT_EQ(list_.GetContextMenu(context_, Objects({kOne}), "Title", c.arguments.c_str()), S_OK)
        << c.arguments;
    EXPECT_EQ(Selection(), c.selection) << c.arguments;
    const CJuxValue entries = menus_.menu.GetEntry("menuentries");
    ASSERT_EQ(entries.GetValueCount(), 1u) << c.arguments;
    const JuxLib::CJuxDictionary entry =
        JuxLib::CJuxDictionary::FromValue(CJuxValueArray::GetData(entries)[0]);
    EXPECT_EQ(entry.GetEntryValue("menutype").ToInteger(), 6);
    EXPECT_EQ(JuxLib::CJuxString::ToString(entry.GetEntryValue("actobj")),
              JuxLib::CJuxString::ToString(Object(kApplication).GetAddress()));
  }
}

}  // namespace
