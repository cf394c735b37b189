// The view container on a recording site: frame addresses of every kind
// (and the schemes it refuses), the preview children, the client's one-time
// choice of the PDF and the online-office frame.
#include "pages/xmlviewcont.h"

#include "com/comobject.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "pages/testdata/contentsite.h"
#include "pages/viewcontaddress.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using Docs = JuxLib::Testing::Documents;
using Options = std::vector<std::pair<const char*, CJuxValue>>;
using knav_testing::Answer;

// Both attributes lead to the same content, kBody through an aggregate and kScan directly. The
// expected address for kBody therefore ends in the extra step contcontent(0), while a path over
// kScan stops at scan(0).
constexpr ObjectId kBody = MakeId(500, 9201);  // a content aggregate attribute
constexpr ObjectId kScan = MakeId(500, 9202);  // a content attribute
constexpr ObjectId kEnvironmentClass = MakeId(500, 9203);
constexpr ObjectId kEnvironment = MakeId(500, 9204);
// The user that SetUp logs in. kEnvironment is tied to this user, which is how a preview setting
// stored there reaches the controls under test.
constexpr ObjectId kClara = MakeId(500, 9205);
constexpr ObjectId kScanned = MakeId(500, 9206);

CJuxValue Text(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }
CJuxValue True() { return JuxLib::CJuxBoolean::FromBool(true); }
CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Gives each test a small model, a logged-in user and one recording site. Page output stays in the
// site until Xml() takes it. The site's other records (definitions, parameters, shown addresses,
// customisation) are not cleared by the helpers and grow over the whole test.
class ViewContTest : public TempEnvTest {
 protected:
  // The order matters: the content and its aggregate must exist before the builder can store them
  // as values, and the user must be committed before Login can name it.
  void SetUp() override {
    TempEnvTest::SetUp();
    Docs::Load();
    // A fatal assertion inside a called function leaves that function alone, so SetUp has to ask
    // for it here or it would go on with a half-loaded model.
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::Testing::AddEngineModel();
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::CJuxContent content = JuxLib::CJuxRuntime::CreateContent();
    ASSERT_EQ(content.SetContent(JuxLib::CJuxRuntime::GetThreadTransaction(), "pages", 1, 65001),
              S_OK);
    JuxLib::CJuxAggregate body =
        JuxLib::CJuxRuntime::CreateAggregate(Object(JuxId_ContentAggregate));
    ASSERT_EQ(body.SetAttributeValue(Object(JuxId_contcontent), content), S_OK);

    JuxLib::ModelBuilder b;
    b.SetEntry("view container");
    b.Attribute(kBody, "body", JuxLib::Meta::kAggregateAttribute, JuxId_ContentAggregate);
    b.Attribute(kScan, "scan", JuxLib::Meta::kContentAttribute, JuxId_Content);
    b.AddClassAttributes(Docs::kDocument, {kBody, kScan, JuxId_objalttext});
    b.Names({Docs::kTitle, 0}, {{Docs::kEnglish, "Title"}});
    b.Class(kEnvironmentClass, "ViewEnvironment", {JuxLib::Meta::kObject}, {JuxId_envpreviewimage});
    b.Object(kEnvironment, kEnvironmentClass, "viewenvironment");
    b.User(kClara, "clara", {Docs::kEditors}, kEnvironment);
    b.Object(kScanned, Docs::kDocument, "scanned");
    b.Set(kScanned, kScan, content);
    b.Set(Docs::kLetterObject, kBody, body);
    // The letter has no scan of its own. Its owner is the scanned document, so the content is
    // reached from the letter in two steps, owner(0) and then scan(0).
    b.Set(Docs::kLetterObject, Docs::kOwner, Object(kScanned));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The registry is one object shared by all tests of the process. It is reset here and again in
    // TearDown so that answers and recorded calls do not leak into the next test.
    registry().Reset();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kClara)), S_OK);
    site_->current_object = Object(Docs::kLetterObject);
    // Sends the trace to a file in this test's own directory, the one Trace() reads back.
    SetSetting("OVT_TRACE", (Dir() / "trace.log").string());
  }
  void TearDown() override {
    registry().Reset();
    TempEnvTest::TearDown();
  }

  static JuxLib::ActionRegistry& registry() { return JuxLib::ActionRegistry::Get(); }

  // Makes a control bound to `attribute`. InitializeEx comes before SetSite because siting already
  // creates the children, and the options have to be in place by then. The checks are EXPECTs
  // since an ASSERT cannot be used in a function that returns a value.
  ComPtr<ComObject<CXMLViewCont>> Make(ObjectId attribute, const Options& options = {}) {
    auto control = ComObject<CXMLViewCont>::Create();
    CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : options)
      EXPECT_EQ(S_OK, parameters.SetEntryValue(name, value));
    const CJuxValue definition = Object(attribute);
    EXPECT_EQ(control->InitializeEx(&definition, nullptr, "RIDUZI.XMLViewCont", "", &parameters, 0),
              S_OK);
    EXPECT_EQ(control->SetSite(site_->GetUnknown()), S_OK);
    return control;
  }

  // The page written so far as XML, then cleared.
  std::string Xml() {
    site_->output->GenerateOutput(ElementStack::kOutputXml, site_->output.Get());
    StrBuffer* buffer = nullptr;
    site_->output->GetBuffer(&buffer);
    std::string text(buffer->View());
    // The text was copied out above, so the buffer can be emptied. Without this a later check
    // could be met by an element that an earlier rendering wrote.
    buffer->Reset();
    return text;
  }

  // Gives the whole trace from its beginning, since the file is opened anew at every call. The
  // trace is reset before the file is read.
  std::string Trace() {
    WytGuiTrace::ResetTraceForTesting();
    std::ifstream file(Dir() / "trace.log");
    std::stringstream lines;
    lines << file.rdbuf();
    return lines.str();
  }

  // Stores the preview setting in a transaction of its own and commits it, so that a control made
  // afterwards reads the new value.
  static void SetEnvironmentPreview(std::int64_t setting) {
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    ASSERT_EQ(Object(kEnvironment)
                  .SetAttributeValue(transaction, Object(JuxId_envpreviewimage),
                                     JuxLib::CJuxEnum::FromInt64(setting)),
              S_OK);
    ASSERT_EQ(transaction.Commit(), S_OK);
  }

  // Created with the fixture object, so it is there before SetUp sets its current object.
  // GoogleTest builds a new fixture per test, hence no test sees another's records.
  ComPtr<ComObject<knav_testing::ContentSite>> site_ =
      ComObject<knav_testing::ContentSite>::Create();
};

