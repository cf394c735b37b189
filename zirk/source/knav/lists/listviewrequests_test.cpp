// The list view's client requests through IControlRequest on the recording
// site, read back as the engine reads them (the write mode and the new
// value taken out of the request): the road from the column menu to a
// sorted head, the verb table's order, pages, streamed windows, moved rows,
// and forged or broken requests, which change nothing.
#include "framework/testdata/progidcontrols.h"
#include "h/contract/controlcontract.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "lists/testdata/sortfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace list_requests {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using knav_testing::Bit;
using knav_testing::Integer;
using knav_testing::Text;
using knav_testing::ValueList;
using TextList = std::vector<std::string>;

constexpr std::uint64_t kEditable = Bit(1);
constexpr std::uint64_t kSearchForm = Bit(3);

struct RequestAnswer {
  HRESULT hr;
  int rewrite;
  std::int64_t write_mode;  // -1: none
  TextList value;           // "sys_value"; {"-"} when none
};

class ListRequestTest : public knav_testing::SortFixture {
 protected:
  // `expression` as "sys_branchexpr" (none when null) with the event value
  // `value`, the rewrite flag starting clear.
  RequestAnswer Ask(const ComPtr<ComObject<CXMLListView>>& list, const char* expression,
                    const CJuxValue& value = {}) {
    if (expression != nullptr) {
      EXPECT_EQ(request.SetEntryValue("sys_branchexpr", Text(expression)), S_OK);
    } else {
      EXPECT_EQ(request.ClearEntry("sys_branchexpr"), S_OK);
    }
    ComPtr<IControlRequest> handler;
    EXPECT_EQ(list->GetUnknown()->QueryInterface(IControlRequest::kIid, handler.PutVoid()), S_OK);
    std::uint8_t rewrite = 0;
    RequestAnswer answer{handler->HandleRequest(&request, &value, &rewrite), rewrite, -1, {"-"}};
    if (request.TestEntry("sys_writemode")) {
      answer.write_mode = request.GetEntryValue("sys_writemode").ToInteger();
      EXPECT_EQ(request.GetEntry("sys_writemode").GetValueCount(), 1u);
      EXPECT_EQ(request.ClearEntry("sys_writemode"), S_OK);
    }
    if (request.TestEntry("sys_value")) {
      answer.value = SortFixture::Texts(request.GetEntry("sys_value"));
      EXPECT_EQ(request.ClearEntry("sys_value"), S_OK);
    }
    return answer;
  }

  // A customisation with three columns, its first fixed.
  CJuxDictionary ThreeColumns() {
    return Customize({Column({kTitle}), Column({kCreated}), Column({kAuthor})});
  }

  static std::int64_t Entry(const CJuxDictionary& customization, const char* name) {
    const CJuxValue value = customization.GetEntryValue(name);
    return JuxLib::HasValue(value) ? value.ToInteger() : -1;
  }
};

// The Overview's road: the column menu answers "COLMENU:" with the head's
// fields, its sort entry comes back as "SORTUP:", which asks for the list
// again, and the head entry written next shows the column ascending.
TEST_F(ListRequestTest, TheColumnMenusSortReachesTheRewrittenHead) {
  CJuxDictionary customization = ThreeColumns();
  auto list = Bound(kDocuments);
  const RequestAnswer menu = Ask(list, "COLMENU:a|true|false|false|false|0|false");
  EXPECT_EQ(menu.hr, S_OK);
  EXPECT_EQ(menu.rewrite, 0);
  const TextList entries = Entries(site->Xml());
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0], "menu:Sort");
  EXPECT_EQ(entries[1], "5|SORTUP:a|5001");

  const RequestAnswer sorted = Ask(list, "SORTUP:a");
  EXPECT_EQ(sorted.hr, S_OK);
  EXPECT_EQ(sorted.rewrite, 1);
  EXPECT_EQ(sorted.write_mode, -1);
  EXPECT_EQ(SortFixture::Texts(customization.GetEntry("sort")), TextList{"a:UP:"});
  const auto column = JuxLib::CJuxAggregate::FromValue(ColumnsOf(customization)[0]);
  const auto sort_mode = static_cast<std::int32_t>(AggregateGetEnum_columnsort(column).ToInteger());
  site->flags = Bit(19);
  const CJuxValue definition = Object(kTitle);
  ASSERT_EQ(list->WriteHeadEntry(0, 0, &definition, 0, 1, 1, "Title", 0, sort_mode, "a", "a", 0, 0,
                                 1, 0, 3),
            S_OK);
  ASSERT_EQ(list->EndHeadEntry(0, 0, 0), S_OK);
  EXPECT_EQ(AttributeOf(Page(), "HeadEntry", "sortmode"), "1");
}

