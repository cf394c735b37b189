// The page's header, page data, caption, object information and document
// error writers on a page site over a real element stack.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "pages/testdata/pagemodel.h"
#include "pages/testdata/pagesite.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::PageModel;
using knav_testing::SitedPage;

class PageHeaderTest : public ::testing::Test {
 protected:
  // The object model is loaded before each test, so the object ids used below can be resolved.
  void SetUp() override { PageModel::Load(); }

  static CJuxValue Obj(JuxLib::ObjectId id) { return PageModel::Object(id); }
  static std::string Ref(JuxLib::ObjectId id) {
    return CJuxString::GetChars(PageModel::Object(id).GetReference());
  }
  static std::string Addr(JuxLib::ObjectId id) { return PageModel::Address(id); }

  // WritePageHeader with the page, view and menu objects and the numbers
  // that matter here; name "N", caption "C", description "D", page 2.
  static HRESULT Header(SitedPage& p, const CJuxValue& page, const CJuxValue& view,
                        std::int32_t header_switch, std::int32_t kind, std::int32_t open,
                        const CJuxValue& menu = CJuxValue(), const char* image = "",
                        std::int32_t poster = 0) {
    // Font effect 5 and display effect 6 are fixed here, which is why these two numbers recur in
    // the expected headers.
    return p.page->WritePageHeader(&page, &view, &menu, "N", "C", image, "D", 2, header_switch,
                                   kind, open, 5, 6, poster);
  }
};

// Covers the condition for the DocPageHeader from both sides: the switch without a prefix, and a
// prefix with switches that would not be enough alone.
TEST_F(PageHeaderTest, HeaderSwitchOrControlIdPrefixWritesTheDocPageHeader) {
  struct Case {
    std::int32_t header_switch;
    int prefix_kind;  // 0: none, else the dictionary that holds "sys_ctrlidpfx"
    bool written;
  };
  // Switch 1 is the highest that writes nothing, and -1 counts as a large unsigned number. The
  // last two cases find the prefix in dictionary 2, then in the fallback 3, which is read because
  // 2 lacks the key.
  const Case cases[] = {{1, 0, false}, {2, 0, true}, {-1, 0, true}, {0, 2, true}, {1, 3, true}};
  for (const Case& c : cases) {
    SitedPage p;
    if (c.prefix_kind != 0) {
      JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::Create();
      EXPECT_EQ(S_OK, variables.SetEntryValue("sys_ctrlidpfx", CJuxString::FromCStr("c1_")));
      p.site->peek->dictionaries[c.prefix_kind] = variables;
    }
    // Kind 5 with open flag 0 writes no second element, so the body is either the header or empty.
    EXPECT_EQ(Header(p, CJuxValue(), CJuxValue(), c.header_switch, 5, 0), S_OK);
    const std::string header =
        "<DocPageHeader isopen=\"0\" pagenumber=\"2\" pagecaption=\"C\" "
        "fonteffect=\"5\" displayeffect=\"6\"/>";
    EXPECT_EQ(p.Body(), c.written ? header : "") << c.header_switch << " " << c.prefix_kind;
  }
}

