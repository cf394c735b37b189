// The list's head, body and criteria on the recording site, the list view
// created by its ProgID: the head's column limit, a leader's edit branch,
// group heads and aggregation lines.
#include "com/comobject.h"
#include "framework/testdata/progidcontrols.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace listhead_test {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::RecordingSite;

constexpr ObjectId kTexts = JuxLib::MakeId(641, 1);    // a list of values
constexpr ObjectId kLetters = JuxLib::MakeId(641, 2);  // a list of objects

// Comes before every expected element with no line break between, as the pages are compared
// character by character.
const std::string kHead = "<?xml version = \"1.0\" encoding = \"utf-8\"?>";

// A failed ASSERT leaves only this helper, not the test that called it. That is why the tests ask
// HasFatalFailure right after the call.
void LoadHeadModel() {
  JuxLib::Testing::LoadEngineModel();
  // Building on an engine model that failed to load would only bury the first error under later
  // ones.
  if (::testing::Test::HasFatalFailure()) return;
  namespace Meta = JuxLib::Meta;
  JuxLib::ModelBuilder b;
  b.SetEntry("listhead");
  b.Attribute(kTexts, "texts", Meta::kStringAttribute, Meta::kStringType);
  b.Attribute(kLetters, "letters", Meta::kObjectAttribute);
  ASSERT_TRUE(b.Commit()) << b.GetError();
}

// The web configuration's column limit; an empty list for none.
void ConfigureMaxColumns(const CJuxValue& limit) {
  JuxLib::ModelBuilder b;
  // Set anew for each case, the empty list included, so a limit of 9 from the case before cannot
  // decide the next one.
  b.Set(JuxId_DefaultWebConfiguration, JuxId_maxcolumns, limit);
  ASSERT_TRUE(b.Commit()) << b.GetError();
}

// The list view made by ProgID for `definition` with its parameters, sited
// on a recording site.
struct SitedHead {
  SitedHead(ObjectId definition, const JuxLib::CJuxDictionary& parameters)
      : list(knav_testing::CreateSitedControl<IListViewWriter>(
            "RIDUZI.XMLListView", JuxLib::Store::Get().MakeObject(definition), parameters,
            site->GetUnknown())) {}
  // Must be declared before the list: members are initialised in this order, and the list's
  // initialiser already uses the site. Destruction runs the other way, so the list lets go before
  // the site's own pointer does.
  ComPtr<ComObject<RecordingSite>> site = ComObject<RecordingSite>::Create();
  ComPtr<IListViewWriter> list;
};

JuxLib::CJuxValue Integer(std::int64_t n) { return JuxLib::CJuxInteger::FromInt64(n); }

// Covers the order of the three sources and the values that do not count as a number. Each case
// reads the limit back from the attribute of an otherwise empty head.
TEST(ListHeadTest, TheColumnLimitFromTheParameterTheConfigurationOrFive) {
  LoadHeadModel();
  if (HasFatalFailure()) return;
  struct Case {
    const char* what;
    CJuxValue parameter;  // "MaxColumns"; blank for none
    CJuxValue configured;
    std::int32_t expected;
  };
  // Where the parameter is unfit, the configured 9 differs from the default 5, so the result shows
  // which source was used. Only with neither source usable is 5 expected.
  const Case cases[] = {
      {"neither", CJuxValue(), JuxLib::CJuxValueArray(), 5},
      {"the parameter", Integer(8), Integer(9), 8},
      {"a parameter of 0: the configuration", Integer(0), Integer(9), 9},
      {"a negative parameter, nothing configured", Integer(-3), JuxLib::CJuxValueArray(), 5},
      {"a text is no number", JuxLib::CJuxString::FromCStr("8"), Integer(9), 9},
      {"nor is a boolean", JuxLib::CJuxBoolean::FromBool(true), Integer(9), 9},
      {"both 0", Integer(0), Integer(0), 5},
  };
  for (const Case& c : cases) {
    ConfigureMaxColumns(c.configured);
    // If the commit failed, the limit of an earlier case could still stand and the checks below
    // would judge the wrong setting.
    if (HasFatalFailure()) return;
    JuxLib::CJuxDictionary parameters = JuxLib::CJuxDictionary::Create();
    // A blank parameter is not entered at all, so the case tests a missing entry and not an empty
    // one.
    if (JuxLib::HasValue(c.parameter)) {
      ASSERT_EQ(parameters.SetEntryValue("MaxColumns", c.parameter), S_OK);
    }
    SitedHead head(kTexts, parameters);
    // The members below are called through this pointer, so the test stops when no list view was
    // made.
    if (!head.list) return;
    EXPECT_EQ(head.list->BeginListHead(), S_OK) << c.what;
    EXPECT_EQ(head.list->EndListHead(), S_OK) << c.what;
    EXPECT_EQ(head.site->Xml(),
              kHead + "<ListHead maxcolumns=\"" + std::to_string(c.expected) + "\"/>")
        << c.what;
  }
}

