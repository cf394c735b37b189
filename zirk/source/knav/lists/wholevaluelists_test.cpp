// The controls that view a whole value, on the recording site: the
// thumbnail list's size, argument record and thumbs; the info list's two
// layouts, its titles, icons, escaped descriptions and branches.
#include "framework/testdata/goldenfile.h"
#include "juxlib/address.h"
#include "lists/testdata/listviewfixture.h"
#include "lists/xmlinfolist.h"
#include "lists/xmlthumblist.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::Bit;
using knav_testing::Integer;
using knav_testing::Text;
using knav_testing::ValueList;

// Builds a small model of reports, notices and details, then runs real thumbnail and info list
// controls on the recording site. A test sets up the site first, creates a control with Thumbs or
// Infos, calls ViewValue and compares the recorded page. Site settings must come before the
// control is made, since Bound already checks SetSite against the withheld services.
class WholeValueListTest : public knav_testing::ListViewFixture {
 protected:
  static constexpr ObjectId kReports = JuxLib::MakeId(500, 9601);  // an object list
  static constexpr ObjectId kNotices = JuxLib::MakeId(500, 9602);  // of info entries
  static constexpr ObjectId kDetails = JuxLib::MakeId(500, 9603);  // of detail entries
  static constexpr ObjectId kReportClass = JuxLib::MakeId(500, 9604);
  static constexpr ObjectId kFirst = JuxLib::MakeId(500, 9605);
  static constexpr ObjectId kChanged = JuxLib::MakeId(500, 9606);
  // Serves as a notice's icon, but also as the parent value and as a thumbnail object that is not
  // a Report.
  static constexpr ObjectId kIcon = JuxLib::MakeId(500, 9607);
  static constexpr ObjectId kReportIcon = JuxLib::MakeId(500, 9608);
  static constexpr ObjectId kAggregateKind = JuxLib::Meta::kAggregateAttribute;

  void SetUp() override {
    ListViewFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the model would be built on a half-prepared fixture.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Attribute(kReports, "reports", JuxLib::Meta::kObjectAttribute);
    b.Attribute(kNotices, "notices", kAggregateKind, JuxId_InfoEntry);
    b.Attribute(kDetails, "details", kAggregateKind, JuxId_InfoDetail);
    // Both reports carry the same icon, but only kChanged has a change time. That lets one page
    // show a real timestamp next to the 0 written when there is none.
    b.Class(kReportClass, "Report", {JuxLib::Meta::kComponentObject},
            {JuxLib::Meta::kObjIcon, JuxId_aspectchanged});
    b.Object(kReportIcon, JuxLib::Meta::kComponentObject, "reporticon");
    b.Object(kFirst, kReportClass, "first");
    b.Set(kFirst, JuxLib::Meta::kObjIcon, JuxLib::ModelBuilder::ObjectList({kReportIcon}));
    b.Object(kChanged, kReportClass, "changed");
    b.Set(kChanged, JuxLib::Meta::kObjIcon, JuxLib::ModelBuilder::ObjectList({kReportIcon}));
    b.Set(kChanged, JuxId_aspectchanged, JuxLib::CJuxDateTime::FromDateTime(kChangeDate));
    b.Object(kIcon, JuxLib::Meta::kComponentObject, "noticeicon");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A control of `Control` bound to `definition` with the control
  // parameters given, sited on `site`.
  template <class Control>
  ComPtr<ComObject<Control>> Bound(
      ObjectId definition, const char* prog_id,
      std::initializer_list<std::pair<const char*, CJuxValue>> parameters = {}) {
    // The control goes through InitializeEx, SetSite and BindAttribute in that order. The EXPECT
    // checks do not stop at a failure, so the control is returned even then, and the test's own
    // assertions still run.
    auto control = ComObject<Control>::Create();
    JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : parameters) {
      EXPECT_EQ(dictionary.SetEntryValue(name, value), S_OK);
    }
    const CJuxValue bound = Object(definition);
    EXPECT_EQ(control->InitializeEx(&bound, nullptr, prog_id, "", &dictionary, 0), S_OK);
    // A site without element stack is taken, but told as E_POINTER.
    EXPECT_EQ(control->SetSite(site->GetUnknown()), site->withheld.empty() ? S_OK : E_POINTER);
    EXPECT_EQ(control->BindAttribute(&bound, "shown", 0), S_OK);
    return control;
  }
  ComPtr<ComObject<CXMLThumbList>> Thumbs(
      std::initializer_list<std::pair<const char*, CJuxValue>> parameters = {}) {
    return Bound<CXMLThumbList>(kReports, "RIDUZI.XMLThumbList", parameters);
  }
  ComPtr<ComObject<CXMLInfoList>> Infos(ObjectId definition = kNotices) {
    return Bound<CXMLInfoList>(definition, "RIDUZI.XMLInfoList");
  }

