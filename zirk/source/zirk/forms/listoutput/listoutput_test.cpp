// The list output on hand-filled list contexts: the writer calls of the
// list frame, head, rows, cards, overview and groups, recorded as lines.
#include "forms/listoutput/listoutput.h"

#include "h/contract/controlshells.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "lists/context/valuelistcontext.h"
#include "lists/sorting/comparedefault.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/testing/recordinglistwriter.h"
#include "viewtree/testing/summingmethod.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// A null pointer becomes "(null)", since building a std::string from null is undefined. This also
// keeps a null argument apart from an empty string in the recorded lines, which the icon and
// rows-only tests rely on.
std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

// Records the list writer calls the list output makes, one line each.
class ListRecorder : public StackDouble<ListViewWriterShell> {
 public:
  // One line per recorded call, in call order. The branch, task and menu bar recorders hold a
  // reference to this same vector, so a single comparison can check the order across several
  // writers.
  std::vector<std::string> calls;

  // Keeps seven of the thirteen arguments. An empty kind leaves two spaces in a row, as in
  // "BeginList 0 0 0 2_0  3 3": part 0, no groups, option 11 off, id "2_0", empty kind, 3 rows, 3
  // in total.
  HRESULT BeginList(std::int32_t part, std::int32_t groups, std::int32_t option11, const char* id,
                    const char* kind, std::int32_t rows, std::int32_t total, std::int32_t,
                    std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
    // The byte has to be read now, while the list is being begun: the list output puts the
    // previous value back before it returns, so a test reading the context afterwards could not
    // see it.
    if (context != nullptr) editable_flags.push_back(context->context_flag);
    return Record("BeginList " + std::to_string(part) + " " + std::to_string(groups) + " " +
                  std::to_string(option11) + " " + Text(id) + " " + Text(kind) + " " +
                  std::to_string(rows) + " " + std::to_string(total));
  }
  HRESULT EndList(std::int32_t part, std::uint64_t selection, const char*) override {
    return Record("EndList " + std::to_string(part) + " " + std::to_string(selection));
  }
  HRESULT WriteNavigation(std::int32_t, std::int32_t rows, std::int32_t, std::int32_t, std::uint8_t,
                          std::uint8_t) override {
    return Record("Navigation " + std::to_string(rows));
  }
  HRESULT WriteSelectTool(std::int32_t, std::int32_t) override { return Record("SelectTool"); }
  HRESULT BeginListHead() override { return Record("BeginListHead"); }
  HRESULT EndListHead() override { return Record("EndListHead"); }
  HRESULT WriteColumnEntry(std::int32_t kind, std::int32_t index, const char*, const char*,
                           std::int32_t) override {
    return Record("Column " + std::to_string(kind) + " " + std::to_string(index));
  }
  // Fills two records. The short line in `calls` keeps sequence comparisons readable, while
  // definition, switches, key and name go to `heads` for the one test that looks at them.
  HRESULT WriteHeadEntry(std::int32_t, std::int32_t, const CJuxValue* definition,
                         std::int32_t no_sort, std::int32_t skip_filter_test, std::int32_t,
                         const char* text, std::int32_t, std::int32_t, const char* key,
                         const char* name, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t head_flag, std::int32_t) override {
    // A null definition is noted as id 0.
    const auto id = definition != nullptr ? JuxLib::CJuxObject::FromValue(*definition).GetID() : 0;
    heads.push_back(std::to_string(id) + " no sort " + std::to_string(no_sort) + " skip " +
                    std::to_string(skip_filter_test) + " key " + Text(key) + " name " + Text(name));
    return Record("Head [" + Text(text) + "] " + std::to_string(head_flag));
  }
  // Succeeds without leaving a line, so expected sequences show no end for a head entry.
  // EndListData does the same for rows.
  HRESULT EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) override { return S_OK; }
  HRESULT BeginListBody() override { return Record("BeginListBody"); }
  HRESULT EndListBody() override { return Record("EndListBody"); }
  HRESULT BeginGroupHead(const char*, const char* text, std::int32_t level,
                         std::int32_t count) override {
    return Record("Group " + Text(text) + " " + std::to_string(level) + " " +
                  std::to_string(count));
  }
  HRESULT EndGroupHead(const char* key) override { return Record("EndGroup " + Text(key)); }
  // The line carries nothing but the row number. Key, icon and owner go to vectors of their own,
  // one element per written row, so tests can index them by write position.
  HRESULT BeginListData(std::int32_t row, const CJuxValue*, const char* key, const char* icon,
                        std::int32_t, const CJuxValue*, const CJuxValue* owner) override {
    keys.emplace_back(Text(key));
    icons.emplace_back(Text(icon));
    owners.emplace_back(owner != nullptr ? JuxLib::CJuxObject::FromValue(*owner).GetID() : -1);
    return Record("Row " + std::to_string(row));
  }
  HRESULT EndListData() override { return S_OK; }
  HRESULT BeginDataLeader(std::uint64_t flag, std::int32_t line, std::int32_t edit) override {
    return Record("Leader " + std::to_string(line) + " flag " + std::to_string(flag) + " edit " +
                  std::to_string(edit));
  }
  HRESULT EndDataLeader() override { return Record("EndLeader"); }
  // Leaves no line yet. The ident is held until EndDataEntry brings the text, and the two come out
  // as one "Cell" line. There is a single slot, so this counts on entries not being nested.
  HRESULT BeginDataEntry(std::int32_t ident, const char* state, std::int32_t) override {
    entry_ident = ident;
    states.emplace_back(Text(state));
    return S_OK;
  }
  // The line appears when the entry ends, so whatever is written between begin and end, such as a
  // branch around the cell's text, is recorded before its cell.
  HRESULT EndDataEntry(const char* text) override {
    return Record("Cell " + std::to_string(entry_ident) + " " + Text(text));
  }
  HRESULT WriteListIdent(const char*, const char* name) override {
    return Record("Ident " + Text(name));
  }
  HRESULT BeginOverview() override { return Record("BeginOverview"); }
  HRESULT EndOverview() override { return Record("EndOverview"); }
  HRESULT WriteOverviewEntry(const CJuxValue*, const char*, std::int32_t row) override {
    return Record("Overview " + std::to_string(row));
  }
  HRESULT BeginAggregation(const char*, const char*, const char* column,
                           std::int32_t first) override {
    return Record("Aggregation " + Text(column) + " " + std::to_string(first));
  }
  // std::to_string promotes the byte to int, so `last` shows as the digit 0 or 1 and not as a raw
  // character.
  HRESULT EndAggregation(const char* text, std::uint8_t last) override {
    return Record("EndAggregation " + Text(text) + " " + std::to_string(last));
  }

  std::vector<std::string> keys;
  std::vector<std::string> icons;
  std::vector<std::string> states;
  std::vector<std::int64_t> owners;  // each row's owner; -1 for none
  // Per head entry: its definition's id, no-sort and filter-test switches,
  // column key (the reference path) and name.
  std::vector<std::string> heads;
  // The context's editable-list byte as each list begins.
  const ViewProcessContext* context = nullptr;
  // Grows by one for each BeginList made while `context` is set. Tests that write several lists
  // clear it themselves.
  std::vector<std::uint8_t> editable_flags;

 private:
  // Always reports S_OK, so a failing status in a test comes from the list output or its input and
  // never from this writer.
  HRESULT Record(std::string line) {
    calls.push_back(std::move(line));
    return S_OK;
  }
  std::int32_t entry_ident = 0;
};

