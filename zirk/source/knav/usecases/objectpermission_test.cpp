// The object-permission use case and the XML value format it reads.
#include "usecases/objectpermission.h"

#include "framework/valueoperations.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "usecases/xmlkernelvalue.h"
#include "wytgui/setup.h"
#include "wytxml/xmldocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using Documents = JuxLib::Testing::Documents;

constexpr JuxLib::ObjectId kSecretClass = MakeId(500, 9401);
constexpr JuxLib::ObjectId kSecret = MakeId(500, 9402);

// Wraps ready-made Entry markup as a value of type 11, the dictionary form. Nothing is escaped, so
// a case can hand over malformed or entity-bearing text unchanged.
std::string Question(const std::string& entries) {
  return "<JuxValue type=\"11\"><JuxDictionary>" + entries + "</JuxDictionary></JuxValue>";
}
// `text` goes in raw, which is how the entity cases place "&x;" in a value. An empty `key` still
// writes key="", and the reader treats that like a missing key.
std::string Entry(const char* key, int type, const char* text) {
  return std::string("<Entry key=\"") + key + "\"><JuxValue type=\"" + std::to_string(type) +
         "\">" + text + "</JuxValue></Entry>";
}

class ObjectPermissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    JuxLib::ModelBuilder b;
    b.Class(kSecretClass, "Secret", {JuxLib::Meta::kComponentObject});
    b.Object(kSecret, kSecretClass, "secret");
    // Only auditors may read secrets; anna is none.
    b.Role(MakeId(500, 9403), "auditors");
    // The right is given on the class, to the role alone. The object 9402 therefore exists and can
    // be named in a question, but reading it needs a role that anna is not given here.
    b.Grant(MakeId(500, 9404), {MakeId(500, 9403)}, {kSecretClass}, {JuxLib::Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(Documents::kAnna)), S_OK);
  }

  // Runs the use case on `question`; the answer in parameter 2.
  HRESULT Ask(const CJuxValue& question, CJuxValue& answer) {
    // Parameter 2 starts as "stale", so a blank answer after a failure proves that the use case
    // cleared it and did not merely leave it unwritten.
    JuxLib::CJuxMethod method = JuxLib::MakeMethod(
        CJuxObject(), CJuxObject(), {}, {question, JuxLib::CJuxString::FromCStr("stale")});
    JuxLib::CJuxTransaction transaction = JuxLib::CJuxRuntime::GetThreadTransaction();
    const HRESULT hr = OVTKNAVIsObjectAllowed(nullptr, &transaction, &method);
    // Read whatever `hr` says, because the tests also check what a failed call leaves in the
    // parameter.
    answer = JuxLib::GetParameterValue(method, 2);
    return hr;
  }
  static std::string TextOf(const CJuxValue& value) {
    // A value without text can give a null pointer here, and a std::string must not be built from
    // one.
    const char* chars = JuxLib::CJuxString::GetChars(value.Scalar());
    return chars != nullptr ? chars : "";
  }
};