// Starts from the one combination that writes a branch and then changes one condition at a time:
// editing, bit 14, bit 55 and the kind of list. The last three must leave a bare leader.
TEST(ListHeadTest, ALeaderOfAListOfValuesHoldsItsEditBranch) {
  LoadHeadModel();
  if (HasFatalFailure()) return;
  // Repeats the two flag bits of the list view, whose own constants are local to their source
  // file.
  constexpr std::uint64_t kBit14 = 1ull << 14;
  constexpr std::uint64_t kBit55 = 1ull << 55;
  // The field name in apostrophes, the kernel's texts without their "&".
  const std::string edit =
      "<branch arg1=\"5004\" arg2=\"&apos;3_0_12&apos;\" arg3=\"isedit\" "
      "desc=\"Edit\" type=\"0\" modkeys=\"0\"/>";
  const std::string read =
      "<branch arg1=\"5004\" arg2=\"&apos;3_0_12&apos;\" "
      "arg3=\"isreadonly\" desc=\"Open\" type=\"0\" modkeys=\"0\"/>";
  struct Case {
    const char* what;
    std::uint64_t flags;
    ObjectId definition;
    std::int32_t is_edit;
    std::string expected;
  };
  // In the case without bit 14 the flag word is 1, so another bit being set must not bring the
  // branch in.
  const Case cases[] = {
      {"bit 14, editable", kBit14, kTexts, 1,
       "<DataLeader linenumber=\"2\" isedit=\"1\">" + edit + "</DataLeader>"},
      {"bit 14, read-only", kBit14, kTexts, 0,
       "<DataLeader linenumber=\"2\" isedit=\"0\">" + read + "</DataLeader>"},
      {"without bit 14", 1, kTexts, 1, "<DataLeader linenumber=\"2\" isedit=\"1\"/>"},
      {"bit 55 as well", kBit14 | kBit55, kTexts, 1, "<DataLeader linenumber=\"2\" isedit=\"1\"/>"},
      {"a list of objects", kBit14, kLetters, 1, "<DataLeader linenumber=\"2\" isedit=\"1\"/>"},
  };
  for (const Case& c : cases) {
    SitedHead head(c.definition, JuxLib::CJuxDictionary::Create());
    if (!head.list) return;
    // Set after the list view is sited but before the leader is begun, which is when the flags are
    // read to decide on the branch.
    head.site->flags = c.flags;
    EXPECT_EQ(head.list->BeginDataLeader(0, 2, c.is_edit), S_OK) << c.what;
    EXPECT_EQ(head.list->EndDataLeader(), S_OK) << c.what;
    EXPECT_EQ(head.site->Xml(), kHead + c.expected) << c.what;
  }
}

// Follows one body through a group head and two results that share an aggregation line, then
// compares the whole page, so a missing or extra close shows up as wrong nesting.
TEST(ListHeadTest, GroupHeadsAndAnAggregationLineLeftOpenForItsNextResult) {
  LoadHeadModel();
  if (HasFatalFailure()) return;
  SitedHead head(kTexts, JuxLib::CJuxDictionary::Create());
  if (!head.list) return;
  IListViewWriter& w = *head.list.Get();
  EXPECT_EQ(w.BeginListBody(), S_OK);
  // The row count of 0 must leave no message attribute, though the depth of 0 is expected as "0".
  // The empty key in the next call must leave no key attribute either.
  EXPECT_EQ(w.BeginGroupHead("Year", "2026", 0, 0), S_OK);
  EXPECT_EQ(w.EndGroupHead(""), S_OK);
  EXPECT_EQ(w.BeginAggregation("Sum", "sum.png", "c1", 1), S_OK);
  // Last is 0, so only the result closes and the next one lands inside the same aggregation.
  EXPECT_EQ(w.EndAggregation("10", 0), S_OK);
  // First is 0, so this caption must not appear in the page; only the column id is used.
  EXPECT_EQ(w.BeginAggregation("ignored", "", "c2", 0), S_OK);
  // The text must come out escaped, and last being 1 closes the aggregation as well, which leaves
  // only the body for EndListBody.
  EXPECT_EQ(w.EndAggregation("<20>", 1), S_OK);
  EXPECT_EQ(w.EndListBody(), S_OK);
  EXPECT_EQ(head.site->Xml(),
            kHead +
                "<ListBody><GroupHead caption=\"Year\" depth=\"0\">2026</GroupHead>"
                "<Aggregation caption=\"Sum\" image=\"sum.png\"><AggrResult colid=\"c1\">10"
                "</AggrResult><AggrResult colid=\"c2\">&lt;20&gt;</AggrResult></Aggregation>"
                "</ListBody>");
}

// The list view is created but never given a site, so there is no element stack to write on.
// Openers and closers alike must answer with the error instead of using a null stack.
TEST(ListHeadTest, WithoutAnElementStackEveryOperationIsUnexpected) {
  ComPtr<IListViewWriter> list = knav_testing::CreateControl<IListViewWriter>("RIDUZI.XMLListView");
  if (!list) return;
  EXPECT_EQ(list->BeginListHead(), E_UNEXPECTED);
  EXPECT_EQ(list->BeginDataLeader(0, 1, 1), E_UNEXPECTED);
  EXPECT_EQ(list->BeginSortColumn("v", "c"), E_UNEXPECTED);
  EXPECT_EQ(list->EndListData(), E_UNEXPECTED);
  EXPECT_EQ(list->EndHeadEntry(0, 0, 0), E_UNEXPECTED);
}

}  // namespace listhead_test