// Records the template branches opened through the list control, and
// their ends, into the list recorder's lines.
class BranchRecorder : public StackDouble<ITemplateBranch> {
 public:
  // Keeps a reference, so the vector must outlive the recorder.
  explicit BranchRecorder(std::vector<std::string>& calls) : calls_(calls) {}
  HRESULT WriteBranch(std::int32_t flags, const char*, const char*, const char*, const char*,
                      const char* caption, const char*, const char*, const char*, std::int32_t,
                      const CJuxValue*, const char*, const char*) override {
    calls_.push_back("Branch " + Text(caption) + " " + std::to_string(flags));
    return S_OK;
  }
  HRESULT EndBranch(std::uint64_t, std::uint64_t, std::uint64_t) override {
    calls_.push_back("EndBranch");
    return S_OK;
  }

 private:
  std::vector<std::string>& calls_;
};

class TaskRecorder : public StackDouble<TaskWriterShell> {
 public:
  explicit TaskRecorder(std::vector<std::string>& calls) : calls_(calls) {}
  HRESULT WriteTasks(const CJuxValue* tasks, const CJuxValue*, std::uint8_t changeable,
                     std::uint8_t, const CJuxValue*, const CJuxValueArray*) override {
    // Reads `tasks` without a null check; the caller has to pass a value. The count is the number
    // of values it holds, so one appended task gives "Tasks 1".
    calls_.push_back("Tasks " + std::to_string(tasks->GetValueCount()) + " " +
                     std::to_string(changeable));
    return S_OK;
  }

 private:
  std::vector<std::string>& calls_;
};

class MenubarRecorder : public StackDouble<ViewValueShell> {
 public:
  explicit MenubarRecorder(std::vector<std::string>& calls) : calls_(calls) {}
  HRESULT ViewValue(const CJuxValue* value) override {
    // The parameters arrive as a dictionary wrapped in a value. Of its entries just "iseditmenu"
    // is recorded, turned into 1 or 0.
    const auto parameters = JuxLib::CJuxDictionary::FromValue(*value);
    calls_.push_back(
        "Menubar iseditmenu " +
        std::to_string(parameters.GetEntry("iseditmenu").Scalar().ToBoolean() ? 1 : 0));
    return S_OK;
  }

 private:
  std::vector<std::string>& calls_;
};

// A nullptr element becomes an empty value and not an empty string, so a test can tell a missing
// text from "". The group key test uses both in one column. Append failures are reported with
// EXPECT because ASSERT cannot be used in a function that returns a value.
CJuxValueArray Texts(std::initializer_list<const char*> texts) {
  CJuxValueArray list;
  for (const char* text : texts) {
    EXPECT_EQ(S_OK,
              list.Append(text != nullptr ? JuxLib::CJuxString::FromCStr(text) : CJuxValue()));
  }
  return list;
}

CJuxValueArray Integers(std::initializer_list<std::int64_t> numbers) {
  CJuxValueArray list;
  for (const std::int64_t n : numbers)
    EXPECT_EQ(S_OK, list.Append(JuxLib::CJuxInteger::FromInt64(n)));
  return list;
}

// Matches at the start of a line, not by whole word: "Group" leaves out "EndGroup", but
// "BeginList" would also take "BeginListHead" and "BeginListBody". Callers add a trailing space
// where that matters.
std::vector<std::string> Lines(const std::vector<std::string>& calls, const char* prefix) {
  std::vector<std::string> lines;
  for (const std::string& call : calls) {
    // With a start position of 0, rfind can match at the beginning of the line only, which makes
    // it a plain prefix test.
    if (call.rfind(prefix, 0) == 0) lines.push_back(call);
  }
  return lines;
}

// Starts each test with an ungrouped list of three object rows and no columns, writing to the
// recorder. The tests add columns and groups and change `list_`, `output_` or `context_` before
// calling the output functions.
class ListOutputTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    list_.context = &context_;
    list_.item = &item_;
    list_.writer = ComPtr<IListViewWriter>(&recorder_);
    // Lets the recorder look at the context during BeginList; without it no editable flags would
    // be collected.
    recorder_.context = &context_;
    list_.objects = CJuxValueArray::FromValue(Objects({kOne, kFive, kNine}));
    list_.row_count = list_.total_count = 3;
    // The index path 2, 0 is what the list id is made from: joined with an underscore it gives
    // "2_0" in the expected BeginList lines.
    context_.index_entries[0] = 2;
    context_.index_entries[1] = 0;
    context_.index_count = 2;
  }

  // One shown column of value mode 3 (its key is its text), titled `title`.
  void AddColumn(const char* title, CJuxValueArray cells) {
    ListColumnOutput column;
    column.title = WytGuiBase::AnsiStr(title);
    column.name = column.title;
    column.value_mode = 3;
    // The column holds a bare pointer; `column_items_` owns the item. Because the vector stores
    // unique_ptrs, the items stay where they are when it grows, and pointers taken for earlier
    // columns remain good.
    column.item = column_items_.emplace_back(std::make_unique<ColumnItem>(0)).get();
    // Must come before the push_back below, as the current size is the index the new column will
    // get. The second column added, for instance, stores its cells at index 1.
    list_.column_values[output_.columns.size()] = std::move(cells);
    output_.columns.push_back(column);
  }

  // Groups the rows by the given keys per level.
  void Group(std::vector<CJuxValueArray> keys) {
    // Counts the levels of this call alone, while the columns and sort keys below are appended. A
    // second call on the same output would therefore not line up unless `output_` is reset first.
    list_.group_count = static_cast<std::uint32_t>(keys.size());
    for (std::uint32_t level = 0; level < keys.size(); ++level) {
      AddColumn("g", keys[level]);
      // Points the level at the column just added. Two levels on an empty output get columns 0 and
      // 1; one level on top of the three aggregation columns gets column 3.
      list_.sort_columns[level] = static_cast<std::uint32_t>(output_.columns.size() - 1);
      output_.sort_keys.push_back(keys[level]);
    }
  }

  // Clears the recorded lines before writing, so the result holds this run alone. The recorder's
  // keys, icons, states, owners and heads are not cleared and keep growing from run to run.
  std::vector<std::string> Rows(bool rows_only = false) {
    recorder_.calls.clear();
    EXPECT_EQ(WriteListRows(list_, output_, context_, rows_only), S_OK);
    return recorder_.calls;
  }

  // Declared ahead of `list_`, which keeps a ComPtr to it. Members are destroyed in reverse order,
  // so that pointer is released while the recorder still exists.
  ListRecorder recorder_;
  std::vector<std::unique_ptr<ColumnItem>> column_items_;
  ValueListContext list_;
  ListOutput output_;
};

