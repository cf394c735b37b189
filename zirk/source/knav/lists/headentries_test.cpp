// A column's head entry on the recording site over the engine's model: its
// attributes from the arguments and the column definition, its sort
// commands as the sort state gives them and its column commands.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "lists/addcolumnscript.h"
#include "lists/xmllistview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace head_entries {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::RecordingSite;

// Without this bit a head gets neither a sortmode attribute nor sort commands; bit 55 switches
// both off again even when this one is set.
constexpr std::uint64_t kSortable = 1ull << 19;
constexpr ObjectId kColumnType = JuxLib::MakeId(500, 9341);

using SitePtr = decltype(ComObject<RecordingSite>::Create());
using ListPtr = decltype(ComObject<CXMLListView>::Create());

// The arguments of one WriteHeadEntry call, defaults as an unsorted,
// sortable column with a key.
struct Head {
  std::int32_t column_index = 0;
  std::int32_t no_sort = 0;
  // Skipping by default keeps the heads of the other tests at enablefiltercondition="0" without
  // the filter condition being asked.
  std::int32_t skip_filter_test = 1;
  std::int32_t changeable = 1;
  const char* caption = "Name";
  std::int32_t must_be_defined = 0;
  // 0 is unsorted, 1 ascending and 2 descending, as the cases of the sort test use it.
  std::int32_t sort_mode = 0;
  const char* column_key = "objname";
  // Counted from 0, while the text on the page counts from 1: position 1 shows as "2".
  std::int32_t sort_position = 0;
  // A mode other than 0 is appended to the sort command, so mode 3 gives "SORTRM:objname:3"; mode
  // 1 also adds "grouped by value" to the text.
  std::int32_t group_mode = 0;
  std::int32_t sort_count = 0;
  std::int32_t with_column_commands = 0;
  // Together with column_index this decides which move commands are offered: index 2 of 3 is the
  // last column and cannot go right.
  std::int32_t column_count = 3;
};

class HeadEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    // A fatal assertion inside a helper ends just that helper, so the failure has to be tested
    // here before a type is built on the model.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.AggregateType(kColumnType, "HeadColumn",
                    {JuxId_criteriontext, JuxId_criterioncondition, JuxId_fieldplain});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Replaces the fixture's site, so what an earlier list recorded is gone and a loop can check
  // each case on its own. The flags are set before siting, so they are in place whenever the list
  // first reads them.
  ListPtr Sited(std::uint64_t flags) {
    site = ComObject<RecordingSite>::Create();
    site->flags = flags;
    auto list = ComObject<CXMLListView>::Create();
    EXPECT_EQ(list->SetSite(site->GetUnknown()), S_OK);
    return list;
  }

  // Writes `head` and closes it; the page written.
  std::string Write(CXMLListView& list, const Head& head, HRESULT expected = S_OK) {
    // Each head gets the same definition object; what differs between columns comes through
    // column_index and the list's column_list.
    const CJuxValue definition = JuxLib::Store::Get().MakeObject(JuxId_rowsperpage);
    EXPECT_EQ(
        list.WriteHeadEntry(head.column_index, 0, &definition, head.no_sort, head.skip_filter_test,
                            head.changeable, head.caption, head.must_be_defined, head.sort_mode,
                            head.column_key, "a.b", head.sort_position, head.group_mode,
                            head.sort_count, head.with_column_commands, head.column_count),
        expected);
    // A head is closed only when writing it was expected to succeed; after an expected failure the
    // page is returned as it stands.
    if (SUCCEEDED(expected)) {
      EXPECT_EQ(list.EndHeadEntry(0, 0, 0), S_OK);
    }
    // The page belongs to the site made last, so `list` has to come from the latest call of Sited.
    return site->Xml();
  }

  SitePtr site;
};

struct SortCase {
  const char* what;
  Head head;
  std::vector<std::string> branches;  // "<name>|<verb>|<command>|<second text>|<mode>"
  // One text per branch, in the order of `branches`: the sort position on a "Delete" branch, empty
  // on an "Add" branch.
  std::vector<std::string> first_texts;
};

// The count comes before the position here, unlike in Head: Sorted(1, 2, 1, 0) is ascending, one
// of two sorts, at position 1, not grouped.
Head Sorted(std::int32_t mode, std::int32_t count, std::int32_t position, std::int32_t group) {
  Head head;
  head.sort_mode = mode;
  head.sort_count = count;
  head.sort_position = position;
  head.group_mode = group;
  return head;
}