// A quick search is answered by the generic field control for the list's
// attribute on the list's site: the kernel's search gets the typed text and
// the command's tail, and the found objects come back as an OptionList on
// the list's page; nothing else of the list changes.
TEST_F(ListRequestTest, AQuickSearchIsAnsweredByTheFieldControlOfTheListsAttribute) {
  ASSERT_TRUE(knav_testing::RegisterControlsLibrary());
  std::vector<CJuxValue> searched;
  JuxLib::ActionRegistry::Get().Script(
      JuxId_QuickSearchObjects, [&searched, this](JuxLib::ActionContext& call) {
        searched = {JuxLib::GetParameter(call.method, 2), JuxLib::GetParameter(call.method, 8)};
        JuxLib::CJuxValueArray found;
        EXPECT_EQ(found.Append(Object(kFolder)), S_OK);
        return JuxLib::SetParameter(call.method, 5, JuxLib::CJuxObject(), found);
      });
  const CJuxDictionary customization = ThreeColumns();
  auto list = Bound(kDocuments);
  const RequestAnswer answer = Ask(list, "QUICKSEARCH|Folder:rep");
  EXPECT_EQ(answer.hr, S_OK);
  EXPECT_EQ(answer.rewrite, 0);
  EXPECT_EQ(answer.write_mode, -1);
  ASSERT_EQ(searched.size(), 2u) << "the kernel's search ran";
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(searched[0]), "rep");
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(searched[1]), "Folder");
  const std::string page = site->Xml();
  EXPECT_NE(page.find("<OptionList"), std::string::npos) << page;
  EXPECT_NE(page.find("value=\"" + FolderKey() + "\""), std::string::npos) << page;
  EXPECT_FALSE(JuxLib::HasValue(SavedSettings()));
}

// Which row of the verb table takes a request: the exact and prefix tests
// in their order, and what each row answers. Row 15 (any verb no other
// takes) unfixes the columns and saves the settings.
TEST_F(ListRequestTest, EachVerbReachesItsRowOfTheTable) {
  const struct {
    const char* expression;  // null: no "sys_branchexpr"
    int rewrite;
    bool menu;        // a Menu was written
    bool saved;       // the settings were saved for the user
    int table_based;  // "tablebased" afterwards; -1 none
  } cases[] = {
      {"SORTMENU:", 0, true, false, -1},
      {"SORTBY:a", 1, false, false, -1},
      {"RELOAD:whatever", 1, false, false, -1},
      {"RELOAD", 0, false, true, -1},  // no ":": the empty verb of row 15
      {"TABLEBASED:true", 1, false, true, 1},
      {"TABLEBASED:TRUE", 1, false, true, 0},
      {"COPYALL:", 0, false, true, -1},     // "COPY" is an exact test
      {"QUICKSEAR:x", 0, false, true, -1},  // shorter than "QUICKSEARCH"
      {"UNKNOWN:a", 0, false, true, -1},
      {nullptr, 0, false, true, -1},
      {"COLUMN_DEL:b|0", 1, false, true, -1},
  };
  for (const auto& c : cases) {
    StartRequest();
    const CJuxDictionary customization = ThreeColumns();
    auto list = Bound(kDocuments);
    const char* what = c.expression != nullptr ? c.expression : "(none)";
    const RequestAnswer answer = Ask(list, c.expression);
    EXPECT_EQ(answer.hr, S_OK) << what;
    EXPECT_EQ(answer.rewrite, c.rewrite) << what;
    EXPECT_EQ(answer.write_mode, -1) << what;
    EXPECT_EQ(site->Xml().find("<Menu") != std::string::npos, c.menu) << what;
    EXPECT_EQ(JuxLib::HasValue(SavedSettings()), c.saved) << what;
    EXPECT_EQ(Entry(customization, "tablebased"), c.table_based) << what;
  }
}