  // The customisation holds the list's column settings with one view-kind
  // entry of the list (kind 1) whose thumbnail size is `percent`.
  void CustomizeListPercent(std::int64_t percent) {
    // The entry has a kind and a size but is not marked as selected, so the size cases also show
    // that the list's entry is found without that mark.
    auto entry = CJuxAggregate::Create(*JuxRef_displaymodes());
    EXPECT_EQ(entry.SetAttributeValue(*JuxRef_modekind(), JuxLib::CJuxEnum::FromInt64(1)), S_OK);
    EXPECT_EQ(entry.SetAttributeValue(knav_testing::Model(JuxId_modethumbsize), Integer(percent)),
              S_OK);
    auto settings = CJuxAggregate::Create(*JuxRef_DisplayView());
    // Ties the settings to kReports, the attribute that Thumbs binds its control to.
    EXPECT_EQ(settings.SetAttributeValue(*JuxRef_viewattribute(), Object(kReports)), S_OK);
    EXPECT_EQ(settings.SetAttribute(*JuxRef_displaymodes(), ValueList({entry})), S_OK);
    auto customization = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(customization.SetEntryValue("columns", settings), S_OK);
    site->customization = customization;
  }

  // An info entry (of `type`) with the fields a case gives.
  struct EntryFields {
    // A null pointer, a zero id or an empty list means the attribute is not set at all, rather
    // than set to a blank. The tests for missing titles and icons depend on that difference.
    const char* title = nullptr;
    ObjectId object = 0;
    std::initializer_list<const char*> lines = {};
    const char* branch = nullptr;
    ObjectId icon = 0;
  };
  // The same field struct builds entries and details, with `type` deciding which. Details are
  // passed as a ready value list, and are attached when that value is not blank.
  static CJuxValue Entry(const EntryFields& f, ObjectId type = JuxId_InfoEntry,
                         const CJuxValue& details = CJuxValue()) {
    auto entry = CJuxAggregate::Create(knav_testing::Model(type));
    if (f.title != nullptr) Put(entry, JuxId_infotitle, Text(f.title));
    if (f.object != 0) Put(entry, JuxId_infoobject, Object(f.object));
    if (f.icon != 0) Put(entry, JuxId_infoicon, Object(f.icon));
    if (f.branch != nullptr) Put(entry, JuxId_templatebranch, Text(f.branch));
    if (f.lines.size() > 0) {
      JuxLib::CJuxValueArray lines;
      for (const char* line : f.lines) EXPECT_EQ(lines.Append(Text(line)), S_OK);
      EXPECT_EQ(entry.SetAttribute(knav_testing::Model(JuxId_infodescription), lines), S_OK);
    }
    if (JuxLib::HasValue(details)) {
      EXPECT_EQ(entry.SetAttribute(knav_testing::Model(JuxId_infodetails), details), S_OK);
    }
    return entry;
  }
  static void Put(CJuxAggregate& entry, ObjectId attribute, const CJuxValue& value) {
    EXPECT_EQ(entry.SetAttributeValue(knav_testing::Model(attribute), value), S_OK);
  }

  // The icon address expected on the page: the image path, then the icon object's address, then a
  // fixed tail. Building it from the id keeps the expectation in step with the model.
  static std::string ImageOf(ObjectId id) {
    return "../../../image/" + JuxLib::Address::FromID(id).ToString() + "/co/1/0";
  }

  static constexpr WytGuiBase::DateTime kChangeDate{2026, 12, 20, 9, 30, 0};
};

// ---- The thumbnail list

struct ThumbSizeCase {
  const char* what;
  std::uint64_t flags;
  // Passed as the control parameter "SizePercent". When empty, the parameter is left out
  // altogether, which is not the same as passing 0.
  std::optional<CJuxValue> size_percent;
  std::optional<std::int64_t> list_percent;  // the view-kind entry's thumbnail size
  std::int32_t width;
  std::int32_t height;
};

