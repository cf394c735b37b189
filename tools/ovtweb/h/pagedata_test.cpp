// The XML and JSON forms of page data: a contract with the browser-side
// script, so the tests compare whole texts.
#include "h/elementcache.h"
#include "h/elementstack.h"
#include "h/strbuffer.h"
#include "h/testing/bufferservice.h"
#include "h/testing/testschemas.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace TestSchemas;
using CmGen::SchemaInfo;

// The tests take the expected header from the code under test, so a change of its text shows up in
// XmlHeaderIs42Bytes alone.
constexpr std::string_view kHeader = ElementStack::kXmlHeader;

// Builds one tree through `stack_` and reads it back in either form. Each Open needs its Close,
// and the texts are compared after the last one. A failed ASSERT inside a helper ends that helper
// only; the test itself runs on.
class PageDataTest : public ::testing::Test {
 protected:
  void Open(const SchemaInfo& schema, std::uint8_t element) {
    ASSERT_EQ(stack_.Push(&schema, element, nullptr, true), S_OK);
  }
  // `value` dies with this call, so Push has to take what it needs from it before it returns.
  void OpenWithText(const SchemaInfo& schema, std::uint8_t element, const char* text,
                    bool escape = true) {
    ElementValue value = ElementValue::Text(text);
    ASSERT_EQ(stack_.Push(&schema, element, &value, escape), S_OK);
  }
  // Goes to the innermost open element, so attributes of a parent are set before its children are
  // opened or after they are closed.
  void Set(std::uint8_t index, ElementValue value) {
    ASSERT_EQ(stack_.SetAttribute(index, value), S_OK);
  }
  // Popping without a value keeps the text given at Push.
  void Close() { ASSERT_EQ(stack_.Pop(nullptr, true), S_OK); }
  // An element without children or attributes of its own.
  void Add(const SchemaInfo& schema, std::uint8_t element, const char* text = nullptr) {
    // A null `text` pushes no value at all, which is not the same call as pushing an empty text.
    if (text) {
      OpenWithText(schema, element, text);
    } else {
      Open(schema, element);
    }
    Close();
  }

  // `tiny` selects the short member names. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value, and the text is copied out because the buffer ends here.
  std::string Json(bool tiny = false) {
    StrBuffer buffer;
    EXPECT_EQ(S_OK, stack_.GetRoot()->SerializeJSON(buffer, tiny));
    return std::string(buffer.View());
  }
  std::string Xml() {
    StrBuffer buffer;
    EXPECT_EQ(stack_.SerializeXMLDocument(buffer), S_OK);
    return std::string(buffer.View());
  }

  // Holds one tree at a time: tests that build several call ReleaseNodes between them, or
  // GenerateOutput, which leaves no root behind.
  ElementStack stack_;
};

// The menu "File" with one entry "Open" of type 1.
TEST_F(PageDataTest, MenuExampleInAllThreeForms) {
  Open(kMenuSchema, kMenu);
  Set(kMenuText, ElementValue::Text("File"));
  Open(kMenuSchema, kMenuEntry);
  Set(kMenuType, ElementValue::Int32(1));
  Set(kMenuText, ElementValue::Text("Open"));
  Close();
  Close();

  // The entry stands in an array although there is just one: the schema lets it repeat, and the
  // form does not depend on how many there are.
  EXPECT_EQ(Json(), R"({"m$text":"File","m$menuEntry":[{"m$type":1,"m$text":"Open"}]})");
  EXPECT_EQ(Json(true), R"({"e":"File","Ma":[{"t":1,"e":"Open"}]})");
  EXPECT_EQ(Xml(),
            std::string(kHeader) + R"(<Menu text="File"><MenuEntry type="1" text="Open"/></Menu>)");
}

TEST_F(PageDataTest, XmlHeaderIs42Bytes) {
  EXPECT_EQ(kHeader, R"(<?xml version = "1.0" encoding = "utf-8"?>)");
  EXPECT_EQ(kHeader.size(), 42u);
}

TEST_F(PageDataTest, EmptyElement) {
  Add(kMenuSchema, kMenuEntry);
  // JSON does not name the root element; its name appears in XML only.
  EXPECT_EQ(Json(), "{}");
  EXPECT_EQ(Xml(), std::string(kHeader) + "<MenuEntry/>");
}