TEST_F(ListOutputTest, TheListIdIsThePrefixedIndexPathAndAPrefixedListHasNoHead) {
  AddColumn("Name", Texts({"a", "b", "c"}));
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_EQ(recorder_.calls.front(), "BeginList 0 0 0 2_0  3 3");
  EXPECT_EQ(Lines(recorder_.calls, "BeginListHead").size(), 1u);
  recorder_.calls.clear();
  // The prefix goes in front of the index path, turning "2_0" into "p7_2_0". A non-empty prefix
  // also marks the output as a part of a list, so the head is not written again.
  ASSERT_EQ(context_.SetVariable("sys_ctrlidpfx", Text("p7_")), S_OK);
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_EQ(recorder_.calls.front(), "BeginList 0 0 0 p7_2_0  3 3");
  EXPECT_TRUE(Lines(recorder_.calls, "BeginListHead").empty()) << "a part of a list";
  EXPECT_EQ(recorder_.calls.back(), "EndList 0 1");
}

TEST_F(ListOutputTest, ColumnKindsAndHeadTexts) {
  struct Column {
    const char* title;
    std::int32_t value_mode;
    std::uint32_t layout_word;
    std::uint32_t path_steps;
    bool no_prefix;
    bool bracket;
  };
  // Expected kinds: "Key" and "Kept" give 4, "Wide" with layout word 64 gives 5 and the others 3.
  // "Path" and "Kept" both have two path steps, but the "(...) " in front of the title is left off
  // where `no_prefix` is set. "Bracketed" shows its name in parentheses in place of its title.
  const Column columns[] = {
      {"Key", 4, 0, 1, false, false},      {"Wide", 1, 64, 1, false, false},
      {"Path", 1, 0, 2, false, false},     {"Kept", 2, 0, 2, true, false},
      {"Bracketed", 1, 0, 1, false, true}, {"After", 1, 0, 1, false, false},
  };
  for (const Column& c : columns) {
    ListColumnOutput column;
    column.title = WytGuiBase::AnsiStr(c.title);
    column.name = WytGuiBase::AnsiStr("name");
    column.value_mode = c.value_mode;
    column.layout_word = c.layout_word;
    column.path_steps = c.path_steps;
    column.no_prefix = c.no_prefix;
    column.bracket = c.bracket;
    output_.columns.push_back(column);
  }
  // The columns have no cells, so no rows are asked for. The column entries and the head are
  // written in full all the same.
  list_.row_count = 0;
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  // Seven lines for six columns: the leading "Column 2 0" belongs to none of them, and the first
  // real column follows with index 0 again.
  EXPECT_EQ(Lines(recorder_.calls, "Column"),
            (std::vector<std::string>{"Column 2 0", "Column 4 0", "Column 5 1", "Column 3 2",
                                      "Column 4 3", "Column 3 4", "Column 3 5"}));
  // The number at the end drops to 0 at the bracketed column and stays 0 for "After", although
  // "After" itself is an ordinary column.
  EXPECT_EQ(Lines(recorder_.calls, "Head"),
            (std::vector<std::string>{"Head [Key] 1", "Head [Wide] 1", "Head [(...) Path] 1",
                                      "Head [Kept] 1", "Head [( name )] 0", "Head [After] 0"}));
}

TEST_F(ListOutputTest, EachHeadEntryGetsItsColumnsDefinitionAndNamePathAndTheListsComplexSwitch) {
  AddColumn("Plain", Texts({"a", "b", "c"}));
  AddColumn("Path", Texts({"a", "b", "c"}));
  output_.columns[0].definition = Object(kOne);
  output_.columns[0].reference_path = WytGuiBase::AnsiStr("one");
  output_.columns[1].definition = Object(kFive);
  output_.columns[1].reference_path = WytGuiBase::AnsiStr("one,five");
  output_.columns[1].name_path = WytGuiBase::AnsiStr("[one][five]");
  // Shows up as "skip 1" for this column and leaves the first column at "skip 0".
  output_.columns[1].multiple_path = true;
  const std::string one = std::to_string(kOne) + " no sort ";
  const std::string five = std::to_string(kFive) + " no sort ";
  // The switch comes from the list settings, not from a column, so "no sort" changes for both
  // heads together while their skip values stay as they were.
  for (const bool complex : {false, true}) {
    JuxLib::CJuxDictionary settings = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(settings.SetEntry("complex", JuxLib::CJuxBoolean::FromBool(complex)), S_OK);
    list_.list_settings = settings;
    // Heads pile up over lists; without this the second round would find four entries instead of
    // two.
    recorder_.heads.clear();
    ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
    const std::string no_sort = complex ? "1" : "0";
    EXPECT_EQ(recorder_.heads,
              (std::vector<std::string>{one + no_sort + " skip 0 key one name ",
                                        five + no_sort + " skip 1 key one,five name [one][five]"}))
        << "complex " << complex;
  }
}

TEST_F(ListOutputTest, TheListsControlsSeeItEditableUnderViewOption18WithAnEditableItem) {
  AddColumn("Name", Texts({"a", "b", "c"}));
  // The full truth table: the byte is 1 only when option 18 and the editable flag come together.
  const struct {
    bool option18;
    bool editable;
    std::uint8_t seen;
  } cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 0}, {true, true, 1}};
  for (const auto& c : cases) {
    // Option 3 is present either way, so the check has to find 18 within the options and cannot go
    // by the list being non-empty.
    context_.dispatcher_options = c.option18 ? Integers({3, 18}) : Integers({3});
    item_.editable = output_.editable = c.editable;
    // A value other than 0 and 1, so that putting it back cannot be confused with either byte the
    // list itself may set.
    context_.context_flag = 7;  // an enclosing list's
    recorder_.editable_flags.clear();
    ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
    ASSERT_EQ(WriteListByWriteMode(list_, output_, context_, 1), S_OK) << "its rows alone";
    // Two equal entries, one from the BeginList of the whole list and one from that of the list
    // part written by mode 1.
    EXPECT_EQ(recorder_.editable_flags, (std::vector<std::uint8_t>{c.seen, c.seen}))
        << "option 18 " << c.option18 << ", editable " << c.editable;
    EXPECT_EQ(context_.context_flag, 7) << "the enclosing list's byte comes back";
  }
}

TEST_F(ListOutputTest, RowKeysCarryTheSourceRowAndTheOverviewTheObjectRows) {
  AddColumn("Name", Texts({"a", "b", "c"}));
  // Positions are mapped to source rows: the first row written is source row 2. Row numbers,
  // cells, keys and overview entries are all expected to follow this order and to carry the source
  // row, not the written position.
  list_.order = {2, 0, 1};
  output_.selection_list = true;
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_EQ(Lines(recorder_.calls, "Row"), (std::vector<std::string>{"Row 2", "Row 0", "Row 1"}));
  EXPECT_EQ(Lines(recorder_.calls, "Cell"),
            (std::vector<std::string>{"Cell -1 c", "Cell -1 a", "Cell -1 b"}));
  ASSERT_EQ(recorder_.keys.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The row object, the owner, the source row, ...
    const std::string& key = recorder_.keys[i];
    // Finds the second semicolon, after which the third field starts. One character is compared,
    // which is enough while the row numbers have a single digit.
    const std::size_t third = key.find(';', key.find(';') + 1);
    EXPECT_EQ(key.substr(third + 1, 1), std::to_string(list_.order[i])) << key;
  }
  EXPECT_EQ(Lines(recorder_.calls, "Overview"),
            (std::vector<std::string>{"Overview 2", "Overview 0", "Overview 1"}));
  // The rows now hold texts instead of objects. The list is written as before, but the overview
  // has entries for object rows only, so none appear.
  list_.objects = (Texts({"x", "y", "z"}));
  recorder_.calls.clear();
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_TRUE(Lines(recorder_.calls, "Overview ").empty()) << "value rows have no entry";
}