TEST_F(WholeValueListTest, ThumbnailSizeByPercentageWithinZeroAndInt32Max) {
  // Sides are percentages of 512 and 256, cut off rather than rounded: 33 % gives 168.96 and
  // 84.48, so 168 and 84, and 80 % gives 409.6 and 204.8, so 409 and 204. The parameter wins over
  // the list's entry, and 50 % applies when neither gives a number. Results are held between 0 and
  // INT32_MAX: 1000000000 % would make the width 5120000000, so it is capped.
  const ThumbSizeCase cases[] = {
      {"nothing given: 50 % of 512 by 256", 0, {}, {}, 256, 128},
      {"33 % truncates", 0, Integer(33), {}, 168, 84},
      {"the list's view-kind entry", 0, {}, 80, 409, 204},
      {"0 % is a value: the entry is not asked", 0, Integer(0), 80, 0, 0},
      {"a true boolean reads 1 %", 0, knav_testing::Boolean(true), {}, 5, 2},
      {"a text reads as no percentage", 0, Text("big"), {}, 256, 128},
      {"bit 58: no size at all", Bit(58), Integer(33), 80, 0, 0},
      {"100000000 %", 0, Integer(100000000), {}, 512000000, 256000000},
      {"a product past INT32_MAX", 0, Integer(1000000000), {}, INT32_MAX, INT32_MAX},
      {"a percentage whose product would leave 64 bits",
       0,
       Integer(INT64_MAX),
       {},
       INT32_MAX,
       INT32_MAX},
      {"-50 %", 0, Integer(-50), {}, 0, 0},
      {"the list's entry below 0", 0, {}, -80, 0, 0},
  };
  for (const ThumbSizeCase& c : cases) {
    site->flags = c.flags;
    // Clears the previous case's customization. Otherwise its percentage would still apply to a
    // case that gives none.
    site->customization = CJuxValue();
    if (c.list_percent) CustomizeListPercent(*c.list_percent);
    auto thumbs = c.size_percent ? Thumbs({{"SizePercent", *c.size_percent}}) : Thumbs();
    // The cast turns the temporary into something whose address can be taken. It lives until the
    // end of the full expression, which covers the whole ViewValue call.
    ASSERT_EQ(thumbs->ViewValue(&static_cast<const CJuxValue&>(Object(kFirst))), S_OK) << c.what;
    const std::string page = Page();
    EXPECT_EQ(AttributeOf(page, "ThumbList", "width"), std::to_string(c.width)) << c.what;
    EXPECT_EQ(AttributeOf(page, "ThumbList", "height"), std::to_string(c.height)) << c.what;
  }
}

TEST(ThumbnailSideTest, ScalesWithoutOverflow) {
  // The last three rows sit around the cap. 3 times 71582788300 over 100 is 2147483649 and gets
  // capped, 71582788266 gives 2147483647.98 and reaches INT32_MAX by truncation alone, and
  // 71582788233 gives 2147483646. In the row -512 by -50 the product is positive, 25600, yet 0 is
  // expected, so testing the product's sign would not be enough.
  const struct {
    std::int32_t size;
    std::int64_t percent;
    std::int32_t expected;
  } cases[] = {
      {512, 50, 256},
      {511, 33, 168},
      {INT32_MAX, 100, INT32_MAX},
      {INT32_MAX, 101, INT32_MAX},
      {1, INT64_MAX, INT32_MAX},
      {INT32_MAX, INT64_MAX, INT32_MAX},
      {-512, -50, 0},
      {512, INT64_MIN, 0},
      {0, 100, 0},
      {3, 71582788300, INT32_MAX},
      {3, 71582788266, 2147483647},
      {3, 71582788233, 2147483646},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleThumbnailSide(c.size, c.percent), c.expected) << c.size << " " << c.percent;
  }
}

// One ovtargs expectation per flag and context combination; an `expected` of "-" stands for a
// ThumbList without the attribute.
struct ThumbArgumentsCase {
  const char* what;
  std::uint64_t flags;
  const char* context;  // the item's context value
  const char* expected;
};