TEST_F(PageDataTest, AttributesFollowTheSchemaTableAndSkipEmptyOnes) {
  Open(kMenuSchema, kMenuEntry);
  // Set in the order icon, text, type but written type first, as the table has it. The empty icon
  // is left out, and the Boolean is written as 1.
  Set(kMenuIcon, ElementValue::Text(""));
  Set(kMenuText, ElementValue::Text("Open"));
  Set(kMenuType, ElementValue::Boolean(true));
  Close();
  EXPECT_EQ(Json(), R"({"m$type":1,"m$text":"Open"})");
  EXPECT_EQ(Xml(), std::string(kHeader) + R"(<MenuEntry type="1" text="Open"/>)");
}

TEST_F(PageDataTest, SlotsPastTheSchemaAreNotWritten) {
  Open(kMenuSchema, kMenuEntry);
  // Setting an index the schema does not know succeeds; the value just never reaches the output.
  Set(99, ElementValue::Text("hidden"));
  Close();
  EXPECT_EQ(Json(), "{}");
  EXPECT_EQ(Xml(), std::string(kHeader) + "<MenuEntry/>");
}

TEST_F(PageDataTest, TextFollowsChildren) {
  // The text is given before the child is opened, yet is written behind it, in JSON under the key
  // "_". The ampersand is escaped in XML only.
  OpenWithText(kMenuSchema, kMenu, "a&b");
  Add(kMenuSchema, kMenuEntry);
  Close();
  EXPECT_EQ(Json(), R"({"m$menuEntry":[{}],"_":"a&b"})");
  EXPECT_EQ(Xml(), std::string(kHeader) + "<Menu><MenuEntry/>a&amp;b</Menu>");
}

TEST_F(PageDataTest, NumericTextIsBareInJson) {
  Open(kMenuSchema, kMenu);
  ElementValue count = ElementValue::Int64(-7);
  // A value handed over at Pop becomes the element's text, and its numeric type is what leaves out
  // the quotes.
  ASSERT_EQ(stack_.Pop(&count, true), S_OK);
  EXPECT_EQ(Json(), R"({"_":-7})");
  EXPECT_EQ(Xml(), std::string(kHeader) + "<Menu>-7</Menu>");
}

TEST_F(PageDataTest, UnescapedTextGoesIntoXmlAsItIs) {
  OpenWithText(kPageSchema, kPage, "<b>bold</b>", false);
  Close();
  EXPECT_EQ(Xml(), std::string(kHeader) + "<Page><b>bold</b></Page>");
  // The flag makes no difference here, since nothing in this text needs escaping in JSON: a
  // closing tag gets a backslash only when it starts with "</script".
  EXPECT_EQ(Json(), R"({"_":"<b>bold</b>"})");
}

TEST_F(PageDataTest, RepeatingChildrenFormOneArray) {
  Open(kMenuSchema, kMenu);
  Add(kMenuSchema, kMenuEntry);
  Open(kMenuSchema, kMenuEntry);
  Set(kMenuType, ElementValue::Int32(3));
  Close();
  Close();
  // A child without content still keeps its place in the array as {}.
  EXPECT_EQ(Json(), R"({"m$menuEntry":[{},{"m$type":3}]})");
  EXPECT_EQ(Json(true), R"({"Ma":[{},{"t":3}]})");
}

