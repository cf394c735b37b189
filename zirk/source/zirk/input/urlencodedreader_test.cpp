/*
 * Runs ReadURLEncodedPairs on strings and chunked streams and compares both the pairs and the
 * error text with expected ones. The hand-written cases are read whole and in small pieces, which
 * must make no difference. Two JSON files supply further cases, and a table replaces their answer
 * where this reader follows other rules.
 */
#include "input/urlencodedreader.h"

#include "input/testing/inputtest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Both members can be filled at once, since the pairs read before a failure are kept.
struct Decoded {
  Pairs pairs;
  std::optional<std::string> error;  // the engine error text of a failure
};

class UrlEncodedTest : public InputTest {
 protected:
  // Chunk 0 reads straight from the string; any other value sends the same bytes through a stream
  // in pieces of that size.
  Decoded Decode(const std::string& input, std::size_t chunk = 0) {
    RequestPairs pairs;
    HRESULT result;
    if (chunk == 0) {
      ReadBuffer reader(input);
      result = ReadURLEncodedPairs(reader, pairs);
    } else {
      ReadBuffer reader(ChunkedStream::Create(input, chunk).Get(), 0);
      result = ReadURLEncodedPairs(reader, pairs);
    }
    Decoded decoded;
    for (std::size_t i = 0; i < pairs.GetCount(); ++i) {
      decoded.pairs.emplace_back(pairs.names[i].View(), pairs.values[i].View());
    }
    // Read only after a failure, so that a message left by an earlier read is not taken for this
    // one's.
    if (FAILED(result)) decoded.error = LastEngineError();
    return decoded;
  }

  static nlohmann::json Load(const std::string& name) {
    std::ifstream in(std::string(OVT_INPUT_TESTDATA) + "/wpt-url/" + name);
    // Parsing throws when the file could not be opened, so missing data fails the test instead of
    // passing with no cases.
    return nlohmann::json::parse(in);
  }
};

struct Expected {
  // Not explicit and with defaults for both arguments, so that the tables can write {} for no
  // pairs and no error.
  Expected(Pairs pairs = {}, std::optional<std::string> error = std::nullopt)
      : pairs(std::move(pairs)), error(std::move(error)) {}
  Pairs pairs;
  std::optional<std::string> error;
};

TEST_F(UrlEncodedTest, EdgeCases) {
  // The case with a raw zero byte gives its length, 8, because a plain literal would end at the
  // zero. Error offsets count from the start of the whole input: in "a=1&ab%00cd=1" the escape
  // stands at byte 6.
  const std::vector<std::pair<std::string, Expected>> cases = {
      {"a=1&b=2", {{{"a", "1"}, {"b", "2"}}}},
      {"a=1?b=2", {{{"a", "1"}, {"b", "2"}}}},
      {"a&b=2", {{{"b", "2"}}}},
      {"=1&b=2", {{{"b", "2"}}}},
      {"a=", {{{"a", ""}}}},
      {"a=&b=2", {{{"a", ""}, {"b", "2"}}}},
      {"a=b=c", {{{"b", "c"}}}},
      {"a==b", {}},
      {"x=%41%2b+", {{{"x", "A+ "}}}},
      {"x=%e2%82%ac", {{{"x", "\xe2\x82\xac"}}}},
      {"k=%26%3D%2B", {{{"k", "&=+"}}}},
      {"A=1&A=2", {{{"A", "1"}, {"A", "2"}}}},
      {"x=%", {{}, "invalid percent escape at byte 2"}},
      {"x=%4", {{}, "invalid percent escape at byte 2"}},
      {"x=%G1", {{}, "invalid percent escape at byte 2"}},
      {"x=%4G", {{}, "invalid percent escape at byte 2"}},
      {"a=1&x=%zq&b=2", {{{"a", "1"}}, "invalid percent escape at byte 6"}},
      {std::string("a=1&b\0=2", 8), {{{"a", "1"}}, "zero byte at byte 5"}},
      {"a=1&ab%00cd=1", {{{"a", "1"}}, "zero byte in a name at byte 6"}},
      {"a=%41%00&b=%00", {{{"a", std::string("A\0", 2)}, {"b", std::string(1, '\0')}}}},
  };
  for (const auto& [input, expected] : cases) {
    // Pieces of one byte split every escape between its characters, and pieces of two move the
    // cuts, so state carried from one fill to the next is tested along with the offsets.
    for (std::size_t chunk : {0, 1, 2}) {
      const Decoded decoded = Decode(input, chunk);
      EXPECT_EQ(decoded.pairs, expected.pairs) << input << " chunk " << chunk;
      EXPECT_EQ(decoded.error, expected.error) << input << " chunk " << chunk;
    }
  }
}