TEST_F(WholeValueListTest, OvtargsNameTheValueItsOwnerAndTheFlags) {
  // The parent value is offered in all cases, so the flags alone decide whether it is used.
  // Without bit 58 the second field is the fixture's 9404; with it, that field becomes 9607, the
  // id of kIcon.
  site->offer_parent_value = true;
  site->parent_value = Object(kIcon);
  // The first field names the value, the fourth the bound attribute kReports, and the last adds
  // flag bits to a base of 64. Bit 32 adds 2, giving 66, and bits 31 and 21 together add the other
  // 5 of 71.
  const ThumbArgumentsCase cases[] = {
      {"no flag bits: 64", 0, "", "JUX.1.500.1.9605;JUX.1.500.1.9404;;JUX.1.500.1.9601;;;0;;64"},
      {"bits 31, 32 and 21: 71", Bit(31) | Bit(32) | Bit(21), "",
       "JUX.1.500.1.9605;JUX.1.500.1.9404;;JUX.1.500.1.9601;;;0;;71"},
      {"bit 32 alone: 66", Bit(32), "co",
       "JUX.1.500.1.9605;JUX.1.500.1.9404;;JUX.1.500.1.9601;;;0;;66"},
      {"bit 58: the parent value owns it", Bit(58), "",
       "JUX.1.500.1.9605;JUX.1.500.1.9607;;JUX.1.500.1.9601;;;0;;64"},
      {"the context \"cv\": none", 0, "cv", "-"},
  };
  for (const ThumbArgumentsCase& c : cases) {
    site->flags = c.flags;
    site->display_mode = Text(c.context);
    auto thumbs = Thumbs();
    // Two objects are given, but the expected first field is 9605 alone: the arguments name the
    // first object of the value.
    const CJuxValue value = ValueList({Object(kFirst), Object(kChanged)});
    ASSERT_EQ(thumbs->ViewValue(&value), S_OK) << c.what;
    EXPECT_EQ(AttributeOf(Page(), "ThumbList", "ovtargs"), c.expected) << c.what;
  }
}

TEST_F(WholeValueListTest, AThumbPerObjectWithItsCountAndChangeTime) {
  int count_calls = 0;
  // Three kinds of answer are covered: kFirst reports 3, kChanged reports -2, and kIcon gets no
  // answer. The last two both end up as count 1 on the page. The action is asked for "co" even
  // though the context below is "cv".
  JuxLib::ActionRegistry::Get().Script(JuxId_GetThumbnailCount, [&](JuxLib::ActionContext& call) {
    ++count_calls;
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(JuxLib::GetParameter(call.method, 1)), "co");
    if (call.target.GetID() == kFirst) {
      Answer(call.method, 2, Integer(3));
    } else if (call.target.GetID() == kChanged) {
      Answer(call.method, 2, Integer(-2));
    }
    return S_OK;
  });
  site->offer_parent_value = true;
  site->display_mode = Text("cv");
  // The parameter is 2 but the page says ignoreheight="1", so a nonzero number is written as a
  // plain yes.
  auto thumbs = Thumbs({{"IgnoreHeight", Integer(2)}});
  const CJuxValue value = ValueList({Object(kFirst), Object(kChanged), Object(kIcon)});
  ASSERT_EQ(thumbs->ViewValue(&value), S_OK);
  // Computed with the same packed date conversion, so the expected text does not repeat a raw
  // number.
  const std::string changed =
      std::to_string(JuxLib::CJuxDateTime::FromDateTime(kChangeDate).GetPackedDateTime());
  EXPECT_EQ(Page(),
            "<ThumbList id=\"3_0_12\" width=\"256\" height=\"128\" ignoreheight=\"1\">"
            "<Thumb name=\"first\" address=\"JUX.1.500.1.9605\" timestamp=\"0\" count=\"3\"/>"
            "<Thumb name=\"changed\" address=\"JUX.1.500.1.9606\" timestamp=\"" +
                changed +
                "\" count=\"1\"/>"
                "<Thumb name=\"noticeicon\" address=\"JUX.1.500.1.9607\" timestamp=\"0\" "
                "count=\"1\"/></ThumbList>");
  // The object whose count is not answered is still asked, once like the others.
  EXPECT_EQ(count_calls, 3);
}

TEST_F(WholeValueListTest, ThumbnailListWritesNothingWithoutObjects) {
  auto thumbs = Thumbs();
  // Blank, empty list and unset are all quiet successes. No empty ThumbList is written, unlike the
  // info list's detail layout, which opens its element even for an empty list.
  for (const CJuxValue& empty : {CJuxValue(), ValueList({}), CJuxValue::Unset()}) {
    EXPECT_EQ(thumbs->ViewValue(&empty), S_OK);
    EXPECT_EQ(Page(), "");
  }
  // A null pointer instead of a value must be accepted in the same way.
  EXPECT_EQ(thumbs->ViewValue(nullptr), S_OK);
  EXPECT_EQ(Page(), "");
}

