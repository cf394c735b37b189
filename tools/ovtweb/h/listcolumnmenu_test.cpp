// The column menu in fed-list mode, read back from its JSON as an outline
// of its entries, over the engine's model with three column attributes.
#include "h/listcolumnmenu.h"

#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "h/testing/menuoutline.h"
#include "h/testing/rpcctxoutput.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using Json = nlohmann::json;

// The address of kParts is also written out as JUX.1.500.1.7503 in the script kReadScripts, so
// changing these ids means changing that pattern too.
constexpr ObjectId kStamp = MakeId(500, 7501);
constexpr ObjectId kShelf = MakeId(500, 7502);
constexpr ObjectId kParts = MakeId(500, 7503);
constexpr ObjectId kPartType = MakeId(500, 7504);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
std::string Address(ObjectId id) {
  return JuxLib::CJuxString::ConvertToString(Object(id).GetAddress());
}

class ListColumnMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A model that fails to load ends SetUp here, before the builder adds attributes that refer to
    // its classes.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("columnmenu");
    b.Attribute(kStamp, "stamp", Meta::kDateTimeAttribute, Meta::Sys(19));
    b.Attribute(kShelf, "shelf", Meta::kObjectAttribute, Meta::kObject);
    // The aggregate type holds the date attribute and is itself the type of kParts below, which
    // gives the tests one attribute of each kind the add entries tell apart.
    b.AggregateType(kPartType, "part", {kStamp});
    b.Attribute(kParts, "parts", Meta::kAggregateAttribute, kPartType);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Calculations a fed list never asks for.
    JuxLib::ActionRegistry::Get().Script(JuxId_GetCalculationMenu,
                                         [](JuxLib::ActionContext&) { return S_OK; });
  }
  // The registry is reached through Get() and outlives the fixture, so without the reset the
  // scripted action and its recorded calls would carry over into the next test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The facts of a date column in the middle of three, as the fed-list use
  // case passes them.
  static ColumnMenuFacts FedList(std::string_view key = "stamp") {
    ColumnMenuFacts facts;
    // The facts keep only a view of the key, so the string passed in must live as long as the
    // facts are used.
    facts.column_key = key;
    facts.columns_changeable = true;
    facts.object_list = true;
    // Needed even for a fed list, because the builder's filter test looks at this flag and not at
    // `fed_list`.
    facts.filter_hidden = true;
    facts.attribute = Object(kStamp);
    // Index 1 of 3 has a neighbour on both sides, so by default both move entries appear and each
    // case changes only what it is about.
    facts.index = 1;
    facts.count = 3;
    facts.fed_list = true;
    return facts;
  }

  Json Menu(const ColumnMenuFacts& facts) {
    CMenuCtx menu;
    // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal form.
    // After a failed write the parse below may still throw on the unfinished text.
    EXPECT_EQ(BuildListColumnMenu(menu, transaction_, facts), S_OK);
    return Json::parse(GenerateText(menu));
  }
  // In the outline an entry reads as its type, callback and branch id, as in "2 COLUMN_DEL:stamp
  // 5021". A submenu is its text with the entries in braces, a separator is "-", and "; " stands
  // between neighbours.
  std::string Outline(const ColumnMenuFacts& facts) {
    return MenuOutline(Menu(facts).value("m$menuEntry", Json::array()));
  }

  // The arguments stand in menu order, ascending, descending, unsorted, whatever the current
  // direction is.
  static std::string Sort(const char* ascending, const char* descending, const char* unsorted) {
    return std::string("Sort {") + ascending + "; " + descending + "; " + unsorted + "}";
  }
  static std::string Widths() {
    return "Column width {2 zirklist.adjustColSizeManually(); 2 zirklist.adjustColSize(); -; "
           "2 zirklist.adjustColSize(true)}";
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(ListColumnMenuTest, AFedListHoldsSortWidthsMoveDeleteAndAddWithItsOwnBranchId) {
  // Direction 1 marks the ascending entry with 4 and turns its verb into SORTRM, while all three
  // keep the suffix :203 of the group mode.
  const std::string sorts =
      Sort("4 SORTRM:stamp:203 5021", "5 SORTDN:stamp:203 5021", "5 SORTRM:stamp:203 5021");
  ColumnMenuFacts facts = FedList();
  facts.direction = 1;
  facts.group_mode = 203;
  facts.fixable = true;
  facts.fixed = true;
  EXPECT_EQ(Outline(facts),
            sorts + "; 4 UNFIX_COLUMN:stamp 5021; " + Widths() +
                "; Move column {2 COLUMN_LEFT:stamp 5021; 2 COLUMN_RIGHT:stamp 5021}; "
                "2 COLUMN_DEL:stamp 5021; 1 zirklist.addCol(null, 'stamp')");

  // The same column of a list view: group choices, calculation, the
  // separator, and the plain branch id.
  facts.fed_list = false;
  // Left on, it would add the fix entry, which this half of the test does not compare.
  facts.fixable = false;
  const std::string list = Outline(facts);
  EXPECT_NE(list.find("Group {"), std::string::npos) << list;
  // The registry has recorded the calls of both outlines so far, so a total of one shows that the
  // fed list made none.
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetCalculationMenu).size(), 1u)
      << "only the list view asks for calculations";
  EXPECT_NE(list.find("; -; "), std::string::npos) << list;
  EXPECT_NE(list.find("2 COLUMN_DEL:stamp 5001"), std::string::npos) << list;
  // Not one entry may keep the fed list's branch id once the flag is off.
  EXPECT_EQ(list.find("5021"), std::string::npos) << list;
}