// The command names the state a click leads to: unsorted goes to SORTUP and ascending to SORTDN.
// Descending goes to SORTRM when it is the only sort, but back to SORTUP among several, where a
// separate "Delete" branch in front does the removing.
TEST_F(HeadEntryTest, TheSortCommandsAsTheColumnsSortStateGivesThem) {
  Head no_key;
  no_key.column_key = "";
  const SortCase cases[] = {
      {"unsorted: add the sort, the caption unchanged",
       Head{},
       {"Add|SORTUP:objname|JUX.1.1001.1.87408|Name|c"},
       {""}},
      {"ascending, second of two: remove it, then sort descending",
       Sorted(1, 2, 1, 0),
       {"Delete|SORTRM:objname||Remove sort|c",
        "Add|SORTDN:objname|JUX.1.1001.1.38419|Name (descending)|c"},
       {"2", ""}},
      {"descending, the only sort, grouped by a mode it does not offer",
       Sorted(2, 1, 0, 3),
       {"Add|SORTRM:objname:3|JUX.1.1001.1.87403|Name (ascending)|c"},
       {""}},
      {"descending among several toggles back",
       Sorted(2, 3, 0, 0),
       {"Delete|SORTRM:objname||Remove sort|c",
        "Add|SORTUP:objname|JUX.1.1001.1.38420|Name (ascending)|c"},
       {"1", ""}},
      {"ascending and grouped by value",
       Sorted(1, 1, 0, 1),
       {"Add|SORTDN:objname:1|JUX.1.1001.1.87402|Name (descending, grouped by value)|c"},
       {""}},
      {"no key, no sort command", no_key, {}, {}},
  };
  for (const SortCase& c : cases) {
    auto list = Sited(kSortable);
    const std::string xml = Write(*list.Get(), c.head);
    EXPECT_EQ(site->branches, c.branches) << c.what;
    EXPECT_EQ(site->branch_first_texts, c.first_texts) << c.what;
    // The mode is written even for the column without a key, which has no sort command: there
    // sortmode="0" is expected.
    EXPECT_NE(xml.find("sortmode=\"" + std::to_string(c.head.sort_mode) + "\""), std::string::npos)
        << c.what << "\n"
        << xml;
  }
}

// A missing sortmode differs from sortmode="0", which stands for a sortable column that is not
// sorted now. Each of the three conditions is enough by itself to drop the attribute.
TEST_F(HeadEntryTest, AHeadThatOffersNoSortingHasNoSortModeAtAll) {
  Head no_sort;
  no_sort.no_sort = 1;
  const struct {
    const char* what;
    std::uint64_t flags;
    Head head;
  } cases[] = {
      {"no sortable flag", 0, Head{}},
      {"sorting switched off by flag bit 55", kSortable | 1ull << 55, Head{}},
      {"the column offers none", kSortable, no_sort},
  };
  for (const auto& c : cases) {
    auto list = Sited(c.flags);
    const std::string xml = Write(*list.Get(), c.head);
    // The text runs from the tag name to the closing "/>", so one more attribute or any child
    // element would keep it from being found.
    EXPECT_NE(xml.find("<HeadEntry caption=\"Name\" mustbedef=\"0\" colname=\"a.b\" "
                       "changeable=\"1\" enablefiltercondition=\"0\"/>"),
              std::string::npos)
        << c.what << "\n"
        << xml;
    EXPECT_TRUE(site->branches.empty()) << c.what;
  }
}