TEST_F(WholeValueListTest, ThumbnailListWithoutElementStackStillCountsEveryObject) {
  int count_calls = 0;
  JuxLib::ActionRegistry::Get().Script(JuxId_GetThumbnailCount, [&](JuxLib::ActionContext&) {
    ++count_calls;
    return S_OK;
  });
  // Set before Thumbs, because Bound reads `withheld` to know that SetSite will answer E_POINTER.
  site->withheld = {IElementStackService::kIid, IStrBufferService::kIid};
  auto thumbs = Thumbs();
  const CJuxValue value = ValueList({Object(kFirst), Object(kChanged)});
  EXPECT_EQ(thumbs->ViewValue(&value), E_UNEXPECTED);
  // Both objects are counted although writing fails, so the error does not cut the loop short.
  // ViewValue still reports it at the end.
  EXPECT_EQ(count_calls, 2);
}

TEST_F(WholeValueListTest, ThumbnailListLaysOutAs4AndDeclinesGrouping) {
  auto thumbs = Thumbs();
  std::uint32_t layout = 0;
  EXPECT_EQ(thumbs->GetLayout(&layout), S_OK);
  EXPECT_EQ(layout, 4u);
  // Filled beforehand so that the test can tell a key left alone from one that was cleared:
  // S_FALSE must come with the caller's value intact.
  CJuxValue key = Text("untouched");
  EXPECT_EQ(thumbs->GetGroupKey(&key), S_FALSE);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(key), "untouched");
  // Declining happens without use of the arguments, so null pointers and zero counts are
  // acceptable here.
  EXPECT_EQ(thumbs->GroupValues(nullptr, nullptr, 0, 0, 0, nullptr), S_FALSE);
  EXPECT_EQ(Page(), "");
}

// ---- The info list

TEST_F(WholeValueListTest, InfoListLayoutsByTheAttributesType) {
  // The bound attribute's type picks the layout, not the value's content. kReports gets a proper
  // info entry and still writes nothing. Entries get an Info of their own, so an empty list writes
  // no element at all, while details share a single Info that is written even when there are none.
  const struct {
    const char* what;
    ObjectId definition;
    CJuxValue value;
    const char* expected;
  } cases[] = {
      {"entries, none given", kNotices, ValueList({}), ""},
      {"entries, a blank value", kNotices, CJuxValue(), ""},
      {"details, none given: one empty Info", kDetails, ValueList({}),
       "<InfoList><Info/></InfoList>"},
      {"details: an InfoDetails each in one Info", kDetails,
       ValueList({Entry({.title = "one"}, JuxId_InfoDetail),
                  Entry({.title = "two", .lines = {"x"}}, JuxId_InfoDetail)}),
       "<InfoList><Info><InfoDetails title=\"one\"/><InfoDetails title=\"two\">x</InfoDetails>"
       "</Info></InfoList>"},
      {"an object list: nothing", kReports, ValueList({Entry({.title = "one"})}), ""},
      {"an entry without title, icon and description", kNotices, ValueList({Entry({})}),
       "<InfoList><Info/></InfoList>"},
  };
  for (const auto& c : cases) {
    auto infos = Infos(c.definition);
    EXPECT_EQ(infos->ViewValue(&c.value), S_OK) << c.what;
    EXPECT_EQ(Page(), c.expected) << c.what;
  }
}

