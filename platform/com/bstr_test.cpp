#include "com/bstr.h"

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

TEST(BstrTest, MalformedInputBecomesReplacement) {
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("a\xC0\x80z")), "a\uFFFDz");  // overlong
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\xED\xA0\x80")), "\uFFFD");  // surrogate
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\xE6\x97z")), "\uFFFDz");    // truncated
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\uFFFD");
}

}  // namespace
