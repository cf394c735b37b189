/*
 * Tests the escape writer in two ways. The first tests compare its output with fixed strings,
 * including the zero byte, length and value rules. The EscapeReadBack tests instead write a set of
 * awkward texts with their escaped forms to a temporary JSON file and have external parsers read
 * the forms back. Those tests are skipped where a needed program is not installed.
 */
#include "language/texts/placeholderescape.h"

#include "h/juxvaluearray.h"
#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

const std::filesystem::path kTestData = std::filesystem::path(OVT_LANGUAGE_DIR) / "testdata";
// The html5lib reader of the platform's HTML escape test.
const std::filesystem::path kHtmlReader = OVT_HTML_ESCAPE_READER;

// The buffer starts with one byte that is cut off again, so a mode that replaced the buffer
// instead of appending to it would lose a byte of its result.
std::string Escaped(EscapeMode mode, std::string_view text) {
  AnsiStr out("[");
  WriteEscaped(mode, out, text.data(), static_cast<std::uint32_t>(text.size()));
  return std::string(out.View().substr(1));
}

TEST(WriteEscaped, WritesEachModeByteForByte) {
  struct Case {
    EscapeMode mode;
    std::string text;
    std::string escaped;
  };
  // The Base64 text has 16 bytes, one more than five groups of three, hence the "==" at its end.
  // Modes 7 and -1 are outside the list but valid values of the enum, since its underlying type is
  // fixed.
  const std::vector<Case> cases = {
      {EscapeMode::kNone, "<a href=\"x\">&'", "<a href=\"x\">&'"},
      {EscapeMode::kXml, "<a href=\"x\">&'\t", "&lt;a href=&quot;x&quot;&gt;&amp;&#39;\t"},
      {EscapeMode::kJavaScript, "a\nb\rc\"d'e\\f<g>h\ti&",
       "a\\nb\\rc\\\"d\\'e\\\\f\\x3Cg\\x3Eh\ti&"},
      {EscapeMode::kJsStringXml, "a\nb\rc\"d'e\\f<g>h\ti&",
       "a\\nb\\rc\\x22d\\x27e\\\\f\\x3Cg\\x3Eh\\\ti\\x26"},
      {EscapeMode::kUrl, "Ab9.z \xE4-_~/%", "Ab9.z%20%E4%2D%5F%7E%2F%25"},
      {EscapeMode::kBase16, "\x01\xAB z", "01AB207A"},
      {EscapeMode::kBase64, "any carnal pleas", "YW55IGNhcm5hbCBwbGVhcw=="},
      {EscapeMode::kXml, "", ""},
      {static_cast<EscapeMode>(7), "text", ""},
      {static_cast<EscapeMode>(-1), "text", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Escaped(c.mode, c.text), c.escaped)
        << "mode " << static_cast<int>(c.mode) << ": " << c.text;
  }
}

TEST(WriteEscaped, TextModesStopAtTheFirstZeroByteAndEncodingsDoNot) {
  // The length is given because a string built from the bare literal would end at the zero byte.
  const std::string text("a<\0b>", 5);
  EXPECT_EQ(Escaped(EscapeMode::kNone, text), "a<");
  EXPECT_EQ(Escaped(EscapeMode::kXml, text), "a&lt;");
  EXPECT_EQ(Escaped(EscapeMode::kJavaScript, text), "a\\x3C");
  EXPECT_EQ(Escaped(EscapeMode::kUrl, text), "a%3C");
  EXPECT_EQ(Escaped(EscapeMode::kJsStringXml, text), "a\\x3C");
  EXPECT_EQ(Escaped(EscapeMode::kBase16, text), "613C00623E");
  EXPECT_EQ(Escaped(EscapeMode::kBase64, text), "YTwAYj4=");
}