TEST_F(ListOutputTest, AFullIndexPathFailsTheOverviewWhichStillEnds) {
  output_.selection_list = true;
  // Leaves no free place in the index path. The overview then fails before its first entry, yet it
  // must still write its end, or the writer would be left with an open overview, and it must leave
  // the count as it found it.
  context_.index_count = kMaxPathDepth;
  EXPECT_EQ(WriteListOverview(list_, output_, context_), E_FAIL);
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"BeginOverview", "EndOverview"}));
  EXPECT_EQ(context_.index_count, kMaxPathDepth);
}

TEST_F(ListOutputTest, CardsLeadTheRowsAndNameTheirEntriesOnce) {
  // The empty text in the middle row tells the two card kinds apart: "pg" drops that entry, giving
  // five cells, while "cv" writes it empty, giving six.
  AddColumn("Name", Texts({"a", "", "c"}));
  AddColumn("Size", Texts({"1", "2", "3"}));
  output_.columns[0].card_name = WytGuiBase::AnsiStr("Name");
  output_.columns[1].card_name = WytGuiBase::AnsiStr("Size");
  for (auto kind : {"pg", "cv"}) {
    output_.display_kind = WytGuiBase::AnsiStr(kind);
    // One page for each of the three rows; its entries are column indexes, here both columns.
    output_.card_pages.assign(3, ListCardPage{.number = 1, .entries = {0, 1}});
    // Start each kind with no card names collected. For "cv" the names are written once for the
    // whole list, not once per row, which is why two Ident lines are expected for three rows.
    list_.card_names = CJuxValueArray();
    list_.card_idents = CJuxValueArray();
    const std::vector<std::string> calls = Rows();
    const bool pages = std::string(kind) == "pg";
    EXPECT_EQ(Lines(calls, "Leader").size(), pages ? 3u : 0u) << kind;
    // A "pg" entry without a value is left out; "cv" entries carry the
    // position of their card name.
    EXPECT_EQ(Lines(calls, "Cell"),
              pages ? (std::vector<std::string>{"Cell -1 a", "Cell -1 1", "Cell -1 2", "Cell -1 c",
                                                "Cell -1 3"})
                    : (std::vector<std::string>{"Cell 0 a", "Cell 1 1", "Cell 0 ", "Cell 1 2",
                                                "Cell 0 c", "Cell 1 3"}))
        << kind;
    EXPECT_EQ(Lines(calls, "Ident"), pages ? std::vector<std::string>{}
                                           : (std::vector<std::string>{"Ident Name", "Ident Size"}))
        << kind;
  }
}

TEST_F(ListOutputTest, TwoLevelsOfOpenGroupsOpenABodyPerInnermostGroup) {
  list_.objects = CJuxValueArray::FromValue(Objects({kOne, kFive, kNine}));
  Group({Texts({"A", "A", "B"}), Texts({"A1", "A2", "B1"})});
  // This opens the groups here. Neither `expand_groups` nor stored keys are set, and with just
  // those left out a later test expects closed groups without rows.
  output_.placeholder = true;
  // A group line has the text, the level and the number of rows, so "A 0 2" covers rows 0 and 1.
  // Its head comes once, in the body of its first sub-group, and is not repeated before A2. A
  // sub-group's key is its parent's key, an underscore and its own text, as in "A_A1".
  const std::vector<std::string> expected = {
      "BeginListBody", "Group A 0 2",   "EndGroup A",    "Group A1 1 1", "EndGroup A_A1",
      "Row 0",         "EndListBody",   "BeginListBody", "Group A2 1 1", "EndGroup A_A2",
      "Row 1",         "EndListBody",   "BeginListBody", "Group B 0 1",  "EndGroup B",
      "Group B1 1 1",  "EndGroup B_B1", "Row 2",         "EndListBody"};
  std::vector<std::string> calls = Rows();
  // The grouping columns write cells too; they are taken out so that the comparison shows bodies,
  // group heads and rows.
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("Cell", 0) == 0; }),
              calls.end());
  EXPECT_EQ(calls, expected);
}

// Without keys of its own, a group level takes its column's cells as the
// rows' keys.
TEST_F(ListOutputTest, AGroupWithoutGivenKeysIsKeyedByItsColumnsCells) {
  AddColumn("Name", Texts({"x", "y", "y"}));
  list_.group_count = 1;
  // `sort_keys` stays empty, so the cells x, y, y of column 0 act as keys: one group of one row,
  // then one group of two.
  list_.sort_columns[0] = 0;
  const std::vector<std::string> calls = Rows();
  EXPECT_EQ(Lines(calls, "Group"), (std::vector<std::string>{"Group x 0 1", "Group y 0 2"}));
}

TEST_F(ListOutputTest, AListGroupedWithoutKeysForItsRowsIsWrittenAsPlainRows) {
  AddColumn("Name", Texts({"a", "b", "c"}));
  // In each of these cases some row would have no usable key or the group column does not exist.
  // The list must then fall back to plain rows and not lose any of them.
  const struct {
    const char* what;
    std::vector<CJuxValueArray> keys;
    std::uint32_t column;
  } cases[] = {
      {"no keys and a column without cells", {}, 0},
      {"fewer keys than rows", {Texts({"A", "B"})}, 0},
      {"a group column beyond the columns", {Texts({"A", "B", "B"})}, 7},
  };
  for (const auto& c : cases) {
    list_.group_count = 1;
    list_.sort_columns[0] = c.column;
    output_.sort_keys = c.keys;
    const CJuxValueArray cells = list_.column_values[0];
    // The cells have to go as well, because a level without given keys would otherwise be keyed by
    // them. They are put back after the run for the next case.
    if (c.keys.empty()) list_.column_values[0] = CJuxValueArray();
    const std::vector<std::string> calls = Rows();
    list_.column_values[0] = cells;
    EXPECT_TRUE(Lines(calls, "Group").empty()) << c.what;
    EXPECT_EQ(Lines(calls, "Row"), (std::vector<std::string>{"Row 0", "Row 1", "Row 2"})) << c.what;
  }
}

