// The list's Navigation on the recording site over the engine's model:
// paging as the flags, the dispatcher's options, the rows per page and the
// stored first row give it, the page-position texts as the user's style and
// the kernel's resources give them, the message and the empty list's tip.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/objectcache.h"
#include "juxlib/testing/metamodel.h"
#include "lists/xmllistview.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using knav_testing::RecordingSite;

// Bits 1 and 25, the smallest set that lets IsPaged go on to the dispatcher option.
constexpr std::uint64_t kPagedFlags = 1ull << 1 | 1ull << 25;
// With this bit a tip keeps its description lines; together with option 16 and a value count of 0
// it also suppresses the message.
constexpr std::uint64_t kKeepTipLines = 1ull << 56;
constexpr JuxLib::ObjectId kUser = JuxLib::MakeId(500, 9321);
constexpr JuxLib::ObjectId kEnvironment = JuxLib::MakeId(500, 9322);
constexpr JuxLib::ObjectId kFolder = JuxLib::MakeId(500, 9323);

using SitePtr = decltype(ComObject<RecordingSite>::Create());
using ListPtr = decltype(ComObject<CXMLListView>::Create());

CJuxValue Row(std::int64_t n) { return JuxLib::CJuxInteger::FromInt64(n); }

// Each test runs as a logged-in user with an environment of its own, because the style action is
// asked on the environment and the tip falls back to the user. Tests make their list through Sited
// and read the result from `site` and `customization`.
class ListNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    // A fatal failure inside LoadEngineModel returns only from that function, so it has to be
    // checked here before a model is built on top.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kEnvironment, JuxLib::Meta::kUserEnvironment);
    b.User(kUser, "reader", {}, kEnvironment);
    b.Object(kFolder, JuxLib::Meta::kComponentObject, "folder");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kUser)), S_OK);
  }
  void TearDown() override { EXPECT_EQ(JuxLib::CJuxRuntime::Login(), S_OK); }

  // A list view on a fresh site with `flags`, the dispatcher options and
  // the customisation holding "firstrow" = `stored` (none when blank).
  ListPtr Sited(std::uint64_t flags, std::set<std::int32_t> options,
                const CJuxValue& stored = CJuxValue()) {
    // Every call replaces the site and the customisation, so a case starts with empty output and
    // no first row from the case before. site->Xml() therefore belongs to the list made last.
    site = ComObject<RecordingSite>::Create();
    site->flags = flags;
    site->dispatcher_options = std::move(options);
    customization = JuxLib::CJuxDictionary::Create();
    if (JuxLib::HasValue(stored)) {
      EXPECT_EQ(customization.SetEntryValue("firstrow", stored), S_OK);
    }
    // The site and the fixture hold the same dictionary, which is how a test sees a first row that
    // FindPage wrote back.
    site->customization = customization;
    auto list = ComObject<CXMLListView>::Create();
    EXPECT_EQ(list->SetSite(site->GetUnknown()), S_OK);
    return list;
  }

  // The style action of the user's environment answers `style`.
  static void AnswerStyle(const CJuxValue& style) {
    // The lambda captures the style by value because it is called after this function has
    // returned. Parameter 1 is where the action puts its answer.
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_GetPagePositionStyle, [style](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), style);
        });
  }

  // A string resource of the engine's model with another English text.
  static void Reword(JuxLib::ObjectId resource, const char* text) {
    JuxLib::ModelBuilder b;
    b.Names({resource, 0}, {{JuxLib::MakeId(1, 9), text}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Without dropping the caches, a resource read earlier could still answer with its former
    // text.
    JuxLib::ResetObjectCachesForTests();
  }

  SitePtr site;
  JuxLib::CJuxDictionary customization;
};

// One call of WriteNavigation with its setting and outcome. The two defaulted fields stand last so
// that most rows of the table can leave them out.
struct NavigationCase {
  const char* what;
  std::uint64_t flags;
  std::int64_t rows_per_page;
  std::int32_t skip_paging;
  std::int32_t rows;
  CJuxValue stored;  // "firstrow" before the call; blank for none
  // Looked for as a part of the output, so a case may give just the end of the element when the
  // page texts do not matter to it.
  std::string expected;
  // -1 can mean "no entry" because no case expects -1 itself to be stored.
  std::int64_t stored_after;       // -1: no entry
  bool paging_option = true;       // the dispatcher holds option 7
  std::uint8_t list_editable = 0;  // the context byte of an editable list
};

// The page counts follow from rounding up: 250 rows at 100 a page make 3 pages, 200 make 2, and
// 100 make one, which shows no position. Row 100 is the first row of page 2. The cases with -5
// stored show both sides of the write-back: it becomes 0 when a page is found, and stays -5 when
// paging is skipped or the page size is -1.
TEST_F(ListNavigationTest, PagingAsFlagsRowsAndTheStoredFirstRowGiveIt) {
  const NavigationCase cases[] = {
      {"100 of 100: no page", kPagedFlags, 100, 0, 100, CJuxValue(),
       "<Navigation rowcount=\"100\"/>", -1},
      {"250 from 100: page 2 of 3, the count after the input", kPagedFlags, 100, 0, 250, Row(100),
       "<Navigation preinputtext=\"Page\" postinputtext=\"of 3\" rowindex=\"100\" "
       "rowsperpage=\"100\" rowcount=\"250\"/>",
       100},
      {"from 500: the first page shown, 500 kept", kPagedFlags, 100, 0, 250, Row(500),
       "<Navigation preinputtext=\"Page\" postinputtext=\"of 3\" rowindex=\"0\" "
       "rowsperpage=\"100\" rowcount=\"250\"/>",
       500},
      {"-5 stored back as 0", kPagedFlags, 100, 0, 250, Row(-5),
       "<Navigation preinputtext=\"Page\" postinputtext=\"of 3\" rowindex=\"0\" "
       "rowsperpage=\"100\" rowcount=\"250\"/>",
       0},
      {"200 rows: two pages, bit 11 pages too", 1ull << 11 | 1ull << 25, 100, 0, 200, CJuxValue(),
       "<Navigation preinputtext=\"Page\" postinputtext=\"of 2\" rowindex=\"0\" "
       "rowsperpage=\"100\" rowcount=\"200\"/>",
       -1},
      {"an editable list pages without option 7", kPagedFlags, 100, 0, 250, CJuxValue(),
       "rowindex=\"0\" rowsperpage=\"100\" rowcount=\"250\"/>", -1, false, 1},
      {"skipped paging", kPagedFlags, 100, 1, 250, Row(-5), "<Navigation rowcount=\"250\"/>", -5},
      {"no paging flag", 1ull << 25, 100, 0, 250, CJuxValue(), "<Navigation rowcount=\"250\"/>",
       -1},
      {"without option 7", kPagedFlags, 100, 0, 250, CJuxValue(), "<Navigation rowcount=\"250\"/>",
       -1, false},
      {"paging not allowed", 1ull << 1, 100, 0, 250, CJuxValue(), "<Navigation rowcount=\"250\"/>",
       -1, true, 1},
      {"a page of 0 rows", kPagedFlags, 0, 0, 250, Row(100), "<Navigation rowcount=\"250\"/>", 100},
      {"a page of -1 rows", kPagedFlags, -1, 0, 250, Row(-5), "<Navigation rowcount=\"250\"/>", -5},
  };
  for (const NavigationCase& c : cases) {
    // Option 16 takes the place of 7 to show that another option does not page. It has no effect
    // of its own here, since bit 56 is clear, the list has rows and the tip is not allowed.
    auto list = Sited(c.flags, {c.paging_option ? 7 : 16}, c.stored);
    site->list_editable = c.list_editable;
    // Set directly because these lists never go through BindAttribute, which would read it from
    // the web configuration.
    list->rows_per_page = c.rows_per_page;
    EXPECT_EQ(list->WriteNavigation(c.skip_paging, c.rows, c.rows, 0, 0, 0), S_OK) << c.what;
    const std::string xml = site->Xml();
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
    const CJuxValue after = customization.GetEntryValue("firstrow");
    // A blank entry is turned into -1 so that one comparison covers both a missing and a stored
    // first row.
    EXPECT_EQ(JuxLib::HasValue(after) ? after.ToInteger() : -1, c.stored_after) << c.what;
  }
}

// All cases have 250 rows, which give 3 pages. The style moves the count before the input, as in
// "Page2/3", and the text after the input disappears as an attribute. The integer 4 shows that the
// style is read as true or false, not as a particular number, and the last case shows that a
// bound, true style has no effect on a list of values.
TEST_F(ListNavigationTest, AnObjectListShowsThePageOfCountAsTheUsersStyleAsks) {
  struct {
    const char* what;
    CJuxValue style;  // blank: the action is not bound
    bool object_list;
    CJuxValue stored;
    std::string expected;
  } cases[] = {
      {"style on: 2/3 after the text, none after the input", JuxLib::CJuxBoolean::FromBool(1), true,
       Row(100), "<Navigation preinputtext=\"Page2/3\" rowindex=\"100\""},
      {"from 500 the style counts from the first page", JuxLib::CJuxInteger::FromInt64(4), true,
       Row(500), "<Navigation preinputtext=\"Page1/3\" rowindex=\"0\""},
      {"style off", JuxLib::CJuxBoolean::FromBool(0), true, Row(100),
       "<Navigation preinputtext=\"Page\" postinputtext=\"of 3\""},
      {"no style action: off", CJuxValue(), true, Row(100),
       "<Navigation preinputtext=\"Page\" postinputtext=\"of 3\""},
      {"a list of values never asks", JuxLib::CJuxBoolean::FromBool(1), false, Row(100),
       "<Navigation preinputtext=\"Page\" postinputtext=\"of 3\""},
  };
  for (const auto& c : cases) {
    // A blank style leaves the action unbound, which takes the path where HasImplementation is
    // false and the plain style stays.
    if (JuxLib::HasValue(c.style)) AnswerStyle(c.style);
    auto list = Sited(kPagedFlags, {7}, c.stored);
    list->is_object_list = c.object_list ? 1 : 0;
    EXPECT_EQ(list->WriteNavigation(0, 250, 250, 0, 0, 0), S_OK) << c.what;
    const std::string xml = site->Xml();
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
    // Unbinding after every case keeps the style of one case from answering in the next, above all
    // in the case that wants no action at all.
    JuxLib::ActionRegistry::Get().Unbind(JuxId_GetPagePositionStyle);
  }
}

// The style is read before any page attribute is written, so its failure leaves no rowindex. The
// error then blocks the later steps too: isprefiltered is missing although the call passes 1 for
// it.
TEST_F(ListNavigationTest, AFailedStyleActionFailsTheNavigationAndLeavesItOpen) {
  JuxLib::ActionRegistry::Get().BindBuiltIn(JuxId_GetPagePositionStyle,
                                            [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  auto list = Sited(kPagedFlags, {7}, Row(100));
  list->is_object_list = 1;
  EXPECT_EQ(list->WriteNavigation(0, 250, 250, 0, 0, 1), E_ACCESSDENIED);
  const std::string xml = site->Xml();
  EXPECT_EQ(xml.find("rowindex"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("isprefiltered"), std::string::npos) << xml;
}

// The resource texts are data that may not match their arguments. For the remaining rows the first
// specifier takes the number and the others stay as text, so "%s %n %d" with 7 gives "7 %n %d".
// For the page count a format that asks for more than it is given is written unchanged. In "&Page
// && co" the ampersands go but the spaces around them stay, hence the two spaces in "Page  co".
TEST_F(ListNavigationTest, ResourcesAreFormatsWhoseMisfitsAreWrittenAsText) {
  struct {
    const char* what;
    JuxLib::ObjectId resource;
    const char* text;
    std::int32_t remaining;
    std::string expected;
  } cases[] = {
      {"the remaining rows", JuxId_StrRemainingRows, "%s more rows", 12,
       "remainrows=\"12 more rows\""},
      {"remaining rows with a store specifier", JuxId_StrRemainingRows, "%s %n %d", 7,
       "remainrows=\"7 %n %d\""},
      {"every ampersand of the text before the input goes", JuxId_StrPageBefore, "&Page && co", 0,
       "preinputtext=\"Page  co\""},
      {"a page count format reading no missing argument", JuxId_StrPageAfter, "%s %n %d %d", 0,
       "postinputtext=\"%s %n %d %d\""},
      {"the text after the input keeps its ampersands", JuxId_StrPageAfter, "of %d &more", 0,
       "postinputtext=\"of 3 &amp;more\""},
  };
  for (const auto& c : cases) {
    // A new text stays in the model for the following cases, so each case checks only the
    // attribute made from its own resource.
    Reword(c.resource, c.text);
    auto list = Sited(kPagedFlags, {7}, Row(100));
    EXPECT_EQ(list->WriteNavigation(0, 250, 250, c.remaining, 0, 0), S_OK) << c.what;
    const std::string xml = site->Xml();
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
  }
  // Flags of 0 turn paging off, which leaves the remaining rows as the one thing tested here.
  auto list = Sited(0, {7});
  EXPECT_EQ(list->WriteNavigation(0, 3, 3, 0, 0, 0), S_OK);
  const std::string xml = site->Xml();
  EXPECT_EQ(xml.find("remainrows"), std::string::npos) << "a count of 0 shows none\n" << xml;
}

// With flags of 0 there are no page attributes, so isprefiltered follows rowcount directly and the
// whole element can be compared.
TEST_F(ListNavigationTest, APrefilteredListIsMarkedAndAnUnsitedListFails) {
  auto list = Sited(0, {});
  EXPECT_EQ(list->WriteNavigation(0, 3, 3, 0, 0, 1), S_OK);
  const std::string xml = site->Xml();
  EXPECT_NE(xml.find("<Navigation rowcount=\"3\" isprefiltered=\"1\"/>"), std::string::npos) << xml;
  // No SetSite is called, so there is no output to write to; the call has to come back with
  // E_UNEXPECTED.
  auto unsited = ComObject<CXMLListView>::Create();
  EXPECT_EQ(unsited->WriteNavigation(0, 3, 3, 0, 0, 0), E_UNEXPECTED);
}

// The action echoes its inputs, parameter 1 for the rows and 2 for the values, into its output,
// parameter 3. With 3 rows and 5 values the message "3 of 5" thus also proves the order of the
// arguments.
TEST_F(ListNavigationTest, TheKernelsMessageTellsTheRowsAndValuesUnlessTipsStandForIt) {
  JuxLib::ActionRegistry::Get().BindBuiltIn(
      JuxId_GetChildCountText, [](JuxLib::ActionContext& call) {
        const std::string text = std::to_string(GetParameterValue(call.method, 1).ToInteger()) +
                                 " of " +
                                 std::to_string(GetParameterValue(call.method, 2).ToInteger());
        return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(),
                                    JuxLib::CJuxString::FromCStr(text.c_str()));
      });
  // Only the case with bit 56, option 16 and 0 values drops the message; each of the others
  // changes one of these and gets it back, or has none of them.
  struct {
    const char* what;
    std::uint64_t flags;
    std::set<std::int32_t> options;
    std::int32_t values;
    const char* message;  // null: none
  } cases[] = {
      {"rows and values", 0, {7}, 5, "message=\"3 of 5\""},
      {"tips with their lines stand for no values", kKeepTipLines, {16}, 0, nullptr},
      {"values keep the message", kKeepTipLines, {16}, 2, "message=\"3 of 2\""},
      {"tips without their lines", 0, {16}, 0, "message=\"3 of 0\""},
      {"lines without tips", kKeepTipLines, {7}, 0, "message=\"3 of 0\""},
  };
  for (const auto& c : cases) {
    auto list = Sited(c.flags, c.options);
    // The message action is asked on the current object, so the list needs one for the action to
    // be found.
    site->current_object = JuxLib::Store::Get().MakeObject(kFolder);
    EXPECT_EQ(list->WriteNavigation(0, 3, c.values, 0, 0, 0), S_OK) << c.what;
    const std::string xml = site->Xml();
    if (c.message != nullptr) {
      EXPECT_NE(xml.find(c.message), std::string::npos) << c.what << "\n" << xml;
    } else {
      // The attribute must be missing altogether; an empty message would fail here as well.
      EXPECT_EQ(xml.find("message"), std::string::npos) << c.what << "\n" << xml;
    }
  }
}

TEST_F(ListNavigationTest, AModelWithoutTheMessageActionIsNotAskedForIt) {
  JuxLib::ActionRegistry::Get().Unbind(JuxId_GetChildCountText);
  auto list = Sited(0, {7});
  site->current_object = JuxLib::Store::Get().MakeObject(kFolder);
  // Cleared just before the call so that the check below sees only an error recorded by
  // WriteNavigation itself.
  JuxLib::ClearKernelError();
  EXPECT_EQ(list->WriteNavigation(0, 3, 5, 0, 0, 0), S_OK);
  EXPECT_EQ(JuxLib::GetKernelError().error, 0) << "no call that fails unimplemented";
  EXPECT_EQ(site->Xml().find("message"), std::string::npos) << site->Xml();
}

// Five lists are written, but `asked` ends with two entries: the tip is requested only with option
// 16, with the tip allowed and with no rows. The second entry comes from the list without bit 56,
// where the action still answers with lines and the list drops them.
TEST_F(ListNavigationTest, AnEmptyListShowsTheKernelsTipAfterItsNavigation) {
  std::vector<std::string> asked;
  JuxLib::ActionRegistry::Get().BindBuiltIn(JuxId_GetEmptyListTip, [&asked](JuxLib::ActionContext&
                                                                                call) {
    // Records the attribute definition with parameters 4 and 5, the two booleans the list passes
    // as false and true, so the last check can compare the whole request.
    asked.push_back(
        JuxLib::CJuxObject::FromValue(GetParameterValue(call.method, 1)).GetAddress().GetChars() +
        std::string(GetParameterValue(call.method, 4).ToBoolean() ? " 1" : " 0") +
        (GetParameterValue(call.method, 5).ToBoolean() ? " 1" : " 0"));
    JuxLib::CJuxValueArray lines;
    EXPECT_EQ(lines.Append(JuxLib::CJuxString::FromCStr("Add a document")), S_OK);
    EXPECT_EQ(lines.Append(JuxLib::CJuxString::FromCStr("or drop one")), S_OK);
    HRESULT hr = JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                      JuxLib::CJuxString::FromCStr("Empty <folder>"));
    return SUCCEEDED(hr) ? JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(), lines) : hr;
  });
  const std::string navigation = "<ListPart><Navigation rowcount=\"0\"/>";
  struct {
    const char* what;
    std::uint64_t flags;
    std::set<std::int32_t> options;
    std::int32_t rows;
    std::uint8_t allow;
    std::string expected;  // empty: no tip
  } cases[] = {
      {"the title and its lines with flag bit 56",
       kKeepTipLines,
       {16},
       0,
       1,
       navigation +
           "<BackgroundTip title=\"Empty &lt;folder&gt;\"><Description>Add a document"
           "</Description><Description>or drop one</Description></BackgroundTip></ListPart>"},
      {"the title alone without it",
       0,
       {16},
       0,
       1,
       navigation + "<BackgroundTip title=\"Empty &lt;folder&gt;\"/></ListPart>"},
      {"not allowed", kKeepTipLines, {16}, 0, 0, ""},
      {"without option 16", kKeepTipLines, {7}, 0, 1, ""},
      {"a list with rows", kKeepTipLines, {16}, 2, 1, ""},
  };
  for (const auto& c : cases) {
    auto list = Sited(c.flags, c.options);
    site->current_object = JuxLib::Store::Get().MakeObject(kFolder);
    // The definition only has to be an object whose address can be recognised in `asked`.
    const CJuxValue definition = JuxLib::Store::Get().MakeObject(JuxId_rowsperpage);
    list->attribute_definition = definition;
    // Inside a list part, as the engine writes grouped rows.
    EXPECT_EQ(list->BeginList(1, 0, 0, "", "", c.rows, 0, 0, 0, c.allow, 0, 0, 0), S_OK);
    // The value count is 0 in every case, even for the list with 2 rows, which shows that the tip
    // depends on the row count.
    EXPECT_EQ(list->WriteNavigation(0, c.rows, 0, 0, c.allow, 0), S_OK) << c.what;
    EXPECT_EQ(list->EndList(1, 0, ""), S_OK);
    const std::string xml = site->Xml();
    if (c.expected.empty()) {
      EXPECT_EQ(xml.find("BackgroundTip"), std::string::npos) << c.what << "\n" << xml;
    } else {
      EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
    }
  }
  // Asked on the current object with the list's definition, false and true.
  EXPECT_EQ(asked, std::vector<std::string>(2, "JUX.1.1001.1.116828 0 1"));
}

}  // namespace
