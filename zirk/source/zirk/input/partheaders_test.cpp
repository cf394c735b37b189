#include "input/partheaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Read {
  std::string name;
  std::string file_name;
};

TEST(PartHeadersTest, ContentDispositionAsTheRfcsWriteIt) {
  const std::vector<std::pair<Lines, Read>> cases = {
      {{"Content-Disposition: form-data; name=\"f\""}, {"f", ""}},
      {{"Content-Disposition:form-data; name=\"f\""}, {"f", ""}},
      {{"content-disposition:\tFORM-DATA ;name=f"}, {"f", ""}},
      {{"Content-Disposition : form-data; filename=\"a.txt\"; NAME=\"up\""}, {"up", "a.txt"}},
      {{"Content-Type: text/plain", "Content-Disposition: form-data; name = \"x\""}, {"x", ""}},
      {{"Content-Disposition: form-data;", "\tname=\"folded\""}, {"folded", ""}},
      {{"Content-Disposition: form-data; name=\"a\\\"b\\\\c\""}, {"a\"b\\c", ""}},
      {{"Content-Disposition: form-data; name=\"up\"; filename=\"C:\\dir\\x.txt\""},
       {"up", "C:\\dir\\x.txt"}},
      {{"Content-Disposition: form-data; name=\"a;b=c\""}, {"a;b=c", ""}},
      {{"Content-Disposition: form-data; name=f;"}, {"f", ""}},
      {{"Content-Disposition: form-data; size=3; filename*=UTF-8''x; name=a/b"}, {"a/b", ""}},
      {{"Content-Disposition: form-data; name=\"f\"; filename=\"caf\xC3\xA9.txt\""},
       {"f", "caf\xC3\xA9.txt"}},
      {{"Content-Disposition: form-data; name=\"\"; filename=\"\""}, {"", ""}},
      {{"Content-Disposition: form-data"}, {"", ""}},
  };
  for (const auto& [lines, expected] : cases) {
    PartDisposition disposition;
    std::string error;
    EXPECT_TRUE(ParsePartHeaders(lines, disposition, error)) << lines.back() << ": " << error;
    EXPECT_EQ(disposition.name, expected.name) << lines.back();
    EXPECT_EQ(disposition.file_name, expected.file_name) << lines.back();
  }
}

TEST(PartHeadersTest, HeadersThatCannotBeReadSayWhy) {
  const std::vector<std::pair<Lines, std::string>> cases = {
      {{}, "no Content-Disposition header"},
      {{"Content-Type: text/plain"}, "no Content-Disposition header"},
      {{"Content-Disposition form-data; name=f"}, "a header line without ':'"},
      {{": form-data"}, "a header line without a valid name"},
      {{"Content Disposition: form-data; name=f"}, "a header line without a valid name"},
      {{" name=f"}, "the headers begin with a continuation line"},
      {{"Content-Disposition: attachment; name=f"}, "Content-Disposition is not form-data"},
      {{"Content-Disposition: ; name=f"}, "Content-Disposition is not form-data"},
      {{"Content-Disposition: form-data; name=\"secret"},
       "Content-Disposition: unterminated quoted string"},
      {{"Content-Disposition: form-data; name=\"f\\\""},
       "Content-Disposition: unterminated quoted string"},
      {{"Content-Disposition: form-data; name"}, "Content-Disposition: a parameter without '='"},
      {{"Content-Disposition: form-data; =f"}, "Content-Disposition: a parameter without '='"},
      {{"Content-Disposition: form-data name=f"}, "Content-Disposition: text where ';' belongs"},
      {{"Content-Disposition: form-data; name=\"f\" x"},
       "Content-Disposition: text where ';' belongs"},
      {{"Content-Disposition: form-data; name=a b"}, "Content-Disposition: text where ';' belongs"},
      {{"Content-Disposition: form-data; name=f; NAME=g"},
       "Content-Disposition: a parameter given twice"},
      {{"Content-Disposition: form-data; filename=a; filename=b"},
       "Content-Disposition: a parameter given twice"},
      {{"Content-Disposition: form-data; name=f", "content-disposition: form-data; name=g"},
       "two Content-Disposition headers"},
  };
  for (const auto& [lines, expected] : cases) {
    PartDisposition disposition;
    std::string error;
    EXPECT_FALSE(ParsePartHeaders(lines, disposition, error)) << expected;
    EXPECT_EQ(error, expected) << (lines.empty() ? "no lines" : lines.back());
  }
}

}  // namespace