TEST_F(ListOutputTest, GroupKeysTextsAndOpenState) {
  struct Case {
    const char* what;
    std::vector<CJuxValueArray> keys;
    std::int32_t group_mode;
    bool expand;
    // Keys of groups stored from before. Without ExpandGroups they name the open groups; with it
    // they name the closed ones.
    std::vector<const char*> stored;
    std::vector<std::string> heads;  // group and end-group lines
    std::vector<std::string> rows;
  };
  // In the first case the rows without text get numbered placeholders per level: row 0 gives ~!0!~
  // and row 2 gives ~!1!~, while numbering starts again under each parent, hence x_~!0!~. Group
  // "x" is open but its sub-group is not, so row 1 is hidden. The last group is closed, so its
  // sub-group head is not written at all.
  const Case cases[] = {
      {"empty texts get placeholders, a sub-group its parent's key",
       {Texts({nullptr, "x", ""}), Texts({nullptr, nullptr, nullptr})},
       0,
       false,
       {"~!0!~", "~!0!~_~!0!~", "x"},
       {"Group  0 1", "EndGroup ~!0!~", "Group  1 1", "EndGroup ~!0!~_~!0!~", "Group x 0 1",
        "EndGroup x", "Group  1 1", "EndGroup x_~!0!~", "Group  0 1", "EndGroup ~!1!~"},
       {"Row 0"}},
      {"mode 100: one UTF-8 character labels and keys the group",
       {Texts({"\xC3\x84pfel", "\xC3\x84rger", "Birne"})},
       100,
       false,
       {"\xC3\x84"},
       {"Group \xC3\x84 0 2", "EndGroup \xC3\x84", "Group B 0 1", "EndGroup B"},
       {"Row 0", "Row 1"}},
      {"without ExpandGroups and stored state every group is closed",
       {Texts({"A", "B", "B"})},
       0,
       false,
       {},
       {"Group A 0 1", "EndGroup A", "Group B 0 2", "EndGroup B"},
       {}},
      {"ExpandGroups: the stored key closes its group once",
       {Texts({"A", "B", "A"})},
       0,
       true,
       {"A"},
       {"Group A 0 1", "EndGroup A", "Group B 0 1", "EndGroup B", "Group A 0 1", "EndGroup A"},
       {"Row 1", "Row 2"}},
  };
  for (const Case& c : cases) {
    // Drops the previous case's columns, sort keys and stored groups, so that Group starts again
    // at column 0. The old column items stay in `column_items_` until the test ends.
    output_ = ListOutput();
    Group(c.keys);
    for (std::uint32_t level = 0; level < c.keys.size(); ++level) {
      // The mode is given twice, by level and by column, the latter under the index that Group has
      // just assigned. In mode 100 the first two words share the first character, two bytes in
      // UTF-8, and so form one group of two rows.
      list_.group_modes[level] = c.group_mode;
      list_.column_group_modes[list_.sort_columns[level]] = c.group_mode;
    }
    output_.expand_groups = c.expand;
    // In the ExpandGroups case "A" is stored once but occurs as two separate groups. The first
    // uses the entry up and is closed; the second finds none and is open, so row 2 is shown.
    for (const char* key : c.stored) output_.stored_groups.emplace_back(key);
    const std::vector<std::string> calls = Rows();
    std::vector<std::string> heads = Lines(calls, "Group ");
    const std::vector<std::string> ends = Lines(calls, "EndGroup ");
    std::vector<std::string> both;
    // Collects heads and ends in one pass to keep them interleaved, which two separate prefix
    // filters would lose.
    for (const std::string& call : calls) {
      if (call.rfind("Group ", 0) == 0 || call.rfind("EndGroup ", 0) == 0) both.push_back(call);
    }
    EXPECT_EQ(both, c.heads) << c.what;
    EXPECT_EQ(Lines(calls, "Row"), c.rows) << c.what;
  }
}

TEST_F(ListOutputTest, AForcedSelectionOpensItsGroupAndKeepsItsKey) {
  Group({Texts({"A", "B", "B"})});
  // This object is row 2, in group B with row 1. Nothing is stored as open, so the forced
  // selection alone opens B, both of its rows appear, and group A stays closed.
  list_.forced_selection = CJuxValueArray::FromValue(Objects({kNine}));
  list_.list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  const std::vector<std::string> calls = Rows();
  EXPECT_EQ(Lines(calls, "Row"), (std::vector<std::string>{"Row 1", "Row 2"}));
  EXPECT_EQ(EntryText(list_.list_settings, "groups"), "B");
  // The forced selection is used up by the write. The opened state lives on through the key "B"
  // now kept under "groups" in the list settings.
  EXPECT_EQ(list_.forced_selection.GetCount(), 0u);
}

TEST_F(ListOutputTest, TheRowsOnlyFrameIsAListPartWithItsNavigationAndOverview) {
  AddColumn("Name", Texts({"a", "b", "c"}));
  list_.column_menus = true;
  output_.selection_list = true;
  // Takes precedence over the group count set next: the rows come out plain, and BeginList reports
  // 0 groups.
  output_.ungrouped = true;
  list_.group_count = 1;
  const std::vector<std::string> calls = Rows(true);
  // A list part has null id and kind, zero counts and no head. The navigation still gets the real
  // number of rows, and the overview follows after the list has ended.
  const std::vector<std::string> expected = {"BeginList 1 0 0 (null) (null) 0 0",
                                             "Navigation 3",
                                             "BeginListBody",
                                             "Row 0",
                                             "Cell -1 a",
                                             "Row 1",
                                             "Cell -1 b",
                                             "Row 2",
                                             "Cell -1 c",
                                             "EndListBody",
                                             "EndList 1 0",
                                             "BeginOverview",
                                             "Overview 0",
                                             "Overview 1",
                                             "Overview 2",
                                             "EndOverview"};
  EXPECT_EQ(calls, expected);
}

TEST_F(ListOutputTest, ObjectRowsShowAnIconOnlyWhenTheListShowsIcons) {
  AddColumn("Name", Texts({"a", "b", "c"}));
  // The empty text the list output is expected to pass for an object without an icon. It differs
  // from the null pointer expected once icons are switched off.
  const std::string empty_icon = JuxLib::CJuxString::GetChars(JuxRef_EmptyObject()->GetAddress());
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_EQ(recorder_.icons, std::vector<std::string>(3, empty_icon)) << "no icon of their own";
  recorder_.icons.clear();
  list_.show_icon = false;
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_EQ(recorder_.icons, std::vector<std::string>(3, "(null)"));
}

TEST_F(ListOutputTest, EachRowIsOwnedByTheObjectWhoseListItIs) {
  AddColumn("Name", Texts({"a", "b", "c"}));
  context_.object = Object(kNine);
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  // The owner is the context's object for each of the three rows, including row 2, which is that
  // same object.
  EXPECT_EQ(recorder_.owners, std::vector<std::int64_t>(3, Object(kNine).GetID()));
}

TEST_F(ListOutputTest, ACellsStateIsTheTextOfItsValuesEnumerationSetting) {
  AddColumn("Level", CJuxValueArray());
  list_.column_values[0] = CJuxValueArray();
  // The values 2 and 1 have settings, "High" and "Low"; 7 has none, so its state must be an empty
  // text while its cell is still written.
  for (const CJuxValue& cell :
       {CJuxValue(JuxLib::CJuxEnum::FromInt64(2)), CJuxValue(JuxLib::CJuxEnum::FromInt64(1)),
        CJuxValue(JuxLib::CJuxEnum::FromInt64(7))}) {
    ASSERT_EQ(list_.column_values[0].Append(cell), S_OK);
  }
  // The expression yields the cell's own value, whose enumeration setting then supplies the state
  // text.
  output_.columns[0].item->enumeration_expression = Parse("value");
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_EQ(recorder_.states, (std::vector<std::string>{"High", "Low", ""}))
      << "a value without a setting has no state";
}