// Walks through the sources of a frame address: a text, an object, a variable named by
// "FriendlyUrl", and the content of the bound attribute when the value is blank.
TEST_F(ViewContTest, FrameAddressesByValueOptionAndContentPath) {
  CJuxDictionary parameters = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, parameters.SetEntryValue("docurl", Text("https://example.org/a")));
  ASSERT_EQ(S_OK, parameters.SetEntryValue("empty", Text("")));
  CJuxDictionary fallback = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, fallback.SetEntryValue("empty", Text("docs/fallback.html")));
  // Two scopes for the variable lookup. "empty" is an empty text in scope 1, which counts as not
  // found, so scope 2 supplies docs/fallback.html. A name found in neither scope, such as
  // "nowhere", becomes the address itself.
  site_->peek_values[1] = parameters;
  site_->peek_values[2] = fallback;
  // The two arrays run in parallel: entry n of the definitions belongs to entry n of the indices.
  // Together they spell owner(0)scan(0), which the last case expects. The kBody case does not take
  // this path, its address names body(0)contcontent(0).
  ASSERT_EQ(S_OK, site_->path_definitions.Append(Object(Docs::kOwner)));
  ASSERT_EQ(S_OK, site_->path_indices.Append(JuxLib::CJuxInteger::FromInt64(0)));
  ASSERT_EQ(S_OK, site_->path_definitions.Append(Object(kScan)));
  ASSERT_EQ(S_OK, site_->path_indices.Append(JuxLib::CJuxInteger::FromInt64(0)));
  const std::string letter = "JUX.1.500.1.100";
  struct Case {
    const char* what;
    ObjectId attribute;
    Options options;
    CJuxValue value;
    HRESULT result;
    // Part of the ViewCont element (attributes in schema order); empty:
    // nothing written.
    std::string element;
  };
  // A text value gives the title without the attribute name ("Letter to Anna"), while an object or
  // a variable puts "Title" in front. A text with a CONTENT parameter is not a friendly address,
  // so isfriendlyurl is 0. An empty text falls back to the bound attribute, and as kTitle holds no
  // content the result is E_FAIL.
  const Case cases[] = {
      {"text",
       Docs::kTitle,
       {},
       Text("docs/a.html"),
       S_OK,
       "<ViewCont url=\"docs/a.html\" title=\"Letter to Anna\" width=\"100%\" height=\"400\" "
       "isfriendlyurl=\"1\" isencrypted=\"0\""},
      {"text naming a content",
       Docs::kTitle,
       {},
       Text("read/x?a=1&CONTENT=2"),
       S_OK,
       "url=\"read/x?a=1&amp;CONTENT=2\" title=\"Letter to Anna\" width=\"100%\" "
       "height=\"400\" isfriendlyurl=\"0\""},
      {"empty text on no content attribute", Docs::kTitle, {}, Text(""), E_FAIL, ""},
      {"object",
       Docs::kTitle,
       {},
       Object(Docs::kLetterObject),
       S_OK,
       "<ViewCont url=\"read/" + letter +
           "\" title=\"Title Letter to Anna\" width=\"100%\" "
           "height=\"400\" isfriendlyurl=\"1\""},
      {"variable",
       Docs::kTitle,
       {{"FriendlyUrl", Text("docurl")}, {"Width", Text("50%")}},
       CJuxValue(),
       S_OK,
       "url=\"https://example.org/a\" title=\"Title Letter to Anna\" width=\"50%\" height=\"400\" "
       "isfriendlyurl=\"1\""},
      {"variable of the fallback scope",
       Docs::kTitle,
       {{"FriendlyUrl", Text("empty")}},
       CJuxValue(),
       S_OK,
       "url=\"docs/fallback.html\""},
      {"variable nowhere",
       Docs::kTitle,
       {{"FriendlyUrl", Text("nowhere")}},
       CJuxValue(),
       S_OK,
       "url=\"nowhere\""},
      {"content aggregate",
       kBody,
       {{"Height", Text("100%")}},
       CJuxValue(),
       S_OK,
       "url=\"read/" + letter +
           "/TEST_1_500_body(0)contcontent(0)\" title=\"body Letter to Anna\" "
           "width=\"100%\" height=\"100%\" isfriendlyurl=\"1\""},
      {"content on a value path",
       kScan,
       {},
       CJuxValue(),
       S_OK,
       "url=\"read/" + letter + "/TEST_1_500_owner(0)TEST_1_500_scan(0)\""},
  };
  for (const Case& c : cases) {
    auto control = Make(c.attribute, c.options);
    EXPECT_EQ(control->ViewValue(&c.value), c.result) << c.what;
    const std::string xml = Xml();
    if (c.element.empty()) {
      // A failed address must leave no half-written element on the page.
      EXPECT_FALSE(Has(xml, "ViewCont")) << c.what << ": " << xml;
    } else {
      EXPECT_TRUE(Has(xml, c.element)) << c.what << ": " << xml;
    }
  }
}

