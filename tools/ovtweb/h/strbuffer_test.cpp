#include "h/strbuffer.h"

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WytGuiBase::AnsiStr;

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

std::string Json(const char* text) {
  StrBuffer buffer;
  return std::string(buffer.AppendJsonString(text).View());
}

std::string Xml(const char* text) {
  StrBuffer buffer;
  return std::string(buffer.AppendXmlText(text).View());
}

TEST(StrBufferTest, FreshBufferHasTheInitialBlock) {
  StrBuffer buffer;
  EXPECT_EQ(buffer.GetCapacity(), 65536u);
  EXPECT_EQ(buffer.GetLength(), 0u);
  EXPECT_EQ(buffer.GetStatus(), S_OK);
  AnsiStr text("old");
  EXPECT_EQ(buffer.GetString(&text), S_OK);
  EXPECT_TRUE(text.IsEmpty());
}

TEST(StrBufferTest, GrowSizeAddsAQuarterAnd64KiBWithin32Bits) {
  struct Case {
    std::uint64_t needed;
    std::uint32_t size;
  } cases[] = {
      {0, 65536},
      {65537, 147457},
      {100000, 190536},
      {0xCCCC0000, UINT32_MAX},  // a quarter more no longer fits
      {UINT32_MAX, UINT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(StrBuffer::GetGrowSize(c.needed), c.size) << c.needed;
}

TEST(StrBufferTest, ReserveGrowsOnlyPastTheCapacityAndKeepsTheText) {
  StrBuffer buffer;
  buffer.AppendCStr("kept");
  ASSERT_NE(buffer.Reserve(65536, 4), nullptr);
  EXPECT_EQ(buffer.GetCapacity(), 65536u);
  char* end = buffer.Reserve(65537, 4);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(buffer.GetCapacity(), 147457u);
  EXPECT_EQ(std::string(end - 4, 4), "kept");
}

TEST(StrBufferTest, AppendsChainAndGrowAcrossTheBlock) {
  StrBuffer buffer;
  std::string expected;
  std::string chunk(1000, 'x');
  for (int i = 0; i < 70; ++i) {
    buffer.Append(chunk).AppendChar('|').AppendNewline();
    expected += chunk + "|\n";
  }
  EXPECT_EQ(buffer.View(), expected);
  // The 66th chunk is the first that doesn't fit.
  EXPECT_EQ(buffer.GetCapacity(), StrBuffer::GetGrowSize(65 * 1002 + 1000));
  AnsiStr text;
  EXPECT_EQ(buffer.GetString(&text), S_OK);
  EXPECT_EQ(text.View(), expected);
}

TEST(StrBufferTest, EmptyAbsentAndZeroAppendNothing) {
  StrBuffer buffer;
  buffer.AppendCStr(nullptr).AppendCStr("").AppendChar('\0').AppendAnsiStr(AnsiStr());
  buffer.AppendJsonString(nullptr).AppendJsonString("").AppendXmlText(nullptr).AppendXmlText("");
  EXPECT_EQ(buffer.GetLength(), 0u);
  EXPECT_EQ(buffer.GetStatus(), S_OK);
}

TEST(StrBufferTest, AppendValueTakesKernelStringsOnly) {
  StrBuffer buffer;
  JuxLib::CJuxString text = JuxLib::CJuxString::FromCStr("abc");
  buffer.AppendValue(text);
  buffer.AppendValue(JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr("-def")));
  buffer.AppendValue(JuxLib::CJuxInteger::FromInt64(42));
  buffer.AppendValue(JuxLib::CJuxString());
  EXPECT_EQ(buffer.View(), "abc-def");
}

TEST(StrBufferTest, Escapes) {
  struct Case {
    std::string (*escape)(const char*);
    const char* input;
    const char* output;
  } cases[] = {
      {Json, "a\tb", "a\\tb"},
      {Json, "line\nfeed\r", "line\\nfeed\\r"},
      {Json, "say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/"},
      {Json, "\x01|\x0B|\x0C|\x1F|\x7F",
       "\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD"},
      {Json, "caf\xC3\xA9", "caf\xC3\xA9"},
      {Json, "</script>", "<\\/script>"},
      {Json, "</ScRiPt>", "<\\/ScRiPt>"},
      {Json, "a</script</SCRIPT", "a<\\/script<\\/SCRIPT"},
      {Json, "</scrip", "</scrip"},
      {Json, "<br/>", "<br/>"},
      {Json, "<", "<"},
      {Json, "'/<>&", "'/<>&"},
      {Xml, "a<b & 'c'", "a&lt;b &amp; &apos;c&apos;"},
      {Xml, "\"q\" > p", "&quot;q&quot; &gt; p"},
      {Xml, "tab\there\nand\rthere", "tab\there\nand\rthere"},
      {Xml, "\x02\x7F", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {Xml, "</script>", "&lt;/script&gt;"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.escape(c.input), c.output) << c.input;
}

TEST(StrBufferTest, HtmlEscapedAppendsWhatEscapeHtmlGives) {
  const std::string_view texts[] = {"",
                                    "plain",
                                    "a&b<c>d\"e'f",
                                    "&&",
                                    "<script>'x'</script>",
                                    std::string_view("nul\0inside&", 12),
                                    "caf\xC3\xA9 & \x01"};
  for (std::string_view text : texts) {
    StrBuffer buffer;
    buffer.Append("[").AppendHtmlEscaped(text);
    EXPECT_EQ(buffer.View(), "[" + WytGuiBase::EscapeHTML(text)) << text;
  }
}

// Long texts are scanned sixteen, then eight bytes at a time: a byte that
// needs escaping is found in every place of a block, of a word and of the
// short rest behind them, whatever the text's length, and the text's end
// bounds the look for "</script".
TEST(StrBufferTest, EscapesAnywhereInALongText) {
  for (const char* special : {"\"", "\\", "\n", "\x01", "\x7F", "</script", "&", "'", ">"}) {
    for (std::size_t length = 0; length <= 24; ++length) {
      const std::string plain(length, 'a');
      for (std::size_t at = 0; at <= plain.size(); ++at) {
        const std::string head = plain.substr(0, at);
        const std::string tail = plain.substr(at);
        const std::string text = head + special + tail;
        EXPECT_EQ(Json(text.c_str()), head + Json(special) + tail) << special << " at " << at;
        EXPECT_EQ(Xml(text.c_str()), head + Xml(special) + tail) << special << " at " << at;
      }
    }
  }
  StrBuffer buffer;
  const std::string text = "0123456789</script";
  buffer.AppendJsonString(std::string_view(text).substr(0, text.size() - 1));
  EXPECT_EQ(buffer.View(), "0123456789</scrip");
  buffer.Reset();
  buffer.AppendJsonString(std::string_view("0123456789\0abcdefgh", 19));
  EXPECT_EQ(buffer.View(), "0123456789");
}

// A long text is escaped in slices: a byte to escape, or a "</script",
// where one slice ends and the next begins is escaped as anywhere else.
TEST(StrBufferTest, EscapesAcrossTheSlicesOfALongText) {
  constexpr std::size_t kLength = 40000;
  constexpr std::size_t kPlaces[] = {16376, 16380, 16383, 16384, 16385, 32767, 32768, kLength};
  for (std::size_t at : kPlaces) {
    for (const char* special : {"\"", "\x01", "</script"}) {
      const std::string head(at, 'a');
      const std::string tail(kLength - at, 'a');
      EXPECT_EQ(Json((head + special + tail).c_str()), head + Json(special) + tail)
          << special << " at " << at;
    }
  }
}

// Well-formed UTF-8 is copied as it is; a byte that starts no well-formed
// sequence (an overlong form, a surrogate, a stray or cut-short byte)
// becomes U+FFFD, so that every answer stays UTF-8 whatever was stored.
TEST(StrBufferTest, WellFormedUtf8PassesAndOtherHighBytesBecomeTheReplacement) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string input;
    std::string output;
  } cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"t\xC0\xAF\xE0\x80\xAF", "t" + r + r + r + r + r},
      {"t\xFF\xFE\x80", "t" + r + r + r},
      {"t\xED\xA0\x80", "t" + r + r + r},
      {"a\xE2\x82", "a" + r + r},
      {"\xF4\x90\x80\x80", r + r + r + r},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Json(c.input.c_str()), c.output) << c.input;
    EXPECT_EQ(Xml(c.input.c_str()), c.output) << c.input;
  }
}