// A list whose "Pages" and "More" columns sum their values on one
// aggregation line.
class AggregationLineTest : public ListOutputTest {
 protected:
  static constexpr JuxLib::ObjectId kSum = JuxLib::MakeId(500, 950);

  void SetUp() override {
    ListOutputTest::SetUp();
    // A fatal failure inside the helper would return from the helper alone; the wrapper stops the
    // set-up too, so that no test runs without the summing method.
    ASSERT_NO_FATAL_FAILURE(ScriptSummingMethod(kSum));
    line_.method = Object(kSum);
    AddColumn("Title", Texts({"a", "b", "c"}));
    AddColumn("Pages", Integers({1, 5, 9}));
    AddColumn("More", Integers({2, 3, 4}));
    // `list_.columns` must hold the same items in the same order as `output_.columns`, since the
    // loop below uses one index for both.
    for (ListColumnOutput& column : output_.columns) list_.columns.push_back(column.item);
    for (std::uint32_t c : {1u, 2u}) {
      ColumnItem& column = *list_.columns[c];
      column.name = output_.columns[c].title;
      column.object = Object(Documents::kPages);
      // Both columns point at the same definition, which puts their sums on one line. "Title" at
      // index 0 has none and so takes no part.
      output_.columns[c].aggregation = &line_;
    }
  }

  AggregationDefinition line_;
};

TEST_F(AggregationLineTest, TheLineEndsTheRowsOfAWholeListAndOfEachGroupWithItsOwnRows) {
  // The whole list sums to 1+5+9=15 and 2+3+4=9. Grouped as A, A, B, the sums are 6 and 5 for rows
  // 0 and 1, then 9 and 4 for row 2. The number after the column name marks the first entry of a
  // line, the one after the sum the last.
  const struct {
    const char* what;
    bool grouped;
    const char* display_kind;
    bool prefixed;
    std::vector<std::string> line;
  } cases[] = {
      {"the rows of the list",
       false,
       "",
       false,
       {"Aggregation Pages 1", "EndAggregation 15 0", "Aggregation More 0", "EndAggregation 9 1"}},
      {"each group its own rows",
       true,
       "",
       false,
       {"Aggregation Pages 1", "EndAggregation 6 0", "Aggregation More 0", "EndAggregation 5 1",
        "Aggregation Pages 1", "EndAggregation 9 0", "Aggregation More 0", "EndAggregation 4 1"}},
      {"a list with a display kind code", false, "tn", false, {}},
      {"a part of a list", false, "", true, {}},
  };
  for (const auto& c : cases) {
    // Grouping is not undone, so the cases after this one run grouped as well. The ungrouped case
    // has to stay first.
    if (c.grouped) Group({Texts({"A", "A", "B"})});
    output_.placeholder = true;
    output_.display_kind = WytGuiBase::AnsiStr(c.display_kind);
    ASSERT_EQ(context_.SetVariable("sys_ctrlidpfx", Text(c.prefixed ? "p7_" : "")), S_OK);
    const std::vector<std::string> calls = Rows();
    std::vector<std::string> ordered;
    for (const std::string& call : calls) {
      // Searches anywhere in the line, so that it takes both "Aggregation" and "EndAggregation".
      if (call.find("Aggregation") != std::string::npos) ordered.push_back(call);
    }
    EXPECT_EQ(ordered, c.line) << c.what;
    if (!c.line.empty()) {
      // In a reverse search the next element is the call made just before, so this checks that the
      // aggregation line is the last thing inside the final list body.
      const auto last = std::find(calls.rbegin(), calls.rend(), "EndListBody");
      EXPECT_EQ(*(last + 1), c.line.back()) << c.what << ": inside the list body";
    }
  }
}

TEST_F(AggregationLineTest, WriteModeTwoWritesTheLineAloneUnlessTheListIsGrouped) {
  // Only mode 2 depends on the grouping: the sums of a grouped list sit inside its groups and
  // cannot be written alone, so the whole list is written. The grouped case comes last because the
  // groups stay set.
  const struct {
    const char* what;
    std::int32_t write_mode;
    bool grouped;
    const char* first;
    std::size_t lists;
  } cases[] = {
      {"0: the whole list", 0, false, "BeginList 0 0 0 2_0  3 3", 1},
      {"1: the rows in a list part", 1, false, "BeginList 1 0 0 (null) (null) 0 0", 1},
      {"2 without groups: the line alone", 2, false, "BeginListBody", 0},
      {"2 with groups: the whole list", 2, true, "BeginList 0 1 0 2_0  3 3", 1},
  };
  for (const auto& c : cases) {
    if (c.grouped) Group({Texts({"A", "A", "B"})});
    output_.placeholder = true;
    recorder_.calls.clear();
    ASSERT_EQ(WriteListByWriteMode(list_, output_, context_, c.write_mode), S_OK) << c.what;
    ASSERT_FALSE(recorder_.calls.empty()) << c.what;
    EXPECT_EQ(recorder_.calls.front(), c.first) << c.what;
    EXPECT_EQ(Lines(recorder_.calls, "BeginList ").size(), c.lists) << c.what;
    if (c.write_mode == 2 && !c.grouped) {
      EXPECT_EQ(recorder_.calls, (std::vector<std::string>{
                                     "BeginListBody", "Aggregation Pages 1", "EndAggregation 15 0",
                                     "Aggregation More 0", "EndAggregation 9 1", "EndListBody"}))
          << "no rows";
    }
  }
  // Takes the groups off again, so that mode 2 would write the line alone. With no rows there is
  // nothing to sum, and not even an empty body may be written.
  list_.group_count = 0;
  list_.row_count = 0;
  recorder_.calls.clear();
  ASSERT_EQ(WriteListByWriteMode(list_, output_, context_, 2), S_OK);
  EXPECT_TRUE(recorder_.calls.empty()) << "a list without written rows has no line";
}