TEST_F(WholeValueListTest, InfoEntriesTakeTitleAndIconFromTheirObjectWhenMissing) {
  int title_calls = 0;
  Script(JuxId_AdjustInfoTitle, [&](JuxLib::CJuxMethod& method) {
    ++title_calls;
    // The name is copied out first, since the answer goes back into the same parameter 1.
    const std::string name = JuxLib::CJuxString::GetChars(JuxLib::GetParameter(method, 1));
    Answer(method, 1, Text(("Report " + name).c_str()));
  });
  // The detail has its own title but no icon, so the title stays "Pages" and the icon comes from
  // kChanged. Title and icon are filled in separately.
  const CJuxValue details =
      ValueList({Entry({.title = "Pages", .object = kChanged, .lines = {"12"}}, JuxId_InfoDetail)});
  const CJuxValue value = ValueList({
      Entry({.object = kFirst}, JuxId_InfoEntry, details),
      Entry({.title = "Own", .object = kFirst, .icon = kIcon}),
  });
  auto infos = Infos();
  ASSERT_EQ(infos->ViewValue(&value), S_OK);
  EXPECT_EQ(Page(), "<InfoList><Info title=\"Report first\" icon=\"" + ImageOf(kReportIcon) +
                        "\"><InfoDetails title=\"Pages\" icon=\"" + ImageOf(kReportIcon) +
                        "\">12</InfoDetails></Info>"
                        "<Info title=\"Own\" icon=\"" +
                        ImageOf(kIcon) + "\"/></InfoList>");
  // Three items name an object, but just the first entry lacks a title, so the title action runs
  // once.
  EXPECT_EQ(title_calls, 1) << "a title of its own is kept";
}

TEST_F(WholeValueListTest, InfoBranchesForEntriesAndDetailsThatNameOne) {
  // One item in each group names no branch, to show that a title alone does not produce one.
  const CJuxValue details =
      ValueList({Entry({.object = kChanged, .branch = "detailbranch"}, JuxId_InfoDetail),
                 Entry({.title = "no branch"}, JuxId_InfoDetail)});
  const CJuxValue value = ValueList({
      Entry({.title = "a", .object = kFirst, .branch = "entrybranch"}, JuxId_InfoEntry, details),
      Entry({.title = "b", .branch = "lonebranch"}),
      Entry({.title = "c"}),
  });
  auto infos = Infos();
  ASSERT_EQ(infos->ViewValue(&value), S_OK);
  // The detail's branch comes before its entry's, because details are written while the entry is
  // still open. "lonebranch" has no object, so its address field is empty.
  EXPECT_EQ(site->branches,
            (std::vector<std::string>{"detailbranch|JUX.1.500.1.9606|JUX.1.1.1.16709||",
                                      "entrybranch|JUX.1.500.1.9605|JUX.1.1.1.16709||",
                                      "lonebranch||JUX.1.1.1.16709||"}));
  // The entries' branches take the kernel string 1001.87955 as it is stored.
  const std::string stored = "Add column of the aggregate";
  EXPECT_EQ(site->branch_first_texts, (std::vector<std::string>{"", stored, stored}));
  // Matches the three recorded branches: what is opened is also closed.
  EXPECT_EQ(site->closed_branches, 3);
}

// The client shows a description as markup: what an entry's lines hold
// must come out as text, the line feeds and the line ends as breaks.
TEST_F(WholeValueListTest, InfoDescriptionLinesAreTextBetweenBreaks) {
  auto infos = Infos();
  // Covers both sources of a break: a line feed inside one line, and the boundary between two
  // lines. No break follows "last".
  const auto entry = CJuxAggregate::FromValue(
      Entry({.lines = {"first\nsecond", "<script>alert(1)</script> & <b>bold</b>", "last"}}));
  // Read straight from the control, without viewing a value, so the escaping is checked before the
  // page data adds its own encoding. The breaks must remain markup while the angle brackets of the
  // lines do not.
  const std::string description = infos->ReadInfoEntry(entry).description;
  EXPECT_EQ(description,
            "first<br/>second<br/>&lt;script&gt;alert(1)&lt;/script&gt; &amp; "
            "&lt;b&gt;bold&lt;/b&gt;<br/>last");
  // The added line feed lets the golden file end with a newline; the description itself has none.
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "infodescription.html", description + "\n");
  const CJuxValue value = ValueList({entry});
  ASSERT_EQ(infos->ViewValue(&value), S_OK);
  EXPECT_NE(site->Json().find("&lt;script&gt;"), std::string::npos)
      << "the page data carries the escaped line as it is";
}

TEST_F(WholeValueListTest, InfoListWithoutElementStackFailsAtItsFirstElement) {
  site->withheld = {IElementStackService::kIid, IStrBufferService::kIid};
  auto infos = Infos();
  const CJuxValue value = ValueList({Entry({.title = "a", .branch = "entrybranch"})});
  EXPECT_EQ(infos->ViewValue(&value), E_UNEXPECTED);
  // The entry names a branch, yet none is recorded: the info list stops at the failed element,
  // where the thumbnail list carries on counting.
  EXPECT_TRUE(site->branches.empty());
}

}  // namespace