// Checks the address rule by itself first, then through the control with a stored text and with a
// variable.
TEST_F(ViewContTest, OnlyRelativeAndHttpAddressesReachTheFrame) {
  struct Case {
    const char* address;
    bool allowed;
  };
  // The scheme is compared as a whole and without regard to case, so HTTPS passes and httpx does
  // not. Leading blanks and control characters, and a tab or line break inside the scheme, do not
  // hide it. A colon after a slash starts no scheme, and %6A is not decoded, so both of those
  // addresses count as relative. The escapes \x01 and \x1f end where they do because h and j are
  // no hex digits; a letter from a to f there would be read into the escape.
  const Case cases[] = {
      {"read/JUX.1.500.1.100", true},
      {"/docs/a.html", true},
      {"docs/a:b.html", true},
      {"//example.org/a", true},
      {"%6Aavascript:alert(1)", true},
      {"http://example.org/a", true},
      {"HTTPS://example.org/a", true},
      {" \x01https://example.org/a", true},
      {"javascript:alert(1)", false},
      {" JaVaScRiPt:alert(1)", false},
      {"\x01\x1fjavascript:alert(1)", false},
      {"java\tscr\nipt:alert(1)", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"vbscript:msgbox(1)", false},
      {"file:///etc/passwd", false},
      {"httpx://example.org", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAllowedFrameAddress(c.address), c.allowed) << c.address;
  }

  // A stored text or an application variable: no frame, and a trace line.
  CJuxDictionary parameters = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, parameters.SetEntryValue("target", Text(" JaVaScRiPt:alert(2)")));
  site_->peek_values[1] = parameters;
  const CJuxValue stored = Text("javascript:alert(1)");
  // A refused address is no error: the call gives S_OK and leaves the frame out, unlike the E_FAIL
  // for an attribute without content.
  EXPECT_EQ(Make(Docs::kTitle)->ViewValue(&stored), S_OK);
  EXPECT_EQ(Make(Docs::kTitle, {{"FriendlyUrl", Text("target")}})->ViewValue(nullptr), S_OK);
  // Xml() was not called between the two renderings, so this one check covers both.
  EXPECT_FALSE(Has(Xml(), "ViewCont"));
  const std::string trace = Trace();
  // The trace quotes the address as it came in, with its leading blank and its mixed case.
  EXPECT_TRUE(Has(trace, "frame address [javascript:alert(1)] refused")) << trace;
  EXPECT_TRUE(Has(trace, "frame address [ JaVaScRiPt:alert(2)] refused")) << trace;
}