TEST_F(ListOutputTest, AnObjectRowsKeyCarriesItsClassFlagsWhenTheRowAsksForThem) {
  JuxLib::ModelBuilder b;
  // The class flags come from the document class in the model, so all three rows are expected to
  // show 37.
  b.Set(Documents::kDocument, JuxLib::Meta::kClassFlags, JuxLib::CJuxInteger::FromInt64(37));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  AddColumn("Name", Texts({"a", "b", "c"}));
  // A row asks for the flags through an action. Boolean true and any of the non-zero numbers tried
  // here count as yes; a failed call counts as no, even though that case holds a true answer.
  const struct {
    const char* what;
    CJuxValue answer;
    HRESULT status;
    bool setting;
    const char* text;
  } cases[] = {
      {"the action answers true", JuxLib::CJuxBoolean::FromBool(true), S_OK, true, "37"},
      {"a number other than 0", JuxLib::CJuxInteger::FromInt64(2), S_OK, true, "37"},
      {"0", JuxLib::CJuxInteger::FromInt64(0), S_OK, true, ""},
      {"false", JuxLib::CJuxBoolean::FromBool(false), S_OK, true, ""},
      {"a failing action", JuxLib::CJuxBoolean::FromBool(true), E_ACCESSDENIED, true, ""},
      {"the settings' flag off", JuxLib::CJuxBoolean::FromBool(true), S_OK, false, ""},
  };
  for (const auto& c : cases) {
    int asked = 0;
    JuxLib::ActionRegistry::Get().Script(JuxId_ShowsClassFlags, [&](JuxLib::ActionContext& call) {
      ++asked;
      // Returns before the answer is set, as a failing action would.
      if (FAILED(c.status)) return c.status;
      return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), c.answer);
    });
    output_.row_flags_setting = c.setting;
    recorder_.keys.clear();
    // The range includes both ends: 0 to 2 writes three rows.
    ASSERT_EQ(WriteListValues(list_, output_, context_, 0, 2, false), S_OK) << c.what;
    ASSERT_EQ(recorder_.keys.size(), 3u) << c.what;
    for (const std::string& key : recorder_.keys) {
      // Starting with one empty part keeps empty fields in place: a key with eight semicolons
      // always gives nine parts, and the flags sit at index 5 whether or not they are filled.
      std::vector<std::string> parts(1);
      for (const char ch : key) {
        if (ch == ';') {
          parts.emplace_back();
        } else {
          parts.back() += ch;
        }
      }
      ASSERT_EQ(parts.size(), 9u) << key;
      EXPECT_EQ(parts[5], c.text) << c.what << ": " << key;
    }
    // The action is asked once per row, and not at all when the setting is off.
    EXPECT_EQ(asked, c.setting ? 3 : 0) << c.what;
  }
}

TEST_F(ListOutputTest, TheModelsChangeRulesMayLeaveTheListNotEditable) {
  constexpr JuxLib::ObjectId kRules = JuxLib::MakeId(500, 960);
  JuxLib::ModelBuilder b;
  b.AggregateType(kRules, "changerules", {JuxId_attrplain, JuxId_attrchangeable});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  AddColumn("Name", Texts({"a", "b", "c"}));
  const std::optional<bool> kUnset;
  // A switch has to be present and false to take editing away. A failed action, an answer without
  // switches and an unset switch leave the list editable; one false is enough, whatever the other
  // says.
  const struct {
    const char* what;
    bool answered;
    std::optional<bool> plain;
    std::optional<bool> changeable;
    char character;
  } cases[] = {
      {"no answer", false, kUnset, kUnset, '1'},
      {"an answer without switches", true, kUnset, kUnset, '1'},
      {"plain false", true, false, true, '0'},
      {"plain true, changeable false", true, true, false, '0'},
      {"plain unset, changeable false", true, kUnset, false, '0'},
      {"both true", true, true, true, '1'},
  };
  for (const auto& c : cases) {
    JuxLib::ActionRegistry::Get().Script(JuxId_GetChangeRules, [&](JuxLib::ActionContext& call) {
      if (!c.answered) return E_FAIL;
      JuxLib::CJuxAggregate rules = JuxLib::CJuxAggregate::Create(Object(kRules));
      const std::pair<JuxLib::ObjectId, std::optional<bool>> switches[] = {
          {JuxId_attrplain, c.plain}, {JuxId_attrchangeable, c.changeable}};
      for (const auto& [attribute, value] : switches) {
        // An unset switch is left out of the answer, which is not the same as storing false.
        if (!value) continue;
        EXPECT_EQ(rules.SetAttributeValue(Object(attribute), JuxLib::CJuxBoolean::FromBool(*value)),
                  S_OK);
      }
      return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(), rules);
    });
    // Writing the list may have switched this off in the previous case, so it is set anew each
    // time.
    item_.editable = true;
    output_.editable = true;
    output_.settings_changed = true;
    ASSERT_EQ(WriteList(list_, output_, context_), S_OK) << c.what;
    // The outcome is kept as the character '1' or '0', and the item's own editable flag must agree
    // with it.
    EXPECT_EQ(list_.key_parts.edit_mark, c.character) << c.what;
    EXPECT_EQ(item_.editable, c.character == '1') << c.what;
  }
}

}  // namespace

class ListBranchesTest : public ListOutputTest {
 protected:
  void SetUp() override {
    ListOutputTest::SetUp();
    // Branches opened through the context now reach the recorder and show up between the list
    // writer's own lines.
    context_.current_template_branch = &branches_;
  }

  void AddBranch(const char* caption, std::uint32_t flags) {
    auto* branch = new TemplateBranch;
    branch->text.kind = 5001;
    branch->text.flags = flags;
    branch->text.caption = WytGuiBase::AnsiStr(caption);
    ASSERT_TRUE(item_.application_branches.Append(branch));
  }

  // The three recorders are bound to the vector inside `recorder_`. That is a base class member,
  // so it exists before them and outlives them.
  BranchRecorder branches_{recorder_.calls};
  TaskRecorder tasks_{recorder_.calls};
  MenubarRecorder menubar_{recorder_.calls};
};

TEST_F(ListBranchesTest, TheItemsBranchesGoThroughTheListAroundItsHeadAndRowsAndItsTasksEndIt) {
  AddColumn("Name", Texts({"a"}));
  list_.objects = CJuxValueArray::FromValue(Objects({kOne}));
  list_.row_count = list_.total_count = 1;
  list_.column_menus = true;
  // The two branches differ in the default flag, recorded as 4. In the head both come out with 0.
  // In the row the default one comes first, right after the row begins, and the other goes into
  // the leader.
  AddBranch("Open", 0);
  AddBranch("Row", TemplateText::kDefaultFlag);
  // One task value, hence "Tasks 1 0". The tasks are written after the list body has ended but
  // before EndList.
  ASSERT_EQ(item_.task_values.Append(Text("task")), S_OK);
  item_.task.state = S_OK;
  item_.task.writer = ComPtr<ITaskWriter>(&tasks_);
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_EQ(recorder_.calls,
            (std::vector<std::string>{
                "BeginList 0 0 0 2_0  1 1", "SelectTool", "Navigation 1",
                // The head's branches, the default one written at once.
                "Branch Open 0", "EndBranch", "Branch Row 0", "EndBranch", "BeginListHead",
                "Column 2 0", "Column 3 0", "Head [Name] 1", "EndListHead", "BeginListBody",
                // The row's default branch keeps its flag; the leader has the others.
                "Row 0", "Branch Row 4", "EndBranch", "Leader 1 flag 0 edit 0", "Branch Open 0",
                "EndBranch", "EndLeader", "Cell -1 a", "EndListBody", "Tasks 1 0", "EndList 0 1"}));
}