TEST(WriteEscaped, ALengthLimitsWhatIsRead) {
  AnsiStr out;
  // Only the first of the three bytes may be read, so no %20 appears; the second call has length 0
  // and adds nothing.
  WriteEscaped(EscapeMode::kUrl, out, "a b", 1);
  WriteEscaped(EscapeMode::kUrl, out, "<>", 0);
  EXPECT_EQ(out.View(), "a");
}

TEST(WriteEscapedValue, WritesStringsAndListsOfOneStringOnly) {
  const CJuxString text = CJuxString::FromCStr("a&b");
  AnsiStr out;
  WriteEscapedValue(EscapeMode::kXml, out, text);
  WriteEscapedValue(EscapeMode::kXml, out, JuxLib::CJuxValueArray::FromValues(&text, 1));
  WriteEscapedValue(EscapeMode::kXml, out, JuxLib::CJuxInteger::FromInt64(42));
  WriteEscapedValue(EscapeMode::kXml, out, CJuxValue());
  const CJuxValue two[] = {text, text};
  WriteEscapedValue(EscapeMode::kXml, out, JuxLib::CJuxValueArray::FromValues(two, 2));
  // The text appears twice, from the string and from the list of one; the integer, the unset value
  // and the list of two left no trace.
  EXPECT_EQ(out.View(), "a&amp;ba&amp;b");
}

// Texts that try to leave the place they are written to.
const std::vector<std::string> kHostileTexts = {
    "",
    "plain text 123",
    "</script><script>alert(1)</script>",
    "\" onmouseover=\"alert(1)",
    "' onmouseover='alert(1)",
    "\\'; alert(1); //",
    "a\\b\\\\c\\",
    "line\nnext\r\nlast\r",
    "tab\there\t",
    "&amp; &lt; <![CDATA[x]]> <!-- c --> ]]>",
    "${alert(1)} `x`",
    "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 \xE2\x80\xA8\xE2\x80\xA9",
    "100% sure? a=b&c=d#frag /path+x ~-_",
    "\x01\x1F\x7F\x0B\x0C",
};

// Writes the case file before each test and removes it afterwards. Base16 and Base64 are not among
// the forms, as the fixed strings above cover them.
class EscapeReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    // The JSON writer throws on strings that are not valid UTF-8, so a text added to the list has
    // to be valid UTF-8.
    nlohmann::json cases = nlohmann::json::array();
    for (const std::string& text : kHostileTexts) {
      cases.push_back({{"text", text},
                       {"xml", Escaped(EscapeMode::kXml, text)},
                       {"javascript", Escaped(EscapeMode::kJavaScript, text)},
                       {"jsxml", Escaped(EscapeMode::kJsStringXml, text)},
                       {"url", Escaped(EscapeMode::kUrl, text)}});
    }
    // A writable array, because mkstemp puts the chosen name in place of the X letters.
    char name[] = "/tmp/escapecases-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // The descriptor only served to create the file; the stream below opens it again by name.
    close(fd);
    cases_ = name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // another program opens it.
    std::ofstream(cases_) << cases.dump();
  }
  void TearDown() override { std::filesystem::remove(cases_); }

  std::string cases_;
};

TEST_F(EscapeReadBack, ScriptParserReadsTheScriptModesBack) {
  if (!std::filesystem::exists("/usr/bin/node")) GTEST_SKIP() << "no /usr/bin/node";
  EXPECT_EQ(WytGuiTesting::RunProgram(
                {"/usr/bin/node", (kTestData / "escape_check.js").string(), cases_}),
            0);
}

TEST_F(EscapeReadBack, XmlAndHtmlParsersAndUrlDecoderReadTheirModesBack) {
  if (!std::filesystem::exists("/usr/bin/xmllint")) GTEST_SKIP() << "no /usr/bin/xmllint";
  EXPECT_EQ(WytGuiTesting::RunProgram({"/usr/bin/python3", (kTestData / "escape_check.py").string(),
                                       cases_, kHtmlReader.string()}),
            0);
}

}  // namespace
