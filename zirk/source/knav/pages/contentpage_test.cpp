// One content page written on one site through every content control: raw
// text in its three ways, the static control in its four modes, view
// containers, an XML attribute, a script widget, a structure around a tree
// and an in-place area with its menu. The page's JSON is checked against
// testdata/contentpage.json (OVT_WRITE_GOLDEN=1 renews it), and no temporary
// file the controls made may remain.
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
#include "pages/xmlattr.h"
#include "pages/xmlinplace.h"
#include "pages/xmljquery.h"
#include "pages/xmlpage.h"
#include "pages/xmlrawtext.h"
#include "pages/xmlstatic.h"
#include "pages/xmlstructure.h"
#include "pages/xmlviewcont.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

constexpr ObjectId kHtml = MakeId(500, 9601);  // an HTML text attribute
constexpr ObjectId kScan = MakeId(500, 9602);  // a content attribute
constexpr ObjectId kEnvironmentClass = MakeId(500, 9603);
constexpr ObjectId kEnvironment = MakeId(500, 9604);
constexpr ObjectId kClara = MakeId(500, 9605);
constexpr ObjectId kScanned = MakeId(500, 9606);
constexpr ObjectId kSourceClass = MakeId(500, 9607);
constexpr ObjectId kSource = MakeId(500, 9608);
constexpr ObjectId kWidgetClass = MakeId(500, 9609);
constexpr ObjectId kWidgetGrant = MakeId(500, 9610);
constexpr ObjectId kProbe = MakeId(500, 9611);
constexpr ObjectId kXmlText = MakeId(500, 9612);
constexpr ObjectId kGerman = MakeId(500, 9613);
constexpr ObjectId kParts = MakeId(500, 9614);  // the structure's attribute
constexpr ObjectId kTextEntry = MakeId(1, 7098);

const std::string kGolden = std::string(OVT_PAGES_TESTDATA) + "/contentpage.json";

CJuxValue Text(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }
CJuxValue True() { return JuxLib::CJuxBoolean::FromBool(true); }
CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Lines(const char* text) {
  const CJuxValue line = Text(text);
  return CJuxValueArray::FromValues(&line, 1);
}

// Binary, so that the bytes are compared unchanged. A missing file is no error here: it reads as
// an empty string, and the comparison with the page then fails.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Commit(ObjectId id, ObjectId attribute, const CJuxValue& value) {
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(Object(id).SetAttributeValue(transaction, Object(attribute), value), S_OK);
  ASSERT_EQ(transaction.Commit(), S_OK);
}

// One site collects the output of the page and the controls, so the order of the Write calls is
// the order in the JSON. straight_ and template_file_ are caught on the way by WriteRawTexts and
// checked at the end.
class ContentPageTest : public TempEnvTest {
 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    Docs::Load();
    // An ASSERT inside Load() would only leave Load(), so the failure is asked for here before the
    // model is built on top of it.
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::Testing::AddEngineModel();
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::CJuxContent scan = JuxLib::CJuxRuntime::CreateContent();
    ASSERT_EQ(scan.SetContent(JuxLib::CJuxRuntime::GetThreadTransaction(), "pages", 1, 65001),
              S_OK);