TEST_F(ListColumnMenuTest, SortChoicesMarkTheCurrentDirectionAndKeepTheGroup) {
  // Members a case leaves out are zero or false. The third case is therefore unsorted, which is
  // why its UNORDERED entry carries the mark 4.
  const struct {
    std::int64_t direction;
    bool client_sort;
    std::int64_t group_mode;
    std::string sorts;
  } cases[] = {
      {.direction = 1,
       .sorts = Sort("4 SORTRM:stamp 5021", "5 SORTDN:stamp 5021", "5 SORTRM:stamp 5021")},
      {.direction = 2,
       .group_mode = 203,
       .sorts =
           Sort("5 SORTUP:stamp:203 5021", "4 SORTRM:stamp:203 5021", "5 SORTRM:stamp:203 5021")},
      {.client_sort = true,
       .sorts = Sort("5 notify control:ASCENDING|1", "5 notify control:DESCENDING|1",
                     "4 notify control:UNORDERED|1")},
      {.direction = 2,
       .client_sort = true,
       .group_mode = 1,
       .sorts = Sort("5 notify control:ASCENDING|1", "4 notify control:DESCENDING|1",
                     "5 notify control:UNORDERED|1")},
  };
  for (const auto& c : cases) {
    ColumnMenuFacts facts = FedList();
    facts.direction = c.direction;
    facts.client_sort = c.client_sort;
    facts.group_mode = c.group_mode;
    const std::string outline = Outline(facts);
    // The sort submenu comes first and its callbacks contain no brace, so the text up to the first
    // "}" is exactly that submenu.
    EXPECT_EQ(outline.substr(0, outline.find("}") + 1), c.sorts);
  }
}

// Which entries follow the sort choices, by the column's place, the list's
// size and view kind, and the column's attribute.
TEST_F(ListColumnMenuTest, TheColumnCommandsFollowThePlaceTheCountAndTheAttribute) {
  const std::string move = "Move column {";
  const std::string left = "2 COLUMN_LEFT:stamp 5021";
  const std::string right = "2 COLUMN_RIGHT:stamp 5021";
  const std::string del = "2 COLUMN_DEL:stamp 5021";
  const std::string add = "1 zirklist.addCol(null, 'stamp')";
  const std::string shelf = Address(kShelf);
  const std::string parts = Address(kParts);
  // Each `change` starts from the facts of a date column at index 1 of 3, and `after_widths` is
  // the whole rest of the outline, so an unexpected extra entry fails the case too.
  const struct {
    const char* what;
    std::function<void(ColumnMenuFacts&)> change;
    std::string after_widths;
  } cases[] = {
      {"first of three", [](ColumnMenuFacts& f) { f.index = 0; },
       move + right + "}; " + del + "; " + add},
      {"not in the list", [](ColumnMenuFacts& f) { f.index = 3; },
       move + left + "}; " + del + "; " + add},
      {"the only column", [](ColumnMenuFacts& f) { f.index = 0, f.count = 1; }, add},
      {"no columns", [](ColumnMenuFacts& f) { f.index = 0, f.count = 0; }, add},
      {"a list in the content view", [](ColumnMenuFacts& f) { f.view_kind = "cv"; },
       del + "; " + add},
      {"at the column limit", [](ColumnMenuFacts& f) { f.index = 0, f.count = 50; },
       move + right + "}; " + del},
      {"one below the limit", [](ColumnMenuFacts& f) { f.count = 49; },
       move + left + "; " + right + "}; " + del + "; " + add},
      {"no attribute", [](ColumnMenuFacts& f) { f.attribute = CJuxObject(); },
       move + left + "; " + right + "}; " + del + "; " + add},
      {"an object attribute", [](ColumnMenuFacts& f) { f.attribute = Object(kShelf); },
       move + left + "; " + right + "}; " + del + "; " + add +
           "; 1 zirklist.addCol(null, 'stamp', 'OBJECT:" + shelf + "')"},
      {"an aggregate attribute", [](ColumnMenuFacts& f) { f.attribute = Object(kParts); },
       move + left + "; " + right + "}; " + del + "; " + add +
           "; 1 zirklist.addCol(null, 'stamp', 'AGGREGATE:" + parts + "')"},
  };
  for (const auto& c : cases) {
    ColumnMenuFacts facts = FedList();
    c.change(facts);
    const std::string outline = Outline(facts);
    const std::size_t widths = outline.find(Widths());
    // Fatal, because the position is used in arithmetic below and npos would make that
    // meaningless.
    ASSERT_NE(widths, std::string::npos) << c.what << ": " << outline;
    // The 2 skips the "; " behind the widths. With nothing after them the sum would pass the end
    // of the text, where substr throws, so it is capped at the size and yields an empty rest.
    const std::string after =
        outline.substr(std::min(outline.size(), widths + Widths().size() + 2));
    EXPECT_EQ(after, c.after_widths) << c.what;
  }

  ColumnMenuFacts hidden = FedList();
  hidden.hide_sort_menu = true;
  hidden.hide_group_menu = false;
  // Position 0 proves that neither the sort submenu nor anything else was written before the
  // widths.
  EXPECT_EQ(Outline(hidden).find(Widths()), 0u) << "the menu begins with the widths";
}