// Shows through the place of a Text element what WritePageHeader leaves open: the Text ends up
// inside that element, or stands alone when there is none.
TEST_F(PageHeaderTest, KindAndOpenFlagDecideWhatStaysOpen) {
  struct Case {
    std::int32_t kind;
    std::int32_t open;
    std::string body;  // after a Text element written while it stays open
  };
  const std::string page = Addr(PageModel::kPlainPage);
  const std::string view = Addr(PageModel::kView);
  // Kind 3 opens its element with flag 0, while kind 5 needs a flag other than 0. The poster flag
  // is 1 in all cases but shows only on PageData.
  const Case cases[] = {
      {3, 0, "<HeaderData pagenumber=\"2\" name=\"N\"><Text>x</Text></HeaderData>"},
      {4, 1, "<FooterData pagenumber=\"2\" name=\"N\"><Text>x</Text></FooterData>"},
      {5, 0, "<Text>x</Text>"},
      {1, 1,
       "<PageData description=\"D\" pagenumber=\"2\" formpage=\"" + page + "\" view=\"" + view +
           "\" name=\"N\" isposter=\"1\"><Text>x</Text></PageData>"},
  };
  for (const Case& c : cases) {
    SitedPage p;
    // Switch 0 without a prefix keeps the DocPageHeader out of the body, so only the second
    // element is seen.
    EXPECT_EQ(Header(p, Obj(PageModel::kPlainPage), Obj(PageModel::kView), 0, c.kind, c.open,
                     CJuxValue(), "", 1),
              S_OK);
    const ElementValue text = ElementValue::Text("x");
    EXPECT_EQ(S_OK, p.page->WriteElement(CmGen::OVTZIRK_1_1001_Page::Element::kText, &text, {}));
    // This ends the Text. The next EndElement ends the element around it, which kind 5 does not
    // have.
    EXPECT_EQ(S_OK, p.page->EndElement(0, 0, 0));
    if (c.kind != 5) {
      EXPECT_EQ(S_OK, p.page->EndElement(0, 0, 0));
    }
    EXPECT_EQ(p.Body(), c.body) << c.kind;
  }
}

// Maps the kinds listed on a form page to attributes of PageData. Kind 15 gives 3 with or without
// 10, and 20 wins over 10.
TEST_F(PageHeaderTest, PageKindsOfTheFormPage) {
  struct Case {
    std::vector<std::int64_t> kinds;
    std::string attributes;
  };
  const Case cases[] = {
      {{10, 15}, " issearchresult=\"3\""}, {{10}, " issearchresult=\"1\""},
      {{15}, " issearchresult=\"3\""},     {{20, 10}, " issearchresult=\"2\""},
      {{30}, " isshoweditpreview=\"1\""},  {{}, ""},
  };
  for (const Case& c : cases) {
    JuxLib::CJuxValueArray list;
    for (std::int64_t kind : c.kinds)
      EXPECT_EQ(S_OK, list.Append(JuxLib::CJuxEnum::FromInt64(kind)));
    // The list is committed before the page is made, so the page reads the new kinds. Every case
    // replaces the list of the one before, and the last one empties it.
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    ASSERT_EQ(PageModel::Object(PageModel::kFormPage)
                  .SetAttribute(transaction, PageModel::Object(JuxId_formpagekinds), list),
              S_OK);
    ASSERT_EQ(transaction.Commit(), S_OK);
    SitedPage p;
    // The page is passed without a view, and open flag 1 is needed because the kinds are written
    // onto PageData only.
    EXPECT_EQ(Header(p, Obj(PageModel::kFormPage), CJuxValue(), 0, 1, 1), S_OK);
    EXPECT_EQ(S_OK, p.page->EndElement(0, 0, 0));
    EXPECT_EQ(p.Body(), "<PageData description=\"D\" pagenumber=\"2\" formpage=\"" +
                            Addr(PageModel::kFormPage) + "\" name=\"N\"" + c.attributes + "/>")
        << c.kinds.size();
  }
}

// The pagereference follows the form page or the view, while the view attribute appears whenever a
// view is given, even if the reference came from the page.
TEST_F(PageHeaderTest, ReferenceComesFromAFormPageEvenWithAView) {
  struct Case {
    JuxLib::ObjectId page;
    JuxLib::ObjectId view;
    JuxLib::ObjectId referenced;
    const char* dashboard;
  };
  const Case cases[] = {
      {PageModel::kFormPage, PageModel::kView, PageModel::kFormPage, ""},
      {PageModel::kPlainPage, PageModel::kView, PageModel::kView, ""},
      {PageModel::kPlainPage, 0, PageModel::kPlainPage, ""},
      {PageModel::kDashboardPage, 0, PageModel::kDashboardPage, " isformpagedashboard=\"1\""},
  };
  for (const Case& c : cases) {
    SitedPage p;
    // Id 0 in the table means that no view is passed.
    const CJuxValue view = c.view != 0 ? Obj(c.view) : CJuxValue();
    EXPECT_EQ(Header(p, Obj(c.page), view, 2, 5, 0), S_OK);
    const std::string view_attribute = c.view != 0 ? " view=\"" + Addr(c.view) + "\"" : "";
    EXPECT_EQ(p.Body(),
              "<DocPageHeader isopen=\"0\" pagenumber=\"2\" pagecaption=\"C\" "
              "pagereference=\"" +
                  Ref(c.referenced) + "\" fonteffect=\"5\" displayeffect=\"6\"" + view_attribute +
                  c.dashboard + "/>");
  }
}