// The definition is looked up in column_list by column_index, and what it sets wins over the
// arguments. An index outside the list falls back to the arguments instead of failing.
TEST_F(HeadEntryTest, TheColumnDefinitionGivesTheFilterSettings) {
  auto column = JuxLib::CJuxAggregate::Create(JuxLib::Store::Get().MakeObject(kColumnType));
  ASSERT_EQ(column.SetAttribute(JuxLib::Store::Get().MakeObject(JuxId_criteriontext),
                                JuxLib::CJuxString::FromCStr("kw")),
            S_OK);
  ASSERT_EQ(column.SetAttribute(JuxLib::Store::Get().MakeObject(JuxId_criterioncondition),
                                JuxLib::CJuxString::FromCStr("> 3")),
            S_OK);
  // False against the argument's default of 1, so the value on the page shows which of the two was
  // taken.
  ASSERT_EQ(column.SetAttribute(JuxLib::Store::Get().MakeObject(JuxId_fieldplain),
                                JuxLib::CJuxBoolean::FromBool(0)),
            S_OK);
  // Has the same type but no attribute set, which separates an empty definition from one that is
  // not there.
  const auto bare = JuxLib::CJuxAggregate::Create(JuxLib::Store::Get().MakeObject(kColumnType));
  const struct {
    const char* what;
    std::int32_t column_index;
    // The filter keyword would stand between colname and changeable, so finding those two side by
    // side also shows that no keyword was written.
    std::string expected;
  } cases[] = {
      {"its filter texts and its changeable switch over the argument", 0,
       "filterkeyword=\"kw\" changeable=\"0\" filtercondition=\"&gt; 3\""},
      {"a definition without them: the argument", 1, "colname=\"a.b\" changeable=\"1\" "},
      {"beyond the columns: no definition", 2, "colname=\"a.b\" changeable=\"1\" "},
      {"a negative index: no definition", -1, "colname=\"a.b\" changeable=\"1\" "},
  };
  for (const auto& c : cases) {
    auto list = Sited(0);
    // Index 0 is the full definition and index 1 the bare one, which makes 2 the first index past
    // the end.
    ASSERT_EQ(list->column_list.Append(column), S_OK);
    ASSERT_EQ(list->column_list.Append(bare), S_OK);
    Head head;
    head.column_index = c.column_index;
    const std::string xml = Write(*list.Get(), head);
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
  }
}

TEST_F(HeadEntryTest, TheFilterConditionIsAskedWithTheColumnsPathUnlessSkipped) {
  // The handler below holds a reference to this local vector, so it must not be called after the
  // test body has ended.
  std::vector<std::string> paths;
  JuxLib::ActionRegistry::Get().BindBuiltIn(
      JuxId_HasFilterCondition, [&paths](JuxLib::ActionContext& call) {
        // Parameter 2 carries the path of the column; the answer goes back in parameter 1.
        const CJuxValue path = GetParameter(call.method, 2);
        std::string text = JuxLib::CJuxObject::FromValue(call.target).GetAddress().GetChars();
        const CJuxValue* pieces = JuxLib::CJuxValueArray::GetData(path);
        for (std::uint32_t i = 0; i < path.GetValueCount(); ++i) {
          text += " ";
          text += JuxLib::CJuxObject::FromValue(pieces[i]).GetAddress().GetChars();
        }
        // The count makes a blank piece visible. The key "objname,objaddress,nosuch" gives two
        // addresses, then an empty one, hence the two spaces before "(3)".
        paths.push_back(text + " (" + std::to_string(path.GetValueCount()) + ")");
        // The answer is always true, so a "0" on the page means that the action was not asked.
        return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                    JuxLib::CJuxBoolean::FromBool(1));
      });
  const struct {
    const char* what;
    const char* key;
    std::int32_t skip;
    const char* enabled;
  } cases[] = {
      {"a path of two and a piece naming nothing", "objname,objaddress,nosuch", 0, "1"},
      {"an empty key: an empty path", "", 0, "1"},
      {"skipped", "objname", 1, "0"},
  };
  for (const auto& c : cases) {
    auto list = Sited(0);
    Head head;
    head.column_key = c.key;
    head.skip_filter_test = c.skip;
    const std::string xml = Write(*list.Get(), head);
    EXPECT_NE(xml.find(std::string("enablefiltercondition=\"") + c.enabled + "\""),
              std::string::npos)
        << c.what << "\n"
        << xml;
  }
  // Three cases leave two entries, because the skipped one never reaches the action. Each entry
  // starts with the address of the action's target.
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "JUX.1.1001.1.116828 JUX.1.1.1.51 JUX.1.1.1.53  (3)",
                       "JUX.1.1001.1.116828 (0)",
                   }));
}

struct CommandCase {
  const char* what;
  const char* view_kind;
  std::int32_t column_index;
  std::int32_t column_count;
  std::vector<std::string> verbs;
};