// The WHATWG parser's cases. Where this reader's rules differ (segments
// without '=' and empty names count for nothing, bad escapes fail instead of
// staying, bytes are never replaced by U+FFFD), the table gives this
// reader's answer and the rule behind it.
TEST_F(UrlEncodedTest, WhatwgParserCases) {
  const std::string no_equals = "a segment without '=' is ignored";
  const std::string kept = "bytes pass unconverted";
  const std::string cancelled = "an empty text before '=' cancels the segment";
  const std::string invalid = "a bad escape fails the read";
  // Keyed by the exact input text of a case; the string beside each answer is the rule, printed
  // when a comparison fails.
  const std::map<std::string, std::pair<Expected, std::string>> differences = {
      {"test", {{}, no_equals}},
      {"%FE%FF", {{}, no_equals}},
      {"%FF%FE", {{}, no_equals}},
      {"\xe2\x80\xa0&\xe2\x80\xa0=x", {{{{"\xe2\x80\xa0", "x"}}}, no_equals}},
      {"%C2", {{}, no_equals}},
      {"%C2x", {{}, no_equals}},
      {"_charset_=windows-1252&test=%C2x",
       {{{{"_charset_", "windows-1252"}, {"test", "\xc2x"}}}, kept}},
      {"a", {{}, no_equals}},
      {"=b", {{}, cancelled}},
      {"&a", {{}, no_equals}},
      {"a&", {{}, no_equals}},
      {"a&a", {{}, no_equals}},
      {"a&b&c", {{}, no_equals}},
      {"a==a", {{}, cancelled}},
      {"%=a", {{{}, "invalid percent escape at byte 0"}, invalid}},
      {"%a=a", {{{}, "invalid percent escape at byte 0"}, invalid}},
      {"%a_=a", {{{}, "invalid percent escape at byte 0"}, invalid}},
      {"id=0&value=%", {{{{"id", "0"}}, "invalid percent escape at byte 11"}, invalid}},
      {"b=%2sf%2a", {{{}, "invalid percent escape at byte 2"}, invalid}},
      {"b=%2%2af%2a", {{{}, "invalid percent escape at byte 2"}, invalid}},
      {"b=%%2a", {{{}, "invalid percent escape at byte 2"}, invalid}},
  };
  std::set<std::string> used;
  for (const nlohmann::json& test : Load("urlencoded-parser-data.json")) {
    const std::string input = test["input"];
    Expected expected;
    for (const nlohmann::json& pair : test["output"]) expected.pairs.emplace_back(pair[0], pair[1]);
    std::string why = "as WHATWG";
    if (const auto found = differences.find(input); found != differences.end()) {
      // Replaces the file's answer as a whole, pairs and error, along with the reason.
      std::tie(expected, why) = found->second;
      used.insert(input);
    }
    const Decoded decoded = Decode(input);
    EXPECT_EQ(decoded.pairs, expected.pairs) << input << ": " << why;
    EXPECT_EQ(decoded.error, expected.error) << input << ": " << why;
  }
  // Fails when a listed input no longer occurs in the data, so outdated rows do not linger. `used`
  // is a set, so an input that occurs twice counts once.
  EXPECT_EQ(used.size(), differences.size()) << "every listed difference belongs to a case";
}

// Percent-encoded UTF-8 decodes back to the text's own bytes.
TEST_F(UrlEncodedTest, WhatwgPercentEncodingCases) {
  int checked = 0;
  for (const nlohmann::json& test : Load("percent-encoding.json")) {
    if (!test.is_object()) continue;  // comments
    const std::string input = test["input"];
    const std::string encoded = test["output"]["utf-8"];
    // The "v=" gives the encoded text a name; without an '=' the segment would be ignored and
    // nothing compared.
    EXPECT_EQ(Decode("v=" + encoded).pairs, (Pairs{{"v", input}})) << encoded;
    ++checked;
  }
  // Shows that the loop did not skip its way through the file; the number has to follow the data
  // when cases are added.
  EXPECT_EQ(checked, 6);
}

}  // namespace