// Follows the "showpdf" entry of the customisation through requests and renderings: a request
// writes it, and the next rendering uses it up.
TEST_F(ViewContTest, ShowPdfSkipsThePreviewImageForOneRendering) {
  auto control = Make(Docs::kTitle, {{"EnablePreview", True()}});
  // Siting alone has asked for both children, before any value is shown. The order counts, because
  // parameters[0] below belongs to the first definition.
  EXPECT_EQ(site_->definitions,
            (std::vector<std::string>{"JUX.1.1001.1.88045", "JUX.1.1001.1.474502"}));
  EXPECT_TRUE(
      CJuxDictionary::FromValue(site_->parameters[0]).GetEntryValue("NoBorder").ToBoolean());
  const CJuxValue value = Text("docs/a.pdf");
  const auto render = [&] {
    EXPECT_EQ(control->ViewValue(&value), S_OK);
    return Has(Xml(), "<ViewContPict/>");
  };
  const auto request = [&](const char* verb) {
    CJuxDictionary dictionary = CJuxDictionary::Create();
    EXPECT_EQ(S_OK, dictionary.SetEntryValue("sys_branchexpr", Text(verb)));
    // Starts at 7, which is neither of the expected answers, so a control that left `answer` alone
    // would be noticed.
    std::uint8_t answer = 7;
    EXPECT_EQ(control->HandleRequest(&dictionary, nullptr, &answer), S_OK);
    return answer;
  };
  // Gives -1 when there is no entry, to tell it from an entry holding 0.
  const auto show_pdf = [&] {
    return site_->customization.HasEntry("showpdf")
               ? site_->customization.GetEntryValue("showpdf").ToInteger()
               : -1;
  };

  EXPECT_TRUE(render());
  EXPECT_EQ(request("SHOWPDF"), 1);
  EXPECT_EQ(show_pdf(), 1);
  // This rendering finds 1, leaves the picture out and removes the entry, so the one after it
  // shows the picture again.
  EXPECT_FALSE(render());
  EXPECT_EQ(show_pdf(), -1);
  EXPECT_TRUE(render());
  // Three renderings but two pictures, since the middle one skipped it. The address is built from
  // the current object, not from the value docs/a.pdf.
  EXPECT_EQ(site_->picture->shown,
            (std::vector<std::string>{"image/JUX.1.500.1.100/pv/1", "image/JUX.1.500.1.100/pv/1"}));

  // The verb has to match in full and in case. Any other verb is still answered with 1 but records
  // 0, which keeps the picture.
  for (const char* verb : {"SHOWPDFX", "showpdf", ""}) {
    EXPECT_EQ(request(verb), 1) << verb;
    EXPECT_EQ(show_pdf(), 0) << verb;
    EXPECT_TRUE(render()) << verb;
  }
  // The one verb answered with 0. It records 0 like the other verbs that are not SHOWPDF.
  EXPECT_EQ(request("STARTANNOTATE"), 0);
  EXPECT_EQ(show_pdf(), 0);
}