    JuxLib::ModelBuilder b;
    b.SetEntry("content page");
    b.Attribute(kHtml, "pagehtml", JuxId_HtmlStringAttribute);
    b.Attribute(kScan, "scan", JuxLib::Meta::kContentAttribute, JuxId_Content);
    b.Attribute(kParts, "parts", JuxLib::Meta::kObjectAttribute, JuxId_ObjectRef);
    b.AddClassAttributes(Docs::kDocument, {kScan, JuxId_objalttext});
    b.Class(kEnvironmentClass, "PageEnvironment", {JuxLib::Meta::kObject}, {JuxId_envpreviewimage});
    b.Object(kEnvironment, kEnvironmentClass, "pageenvironment");
    b.User(kClara, "clara", {Docs::kEditors}, kEnvironment);
    b.Object(kScanned, Docs::kDocument, "scanned");
    b.Set(kScanned, kScan, scan);
    // The letter's owner is the scanned document. WriteViewContainers relies on this: its value
    // path goes from the letter over the owner to the scan.
    b.Set(Docs::kLetterObject, Docs::kOwner, Object(kScanned));
    b.Set(Docs::kLetterObject, JuxId_objalttext, Text("a letter"));
    b.Class(kSourceClass, "PageContentSource", {JuxLib::Meta::kComponentObject},
            {JuxId_contentsource});
    b.Object(kSource, kSourceClass, "generated");
    b.Class(kWidgetClass, "PageWidget", {JuxLib::Meta::kComponentObject},
            {JuxId_widgetvalueexpression});
    b.Grant(kWidgetGrant, {Docs::kEditors}, {kWidgetClass}, {JuxLib::Meta::kRightRead});
    b.Object(kProbe, kWidgetClass, "probe");
    b.Set(kProbe, JuxId_widgetvalueexpression, Lines("'<' + STRING(LOCAL.ovtargs) + '>'"));
    b.Object(kXmlText, JuxId_XmlTextAttribute, "xmltext");
    b.Language(kGerman, "Deutsch", "de");
    // The commits below write to kSource and kXmlText and refer to kGerman, so the model must be
    // in place first.
    ASSERT_TRUE(b.Commit()) << b.GetError();

    JuxLib::CJuxContent source = JuxLib::CJuxRuntime::CreateContent();
    ASSERT_EQ(source.SetContent(site_->transaction, "source", 1, 0), S_OK);
    Commit(kSource, JuxId_contentsource, CJuxValueArray::FromValues(&source, 1));
    Commit(kXmlText, JuxId_xslentries, StylesheetEntry());
    JuxLib::ActionRegistry::Get().Reset();
    // From here on the page is written as clara, an editor; the grant above lets her read the
    // widget class.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kClara)), S_OK);
    SpeakLanguage(kGerman);
    // The letter is the current object, from which the value path in WriteViewContainers starts;
    // the tree and its children are for the structure in WriteArea.
    site_->current_object = Object(Docs::kLetterObject);
    site_->tree_definition = "JUX.1.1.1.9034";
    site_->ShowChildren();
  }
  void TearDown() override {
    // Takes back the choice made in SetUp, so that later tests do not run in German. The scripts
    // go next, since one of them captures this fixture.
    SpeakLanguage(0);
    JuxLib::ActionRegistry::Get().Reset();
    TempEnvTest::TearDown();
  }

  // The action runs on the German object in both directions; what counts is `chosen`, which stays
  // unset for 0 and so takes the language back.
  static void SpeakLanguage(ObjectId language) {
    const CJuxValue chosen = language != 0 ? Object(language) : CJuxValue();
    ASSERT_EQ(ObjectCallAction_SetLanguage(Object(kGerman), JuxLib::CJuxTransaction(), chosen),
              S_OK);
  }

  // A German stylesheet that writes "de:" and the document's text.
  static CJuxValue StylesheetEntry() {
    // For a doc element with the text x & y, as WriteWidgets passes it, the sheet gives "de:x &
    // y": the text method writes the characters without escaping them.
    JuxLib::CJuxContent sheet = JuxLib::CJuxRuntime::CreateContent();
    EXPECT_EQ(
        sheet.SetContent(
            JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew),
            R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
            R"(<xsl:output method="text"/><xsl:template match="/">de:<xsl:value-of select="."/>)"
            R"(</xsl:template></xsl:stylesheet>)",
            1, 0),
        S_OK);
    // The sheet is wrapped twice: the entry holds the language and, as langcontent, this
    // aggregate, whose contcontent is the sheet. EXPECT is used because ASSERT cannot stand in a
    // function with a result.
    JuxLib::CJuxAggregate aggregate =
        JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_ContentAggregate());
    EXPECT_EQ(S_OK, aggregate.SetAttributeValue(*JuxRef_contcontent(), sheet, 0));
    JuxLib::CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(Object(kTextEntry));
    EXPECT_EQ(S_OK, entry.SetAttributeValue(*JuxRef_language(), Object(kGerman), 0));
    EXPECT_EQ(S_OK, entry.SetAttributeValue(*JuxRef_langcontent(), aggregate, 0));
    return entry;
  }

  // A control of class `Control` bound to `attribute` (and `definition`)
  // with `options`, sited.
  template <class Control>
  ComPtr<ComObject<Control>> Make(ObjectId attribute, const char* prog_id,
                                  const Options& options = {}, ObjectId definition = 0) {
    auto control = ComObject<Control>::Create();
    CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : options)
      EXPECT_EQ(S_OK, parameters.SetEntryValue(name, value));
    // Id 0 means not bound: InitializeEx then gets a null pointer and not a pointer to an unset
    // value. Both values are locals because only their addresses are passed.
    const CJuxValue bound = attribute != 0 ? CJuxValue(Object(attribute)) : CJuxValue();
    const CJuxValue defined = definition != 0 ? CJuxValue(Object(definition)) : CJuxValue();
    EXPECT_EQ(
        control->InitializeEx(attribute != 0 ? &bound : nullptr,
                              definition != 0 ? &defined : nullptr, prog_id, "", &parameters, 0),
        S_OK);
    EXPECT_EQ(control->SetSite(site_->GetUnknown()), S_OK);
    return control;
  }

  template <class Control>
  void Show(const ComPtr<ComObject<Control>>& control, const CJuxValue& value,
            HRESULT expected = S_OK) {
    EXPECT_EQ(control->ViewValue(&value), expected);
  }

  void WriteRawTexts();
  void WriteStatics();
  void WriteViewContainers();
  void WriteWidgets();
  void WriteArea();

  // The files left below the base library's folder, but for the kernel's
  // contents (which live as long as their values).
  std::vector<std::string> LeftFiles() const {
    // Directories do not count as left over. The iterator throws if the base folder is missing, so
    // the folder must exist when this runs.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() / "base")) {
      const std::string path = entry.path().string();
      if (!entry.is_directory() && path.find("/juxcontent-") == std::string::npos) {
        names.push_back(path);
      }
    }
    return names;
  }

  ComPtr<ComObject<knav_testing::ContentSite>> site_ =
      ComObject<knav_testing::ContentSite>::Create();
  std::string straight_;       // what went straight into the response
  std::string template_file_;  // the file the template was rendered to
};