// "NAV_LOAD": position "|" total ["|" page], 100 rows a page. A row outside
// 0 to the total, and a page whose first row lies beyond 64 bits, change
// nothing.
TEST_F(ListRequestTest, APageRequestMovesTheFirstRowWithinTheList) {
  const struct {
    const char* argument;
    std::int64_t first_row;  // -1: left as it was (none)
    int rewrite;
  } cases[] = {
      {"INDEX|500|3", 200, 0},
      {"40|500", 40, 1},
      {"10|24", 10, 1},
      {"500|500", -1, 0},
      {"-5|500", 0, 1},
      {"x|500|0", 0, 1},
      {"x|500|-4", 0, 1},
      {"10|x", -1, 0},
      {"", -1, 0},
      {"1|500|9223372036854775807", -1, 0},
      {"1|500|-9223372036854775808", -1, 0},
      {"1|500|-9223372036854775807", -1, 0},
      {"-9223372036854775808|500", 0, 1},
      {"9223372036854775807|9223372036854775807", -1, 0},
  };
  for (const auto& c : cases) {
    const CJuxDictionary customization = ThreeColumns();
    auto list = Bound(kDocuments);
    const std::string expression = std::string("NAV_LOAD:") + c.argument;
    const RequestAnswer answer = Ask(list, expression.c_str());
    EXPECT_EQ(answer.hr, S_OK) << c.argument;
    EXPECT_EQ(Entry(customization, "firstrow"), c.first_row) << c.argument;
    EXPECT_EQ(answer.rewrite, c.rewrite) << c.argument;
    EXPECT_EQ(answer.write_mode, c.first_row < 0 ? -1 : 1) << c.argument;
  }
  // Without a customisation nothing is stored or asked for.
  site->customization = CJuxValue();
  auto list = Bound(kDocuments);
  const RequestAnswer answer = Ask(list, "NAV_LOAD:40|500");
  EXPECT_EQ(answer.hr, S_OK);
  EXPECT_EQ(answer.rewrite, 0);
  EXPECT_EQ(answer.write_mode, -1);
}

// "STREAMING_LOAD": the decoded window is kept when it is below 125 rows
// and neither number is negative.
TEST_F(ListRequestTest, AStreamedWindowIsKeptWhenItIsSmallAndNotNegative) {
  const struct {
    const char* argument;
    std::int64_t offset;  // -1: none stored
    std::int64_t limit;
  } cases[] = {
      {R"({"limit":124,"offset":10})", 10, 124},
      {R"({"offset":3})", 3, 0},
      {R"({"limit":125,"offset":10})", -1, -1},
      {R"({"limit":-1,"offset":10})", -1, -1},
      {R"({"limit":20,"offset":-5})", -1, -1},
      {R"({"limit":20,)", -1, -1},
      {"[20, 10]", -1, -1},
      {"", -1, -1},
  };
  for (const auto& c : cases) {
    const CJuxDictionary customization = ThreeColumns();
    auto list = Bound(kDocuments);
    const std::string expression = std::string("STREAMING_LOAD:") + c.argument;
    const RequestAnswer answer = Ask(list, expression.c_str());
    EXPECT_EQ(answer.hr, S_OK) << c.argument;
    EXPECT_EQ(Entry(customization, "streamingoffest"), c.offset) << c.argument;
    EXPECT_EQ(Entry(customization, "streaminglimit"), c.limit) << c.argument;
    const bool kept = c.offset >= 0;
    EXPECT_EQ(answer.rewrite, kept ? 1 : 0) << c.argument;
    EXPECT_EQ(answer.write_mode, kept ? 1 : -1) << c.argument;
  }
}