// A move needs a neighbour on that side, and removing needs a second column. A card view keeps
// removing and adding but loses both moves, and 50 columns end the adding while the other commands
// stay.
TEST_F(HeadEntryTest, TheColumnCommandsAsThePlaceOfTheColumnAllows) {
  // The add branch has no verb, so the list of verbs shows it by its script, with the bar in
  // front.
  const std::string add = "|return zirklist.addCol(event, 'objname')";
  const CommandCase cases[] = {
      {"a middle column",
       "",
       1,
       3,
       {"COLUMN_LEFT:objname", "COLUMN_DEL:objname", "COLUMN_RIGHT:objname", add}},
      {"the first column", "", 0, 3, {"COLUMN_DEL:objname", "COLUMN_RIGHT:objname", add}},
      {"the last column", "", 2, 3, {"COLUMN_LEFT:objname", "COLUMN_DEL:objname", add}},
      {"a card view does not move columns", "cv", 1, 3, {"COLUMN_DEL:objname", add}},
      {"the only column", "", 0, 1, {add}},
      {"as many columns as the menu's limit: none added",
       "",
       1,
       50,
       {"COLUMN_LEFT:objname", "COLUMN_DEL:objname", "COLUMN_RIGHT:objname"}},
  };
  for (const CommandCase& c : cases) {
    auto list = Sited(0);
    site->offer_parent_value = true;
    site->display_mode = JuxLib::CJuxString::FromCStr(c.view_kind);
    Head head;
    head.column_index = c.column_index;
    head.column_count = c.column_count;
    head.with_column_commands = 1;
    const std::string xml = Write(*list.Get(), head);
    // The head's content on the page is the AfterBranch element alone; the commands themselves are
    // read from what the site recorded.
    EXPECT_NE(xml.find("enablefiltercondition=\"0\"><AfterBranch/></HeadEntry>"), std::string::npos)
        << c.what << "\n"
        << xml;
    std::vector<std::string> verbs;
    for (const std::string& branch : site->branches) {
      // "|<verb>|<command>|<text>|c", or the add-column branch's script.
      const std::size_t verb_end = branch.find('|', 1);
      // The name in front of the first bar is empty, so the verb starts at 1:
      // "|COLUMN_DEL:objname|..." gives "COLUMN_DEL:objname", and "||..." gives an empty verb.
      const std::string verb = branch.substr(1, verb_end - 1);
      verbs.push_back(verb.empty() ? branch.substr(branch.rfind('|')) : verb);
    }
    EXPECT_EQ(verbs, c.verbs) << c.what;
  }
  // The same middle column once more, now with the command address, text and mode of each branch
  // compared in full.
  auto list = Sited(0);
  Head head;
  head.column_index = 1;
  head.with_column_commands = 1;
  Write(*list.Get(), head);
  EXPECT_EQ(site->branches,
            (std::vector<std::string>{
                "|COLUMN_LEFT:objname|JUX.1.1.1.16340|Move column left|c",
                "|COLUMN_DEL:objname|JUX.1.1.1.16626|Remove column|c",
                "|COLUMN_RIGHT:objname|JUX.1.1.1.16341|Move column right|c",
                "||JUX.1.1.1.16625|Add column|return zirklist.addCol(event, 'objname')",
            }));
}

TEST_F(HeadEntryTest, TheAddColumnScriptHoldsAnyKeyAsItsStringArgument) {
  const std::string key = "it's \\ </script>\nnext";
  auto list = Sited(0);
  Head head;
  // The head keeps just the pointer, so `key` has to live until the head is written.
  head.column_key = key.c_str();
  head.with_column_commands = 1;
  Write(*list.Get(), head);
  ASSERT_FALSE(site->branches.empty());
  const std::string& added = site->branches.back();
  // Compares with what AddColumnScript makes of the same key, so this checks that the branch
  // carries the script unaltered; the escaping itself is that function's matter.
  EXPECT_EQ(added.substr(added.rfind("|return ") + 1), AddColumnScript(key)) << added;
}

TEST_F(HeadEntryTest, ARefusedBranchLeavesTheHeadOpenAndAnUnsitedListFails) {
  auto list = Sited(kSortable);
  // Siting has already succeeded here, so the refusal arises while the head is being written, and
  // Write then leaves the head unclosed.
  site->withheld = {IBranchService::kIid};
  Head head;
  head.with_column_commands = 1;
  Write(*list.Get(), head, E_NOINTERFACE);
  auto unsited = ComObject<CXMLListView>::Create();
  EXPECT_EQ(unsited->WriteHeadEntry(0, 0, nullptr, 0, 1, 0, "x", 0, 0, "k", "", 0, 0, 0, 1, 2),
            E_UNEXPECTED);
}

}  // namespace head_entries
}  // namespace