// The template's bytes up to the first NUL (straight into the response, kept
// apart), a generated content and a plain value with its field name.
void ContentPageTest::WriteRawTexts() {
  // Replaces the rendering of a template. Parameter 3 names the output file, which is kept for the
  // check at the end.
  JuxLib::ActionRegistry::Get().Script(
      JuxId_RenderTemplateToFile, [this](JuxLib::ActionContext& call) {
        template_file_ = knav_testing::TextOf(JuxLib::GetParameter(call.method, 3));
        // 17 is the full length: 12 bytes of markup, the NUL and 4 of junk. Without it the string
        // would end at the NUL and there would be nothing to cut off. The temporary stream is
        // closed with this statement, so the file is complete when the control reads it.
        std::ofstream(template_file_, std::ios::binary) << std::string("<p>templ</p>\0junk", 17);
        return S_OK;
      });
  JuxLib::ActionRegistry::Get().Script(JuxId_GenerateContent, [](JuxLib::ActionContext& call) {
    // Parameter 5 goes both ways: the content handed in is filled within the call's transaction
    // and put back in the same place.
    auto content = JuxLib::CJuxContent::FromValue(JuxLib::GetParameter(call.method, 5).Scalar());
    EXPECT_EQ(S_OK, content.SetContent(call.transaction, "<b>generated</b>", 1, 0));
    JuxLib::SetParameter(call.method, 5, CJuxObject(), content);
    return S_OK;
  });
  auto templated = Make<CXMLRawText>(0, "RIDUZI.XMLRawText");
  ASSERT_EQ(templated->SetTemplateName("page.tmpl"), S_OK);
  Show(templated, Text("shown"));
  // Taken now, before other controls write, so that it holds the template's output alone.
  straight_ = site_->Response();
  Show(Make<CXMLRawText>(0, "RIDUZI.XMLRawText"), Object(kSource));
  Show(Make<CXMLRawText>(0, "RIDUZI.XMLRawText"), Text("<input id='{sys_id}'>"));
}