TEST_F(ObjectPermissionTest, OkOnlyAfterTheCheckPassedAndFailuresLeaveTheAnswerBlank) {
  const std::string owner = Entry("attrdef", 1, "owner");
  const std::string letter = Entry("obj", 8, "JUX.1.500.1.100");
  struct Case {
    const char* what;
    std::string xml;
    bool succeeds;
    std::string answer;  // when it succeeds
  };
  // A refusal is an answer, not an error: the call succeeds and the text gives the reason. The
  // failing cases are questions that cannot be read or are incomplete. In the entity bomb, `a` is
  // 10 characters, `b` 100, `c` 1000 and `e` 8000, so eleven uses of `e` would grow the obj value
  // to 88000 characters.
  const Case cases[] = {
      {"allowed", Question(owner + letter), true, "OK"},
      {"refused", Question(owner + Entry("obj", 8, "JUX.1.500.1.9402")), true,
       "No read access to secret"},
      {"no XML", "not xml", false, ""},
      {"empty text", "", false, ""},
      {"root other than JuxValue", "<Question/>", false, ""},
      {"no dictionary", "<JuxValue type=\"1\">owner</JuxValue>", false, ""},
      {"without obj", Question(owner), false, ""},
      {"without attrdef", Question(letter), false, ""},
      {"unknown attribute", Question(Entry("attrdef", 1, "nosuch") + letter), false, ""},
      {"unreadable entry", Question(owner + letter + Entry("pages", 2, "x")), false, ""},
      {"keyless entry", Question(owner + letter + Entry("", 1, "x")), false, ""},
      {"entity bomb",
       "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY e \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>" +
           Question(owner + Entry("obj", 8, "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;")),
       false, ""},
      {"external entity",
       "<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
           Question(owner + Entry("obj", 8, "&x;")),
       false, ""},
  };
  for (const Case& c : cases) {
    CJuxValue answer;
    const HRESULT hr = Ask(JuxLib::CJuxString::FromCStr(c.xml.c_str()), answer);
    // The table fixes only success or failure, not the exact code; the keyless entry has its code
    // checked after the loop.
    EXPECT_EQ(SUCCEEDED(hr), c.succeeds) << c.what << ": " << std::hex << hr;
    if (c.succeeds) {
      EXPECT_EQ(TextOf(answer), c.answer) << c.what;
    } else {
      EXPECT_TRUE(JuxLib::IsNullValue(answer)) << c.what << ": " << TextOf(answer);
    }
  }
  CJuxValue answer;
  // ReadDictionary ends with this code at a keyless entry when no attribute is being read, which
  // is the situation at the top of a question.
  EXPECT_EQ(Ask(JuxLib::CJuxString::FromCStr(Question(owner + Entry("", 1, "x")).c_str()), answer),
            OLE_E_BLANK);
}

TEST_F(ObjectPermissionTest, TheQuestionMayComeAsAContent) {
  JuxLib::CJuxContent content = JuxLib::CJuxRuntime::CreateContent();
  const std::string xml =
      Question(Entry("attrdef", 1, "owner") + Entry("obj", 8, "JUX.1.500.1.100"));
  // 65001 is the code page of UTF-8, the same one ReadXmlParameterText asks for when it reads a
  // content.
  ASSERT_EQ(content.SetContent(JuxLib::CJuxRuntime::GetThreadTransaction(), xml.c_str(), 1, 65001),
            S_OK);
  CJuxValue answer;
  EXPECT_EQ(Ask(content, answer), S_OK);
  EXPECT_EQ(TextOf(answer), "OK");
}

class XmlKernelValueTest : public ObjectPermissionTest {
 protected:
  // The scalar test changes the number separators through Setup, outside the fixture; without the
  // reset they would stay in force for tests that run later.
  void TearDown() override { WytGuiBase::Setup::Reset(); }

  // Parses first and converts second, so text that is not XML returns the parser's failure with
  // `value` untouched. The attribute passed on is unset, which makes every reading here one at the
  // top.
  HRESULT Read(const std::string& xml, CJuxValue& value) {
    const auto document =
        WytOssXml::CXmlDocument::Create(WytOssXml::kXmlParserDom, WytOssXml::kXmlEncodingDefault);
    if (HRESULT hr = document->LoadFromStr(xml); FAILED(hr)) return hr;
    return XmlToKernelValue(JuxLib::CJuxRuntime::GetThreadTransaction(),
                            document->GetDocumentElement(), value, CJuxObject());
  }
};