class PageDataTraceTest : public TempEnvTest {
 protected:
  // A trace file that does not exist reads as an empty text, so the search for the line then fails
  // the test.
  std::string TraceText() {
    std::ifstream file(Dir() / "trace.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

// HeaderLayout may occur once in a Page: the second is dropped from JSON,
// with a trace line, but kept in XML.
TEST_F(PageDataTraceTest, SecondSingleChildIsDroppedFromJson) {
  // The trace has to be directed to the file before SerializeJSON runs, since that call writes the
  // line looked for.
  SetSetting("OVT_TRACE", (Dir() / "trace.log").string());
  ElementStack stack;
  ElementValue first = ElementValue::Text("one.png");
  ElementValue second = ElementValue::Text("two.png");
  ASSERT_EQ(stack.Push(&kPageSchema, kPage, nullptr, true), S_OK);
  for (const ElementValue* logo : {&first, &second}) {
    ASSERT_EQ(stack.Push(&kPageSchema, kHeaderLayout, nullptr, true), S_OK);
    ASSERT_EQ(stack.SetAttribute(kLogo, *logo), S_OK);
    ASSERT_EQ(stack.Pop(nullptr, true), S_OK);
  }
  StrBuffer json;
  ASSERT_EQ(S_OK, stack.GetRoot()->SerializeJSON(json, false));
  // The member is a plain object, not an array, so it has room for one child, and the first one
  // wins.
  EXPECT_EQ(json.View(), R"({"p$headerLayout":{"p$logo":"one.png"}})");
  EXPECT_NE(TraceText().find("ElementNode::SerializeJSON: invalid schema value: ignored invalid "
                             "multiple value name P node Page subnode HeaderLayout"),
            std::string::npos);

  StrBuffer xml;
  // SerializeXML on a node writes no header; SerializeXMLDocument, which Xml() uses, does.
  ASSERT_EQ(S_OK, stack.GetRoot()->SerializeXML(xml));
  EXPECT_EQ(xml.View(),
            R"(<Page><HeaderLayout logo="one.png"/><HeaderLayout logo="two.png"/></Page>)");
}

TEST_F(PageDataTest, LeafElementsAreBareTexts) {
  Open(kPageSchema, kObjectInfo);
  Set(kName, ElementValue::Text("Report"));
  Add(kPageSchema, kText, "first");
  Add(kPageSchema, kText, "second");
  Close();
  // Text is a leaf in the schema, so its children become strings instead of objects with a "_"
  // member. XML makes no such difference.
  EXPECT_EQ(Json(), R"({"p$name":"Report","p$text":["first","second"]})");
  EXPECT_EQ(Xml(),
            std::string(kHeader) +
                R"(<ObjectInfo name="Report"><Text>first</Text><Text>second</Text></ObjectInfo>)");
}

// Values are escaped a block at a time straight into the answer: a byte to
// escape is found in every place of a block and of the short rest behind
// the blocks, in attributes and leaf texts alike, and a value too long to
// be given room for at once is escaped whole too.
TEST_F(PageDataTest, ValuesAreEscapedWhereverTheirSpecialBytesFall) {
  // A value's special part and what JSON must make of it. The control byte becomes U+FFFD, three
  // bytes in UTF-8, so the output may be longer than the input.
  struct Special {
    const char* text;
    const char* json;
  } specials[] = {
      {"\"", "\\\""}, {"\n", "\\n"}, {"\x01", "\xEF\xBF\xBD"}, {"</script", "<\\/script"}};
  std::vector<std::pair<std::size_t, std::size_t>> places;  // length, position
  // `length` counts the filler alone, and `at` says how much of it stands in front: length 4 and
  // position 1 give one 'a', the special part, then three more. `at` equal to `length` puts the
  // special part last. This makes 861 places.
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t at = 0; at <= length; ++at) places.push_back({length, at});
  }
  // For long values only the start, the middle and the end are tried, which adds 9 places. Testing
  // every position here would cost far too many documents.
  for (std::size_t length : {4095, 4100, 20000}) {
    for (std::size_t at : {std::size_t{0}, length / 2, length}) places.push_back({length, at});
  }
  for (const Special& special : specials) {
    for (const auto& [length, at] : places) {
      const std::string head(at, 'a');
      const std::string tail(length - at, 'a');
      const std::string text = head + special.text + tail;
      Open(kPageSchema, kObjectInfo);
      Set(kName, ElementValue::Text(text.c_str()));
      Add(kPageSchema, kText, text.c_str());
      Close();
      const std::string json = head + special.json + tail;
      EXPECT_EQ(Json(), R"({"p$name":")" + json + R"(","p$text":[")" + json + R"("]})")
          << special.text << " at " << at << " of " << length;
      // The finished tree has to go before the next round can open a root of its own.
      stack_.ReleaseNodes();
    }
  }
}

// A leaf opened without a text on a node that once held a number is still
// a string.
TEST_F(PageDataTest, ReusedLeafWithoutTextIsAnEmptyString) {
  // Starts with an emptied cache, so that nodes left by earlier tests do not get in the way of the
  // reuse tested here.
  GetElementCache().ClearNodes();
  Open(kPageSchema, kObjectInfo);
  Open(kPageSchema, kText);
  ElementValue number = ElementValue::Int32(5);
  ASSERT_EQ(stack_.Pop(&number, true), S_OK);
  Close();
  EXPECT_EQ(Json(), R"({"p$text":[5]})");
  stack_.ReleaseNodes();

  Open(kPageSchema, kObjectInfo);
  Add(kPageSchema, kText);
  Close();
  // The type of the earlier number must not survive: the leaf has to come out as a quoted empty
  // string.
  EXPECT_EQ(Json(), R"({"p$text":[""]})");
}

TEST_F(PageDataTest, ForeignChildrenComeLastAsArraysBySchemaThenElement) {
  Open(kPageSchema, kPage);
  Set(kCaption, ElementValue::Text("Title"));
  Open(kCommonSchema, kOptionList);
  Set(kAppearance, ElementValue::Int32(2));
  Open(kCommonSchema, kOption);
  Set(kValue, ElementValue::Text("v1"));
  Close();
  Close();
  Add(kMenuSchema, kMenu);
  Add(kCommonSchema, kOption);
  Add(kPageSchema, kHeaderLayout);
  Add(kCommonSchema, kOptionList);
  Close();

  // HeaderLayout was added fourth but leads, as it belongs to the page's own schema, and is a
  // plain object because it may not repeat. Foreign children always form arrays, even a single
  // Menu. Option comes before Menu, though added after it, because the schema it shares with
  // OptionList came first.
  EXPECT_EQ(Json(), R"({"p$caption":"Title","p$headerLayout":{},)"
                    R"("c$optionList":[{"c$appearance":2,"c$option":[{"c$value":"v1"}]},{}],)"
                    R"("c$option":[{}],"m$menu":[{}]})");
  EXPECT_EQ(Json(true),
            R"({"caption":"Title","HeaderLayout":{},"C":[{"a":2,"Ca":[{"v":"v1"}]},{}],)"
            R"("Ca":[{}],"M":[{}]})");
  // XML knows no groups: the children stand in the order they were added, with the two OptionLists
  // apart.
  EXPECT_EQ(Xml(), std::string(kHeader) +
                       R"(<Page caption="Title"><OptionList appearance="2"><Option value="v1"/>)"
                       R"(</OptionList><Menu/><Option/><HeaderLayout/><OptionList/></Page>)");
}

// The groups of a node's members follow from its children whatever the
// order and mix in which they came, also when the first child starts a
// group of its own.
TEST_F(PageDataTest, GroupsFollowTheChildrenWhateverComesFirst) {
  struct Child {
    const SchemaInfo* schema;
    std::uint8_t element;
  };
  // DocBody is a leaf that may repeat, hence the arrays of empty strings. The fourth case puts the
  // page's own DocBody before a foreign Option that came earlier; the last one shows that foreign
  // schemas follow their first appearance, not a fixed order.
  const struct {
    std::vector<Child> children;
    const char* json;
  } kCases[] = {
      {{{&kCommonSchema, kOption}, {&kCommonSchema, kOption}}, R"({"c$option":[{},{}]})"},
      {{{&kPageSchema, kDocBody}, {&kPageSchema, kDocBody}}, R"({"p$docBody":["",""]})"},
      {{{&kPageSchema, kDocBody}, {&kPageSchema, kHeaderLayout}},
       R"({"p$docBody":[""],"p$headerLayout":{}})"},
      {{{&kCommonSchema, kOption}, {&kPageSchema, kDocBody}, {&kCommonSchema, kOption}},
       R"({"p$docBody":[""],"c$option":[{},{}]})"},
      {{{&kMenuSchema, kMenu}, {&kCommonSchema, kOption}, {&kMenuSchema, kMenu}},
       R"({"m$menu":[{},{}],"c$option":[{}]})"},
  };
  for (const auto& c : kCases) {
    Open(kPageSchema, kPage);
    for (const Child& child : c.children) Add(*child.schema, child.element);
    Close();
    EXPECT_EQ(Json(), c.json);
    stack_.ReleaseNodes();
  }
}

// A finished tree handed to the front of a node's children starts a group
// before theirs.
TEST_F(PageDataTest, AHandedOverTreeLeadsTheGroups) {
  ElementStack menu;
  ASSERT_EQ(menu.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  ASSERT_EQ(menu.Pop(nullptr, true), S_OK);
  Open(kPageSchema, kPage);
  Add(kPageSchema, kDocBody);
  ElementNode* page = nullptr;
  // The page must still be open here, because it is taken as the current element of the stack.
  ASSERT_EQ(stack_.GetCurrentElement(&page), S_OK);
  ASSERT_TRUE(menu.HandOverRoot(page));
  Close();
  // Members of the page's own schema are still written first, so the menu follows docBody even
  // though it joined at the front of the children.
  EXPECT_EQ(Json(), R"({"p$docBody":[""],"m$menu":[{}]})");
}

TEST(SchemaInfoTest, RepeatRules) {
  // A copy, so that the shared schema keeps its masks. Where no mask can answer, the rule says
  // that a child may repeat: an array keeps every child, whereas a wrong "no" would drop all but
  // the first from JSON.
  SchemaInfo no_masks = kWideSchema;
  no_masks.multiple_masks = nullptr;
  struct Case {
    const SchemaInfo* schema;
    std::uint32_t parent;
    std::uint32_t child;
    bool repeats;
  } cases[] = {
      {&kWideSchema, 0, 5, true},    // listed
      {&kWideSchema, 0, 6, false},   // not listed
      {&kWideSchema, 0, 63, false},  // the last index a mask holds
      {&kWideSchema, 0, 64, true},   // past the mask: may repeat
      {&kWideSchema, 0, 69, true},
      {&kWideSchema, 1, 5, false},
      {&kWideSchema, 70, 5, true},  // outside the schema
      {&kWideSchema, 0, 70, true},
      {&no_masks, 0, 6, true},
      {&kMenuSchema, kMenu, kMenuEntry, true},
      {&kMenuSchema, kMenu, kMenu, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.schema->MayRepeat(c.parent, c.child), c.repeats) << c.parent << "/" << c.child;
  }
}

TEST_F(PageDataTest, IndexesPastTheMaskRepeat) {
  Open(kWideSchema, 0);
  // Element 66 lies past the mask and 5 is listed, so both form arrays of two. Element 6 is not
  // listed, so its second child is dropped and a single {} remains.
  for (std::uint8_t element : {66, 5, 66, 5, 6, 6}) Add(kWideSchema, element);
  Close();
  EXPECT_EQ(Json(), R"({"e66":[{},{}],"e5":[{},{}],"e6":{}})");
}

TEST_F(PageDataTest, GenerateOutputByFlags) {
  struct Case {
    std::uint32_t flags;
    std::string output;
  } cases[] = {
      {ElementStack::kOutputXml, std::string(kHeader) + "<Menu/>"},
      {ElementStack::kOutputJson, "{}"},
      {ElementStack::kOutputXml | ElementStack::kOutputJson, std::string(kHeader) + "<Menu/>"},
      {0, ""},
  };
  // With both flags set XML alone is written, and with none nothing is, which still counts as
  // success. The tree is built anew in each round because GenerateOutput releases it whatever the
  // flags.
  for (const Case& c : cases) {
    Add(kMenuSchema, kMenu);
    TestBufferService service;
    EXPECT_EQ(stack_.GenerateOutput(c.flags, &service), S_OK) << c.flags;
    EXPECT_EQ(service.buffer.View(), c.output) << c.flags;
    EXPECT_EQ(stack_.GetRoot(), nullptr) << c.flags;
  }
}

TEST_F(PageDataTest, GenerateOutputFailures) {
  TestBufferService service;
  // Without a tree either form fails, and nothing is written to the service's buffer.
  EXPECT_EQ(stack_.GenerateOutput(ElementStack::kOutputJson, &service), E_UNEXPECTED);
  EXPECT_EQ(stack_.GenerateOutput(ElementStack::kOutputXml, &service), E_UNEXPECTED);
  EXPECT_EQ(service.buffer.GetLength(), 0u);

  Add(kMenuSchema, kMenu);
  // The tree is released on failure too, which is why the next case has to build another.
  EXPECT_EQ(stack_.GenerateOutput(ElementStack::kOutputJson, nullptr), E_POINTER);
  EXPECT_EQ(stack_.GetRoot(), nullptr);

  Add(kMenuSchema, kMenu);
  // The service's own error code is passed on unchanged.
  service.result = E_ACCESSDENIED;
  EXPECT_EQ(stack_.GenerateOutput(ElementStack::kOutputJson, &service), E_ACCESSDENIED);
  EXPECT_EQ(stack_.GetRoot(), nullptr);
  EXPECT_EQ(service.buffer.GetLength(), 0u);
}

// --- Every output from valid UTF-8 is accepted by strict parsers ---

const char* const kHardTexts[] = {
    "control \x01\x02\x08\x0B\x0C\x0E\x1F\x7F end",
    "quotes \" ' and \\ backslash \\\" \\u0041",
    "</script><script>alert(1)</script> </SCRIPT <\\/script",
    "tab\tline\nreturn\r",
    "outside the BMP: \xF0\x9F\x98\x80 \xF0\x9D\x84\x9E",
    "line separators \xE2\x80\xA8\xE2\x80\xA9 and caf\xC3\xA9",
    "markup & <![CDATA[ x ]]> <!-- c --> &amp; &#0; > <",
};

// The text as JSON gives it back: control bytes other than tab, line feed
// and carriage return, and DEL, become U+FFFD.
std::string Decoded(std::string text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, the bytes of a multi-byte character are negative and would pass for
    // control bytes below 0x20 without this cast.
    auto byte = static_cast<unsigned char>(c);
    bool replaced = (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F;
    out += replaced ? std::string("\xEF\xBF\xBD") : std::string(1, c);
  }
  return out;
}

// Pipes `text` into `command`; true when it exits with 0.
bool Accepts(const char* command, std::string_view text) {
  FILE* pipe = popen(command, "w");
  if (pipe == nullptr) return false;
  std::fwrite(text.data(), 1, text.size(), pipe);
  // pclose gives the wait status, which is 0 only for a normal exit with 0. A killed command or a
  // failed pclose therefore counts as a refusal.
  return pclose(pipe) == 0;
}

class StrictParserTest : public PageDataTest {
 protected:
  // A page that carries every hard text as an attribute, a text, a leaf and
  // a foreign attribute.
  void BuildHardPage() {
    // The first two texts also go into the page's own text and caption, and the number checks that
    // an integer attribute stays bare.
    OpenWithText(kPageSchema, kPage, kHardTexts[0]);
    Set(kCaption, ElementValue::Text(kHardTexts[1]));
    Set(kObject, ElementValue::Int64(-42));
    Open(kPageSchema, kObjectInfo);
    for (const char* text : kHardTexts) Add(kPageSchema, kText, text);
    Close();
    Open(kCommonSchema, kOptionList);
    for (const char* text : kHardTexts) {
      Open(kCommonSchema, kOption);
      Set(kValue, ElementValue::Text(text));
      Close();
    }
    Close();
    Close();
  }
};

TEST_F(StrictParserTest, JsonRoundTripsTheTexts) {
  BuildHardPage();
  // The parser undoes the escapes, so a text must come back as it went in, except for the bytes
  // that Decoded replaces.
  nlohmann::json page = nlohmann::json::parse(Json());
  EXPECT_EQ(page["_"], Decoded(kHardTexts[0]));
  EXPECT_EQ(page["p$caption"], Decoded(kHardTexts[1]));
  EXPECT_EQ(page["p$object"], -42);
  std::size_t i = 0;
  for (const char* text : kHardTexts) {
    EXPECT_EQ(page["p$objectInfo"]["p$text"][i], Decoded(text)) << text;
    // OptionList is foreign to the page and therefore an array, hence the [0]; ObjectInfo is not
    // and is read directly.
    EXPECT_EQ(page["c$optionList"][0]["c$option"][i]["c$value"], Decoded(text)) << text;
    ++i;
  }
  // Searched in the raw output, because the parser turns "<\/script" back into "</script".
  EXPECT_EQ(Json().find("</script"), std::string::npos);
}

TEST_F(StrictParserTest, PythonAcceptsBothJsonForms) {
  // A machine without the tool skips the test instead of failing it.
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/python3";
  BuildHardPage();
  const char* command = "/usr/bin/python3 -c 'import json,sys; json.load(sys.stdin)'";
  EXPECT_TRUE(Accepts(command, Json()));
  EXPECT_TRUE(Accepts(command, Json(true)));
  EXPECT_FALSE(Accepts(command, "{\"broken\":}"));  // the check can fail
}

TEST_F(StrictParserTest, XmllintAcceptsTheXml) {
  if (access("/usr/bin/xmllint", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/xmllint";
  BuildHardPage();
  // The lone dash makes xmllint read standard input. Its messages are thrown away, since the
  // broken document below is meant to cause some.
  const char* command = "/usr/bin/xmllint --noout - 2>/dev/null";
  EXPECT_TRUE(Accepts(command, Xml()));
  EXPECT_FALSE(Accepts(command, "<a><b></a>"));  // the check can fail
}

}  // namespace