// A sequence where one slice of a long text ends and the next begins, or in
// the short rest, is copied whole.
TEST(StrBufferTest, Utf8SequencesAcrossTheSlicesOfALongTextStayWhole) {
  constexpr std::size_t kLength = 40000;
  for (std::size_t at : {16381u, 16382u, 16383u, 16384u, 39990u, 39997u}) {
    for (const char* sequence : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
      const std::string text = std::string(at, 'a') + sequence + std::string(kLength - at, 'a');
      EXPECT_EQ(Json(text.c_str()), text) << at;
    }
  }
}

TEST(StrBufferTest, TextOf4GiBFailsWithoutAppending) {
  StrBuffer buffer;
  buffer.AppendCStr("abc");
  // Never read: the length check comes first.
  const char* bogus = "x";
  buffer.Append({bogus, static_cast<std::size_t>(k4GiB - 3)});
  EXPECT_EQ(buffer.GetStatus(), E_OUTOFMEMORY);
  EXPECT_EQ(buffer.GetLength(), 0u);
  EXPECT_EQ(buffer.View(), "");
}

TEST(StrBufferTest, ReserveBeyond32BitsFails) {
  StrBuffer buffer;
  EXPECT_EQ(buffer.Reserve(k4GiB, 0), nullptr);
  EXPECT_EQ(buffer.GetStatus(), E_OUTOFMEMORY);
}