TEST_F(XmlKernelValueTest, ScalarsReadByTheirTypeCode) {
  struct Case {
    const char* xml;
    HRESULT result;
    CJuxValue expected;
  };
  CJuxValue two_and_a_half;
  SetFloatValue(two_and_a_half, 2.5);
  // Unreadable text is treated by type: integer, float and date fail with the "invalid value"
  // code, a boolean other than "1" or "0" reads as blank, and an enum reads as 0. For "12x" the
  // number parser stops after 2 of 3 characters, which makes the whole text invalid. Codes 7 and
  // 10 have no reader and fail.
  const Case cases[] = {
      {"<JuxValue type=\"1\">text</JuxValue>", S_OK, JuxLib::CJuxString::FromCStr("text")},
      {"<JuxValue type=\"1\"></JuxValue>", S_OK, CJuxValue()},
      {"<JuxValue>no type</JuxValue>", S_OK, CJuxValue()},
      {"<JuxValue type=\"2\">-42</JuxValue>", S_OK, JuxLib::CJuxInteger::FromInt64(-42)},
      {"<JuxValue type=\"2\">12x</JuxValue>", JuxLib::GetErrorCode(JuxLib::Meta::kErrInvalidValue),
       CJuxValue()},
      {"<JuxValue type=\"3\">1</JuxValue>", S_OK, JuxLib::CJuxBoolean::FromBool(1)},
      {"<JuxValue type=\"3\">0</JuxValue>", S_OK, JuxLib::CJuxBoolean::FromBool(0)},
      {"<JuxValue type=\"3\">true</JuxValue>", S_OK, CJuxValue()},
      {"<JuxValue type=\"4\">x</JuxValue>", S_OK, JuxLib::CJuxEnum::FromInt64(0)},
      {"<JuxValue type=\"5\">2.5</JuxValue>", S_OK, two_and_a_half},
      {"<JuxValue type=\"5\">2.5.1</JuxValue>",
       JuxLib::GetErrorCode(JuxLib::Meta::kErrInvalidValue), CJuxValue()},
      {"<JuxValue type=\"6\">2024-03-05T14:07:09Z</JuxValue>", S_OK,
       JuxLib::CJuxDateTime::FromDateTime({2024, 3, 5, 14, 7, 9})},
      {"<JuxValue type=\"6\">5.3.2024</JuxValue>",
       JuxLib::GetErrorCode(JuxLib::Meta::kErrInvalidValue), CJuxValue()},
      {"<JuxValue type=\"8\">JUX.1.500.1.100</JuxValue>", S_OK,
       JuxLib::Store::Get().MakeObject(Documents::kLetterObject)},
      {"<JuxValue type=\"10\">x</JuxValue>", E_FAIL, CJuxValue()},
      {"<JuxValue type=\"7\">x</JuxValue>", E_FAIL, CJuxValue()},
  };
  // The XML form keeps "." whatever the setup says. With ',' as the decimal separator and '.' for
  // thousands, "2.5" must still read as 2.5, so the whole table runs under both settings.
  for (const char comma : {'.', ','}) {
    WytGuiBase::Setup::Values setup;
    setup.comma = comma;
    setup.thousand = comma == ',' ? '.' : ',';
    WytGuiBase::Setup::Set(setup);
    for (const Case& c : cases) {
      CJuxValue value;
      EXPECT_EQ(Read(c.xml, value), c.result) << c.xml << " comma " << comma;
      EXPECT_TRUE(value == c.expected) << c.xml << " comma " << comma;
    }
  }
}

// Element names are compared exactly, case included: "entry" is passed over without an error, so
// three children give two entries, "a" and "c".
TEST_F(XmlKernelValueTest, DictionariesTakeExactlyNamedEntries) {
  CJuxValue value;
  ASSERT_EQ(Read(Question(Entry("a", 1, "x") +
                          "<entry key=\"b\"><JuxValue type=\"1\">y</JuxValue>"
                          "</entry>" +
                          Entry("c", 2, "3")),
                 value),
            S_OK);
  const auto dictionary = JuxLib::CJuxDictionary::FromValue(value);
  EXPECT_EQ(dictionary.GetEntryCount(), 2u);
  EXPECT_FALSE(dictionary.HasEntry("b"));
  EXPECT_EQ(dictionary.GetEntryValue("c").ToInteger(), 3);
  // Not a JuxDictionary: blank; no child at all: a failure.
  CJuxValue blank;
  // A child of the wrong name is tolerated and leaves the value blank, whereas a missing child
  // means the value is incomplete and fails.
  EXPECT_EQ(Read("<JuxValue type=\"11\"><Other/></JuxValue>", blank), S_OK);
  EXPECT_TRUE(JuxLib::IsNullValue(blank));
  EXPECT_EQ(Read("<JuxValue type=\"11\"></JuxValue>", blank), E_FAIL);
}

}  // namespace
