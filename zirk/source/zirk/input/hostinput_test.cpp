// What the engine reads of a request the host hands it: the query and the
// posted form with its uploads, over the host's own request object, as the
// end-to-end requests send them (tests/e2e/input_test.cpp sends the same over
// HTTP).
#include "input/requestinput.h"
#include "input/testing/inputtest.h"
#include "input/trustedremoteaddress.h"
#include "wyttp/escapehtml.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Every byte value, line breaks and a line that looks like a delimiter but
// names another boundary.
std::string BinaryContent() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + "\r\n--other\r\n\r\n--\r\n" + bytes;
}

class HostInputTest : public InputTest {
 protected:
  // The query's and the form's pairs (the form read first).
  std::pair<Pairs, Pairs> Read(ComPtr<ComObject<HostRequest>> host) {
    RequestInput input;
    input.SetHost(host.Get());
    EXPECT_EQ(input.LoadForm(), S_OK);
    return {ToPairs(input.GetQueryList().GetPairs()), ToPairs(input.GetFormList().GetPairs())};
  }

  // A file's value is the stored file's content.
  static Pairs ToPairs(const RequestPairs& pairs) {
    Pairs out;
    for (std::size_t i = 0; i < pairs.GetCount(); ++i) {
      const std::string value(pairs.values[i].View());
      out.emplace_back(std::string(pairs.names[i].View()),
                       pairs.is_file[i] ? ReadFile(value) : value);
    }
    return out;
  }

  static std::string Multipart(const std::string& boundary, const std::string& upload) {
    return "--" + boundary +
           "\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n--" + boundary +
           "\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"raw.bin\"\r\n"
           "Content-Type: application/octet-stream\r\n\r\n" +
           upload + "\r\n--" + boundary + "--\r\n";
  }
};

TEST_F(HostInputTest, QueryArgumentsKeepRepeatedNamesAndDecodeUtf8) {
  const auto [query, form] = Read(MakeHost("a=1&a=22&%C3%A9t%C3%A9=%E2%82%AC&%3Cb%3E=x+y&empty="));
  EXPECT_EQ(query, (Pairs{{"a", "1"},
                          {"a", "22"},
                          {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"},
                          {"<b>", "x y"},
                          {"empty", ""}}));
  EXPECT_TRUE(form.empty());
}

TEST_F(HostInputTest, AnUrlEncodedFormIsReadBesideTheQuery) {
  const auto [query, form] =
      Read(MakeHost("q=1", "f=hello+world&f=%00&%E2%82%AC=%3Cscript%3E",
                    {{"Content-Type", "application/x-www-form-urlencoded"}}));
  EXPECT_EQ(query, (Pairs{{"q", "1"}}));
  EXPECT_EQ(
      form,
      (Pairs{{"f", "hello world"}, {"f", std::string(1, '\0')}, {"\xE2\x82\xAC", "<script>"}}));
}

TEST_F(HostInputTest, AnUploadArrivesByteForByteWhateverItsBoundary) {
  const std::string upload = BinaryContent();
  for (const auto& [boundary, content_type] :
       {std::pair<std::string, std::string>{"b0", "multipart/form-data; boundary=b0"},
        {"ovt:e2e=1", "multipart/form-data; boundary=\"ovt:e2e=1\""}}) {
    const auto [query, form] =
        Read(MakeHost({}, Multipart(boundary, upload), {{"Content-Type", content_type}}));
    EXPECT_EQ(form, (Pairs{{"note", "hello"}, {"upload", upload}})) << boundary;
  }
  EXPECT_TRUE(RuntimeEntries().empty()) << "the uploads go with their request";
}

TEST_F(HostInputTest, PartHeadersWithoutABlankAfterTheColonAreRead) {
  const auto [query, form] =
      Read(MakeHost({}, "--b\r\ncontent-disposition:form-data;name=\"f\"\r\n\r\nabc\r\n--b--\r\n",
                    {{"Content-Type", "multipart/form-data; boundary=b"}}));
  EXPECT_EQ(form, (Pairs{{"f", "abc"}}));
}

// Names are read byte for byte; a page that shows them shows valid UTF-8.
TEST_F(HostInputTest, NamesThatAreNoUtf8ShowAsValidUtf8) {
  const auto [query, form] = Read(MakeHost("caf%E9=1&%C3%A9=2"));
  ASSERT_EQ(query, (Pairs{{"caf\xE9", "1"}, {"\xC3\xA9", "2"}}));
  EXPECT_EQ(WytTP::EscapeHtml(query[0].first), "caf\xEF\xBF\xBD");
  EXPECT_EQ(WytTP::EscapeHtml(query[1].first), "\xC3\xA9");
}

TEST_F(HostInputTest, AForwardedForFromAnUntrustedPeerIsIgnored) {
  const auto host = MakeHost({}, {}, {{"X-Forwarded-For", "203.0.113.9"}}, "127.0.0.1");
  std::string remote;
  EXPECT_EQ(GetTrustedRemoteAddress(host->GetUnknown(), remote), S_OK);
  EXPECT_EQ(remote, "127.0.0.1");
}

}  // namespace