// Shows which setting decides what. The viewer child depends on the PDF control value alone: it
// appears at 200 and not at 0.
TEST_F(ViewContTest, PreviewChildrenByPdfControlClientAndEnvironment) {
  struct Case {
    std::int64_t environment;
    const char* user_agent;
    std::int64_t pdf_control;
    bool viewer;
    bool use_image;
  };
  // The image flag is set by environment value 2 whatever the PDF control is. The iPhone client
  // sets it too, but not together with PDF control 200, as rows three and four show.
  const Case cases[] = {
      {0, "Mozilla/5.0 (X11; Linux x86_64)", 0, false, false},
      {2, "Mozilla/5.0 (X11; Linux x86_64)", 0, false, true},
      {0, "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0)", 0, false, true},
      {0, "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0)", 200, true, false},
      {2, "Mozilla/5.0 (X11; Linux x86_64)", 200, true, true},
  };
  for (const Case& c : cases) {
    // Environment, client and configured value are all in place before Make, so the control meets
    // them both when it is sited and when it renders.
    SetEnvironmentPreview(c.environment);
    site_->user_agent = c.user_agent;
    // The action answers with two values, and the number is the second of them; the first stays
    // blank.
    Answer(JuxId_GetConfigurationValue,
           {CJuxValue(), JuxLib::CJuxInteger::FromInt64(c.pdf_control)});
    auto control =
        Make(Docs::kTitle, {{"EnablePreview", True()}, {"PreviewUrl", Text("docs/a.pdf")}});
    const CJuxValue value = Text("docs/a.html");
    EXPECT_EQ(control->ViewValue(&value), S_OK);
    const std::string xml = Xml();
    // Without a viewer the expected text starts with ">", so the picture has to follow directly on
    // the opening tag. With one, the viewer has to come before the picture.
    const std::string children =
        c.viewer ? "<ViewContPDFViewer/><ViewContPict/>" : "><ViewContPict/>";
    EXPECT_TRUE(Has(xml, children)) << c.pdf_control << ": " << xml;
    EXPECT_EQ(Has(xml, "ViewContPDFViewer"), c.viewer) << xml;
    EXPECT_TRUE(Has(xml, std::string("useimageurl=\"") + (c.use_image ? "1" : "0") + "\""))
        << c.environment << " " << c.user_agent << ": " << xml;
  }
  // The option "PreviewUrl" replaces the address built from the object, for the picture and the
  // viewer alike.
  EXPECT_EQ(site_->picture->shown.back(), "docs/a.pdf");
  // Two entries for the two cases with PDF control 200; the other three did not show the viewer.
  EXPECT_EQ(site_->viewer->shown, (std::vector<std::string>{"docs/a.pdf", "docs/a.pdf"}));
  EXPECT_TRUE(Has(Trace(), "pdfviewer:0x")) << Trace();
  EXPECT_TRUE(Has(Trace(),
                  "defaultpdfcontrol:200 showpreviewimage:true useimagecontrol:true "
                  "previewimageurl:docs/a.pdf"));
}