// Text, rule, picture and framed picture.
void ContentPageTest::WriteStatics() {
  for (const char* mode : {"text", "hr", "picture", "framedpicture"}) {
    // The value contains the mode's name, so the JSON tells the four apart. The two picture modes
    // also leave their value in picture->shown, which the test compares later.
    Show(Make<CXMLStatic>(kHtml, "RIDUZI.XMLStatic", {{"Mode", Text(mode)}}),
         Text(std::string("<i>") + mode + "</i>"));
  }
}

// A stored text, an object, a variable, a content on the value path, the PDF
// shown once instead of the preview, the online-office frame, and a
// "javascript:" address that is refused.
void ContentPageTest::WriteViewContainers() {
  using Cont = CXMLViewCont;
  Show(Make<Cont>(Docs::kTitle, "RIDUZI.XMLViewCont"), Text("docs/a.html"));
  Show(Make<Cont>(Docs::kTitle, "RIDUZI.XMLViewCont"), Object(Docs::kLetterObject));
  CJuxDictionary variables = CJuxDictionary::Create();
  EXPECT_EQ(S_OK, variables.SetEntryValue("docurl", Text("https://example.org/a")));
  // The value shown is unset, so the address has to come from the variable that FriendlyUrl names.
  // The slot is emptied afterwards, or the containers below would find docurl too.
  site_->peek_values[1] = variables;
  Show(Make<Cont>(Docs::kTitle, "RIDUZI.XMLViewCont", {{"FriendlyUrl", Text("docurl")}}),
       CJuxValue());
  site_->peek_values[1] = CJuxValue();
  // Two parallel arrays, one index per definition: owner at 0, then scan at 0, from the letter to
  // the scanned document's content. They are cleared after the call because later containers share
  // the site.
  EXPECT_EQ(S_OK, site_->path_definitions.Append(Object(Docs::kOwner)));
  EXPECT_EQ(S_OK, site_->path_indices.Append(JuxLib::CJuxInteger::FromInt64(0)));
  EXPECT_EQ(S_OK, site_->path_definitions.Append(Object(kScan)));
  EXPECT_EQ(S_OK, site_->path_indices.Append(JuxLib::CJuxInteger::FromInt64(0)));
  Show(Make<Cont>(kScan, "RIDUZI.XMLViewCont"), CJuxValue());
  site_->path_definitions = CJuxValueArray();
  site_->path_indices = CJuxValueArray();

  // Kept in a variable because the request and both Show calls must meet the same control: SHOWPDF
  // is remembered there and used up by the first Show.
  auto preview = Make<Cont>(Docs::kTitle, "RIDUZI.XMLViewCont", {{"EnablePreview", True()}});
  CJuxDictionary show_pdf = CJuxDictionary::Create();
  EXPECT_EQ(S_OK, show_pdf.SetEntryValue("sys_branchexpr", Text("SHOWPDF")));
  std::uint8_t answered = 0;
  EXPECT_EQ(preview->HandleRequest(&show_pdf, nullptr, &answered), S_OK);
  EXPECT_EQ(answered, 1);
  // picture->shown gains nothing here; its single pv entry comes from the second call.
  Show(preview, Text("docs/a.pdf"));  // the PDF: no preview picture
  Show(preview, Text("docs/a.pdf"));  // the preview again

  Answer(JuxId_GetOnlineOfficeAddress, {Text("https://office.example/embed")});
  Answer(JuxId_GetOnlineOfficeToken, {Text("secret"), JuxLib::CJuxInteger::FromInt64(600)});
  Answer(JuxId_GetViewBranchText, {Text("Edit")});
  Show(Make<Cont>(Docs::kTitle, "RIDUZI.XMLViewCont", {{"UseOnlineOffice", True()}}),
       Text("docs/a.html"));

  // A leading blank and mixed case: the refusal may depend on neither. Show still expects S_OK, so
  // the refusal can be seen only in the JSON.
  Show(Make<Cont>(Docs::kTitle, "RIDUZI.XMLViewCont"), Text(" JaVaScRiPt:alert(1)"));
}

