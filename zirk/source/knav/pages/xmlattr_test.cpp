// The XML-attribute control on a recording site: its output against
// xsltproc's on the same files, the stylesheet by expression and by the
// user's language chain, the value types that bring XML, closed
// stylesheets and the reports of XML errors.
#include "pages/xmlattr.h"

#include "com/comobject.h"
#include "framework/controltelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "pages/testdata/contentsite.h"
#include "wytgui/directory.h"
#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxContent;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// The definition's class picks the control's path: the first two make the shown value the XML, the
// plain string attribute sends the control to the parent value.
constexpr ObjectId kTextDefinition = MakeId(500, 9501);
constexpr ObjectId kContentDefinition = MakeId(500, 9502);
constexpr ObjectId kPlainDefinition = MakeId(500, 9503);
constexpr ObjectId kHolderClass = MakeId(500, 9504);
constexpr ObjectId kHolder = MakeId(500, 9505);
constexpr ObjectId kPairType = MakeId(500, 9506);
// SetUp gives this object list.xsl as its objcontent and gives kBareSheet none. The expression
// "JUX.1.500.1.9507" is the text form of this id.
constexpr ObjectId kSheet = MakeId(500, 9507);
constexpr ObjectId kBareSheet = MakeId(500, 9508);
constexpr ObjectId kGerman = MakeId(500, 9511);
constexpr ObjectId kFrench = MakeId(500, 9512);
constexpr ObjectId kItalian = MakeId(500, 9513);  // falls back to French
constexpr ObjectId kSpanish = MakeId(500, 9514);  // falls back to nothing
constexpr ObjectId kDutch = MakeId(500, 9515);    // Dutch and Danish fall back to each other
constexpr ObjectId kDanish = MakeId(500, 9516);
// The aggregate type of a list entry. SetUp does not build it, so it has to come with the engine
// model.
constexpr ObjectId kTextEntry = MakeId(1, 7098);

// A default json is null, which compares unequal to the empty object below, so a test can tell no
// element from an element without text.
const nlohmann::json kNothing;
const nlohmann::json kEmpty = nlohmann::json::object();

// Given both to the site and to xsltproc as sys_url; the two outputs can match only if both see
// the same text.
constexpr char kDispatcherUrl[] = "https://h/ovt?dx=JUX.1.5.1.7";
const std::string kTestData = OVT_XMLATTR_TESTDATA;

CJuxValue Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Text(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }

// Opened as binary so the bytes compare exactly. A file that cannot be read gives an empty string,
// not a failure.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A text stylesheet that writes "<tag>:" and the document's text.
std::string TaggingSheet(const std::string& tag) {
  // The tag shows which stylesheet ran: TaggingSheet("de") over "<doc>x</doc>" gives "de:x".
  // Selecting "." at the root joins the text of all nested elements.
  return R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
         R"(<xsl:output method="text"/><xsl:template match="/">)" +
         tag + R"(:<xsl:value-of select="."/></xsl:template></xsl:stylesheet>)";
}