TEST_F(ListBranchesTest, WithoutTasksTheMenuBarHoldingAControlTakesTheInPlaceParameters) {
  list_.row_count = 0;
  list_.column_menus = true;
  item_.menubar.state = S_OK;
  item_.menubar.writer = ComPtr<IViewValue>(&menubar_);
  ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
  EXPECT_TRUE(Lines(recorder_.calls, "Menubar").empty()) << "no control object";
  // A good state and a writer are not enough for the menu bar to be written; it also needs a
  // control object. From here on `menubar_setting` alone decides.
  item_.menubar.control_object = Object(JuxLib::Testing::Documents::kFolder);
  for (const bool setting : {false, true}) {
    recorder_.calls.clear();
    output_.menubar_setting = setting;
    ASSERT_EQ(WriteList(list_, output_, context_), S_OK);
    EXPECT_EQ(
        Lines(recorder_.calls, "Menubar"),
        setting ? std::vector<std::string>{"Menubar iseditmenu 0"} : std::vector<std::string>{});
  }
}

TEST_F(ListBranchesTest, ARowsFlagsAndKeyFollowTheSettingsAndASelectableListTakesTheShortKey) {
  AddColumn("Name", Texts({"a", "b", "c"}));
  list_.key_parts.edit_mark = '1';
  const std::string one = TextOf(Object(kOne).GetIdentification());
  // The last field is a sum of flags. 64 is there in every case; option 4, option 10 and the
  // mandatory setting together add 259, giving 323; option 5 adds 8, giving 72. A selectable list
  // has just three fields: edit mark, identification and flags.
  const struct {
    const char* what;
    bool option4, option5, option10, mandatory, selectable;
    std::string key_end;
  } cases[] = {
      {"the default-on entry alone", false, false, false, false, false, ";;64"},
      {"options 4 and 10 and the mandatory setting", true, false, true, true, false, ";;323"},
      {"a selectable list: the short key", false, false, false, false, true, "1;" + one + ";64"},
      {"option 5 marks the short key", false, true, false, false, true, "1;" + one + ";72"},
  };
  for (const auto& c : cases) {
    output_.row_flags_setting = false;
    output_.option4 = c.option4;
    output_.option5 = c.option5;
    output_.option10 = c.option10;
    output_.mandatory_setting = c.mandatory;
    list_.selectable = c.selectable;
    recorder_.keys.clear();
    ASSERT_EQ(WriteListValues(list_, output_, context_, 0, 0, false), S_OK) << c.what;
    ASSERT_EQ(recorder_.keys.size(), 1u);
    const std::string& key = recorder_.keys[0];
    // The short key is compared as a whole. For the long key only its start and end are checked,
    // as the fields between are not the subject here.
    if (c.selectable) {
      EXPECT_EQ(key, c.key_end) << c.what;
    } else {
      EXPECT_TRUE(key.ends_with(c.key_end) && key.starts_with(one)) << c.what << ": " << key;
    }
  }
}

TEST_F(ListBranchesTest, AValueRowLeadsWithItsFlagWhenALineItemFindsAValueInIt) {
  AddColumn("Name", Texts({"a", "b"}));
  // The first row has a value for the line item to find, the second is empty, so one list shows
  // both outcomes.
  list_.objects = Texts({"x", ""});
  list_.row_count = list_.total_count = 2;
  auto* line_item = new Item(0, 2);
  item_.children.Append(line_item);
  const struct {
    const char* what;
    bool shown_by_entries, line_items, complex;
    std::vector<std::string> leaders;
  } cases[] = {
      {"not shown by entries", false, true, true, {}},
      {"shown by entries", true, false, true, {"Leader 1 flag 0 edit 0", "Leader 2 flag 0 edit 0"}},
      {"line items of a complex list",
       true,
       true,
       true,
       {"Leader 1 flag 1 edit 0", "Leader 2 flag 0 edit 0"}},
      {"line items, not complex",
       true,
       true,
       false,
       {"Leader 1 flag 0 edit 0", "Leader 2 flag 0 edit 0"}},
  };
  for (const auto& c : cases) {
    output_.shown_by_entries = c.shown_by_entries;
    item_.item_mode = c.line_items ? Item::kDisplayLineItems : 0;
    item_.complex = c.complex;
    recorder_.calls.clear();
    ASSERT_EQ(WriteListValues(list_, output_, context_, 0, 1, false), S_OK) << c.what;
    EXPECT_EQ(Lines(recorder_.calls, "Leader"), c.leaders) << c.what;
  }
}

TEST_F(ListBranchesTest, AColumnsDefaultBranchWrapsItsCellAndTakesTheRowsIcon) {
  AddColumn("Name", Texts({"a"}));
  list_.objects = CJuxValueArray::FromValue(Objects({kOne}));
  list_.row_count = list_.total_count = 1;
  // Icons are on, so the null icon expected below is due to the column's default branch and not to
  // the list's switch.
  list_.show_icon = true;
  ColumnItem& column = *column_items_.back();
  for (const auto& [caption, flags] :
       {std::pair{"Info", 0u}, {"Link", TemplateText::kDefaultFlag}}) {
    auto* branch = new TemplateBranch;
    branch->text.kind = 5001;
    branch->text.flags = flags;
    branch->text.caption = WytGuiBase::AnsiStr(caption);
    ASSERT_TRUE(column.application_branches.Append(branch));
  }
  ASSERT_EQ(WriteListValues(list_, output_, context_, 0, 0, false), S_OK);
  // The plain branch is closed before the default one opens. The cell's line follows the end of
  // the default branch because a cell is recorded when its entry ends.
  EXPECT_EQ(recorder_.calls,
            (std::vector<std::string>{"BeginListBody", "Row 0", "Branch Info 0", "EndBranch",
                                      "Branch Link 4", "EndBranch", "Cell -1 a", "EndListBody"}));
  EXPECT_EQ(recorder_.icons, (std::vector<std::string>{"(null)"}))
      << "the row offers the first column's default branch";
  // The column must not hold on to a branch after its cell is done, or the next cell written for
  // it would start with one still open.
  EXPECT_EQ(column.open_branch, nullptr);
}

TEST_F(ListOutputTest, TheListsSettingsGiveItsOptionsAndAnAggregateSelectionForcesOptionEleven) {
  for (const std::int64_t option : {4, 10, 25, 29}) {
    ASSERT_EQ(item_.settings.options.Append(JuxLib::CJuxEnum::FromInt64(option)), S_OK);
  }
  // The list output reads its options through this pointer, so it must be set before ListOutputOf
  // is called.
  list_.settings = &item_.settings;
  ListOutput output = ListOutputOf(list_, context_);
  EXPECT_TRUE(output.option4 && output.option10 && output.option25 && output.option29);
  EXPECT_FALSE(output.option5 || output.option6 || output.option11);
  constexpr JuxLib::ObjectId kLineType = JuxLib::MakeId(500, 961);
  constexpr JuxLib::ObjectId kLines = JuxLib::MakeId(500, 962);
  JuxLib::ModelBuilder b;
  b.AggregateType(kLineType, "line", {Documents::kTitle});
  b.Attribute(kLines, "lines", JuxLib::Meta::kAggregateAttribute, kLineType, true);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  list_.selection_column = true;
  // Option 11 is not among the options added above. It stays off for a plain attribute and comes
  // on for the aggregate attribute, where the list has a selection column.
  for (const auto& [definition, forced] :
       {std::pair{Documents::kPages, false}, std::pair{kLines, true}}) {
    item_.definition = Object(definition);
    EXPECT_EQ(ListOutputOf(list_, context_).option11, forced) << "an aggregate list forces it";
  }
}