// "ITEM_MOVE" on the rows a to f: the sources, each once, go after a
// target below them and before one above; the moved rows become the
// selection. A move that does not apply leaves request and flag alone.
TEST_F(ListRequestTest, MovedRowsGoAroundTheirTargetEachOnce) {
  const CJuxValue rows =
      ValueList({Text("a"), Text("b"), Text("c"), Text("d"), Text("e"), Text("f")});
  const struct {
    const char* argument;
    TextList value;  // {"-"}: none
    TextList selection;
  } cases[] = {
      {R"({"dstidx":4,"srcidxs":[1,2]})", {"a", "d", "e", "b", "c", "f"}, {"b", "c"}},
      {R"({"dstidx":0,"srcidxs":[1,2]})", {"b", "c", "a", "d", "e", "f"}, {"b", "c"}},
      {R"({"dstidx":4,"srcidxs":[1,1,2]})", {"a", "d", "e", "b", "c", "f"}, {"b", "c"}},
      {R"({"dstidx":1,"srcidxs":[4,9,-1,4]})", {"a", "e", "b", "c", "d", "f"}, {"e"}},
      {R"({"dstidx":3,"srcidxs":[3]})", {"a", "b", "c", "d", "e", "f"}, {"d"}},
      {R"({"dstidx":6,"srcidxs":[1]})", {"-"}, {}},
      {R"({"dstidx":-1,"srcidxs":[1]})", {"-"}, {}},
      {R"({"dstidx":2,"srcidxs":[6,-1]})", {"-"}, {}},
      {R"({"dstidx":2,"srcidxs":[]})", {"-"}, {}},
      {R"({"srcidxs":[1]})", {"-"}, {}},
      {R"({"dstidx":2,)", {"-"}, {}},
  };
  for (const auto& c : cases) {
    site->flags = kEditable;
    site->selection = CJuxValue();
    auto list = Bound(kTitles);
    const std::string expression = std::string("ITEM_MOVE:") + c.argument;
    const RequestAnswer answer = Ask(list, expression.c_str(), rows);
    EXPECT_EQ(answer.hr, S_OK) << c.argument;
    EXPECT_EQ(answer.value, c.value) << c.argument;
    EXPECT_EQ(SortFixture::Texts(site->selection), c.selection) << c.argument;
    EXPECT_EQ(answer.rewrite, c.selection.empty() ? 0 : 1) << c.argument;
    EXPECT_EQ(answer.write_mode, -1) << c.argument;
  }
  // An object list moves its rows but selects them only when asked to.
  for (const bool refresh : {false, true}) {
    site->flags = kEditable;
    site->selection = CJuxValue();
    auto list = Bound(kDocuments);
    const std::string expression = std::string("ITEM_MOVE:{\"dstidx\":0,\"srcidxs\":[2],") +
                                   "\"refresh\":" + (refresh ? "true}" : "false}");
    const RequestAnswer answer = Ask(list, expression.c_str(), rows);
    EXPECT_EQ(answer.value, (TextList{"c", "a", "b", "d", "e", "f"})) << refresh;
    EXPECT_EQ(SortFixture::Texts(site->selection), refresh ? TextList{"c"} : TextList{}) << refresh;
    EXPECT_EQ(answer.rewrite, refresh ? 1 : 0) << refresh;
  }
}

// A forged row command on a list shown read-only (not editable, or a
// search form) is refused and changes neither the request nor the rows'
// selection; "COPY" only fills the user's clipboard and runs anywhere.
TEST_F(ListRequestTest, RowCommandsOnAReadOnlyListAreRefused) {
  const CJuxValue rows = ValueList({Text("a"), Text("b"), Text("c")});
  const char* const forged[] = {
      "ITEM_MOVE:{\"dstidx\":0,\"srcidxs\":[2]}",
      "ITEM_UP:",
      "ITEM_DOWN:",
      "ITEM_DEL:",
      "INSERT:",
      "ADD:",
      "ADDROW:",
  };
  for (const std::uint64_t flags : {std::uint64_t{0}, kSearchForm, kEditable | kSearchForm}) {
    for (const char* expression : forged) {
      site->flags = flags;
      site->selection = CJuxValue();
      ASSERT_EQ(request.SetEntry("sys_selindices", ValueList({Integer(1)})), S_OK);
      auto list = Bound(kTitles);
      const RequestAnswer answer = Ask(list, expression, rows);
      EXPECT_EQ(answer.hr, E_ACCESSDENIED) << expression << " " << flags;
      EXPECT_EQ(answer.rewrite, 0) << expression;
      EXPECT_EQ(answer.value, TextList{"-"}) << expression;
      EXPECT_FALSE(JuxLib::HasValue(site->selection)) << expression;
      EXPECT_EQ(request.GetEntryValue("sys_selindices").ToInteger(), 1) << expression;
    }
  }
}

}  // namespace list_requests
}  // namespace
