/*
 * Checks the escaper against a table of texts and their expected forms.
 */
#include "wythttpcli/urlescape.h"

#include <gtest/gtest.h>

#include <string>

namespace WytOssHttpCli {
namespace {

TEST(UrlEscapeTest, PathSegmentKeepsOnlyUnreservedCharacters) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Escaping works on bytes, so the two bytes of one UTF-8 character give two escapes. The length
  // 3 keeps the byte after the NUL.
  const Case cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a/b", "a%2Fb"},
      {"../x", "..%2Fx"},
      {"{guid}", "%7Bguid%7D"},
      {"k?x=1#f", "k%3Fx%3D1%23f"},
      {"100%", "100%25"},
      {"a b+c", "a%20b%2Bc"},
      {"\xC3\xA9", "%C3%A9"},
      {std::string("a\0b", 3), "a%00b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapePathSegment(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace WytOssHttpCli