// Arguments: a key, then the scripts of its menu, each as hex text. Each
// script must be one call of addCol handing over the key; exits 1 after
// printing every script that is not.
constexpr char kReadScripts[] = R"(
'use strict';
const text = (hex) => Buffer.from(hex, 'hex').toString('latin1');
const key = text(process.argv[1]);
let failures = 0;
for (const script of process.argv.slice(2).map(text)) {
  const calls = [];
  const zirklist = {addCol: (...args) => calls.push(args)};
  try {
    Function('zirklist', '"use strict"; ' + script + ';')(zirklist);
  } catch (error) {
    console.error(`${JSON.stringify(script)}: ${error.message}`);
    failures++;
    continue;
  }
  if (calls.length !== 1 || calls[0][0] !== null || calls[0][1] !== key ||
      (calls[0].length === 3 && !/^AGGREGATE:JUX\.1\.500\.1\.7503$/.test(calls[0][2]))) {
    console.error(`${JSON.stringify(script)} gives ${JSON.stringify(calls)}`);
    failures++;
  }
}
process.exit(failures === 0 ? 0 : 1);
)";

TEST_F(ListColumnMenuTest, NodeReadsEveryAddColumnScriptOfAnyKeyAsOneCall) {
  if (!std::filesystem::exists("/usr/bin/node")) GTEST_SKIP() << "no /usr/bin/node";
  // The keys try different ways of ending the quoted string or the script early: a plain quote, a
  // closing script tag, a backslash before a quote, and a quote followed by further calls. The
  // first is an ordinary path of two attributes.
  for (const std::string key :
       {"stamp,shelf", "it's", "</script><script>alert(1)//", "a\\'b", "'); alert(1); ('"}) {
    ColumnMenuFacts facts = FedList(key);
    // An aggregate attribute makes the menu hold two addCol scripts, the plain one and the typed
    // one with a third argument.
    facts.attribute = Object(kParts);
    // With -e, node puts the first further argument at process.argv[1], where the script reads the
    // key. Hex keeps quotes and backslashes intact on the way there.
    std::vector<std::string> args = {"/usr/bin/node", "-e", kReadScripts,
                                     WytGuiTesting::HexArgument(key)};
    // A std::function, because the lambda has to call itself by name to go down into submenus.
    const std::function<void(const Json&)> collect = [&](const Json& entries) {
      for (const Json& entry : entries) {
        const std::string callback = entry.value("m$callback", "");
        if (callback.starts_with("zirklist.addCol")) {
          // No raw "</" may be left in a callback, as it could end a script element the text is
          // placed in.
          EXPECT_EQ(callback.find("</"), std::string::npos) << callback;
          args.push_back(WytGuiTesting::HexArgument(callback));
        }
        if (entry.contains("m$menuEntry")) collect(entry["m$menuEntry"]);
      }
    };
    collect(Menu(facts).value("m$menuEntry", Json::array()));
    // Four fixed arguments (program, -e, script, key) and the two addCol callbacks. A smaller
    // number would mean that a script was never checked.
    ASSERT_EQ(args.size(), 6u) << key;
    EXPECT_EQ(WytGuiTesting::RunProgram(args), 0) << key;
  }
}

}  // namespace