// The page image depends on two answers: the option is looked at first, and the configuration is
// read only when it is on.
TEST_F(PageHeaderTest, PageImageNeedsTheIconOptionAndTheSetting) {
  int configuration_reads = 0;
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetConfigurationValue, [&](JuxLib::ActionContext& call) {
        ++configuration_reads;
        // The scripted setting is on in both cases, so a missing image can come only from the
        // option.
        return JuxLib::SetParameter(call.method, 2, CJuxObject(),
                                    JuxLib::CJuxBoolean::FromBool(true));
      });
  struct Case {
    bool icon_option;
    bool shown;
    int reads;
  };
  const Case cases[] = {{false, false, 0}, {true, true, 1}};
  for (const Case& c : cases) {
    // Both cases share the one counter that the script captures, so it starts again from zero.
    configuration_reads = 0;
    SitedPage p;
    p.site->dispatcher_options[3] = JuxLib::CJuxBoolean::FromBool(c.icon_option);
    // Two headers on the same page tell a kept answer from a repeated question: with the option
    // on, the expected count is 1 and not 2.
    for (int i = 0; i < 2; ++i) Header(p, CJuxValue(), CJuxValue(), 2, 5, 0, CJuxValue(), "pic");
    const std::string header = std::string("<DocPageHeader isopen=\"0\" pagenumber=\"2\"") +
                               (c.shown ? " pageimage=\"pic\"" : "") +
                               " pagecaption=\"C\" fonteffect=\"5\" displayeffect=\"6\"/>";
    EXPECT_EQ(p.Body(), header + header);
    EXPECT_EQ(configuration_reads, c.reads) << "the answer is kept for the page";
  }
}

// Checks both the place of the menu in the header and the request that is sent for it.
TEST_F(PageHeaderTest, MenuObjectPutsItsMenuInsideTheHeader) {
  std::vector<std::string> options;
  // The script records the request text from parameter 1 and answers with an empty dictionary, so
  // the Menu element has no entries.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectMenu, [&](JuxLib::ActionContext& call) {
    options.push_back(CJuxString::GetChars(
        JuxLib::CJuxString::FromValue(JuxLib::GetParameterValue(call.method, 1))));
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), JuxLib::CJuxDictionary::Create());
  });
  SitedPage p;
  p.site->current_object = Obj(PageModel::kFirst);
  // Bit 56 is the one WritePageHeader tests for the explore entries; it shows up as [explore:1] in
  // the request.
  p.site->flags = 1ull << 56;
  EXPECT_EQ(Header(p, CJuxValue(), Obj(PageModel::kView), 2, 5, 0, Obj(PageModel::kMenu)), S_OK);
  // Menu lies between the start and the end of DocPageHeader, so the header was closed only after
  // the menu.
  EXPECT_EQ(p.Body(),
            "<DocPageHeader isopen=\"0\" pagenumber=\"2\" pagecaption=\"C\" pagereference=\"" +
                Ref(PageModel::kView) + "\" fonteffect=\"5\" displayeffect=\"6\" view=\"" +
                Addr(PageModel::kView) + "\"><Menu/></DocPageHeader>");
  // Has to hold before the first request is read below, so a failure ends the test here.
  ASSERT_EQ(options.size(), 1u);
  // The request names the menu first, then the current object and the view, with empty places for
  // the rest.
  EXPECT_EQ(options[0], "[menu:" + Addr(PageModel::kMenu) + "][widgettask:1][explore:1];" +
                            Addr(PageModel::kFirst) + ";;" + Addr(PageModel::kView) + ";;;;;");
}