TEST(StrBufferTest, FailureIsStickyUntilReset) {
  StrBuffer buffer;
  buffer.Append({"x", static_cast<std::size_t>(k4GiB)});
  ASSERT_EQ(buffer.GetStatus(), E_OUTOFMEMORY);

  buffer.AppendCStr("later").AppendChar('c').AppendJsonString("j").AppendXmlText("x");
  EXPECT_EQ(buffer.GetLength(), 0u);
  AnsiStr text("untouched");
  EXPECT_EQ(buffer.GetString(&text), E_OUTOFMEMORY);
  EXPECT_EQ(text.View(), "untouched");

  buffer.Reset();
  EXPECT_EQ(buffer.GetStatus(), S_OK);
  buffer.AppendCStr("again");
  EXPECT_EQ(buffer.GetString(&text), S_OK);
  EXPECT_EQ(text.View(), "again");
}

TEST(StrBufferTest, ResetKeepsTheGrownBlock) {
  StrBuffer buffer;
  buffer.Append(std::string(70000, 'x'));
  std::uint32_t grown = buffer.GetCapacity();
  ASSERT_GT(grown, StrBuffer::kInitialCapacity);
  buffer.Reset();
  EXPECT_EQ(buffer.GetStatus(), S_OK);
  EXPECT_EQ(buffer.GetLength(), 0u);
  EXPECT_EQ(buffer.GetCapacity(), grown);
}

// The replacement from an offset on: bytes before it stay, runs of the byte
// and bytes at either end are each replaced once, a full block grows.
TEST(StrBufferTest, ReplaceByteFromExpandsInPlace) {
  struct Case {
    std::string text;
    std::uint32_t start;
    std::string expected;
  };
  const std::string large(StrBuffer::kInitialCapacity - 2, 'a');
  const Case cases[] = {
      {"", 0, ""},
      {"abc", 0, "abc"},
      {"<", 0, "\\u003c"},
      {"<a<<b<", 0, "\\u003ca\\u003c\\u003cb\\u003c"},
      {"<head>\"<x\"", 6, "<head>\"\\u003cx\""},
      {"<<", 2, "<<"},
      {"<<", 9, "<<"},
      {large + "<<", 0, large + "\\u003c\\u003c"},
  };
  for (const Case& c : cases) {
    StrBuffer buffer;
    buffer.Append(c.text).ReplaceByteFrom(c.start, '<', "\\u003c");
    EXPECT_EQ(buffer.View(), c.expected) << c.text.substr(0, 20);
    EXPECT_EQ(buffer.GetStatus(), S_OK);
  }
  StrBuffer buffer;
  EXPECT_EQ(buffer.Append("a<b").ReplaceByteFrom(0, '<', "").View(), "a<b");
}

}  // namespace