// An XML attribute through its German stylesheet, and the script widget on
// an object attribute, of a plain and of an encrypted object.
void ContentPageTest::WriteWidgets() {
  // On only around the XML attribute; the widgets after it run without a parent value.
  site_->offer_parent_value = true;
  Show(Make<CXMLXMLAttr>(kXmlText, "RIDUZI.XMLXMLAttr"), Text("<doc>x &amp; y</doc>"));
  site_->offer_parent_value = false;
  for (const bool encrypted : {false, true}) {
    // Each round replaces the script of the one before. The flag is captured by value because the
    // registry keeps the lambda beyond the round.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_ObjectEncrypted, [encrypted](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, *JuxRef_Boolean(),
                                      JuxLib::CJuxBoolean::FromBool(encrypted));
        });
    Show(Make<CXMLjQuery>(Docs::kOwner, "RIDUZI.XMLjQuery", {}, kProbe), Text("shown"));
  }
}

// A structure around the test tree inside an in-place area with its menu.
void ContentPageTest::WriteArea() {
  // Begin, menu, content and end have to come in this order: the structure's output falls inside
  // the area only while the area is open.
  auto area = Make<CXMLInplace>(0, "RIDUZI.XMLInplace");
  ASSERT_EQ(area->BeginInplace(), S_OK);
  CJuxDictionary open = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(S_OK, open.SetEntryValue("menutext", Text("Open")));
  EXPECT_EQ(S_OK, open.SetEntryValue("callback", Text("open()")));
  CJuxValueArray entries;
  EXPECT_EQ(S_OK, entries.Append(open));
  CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(S_OK, menu.SetEntryValue("menutext", Text("Area")));
  EXPECT_EQ(S_OK, menu.SetEntry("menuentries", entries));
  EXPECT_EQ(area->WriteInplaceMenu(&menu), S_OK);
  Show(Make<CXMLStructure>(kParts, "RIDUZI.XMLStructure", {{"OpenAll", True()}}),
       Object(Docs::kLetterObject));
  CJuxValueArray modified;
  EXPECT_EQ(S_OK, modified.Append(Object(Docs::kLetterObject)));
  EXPECT_EQ(area->EndInplace("state <1>", &modified, 0, 1), S_OK);
}

TEST_F(ContentPageTest, EveryContentControlOnOnePageMatchesTheGoldenJson) {
  auto document = ComObject<CXMLPage>::Create();
  ASSERT_EQ(document->SetSite(site_->GetUnknown()), S_OK);
  // WritePage and WriteDocBody leave their elements open, so what the controls write falls into
  // DocBody.
  ASSERT_EQ(document->WritePage(), S_OK);
  ASSERT_EQ(document->WriteDocBody(), S_OK);
  WriteRawTexts();
  WriteStatics();
  WriteViewContainers();
  WriteWidgets();
  WriteArea();
  // The Write methods end at their own first failed ASSERT but return normally; without this line
  // a half written page would be compared.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(document->EndElement(0, 0, 0), S_OK);  // DocBody
  // The page element gets no closing call of its own and is popped from the stack by hand, before
  // Json() is read.
  static_cast<UICtx*>(document.Get())->GetElementStack()->PopElement(nullptr, true);
  EXPECT_EQ(straight_, "<p>templ</p>");
  const std::string page = site_->Json();
  // Written before it is read back below, so a renewing run passes this comparison whatever the
  // page holds; the change has to be judged from the renewed file.
  if (std::getenv("OVT_WRITE_GOLDEN") != nullptr) std::ofstream(kGolden) << page;
  EXPECT_EQ(page, ReadFile(kGolden));
  EXPECT_EQ(site_->picture->shown,
            (std::vector<std::string>{"<i>picture</i>", "<i>framedpicture</i>",
                                      "image/JUX.1.500.1.100/pv/1"}));
  // rfind from position 0 is a starts-with test. The template file must lie in the folder that
  // LeftFiles searches, or the next check would miss it.
  EXPECT_EQ(template_file_.rfind((Dir() / "base").string(), 0), 0u) << template_file_;
  EXPECT_EQ(LeftFiles(), std::vector<std::string>{}) << "no temporary file remains";
}

}  // namespace