// The Text written afterwards shows whether SetAltText closed the PageData: it follows the element
// if so and lies inside it if not.
TEST_F(PageHeaderTest, AltTextClosesHeadersFootersAndOnRequest) {
  struct Case {
    std::int32_t kind;
    std::int32_t close;
    std::int32_t count;
    std::string body;
  };
  // Kind 3 closes without the flag, kind 2 only with it. Count 0 is written, and -1 leaves the
  // attribute out.
  const Case cases[] = {
      {3, 0, 4, "<PageData pagenumber=\"0\" count=\"4\" alttext=\"alt\"/><Text>x</Text>"},
      {2, 1, 0, "<PageData pagenumber=\"0\" count=\"0\" alttext=\"alt\"/><Text>x</Text>"},
      {2, 0, -1, "<PageData pagenumber=\"0\" alttext=\"alt\"><Text>x</Text></PageData>"},
  };
  for (const Case& c : cases) {
    SitedPage p;
    EXPECT_EQ(p.page->BeginPageData(), S_OK);
    EXPECT_EQ(p.page->SetAltText(c.kind, c.close, c.count, "alt"), S_OK);
    const ElementValue text = ElementValue::Text("x");
    EXPECT_EQ(S_OK, p.page->WriteElement(CmGen::OVTZIRK_1_1001_Page::Element::kText, &text, {}));
    EXPECT_EQ(S_OK, p.page->EndElement(0, 0, 0));
    // Only the third case still has its PageData open after the Text has ended.
    if (c.kind == 2 && c.close == 0) {
      EXPECT_EQ(S_OK, p.page->EndElementEmpty(0, 0, 0));
    }
    EXPECT_EQ(p.Body(), c.body) << c.kind << " " << c.close;
  }
}

// The three captions must come out side by side, although the first is not closed by an end call.
TEST_F(PageHeaderTest, CaptionData) {
  SitedPage p;
  EXPECT_EQ(p.page->WriteCaptionData("id1", "first"), S_OK);
  EXPECT_EQ(p.page->BeginCaptionData("second"), S_OK) << "closes the caption left open";
  // Empty strings give no attributes. This caption does not nest in the second, because
  // BeginCaptionData has closed its own element.
  EXPECT_EQ(p.page->WriteCaptionData("", ""), S_OK);
  EXPECT_EQ(p.page->EndElementEmpty(0, 0, 0), S_OK);
  EXPECT_EQ(p.Body(),
            "<CaptionData name=\"first\" id=\"id1\"/><CaptionData name=\"second\"/>"
            "<CaptionData/>");
}

// Separates the methods that test for the element stack first from those that return S_OK
// regardless.
TEST_F(PageHeaderTest, WithoutElementStackGuardedOperationsFailAndClosesSucceed) {
  // The page is made directly and not through SitedPage, so it has no element stack.
  auto page = ComObject<CXMLPage>::Create();
  const CJuxValue none;
  EXPECT_EQ(page->WritePageHeader(&none, &none, &none, "", "", "", "", 0, 2, 3, 1, 0, 0, 0),
            E_UNEXPECTED);
  EXPECT_EQ(page->BeginPageData(), E_UNEXPECTED);
  EXPECT_EQ(page->BeginCaptionData("x"), E_UNEXPECTED);
  EXPECT_EQ(page->SetAltText(3, 0, 0, "x"), E_UNEXPECTED);
  EXPECT_EQ(page->WriteDocError("x", "", 0), E_UNEXPECTED);
  EXPECT_EQ(page->WriteObjectInfo(&none, nullptr, nullptr, "", 0), E_UNEXPECTED);
  EXPECT_EQ(page->WriteBreadCrumb(nullptr), E_UNEXPECTED);
  // This call and the two below keep their failures out of the result.
  EXPECT_EQ(page->WriteCaptionData("i", "n"), S_OK);
  EXPECT_EQ(page->EndElement(0, 0, 0), S_OK);
  EXPECT_EQ(page->EndElementEmpty(0, 0, 0), S_OK);
}