// The service's frame needs all three answers. In the second case the lifetime is absent, and the
// ordinary frame for docs/a.html is written instead.
TEST_F(ViewContTest, OnlineOfficeFrameNeedsAddressTokenAndLifetime) {
  {
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    ASSERT_EQ(Object(Docs::kLetterObject)
                  .SetAttributeValue(transaction, Object(JuxId_objalttext), Text("a letter")),
              S_OK);
    ASSERT_EQ(transaction.Commit(), S_OK);
  }
  Answer(JuxId_GetOnlineOfficeAddress, {Text("https://office.example/embed")});
  Answer(JuxId_GetViewBranchText, {Text("Edit")});
  const CJuxValue value = Text("docs/a.html");
  struct Case {
    std::vector<CJuxValue> token;
    std::string element;
  };
  // The lifetime 5000000000 does not fit in 32 bits, so a narrowing on the way to ttl would change
  // the text. The office frame has no isfriendlyurl or isencrypted, while branchtext and alttext
  // appear in both kinds.
  const Case cases[] = {
      {{Text("secret"), JuxLib::CJuxInteger::FromInt64(5000000000)},
       "<ViewCont url=\"https://office.example/embed\" title=\"Title Letter to Anna\" "
       "width=\"100%\" height=\"400\" token=\"secret\" ttl=\"5000000000\" branchtext=\"Edit\" "
       "alttext=\"a letter\"/>"},
      {{Text("secret")},
       "<ViewCont url=\"docs/a.html\" title=\"Letter to Anna\" width=\"100%\" height=\"400\" "
       "branchtext=\"Edit\" isfriendlyurl=\"1\" isencrypted=\"0\" alttext=\"a letter\"/>"},
  };
  for (const Case& c : cases) {
    Answer(JuxId_GetOnlineOfficeToken, c.token);
    auto control = Make(Docs::kTitle, {{"UseOnlineOffice", True()}});
    EXPECT_EQ(control->ViewValue(&value), S_OK);
    const std::string xml = Xml();
    EXPECT_TRUE(Has(xml, c.element)) << xml;
  }
  const auto calls = registry().GetCalls(JuxId_GetOnlineOfficeAddress);
  // Stops the test before calls[0] would read from an empty list.
  ASSERT_FALSE(calls.empty());
  EXPECT_STREQ(CJuxString::GetChars(calls[0].arguments[2]), "embedview");
}

// A site without container service, or no site at all, is reported by SetSite but does not disable
// the control: ViewValue still succeeds afterwards.
TEST_F(ViewContTest, SitingWithoutContainerServiceAndTheLayoutWord) {
  auto control = Make(Docs::kTitle);
  std::uint32_t layout = 0;
  EXPECT_EQ(control->GetLayout(&layout), S_OK);
  EXPECT_EQ(layout, 16u);

  auto plain = ComObject<knav_testing::RecordingSite>::Create();
  EXPECT_EQ(control->SetSite(plain->GetUnknown()), E_NOINTERFACE);
  EXPECT_EQ(control->SetSite(nullptr), E_NOINTERFACE);
  const CJuxValue value = Text("docs/a.html");
  EXPECT_EQ(control->ViewValue(&value), S_OK);
}

}  // namespace