// Each test gets its own site and directory. Controls from Make write to that one site, and
// Shown() reads what they wrote. SetUp gives the text definition no list entries, so a test that
// views it calls SetEntries first.
class XmlAttrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creates the journal before a control can send its first error event.
    Journal();
    site_->offer_parent_value = true;
    site_->dispatcher_url = kDispatcherUrl;
    // A base directory of the test's own, where the output files go.
    temp_dir_ = testing::TempDir() + "xmlattr-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so temp_dir_ afterwards holds the real
    // name.
    ASSERT_NE(mkdtemp(temp_dir_.data()), nullptr);
    setenv("OVT_TEMP_DIR", temp_dir_.c_str(), 1);
    JuxLib::Testing::LoadEngineModel();
    // A fatal assertion inside a called function leaves just that function; this check stops SetUp
    // as well.
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::ModelBuilder b;
    b.Object(kTextDefinition, JuxId_XmlTextAttribute, "xmltext");
    b.Object(kContentDefinition, JuxId_XmlContentAttribute, "xmlcontent");
    b.Attribute(kPlainDefinition, "xmlplain", JuxLib::Meta::kStringAttribute);
    b.Class(kHolderClass, "XmlHolder", {JuxLib::Meta::kComponentObject},
            {JuxId_xmlaggregate, JuxId_xmlstylesheet});
    b.Object(kHolder, kHolderClass, "holder");
    b.AggregateType(kPairType, "XmlPair", {JuxId_xmlaggregate, JuxId_xmlstylesheet});
    b.Object(kSheet, JuxId_TextObject, "sheet");
    b.Object(kBareSheet, JuxId_TextObject, "baresheet");
    b.Language(kGerman, "Deutsch", "de");
    b.Language(kFrench, "Francais", "fr");
    b.Language(kItalian, "Italiano", "it");
    b.Language(kSpanish, "Espanol", "es");
    b.Language(kDutch, "Nederlands", "nl");
    b.Language(kDanish, "Dansk", "da");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Written after the commit, because both ends of a fallback must exist by then. Dutch and
    // Danish form a ring on purpose.
    Write(kItalian, JuxId_langfallback, Object(kFrench));
    Write(kDutch, JuxId_langfallback, Object(kDanish));
    Write(kDanish, JuxId_langfallback, Object(kDutch));
    Write(kSheet, JuxId_objcontent, ContentAggregate(FileContent(kTestData + "/list.xsl")));
    SpeakLanguage(kGerman);
  }
  void TearDown() override {
    SpeakLanguage(0);
    // Checks the removal of the output file for the failing views too. It has to come before
    // OVT_TEMP_DIR is unset, since OutputFiles asks for the base directory that variable chooses.
    EXPECT_EQ(OutputFiles(), std::vector<std::string>{}) << "no output file remains";
    unsetenv("OVT_TEMP_DIR");
    std::filesystem::remove_all(temp_dir_);
  }

  // Commits `list` as the values of `attribute` of `id`.
  static void Write(ObjectId id, ObjectId attribute, const CJuxValue& list) {
    // Commits in a transaction of its own, so the control finds the values when it reads the
    // store. A failing ASSERT leaves Write but not the test that called it.
    CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    ASSERT_EQ(CJuxObject::FromValue(Object(id))
                  .SetAttribute(transaction, CJuxObject::FromValue(Object(attribute)), list),
              S_OK);
    ASSERT_EQ(transaction.Commit(), S_OK);
  }
  // The thread's language; 0: none.
  static void SpeakLanguage(ObjectId language) {
    const CJuxValue chosen = language != 0 ? Object(language) : CJuxValue();
    // kGerman merely serves as the object the action is called on; the language set is `chosen`.
    ASSERT_EQ(ObjectCallAction_SetLanguage(CJuxObject::FromValue(Object(kGerman)),
                                           CJuxTransaction(), chosen),
              S_OK);
  }

  static CJuxValue FileContent(const std::string& path) {
    CJuxContent content = JuxLib::CJuxRuntime::CreateContent();
    // EXPECT, since a fatal ASSERT can stand only in a function that returns void. The same holds
    // for the other helpers that return a value.
    EXPECT_EQ(content.SetFile(path.c_str(), false), S_OK);
    return content;
  }
  static CJuxValue TextContent(const std::string& text) {
    CJuxContent content = JuxLib::CJuxRuntime::CreateContent();
    EXPECT_EQ(content.SetContent(CJuxTransaction(CJuxTransaction::kCreateNew), text.c_str(), 1, 0),
              S_OK);
    return content;
  }
  // Builds the shape the control unpacks: an aggregate whose contcontent attribute is the content.
  static CJuxValue ContentAggregate(const CJuxValue& content) {
    CJuxAggregate aggregate = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_ContentAggregate());
    EXPECT_EQ(S_OK, aggregate.SetAttributeValue(*JuxRef_contcontent(), content, 0));
    return aggregate;
  }
  // A stylesheet list entry; language 0 leaves the entry without one.
  static CJuxValue Entry(ObjectId language, const CJuxValue& stylesheet) {
    CJuxAggregate entry =
        JuxLib::CJuxRuntime::CreateAggregate(CJuxObject::FromValue(Object(kTextEntry)));
    if (language != 0) {
      EXPECT_EQ(S_OK, entry.SetAttributeValue(*JuxRef_language(), Object(language), 0));
    }
    EXPECT_EQ(S_OK,
              entry.SetAttributeValue(*JuxRef_langcontent(), ContentAggregate(stylesheet), 0));
    return entry;
  }
  // Replaces the whole list of the text definition. Order matters, because the first entry is the
  // last resort and a later entry of the same language wins.
  static void SetEntries(const std::vector<CJuxValue>& entries) {
    CJuxValueArray list;
    for (const CJuxValue& entry : entries) EXPECT_EQ(S_OK, list.Append(entry));
    Write(kTextDefinition, JuxId_xslentries, list);
  }

  // A new control holds no compiled template, so it has to load its stylesheet; a test of reuse
  // must keep one control over several views.
  ComPtr<ComObject<CXMLXMLAttr>> Make(ObjectId definition = kTextDefinition) {
    auto control = ComObject<CXMLXMLAttr>::Create();
    const CJuxValue attribute = Object(definition);
    EXPECT_EQ(control->InitializeEx(&attribute, nullptr, "RIDUZI.XMLXMLAttr", "", nullptr, 0),
              S_OK);
    EXPECT_EQ(control->SetSite(site_->GetUnknown()), S_OK);
    return control;
  }

  // What the views since the last call wrote: the XMLAttr text, kEmpty for
  // an element without text, kNothing for no element.
  nlohmann::json Shown() {
    const std::string json = site_->Json();
    // An empty text is not valid JSON and parse would throw, so it is mapped to kNothing first.
    // contains() is false for null, which lets kNothing pass through the next line.
    const nlohmann::json written = json.empty() ? kNothing : nlohmann::json::parse(json);
    return written.contains("_") ? written["_"] : written;
  }

  // The control errors sent (event 418).
  std::vector<nlohmann::json> ErrorEvents() const {
    std::vector<nlohmann::json> events;
    // The journal is shared by all tests of the process, so callers compare the count before and
    // after a view rather than expect a fixed number.
    for (const nlohmann::json& line : Journal().Lines("APMEventParam")) {
      if (line["event"] == kControlEventError) events.push_back(line);
    }
    return events;
  }

  // The output files of the control left in the base directory.
  static std::vector<std::string> OutputFiles() {
    std::vector<std::string> names;
    const WytGuiBase::Directory base(WytGuiBase::DirectoryType::kBase);
    for (const auto& entry : std::filesystem::directory_iterator(base.GetPath())) {
      const std::string name = entry.path().filename().string();
      // The control's file is named after "output.htm" but made unique, so just the beginning of
      // the name is compared.
      if (name.rfind("output", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // One for the process: the telemetry library keeps the first journal file
  // it writes.
  static TelemetryJournal& Journal() {
    static TelemetryJournal journal;
    return journal;
  }

  std::string temp_dir_;
  ComPtr<ComObject<knav_testing::ContentSite>> site_ =
      ComObject<knav_testing::ContentSite>::Create();
};

// xsltproc's output for the test data's stylesheet and XML files, given the
// control's field name and dispatcher URL.
std::string XsltprocOutput() {
  // The process id keeps test processes that run at the same time from sharing the file.
  const std::string output = testing::TempDir() + "xmlattr-xsltproc-" + std::to_string(getpid());
  // --stringparam passes the text literally, where --param would evaluate it as an XPath
  // expression. "3_0_12" must equal the field name that the control passes as sys_id.
  EXPECT_EQ(WytGuiTesting::RunProgram({"/usr/bin/xsltproc", "--nonet", "--stringparam", "sys_id",
                                       "3_0_12", "--stringparam", "sys_url", kDispatcherUrl, "-o",
                                       output, kTestData + "/list.xsl", kTestData + "/items.xml"}),
            0);
  std::string text = ReadFile(output);
  std::filesystem::remove(output);
  return text;
}

TEST_F(XmlAttrTest, EachSourceShowsWhatXsltprocMakesOfTheSameFiles) {
  const std::string expected = XsltprocOutput();
  // Makes sure the stylesheet really uses the field name; otherwise the comparisons below could
  // not show that the control passes it.
  ASSERT_NE(expected.find("3_0_12"), std::string::npos) << expected;
  const CJuxValue xml = ContentAggregate(FileContent(kTestData + "/items.xml"));
  Write(kHolder, JuxId_xmlaggregate, xml);
  Write(kHolder, JuxId_xmlstylesheet, Object(kSheet));
  // Carries the same two attributes as the holder object, so that the aggregate and the object
  // type of a parent are both covered.
  CJuxAggregate pair =
      JuxLib::CJuxRuntime::CreateAggregate(CJuxObject::FromValue(Object(kPairType)));
  ASSERT_EQ(S_OK, pair.SetAttributeValue(*JuxRef_xmlaggregate(), xml, 0));
  ASSERT_EQ(S_OK, pair.SetAttributeValue(*JuxRef_xmlstylesheet(), Object(kSheet), 0));
  SetEntries({Entry(kGerman, FileContent(kTestData + "/list.xsl"))});
  // The content definition needs a list of its own, because SetEntries fills that of the text
  // definition.
  Write(kContentDefinition, JuxId_xslentries, Entry(kGerman, FileContent(kTestData + "/list.xsl")));

  struct Case {
    const char* what;
    ObjectId definition;
    CJuxValue value;
    CJuxValue parent;
  };
  // "ignored" is no XML and would fail to parse, so success in that case shows that the control
  // reads the parent and not the value.
  const Case cases[] = {
      {"an XML attribute's content value", kTextDefinition, FileContent(kTestData + "/items.xml"),
       CJuxValue()},
      {"an XML content attribute's value", kContentDefinition,
       FileContent(kTestData + "/items.xml"), CJuxValue()},
      {"an aggregate parent", kPlainDefinition, Text("ignored"), pair},
      {"an object parent", kPlainDefinition, CJuxValue(), Object(kHolder)},
  };
  for (const Case& c : cases) {
    site_->parent_value = c.parent;
    auto control = Make(c.definition);
    EXPECT_EQ(control->ViewValue(&c.value), S_OK) << c.what;
    EXPECT_EQ(Shown(), expected) << c.what;
  }
}

TEST_F(XmlAttrTest, TheStylesheetFollowsTheUsersLanguageChain) {
  struct Case {
    const char* what;
    ObjectId speaks;
    std::vector<std::pair<ObjectId, const char*>> entries;
    HRESULT result;
    const char* shown;  // null: nothing written
  };
  // Italian reaches French through its fallback. Spanish has no fallback and Dutch runs round to
  // itself; both end at the first entry. If that entry has no language, its stylesheet is found
  // but the view fails with OLE_E_BLANK.
  const Case cases[] = {
      {"the user's language", kGerman, {{kFrench, "fr"}, {kGerman, "de"}}, S_OK, "de:x"},
      {"a later entry of it wins", kGerman, {{kGerman, "de1"}, {kGerman, "de2"}}, S_OK, "de2:x"},
      {"the language it falls back to", kItalian, {{kGerman, "de"}, {kFrench, "fr"}}, S_OK, "fr:x"},
      {"no language of the chain: the first entry",
       kSpanish,
       {{kFrench, "fr"}, {kGerman, "de"}},
       S_OK,
       "fr:x"},
      {"a chain that comes round again", kDutch, {{kFrench, "fr"}}, S_OK, "fr:x"},
      {"a first entry without a language",
       kSpanish,
       {{0, "none"}, {kGerman, "de"}},
       OLE_E_BLANK,
       nullptr},
  };
  const CJuxValue value = Text("<doc>x</doc>");
  for (const Case& c : cases) {
    SpeakLanguage(c.speaks);
    std::vector<CJuxValue> entries;
    for (const auto& [language, tag] : c.entries) {
      entries.push_back(Entry(language, TextContent(TaggingSheet(tag))));
    }
    SetEntries(entries);
    // A new control for each case, so no template of an earlier case can be kept.
    auto control = Make();
    EXPECT_EQ(control->ViewValue(&value), c.result) << c.what;
    EXPECT_EQ(Shown(), c.shown != nullptr ? nlohmann::json(c.shown) : kNothing) << c.what;
  }
}

TEST_F(XmlAttrTest, TheStylesheetOfTheUsersLanguageIsCompiledOnce) {
  const CJuxValue value = Text("<doc>x</doc>");
  SetEntries({Entry(kGerman, TextContent(TaggingSheet("de")))});
  auto control = Make();
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  EXPECT_EQ(Shown(), "de:x");
  // Well-formed XML with a match pattern that is not valid: it parses as a document and fails when
  // the template is compiled.
  const std::string uncompilable =
      R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
      R"(<xsl:template match="/["/></xsl:stylesheet>)";
  // Changes the German sheet under the same control. Seeing "de:x" again proves that the list was
  // not read anew.
  SetEntries({Entry(kGerman, TextContent(TaggingSheet("changed"))),
              Entry(kFrench, TextContent(uncompilable))});
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  EXPECT_EQ(Shown(), "de:x") << "kept for the same language";
  // A change of language makes the control load the French sheet. It forgets the recorded language
  // before that load, so German is no longer remembered when the compilation fails.
  SpeakLanguage(kFrench);
  EXPECT_TRUE(FAILED(control->ViewValue(&value)));
  EXPECT_EQ(Shown(), kNothing);
  // The failed compilation took the template: the language's is loaded anew.
  SpeakLanguage(kGerman);
  // Had the control still claimed the old German template, this view would show "de:x" or fail;
  // "changed:x" shows a fresh load.
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  EXPECT_EQ(Shown(), "changed:x");
}

TEST_F(XmlAttrTest, EachValueTypeBringsItsXml) {
  SetEntries({Entry(kGerman, TextContent(TaggingSheet("de")))});
  CJuxValueArray halves;
  // The first text ends inside the tag <b, so a separator or separate parsing would break or
  // change the document. Joined they give "<doc>a<b>b</b></doc>", whose text is "ab".
  ASSERT_EQ(S_OK, halves.Append(Text("<doc>a<b")));  // well-formed only together
  ASSERT_EQ(S_OK, halves.Append(Text(">b</b></doc>")));
  struct Case {
    const char* what;
    CJuxValue value;
    HRESULT result;
    nlohmann::json shown;
  };
  // One control: a value of another type transforms the XML it holds.
  const Case cases[] = {
      {"a text", Text("<doc>text</doc>"), S_OK, "de:text"},
      {"texts joined without separator", halves, S_OK, "de:ab"},
      {"a content", TextContent("<doc>file</doc>"), S_OK, "de:file"},
      {"a number keeps the XML", JuxLib::CJuxInteger::FromInt64(7), S_OK, "de:file"},
      {"no value", CJuxValue(), S_OK, kEmpty},
      {"XML that does not parse", Text("<doc>"), E_FAIL, kNothing},
  };
  // One control for all cases makes their order matter: the number follows the content and
  // transforms "<doc>file</doc>" once more. The unset value after it shows an empty element
  // although that document is still held.
  auto control = Make();
  const std::size_t reported = ErrorEvents().size();
  for (const Case& c : cases) {
    const HRESULT hr = control->ViewValue(&c.value);
    // E_FAIL in the table stands for any failure code, so the test does not depend on the parser's
    // own.
    if (c.result == E_FAIL) {
      EXPECT_TRUE(FAILED(hr)) << c.what;
    } else {
      EXPECT_EQ(hr, c.result) << c.what;
    }
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
  // LoadXml hands back the parse failure without a control error event, so the count must not have
  // moved.
  EXPECT_EQ(ErrorEvents().size(), reported) << "a value that does not parse is not reported";
}

TEST_F(XmlAttrTest, AnExpressionsStylesheetComesBeforeTheListAndBelongsToNoLanguage) {
  SetEntries({Entry(kGerman, TextContent(TaggingSheet("de")))});
  const CJuxValue value = FileContent(kTestData + "/items.xml");
  auto control = Make();
  // The expression names kSheet, an object, so the control has to go on to its objcontent. The
  // German entry would also fit; the output equals xsltproc's only if the expression comes first.
  Write(kTextDefinition, JuxId_xslexpression, Text("JUX.1.500.1.9507"));
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  EXPECT_EQ(Shown(), XsltprocOutput());

  // Without it the list's stylesheet for the same language is loaded.
  Write(kTextDefinition, JuxId_xslexpression, CJuxValueArray());
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  // The same control must drop the expression's template here, even though the user's language
  // never changed. Only the beginning is compared, since the text of items.xml follows the tag.
  EXPECT_EQ(Shown().get<std::string>().rfind("de:", 0), 0u) << Shown();

  struct Case {
    const char* what;
    const char* expression;
    HRESULT result;
  };
  // In both cases the German entry is still in the list, so a failure shows that the control does
  // not fall back to it. kBareSheet has no objcontent, which comes back as OLE_E_BLANK.
  const Case failing[] = {
      {"an object without a stylesheet", "JUX.1.500.1.9508", OLE_E_BLANK},
      {"an expression that does not parse", "(", E_FAIL},
  };
  for (const Case& c : failing) {
    Write(kTextDefinition, JuxId_xslexpression, Text(c.expression));
    const HRESULT hr = Make()->ViewValue(&value);
    if (c.result == E_FAIL) {
      EXPECT_TRUE(FAILED(hr)) << c.what;
    } else {
      EXPECT_EQ(hr, c.result) << c.what;
    }
    EXPECT_EQ(Shown(), kNothing) << c.what;
  }
}

TEST_F(XmlAttrTest, ParentValuesWithoutEveryPieceShowAnEmptyElement) {
  // The holder gets a stylesheet but no XML, so the third parent stops at the missing
  // xmlaggregate. The first parent is unset, and the second is a text, which has no attributes to
  // follow.
  Write(kHolder, JuxId_xmlstylesheet, Object(kSheet));
  const CJuxValue parents[] = {CJuxValue(), Text("no holder"), Object(kHolder)};
  for (const CJuxValue& parent : parents) {
    site_->parent_value = parent;
    const CJuxValue value = Text("<doc/>");
    EXPECT_EQ(Make(kPlainDefinition)->ViewValue(&value), S_OK);
    EXPECT_EQ(Shown(), kEmpty);
  }
}

TEST_F(XmlAttrTest, StylesheetsStayClosedAndXmlErrorsAreReported) {
  const std::string written = temp_dir_ + "/written.html";
  const std::string items = kTestData + "/items.xml";
  // The beginning of a stylesheet up to the inside of its root template; a case adds one
  // instruction and `close`. The exsl prefix is declared as an extension, so exsl:document is an
  // instruction and not plain output.
  const std::string open = R"(<xsl:stylesheet version="1.0" )"
                           R"(xmlns:xsl="http://www.w3.org/1999/XSL/Transform" )"
                           R"(xmlns:exsl="http://exslt.org/common" )"
                           R"(extension-element-prefixes="exsl"><xsl:template match="/">)";
  const std::string close = "</xsl:template></xsl:stylesheet>";
  struct Case {
    const char* what;
    std::string stylesheet;
    std::string xml;  // the parent's XML file
  };
  // The first two try to read and to write a local file from the stylesheet and must fail the
  // view. The last two separate the loads: a broken stylesheet with good XML, then a good
  // stylesheet with broken XML.
  const Case cases[] = {
      {"document()", open + "<xsl:value-of select=\"document('" + items + "')\"/>" + close,
       "<doc/>"},
      {"exsl:document",
       open + "<exsl:document href=\"" + written + "\">owned</exsl:document>" + close, "<doc/>"},
      {"a stylesheet that does not parse", "<xsl:stylesheet", "<doc/>"},
      {"an XML file that does not parse", TaggingSheet("t"), "<doc>"},
  };
  for (const Case& c : cases) {
    Write(kSheet, JuxId_objcontent, ContentAggregate(TextContent(c.stylesheet)));
    Write(kHolder, JuxId_xmlstylesheet, Object(kSheet));
    Write(kHolder, JuxId_xmlaggregate, ContentAggregate(TextContent(c.xml)));
    site_->parent_value = Object(kHolder);
    const std::size_t before = ErrorEvents().size();
    // A null value is enough, because the plain definition takes everything from the parent.
    EXPECT_TRUE(FAILED(Make(kPlainDefinition)->ViewValue(nullptr))) << c.what;
    EXPECT_EQ(Shown(), kNothing) << c.what;
    const std::vector<nlohmann::json> events = ErrorEvents();
    // Exactly one event for each failure. Being an ASSERT, it also keeps back() below from running
    // on an empty list.
    ASSERT_EQ(events.size(), before + 1) << c.what;
    const std::string message = events.back()["params"][1];
    // These two pieces come from the format in ReportXmlError, so the event carries the XML
    // layer's source and position and not just some error text.
    EXPECT_NE(message.find(" (source=\""), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find("\", pos=\""), std::string::npos) << c.what << ": " << message;
    // For exsl:document a failing result alone would not be enough: the target file must not have
    // been created either.
    EXPECT_FALSE(std::filesystem::exists(written)) << c.what;
  }
}

}  // namespace