// Covers the splitting into lines along with the field id, which is left out when it is null.
TEST_F(PageHeaderTest, DocErrorWritesOneElementPerNonEmptyLine) {
  struct Case {
    const char* text;
    const char* field;
    std::string body;
  };
  // The second case ends in a carriage return and a line feed; neither gets into the text or makes
  // another element. Empty and null texts write nothing and still return S_OK.
  const Case cases[] = {
      {"first\n\nthird", "f_1",
       "<DocError errortext=\"first\" errorfieldid=\"f_1\" errortype=\"7\"/>"
       "<DocError errortext=\"third\" errorfieldid=\"f_1\" errortype=\"7\"/>"},
      {"only\r\n", nullptr, "<DocError errortext=\"only\" errortype=\"7\"/>"},
      {"", "f_1", ""},
      {nullptr, "f_1", ""},
  };
  for (const Case& c : cases) {
    SitedPage p;
    EXPECT_EQ(p.page->WriteDocError(c.text, c.field, 7), S_OK);
    EXPECT_EQ(p.Body(), c.body) << (c.text ? c.text : "(null)");
  }
}

// Texts come before options in ObjectInfo, whatever the image style is.
TEST_F(PageHeaderTest, ObjectInfoWithTextsAndOptions) {
  JuxLib::CJuxValueArray options;
  // The second option has an empty text, so its Option element carries an icon but no value.
  for (const char* value : {"open", ""}) {
    JuxLib::CJuxAggregate option = JuxLib::CJuxAggregate::Create(*JuxRef_StateDisplayEntry());
    AggregateSet_markertext(option, CJuxString::FromCStr(value));
    AggregateSet_markersymbol(option, Obj(PageModel::kMenu));
    EXPECT_EQ(S_OK, options.Append(option));
  }
  JuxLib::CJuxValueArray texts;
  ASSERT_EQ(S_OK, texts.Append(CJuxString::FromCStr("line 1")));
  ASSERT_EQ(S_OK, texts.Append(CJuxString::FromCStr("line 2")));
  struct Case {
    std::int64_t style;
    std::string image_attributes;
  };
  // Style 0 leaves the attribute out; 9 is written beside the image.
  const Case cases[] = {{0, ""}, {9, " imagestyle=\"9\""}};
  for (const Case& c : cases) {
    SitedPage p;
    const CJuxValue object = Obj(PageModel::kFirst);
    EXPECT_EQ(p.page->WriteObjectInfo(&object, &texts, &options, "pic", c.style), S_OK);
    // Ends ObjectInfo, which stays open after its texts and options.
    EXPECT_EQ(S_OK, p.page->EndElement(0, 0, 0));
    const std::string icon = Addr(PageModel::kMenu);
    EXPECT_EQ(p.Body(),
              "<ObjectInfo object=\"" + Addr(PageModel::kFirst) +
                  "\" image=\"pic\" name=\"first\"" + c.image_attributes +
                  "><Text>line 1</Text><Text>line 2</Text><Option value=\"open\" icon=\"" + icon +
                  "\"/><Option icon=\"" + icon + "\"/></ObjectInfo>");
  }
}

// Closes and captions whose failure the operation does not report leave a
// trace line instead.
class PageHeaderTraceTest : public TempEnvTest {};

// The two end calls return S_OK in any case, so the trace file is where their failures can be
// seen.
TEST_F(PageHeaderTraceTest, DroppedCloseAndCaptionFailuresAreTraced) {
  const std::string trace = (Dir() / "trace.log").string();
  // The setting is made before the page exists, so the trace of the calls below goes into this
  // file.
  SetSetting("OVT_TRACE", trace);
  SitedPage p;
  // With the page closed there is no element left to end, so both calls below run into the
  // failure.
  p.ClosePage();
  EXPECT_EQ(p.page->EndElement(0, 0, 0), S_OK);
  EXPECT_EQ(p.page->EndElementEmpty(0, 0, 0), S_OK);
  std::stringstream lines;
  lines << std::ifstream(trace).rdbuf();
  // 0x8000ffff is E_UNEXPECTED. The words before it name the call, which tells the two end methods
  // apart.
  EXPECT_NE(
      lines.str().find("page end of an element: closing the open element failed (0x8000ffff)"),
      std::string::npos)
      << lines.str();
  EXPECT_NE(lines.str().find("page end of an empty element: closing the open element failed"),
            std::string::npos);
}

}  // namespace
