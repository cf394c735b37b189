#include "com/bstr.h"

#include "com/inplacebstr.h"

#include <gtest/gtest.h>

namespace {

TEST(BstrTest, LengthPrefixAndTerminator) {
  Bstr s(std::u16string_view(u"abc"));
  EXPECT_EQ(SysStringLen(s.Get()), 3u);
  EXPECT_EQ(SysStringByteLen(s.Get()), 6u);
  EXPECT_EQ(s.Get()[3], u'\0');
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
}

TEST(BstrTest, EmbeddedZeroKeepsLength) {
  const char16_t text[] = {u'a', 0, u'b'};
  Bstr s(std::u16string_view(text, 3));
  EXPECT_EQ(s.Length(), 3u);
}

TEST(BstrTest, Utf8RoundTrips) {
  const std::string cases[] = {"",
                               "plain",
                               "Grüße",
                               "日本語",
                               "emoji 😀 outside the BMP",
                               "😀😀",
                               "ends in é",
                               std::string("nul\0inside", 10)};
  for (const std::string& text : cases) {
    Bstr s(text);
    EXPECT_EQ(s.Utf8(), text);
  }
  EXPECT_EQ(Bstr(std::string_view("😀")).Length(), 2u);  // one surrogate pair
}

// ASCII runs are converted in blocks: a wide character at every place of
// texts around the block size must come out where it was.
TEST(BstrTest, WideCharacterAnywhereInAsciiText) {
  for (std::size_t length = 0; length <= 20; ++length) {
    for (std::size_t place = 0; place <= length; ++place) {
      std::string text(length, 'a');
      text.insert(place, "é");
      const std::u16string wide = Utf8ToUtf16(text);
      ASSERT_EQ(wide.size(), length + 1) << text;
      EXPECT_EQ(wide[place], u'é') << text;
      EXPECT_EQ(Utf16ToUtf8(wide), text);
      EXPECT_EQ(Bstr(text).Utf8(), text);
    }
  }
}

// Held in place up to its capacity, allocated past it: either way a BSTR
// with the right count, text and terminator.
TEST(BstrTest, InPlaceBstrReadsAsAnyOther) {
  const std::string cases[] = {"",
                               "HTTP_ACCEPT_LANGUAGE",
                               "Grüße 😀",
                               std::string(63, 'n'),
                               std::string(64, 'n'),
                               std::string(61, 'n') + "é",
                               std::string(200, 'n')};
  for (const std::string& text : cases) {
    const InPlaceBstr name(text);
    const std::u16string wide = Utf8ToUtf16(text);
    ASSERT_NE(name.Get(), nullptr) << text;
    EXPECT_EQ(BstrView(name.Get()), wide) << text;
    EXPECT_EQ(name.Get()[wide.size()], u'\0') << text;
    EXPECT_EQ(Utf8FromBstr(name.Get()), text);
  }
}

TEST(BstrTest, MalformedInputBecomesReplacement) {
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("a\xC0\x80z")), "a\uFFFDz");  // overlong
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\xED\xA0\x80")), "\uFFFD");  // surrogate
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\xE6\x97z")), "\uFFFDz");    // truncated
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\uFFFD");
}

}  // namespace
