/*
 * Tests the HTML escaper twice: against a table of exact outputs, and by a round trip through a
 * real HTML parser. For the round trip it collects texts from the html5lib tokenizer tests,
 * escapes them into a temporary JSON file and runs a Python script on that file. The script prints
 * what the parser read back as element content and as a quoted attribute value, and this is
 * compared with the input after the escaper's control character replacement. Results are matched
 * to inputs by index, so their order must stay the same throughout.
 */
#include "wyttp/escapehtml.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using nlohmann::json;
using WytTP::EscapeHtml;

const std::filesystem::path kTestDir = OVT_WYTTP_TEST_DIR;

TEST(EscapeHtml, EscapesMarkupAndKeepsText) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // The malformed row fixes how many replacements appear: the lone lead byte \xC3 gives one and
  // keeps the "(" after it, while the encoded surrogate \xED\xA0\x80 and the overlong \xC0\xAF
  // give one each. 0x7F is no C0 control and passes unchanged.
  const std::vector<Case> cases = {
      {"", ""},
      {"plain text", "plain text"},
      {"a & b < c > d", "a &amp; b &lt; c &gt; d"},
      {R"(<a href="x" onclick='y'>)", "&lt;a href=&quot;x&quot; onclick=&#39;y&#39;&gt;"},
      {"&amp;", "&amp;amp;"},
      {"tab\tlf\ncr\r", "tab\tlf\ncr&#13;"},
      {std::string("nul\0.", 5), "nul\xEF\xBF\xBD."},
      {"\x01\x1B\x1F\x7F", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\x7F"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"bad \xC3( \xED\xA0\x80 \xC0\xAF", "bad \xEF\xBF\xBD( \xEF\xBF\xBD \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.escaped) << c.text;
}

// Decodes the \uXXXX escapes of a "doubleEscaped" tokenizer text; null for a
// lone surrogate, which no UTF-8 text can hold.
std::optional<std::string> UnescapeDoubleEscaped(const std::string& text) {
  std::string literal = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool unicode_escape = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'u';
    if (!unicode_escape && (text[i] == '"' || text[i] == '\\')) literal += '\\';
    literal += text[i];
  }
  literal += '"';
  try {
    return json::parse(literal).get<std::string>();
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

// The inputs and character outputs of the html5lib tokenizer tests. The JSON
// reader refuses malformed UTF-8 and lone surrogate escapes, so every text kept
// is valid UTF-8.
std::vector<std::string> HostileTexts() {
  // The control character entry needs its explicit length because it starts with NUL. The last
  // entry holds U+0080, U+009F, U+FDD0 and U+10FFFF, valid UTF-8 that must come through unchanged.
  std::vector<std::string> texts = {
      "</div><script>alert(1)</script>",
      "\" onmouseover=\"x",
      "' onmouseover='x",
      "<!-- comment --> <![CDATA[x]]>",
      "&lt;&#60;&#x3C;&amp",
      "line\r\nnext\rlast",
      std::string("\0\x01\x0B\x0C\x1F", 5),
      "\xC2\x80\xC2\x9F\xEF\xB7\x90\xF4\x8F\xBF\xBF",
  };
  const auto dir = kTestDir / "testdata/html5lib-tests/tokenizer";
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(file.path());
    const json tests = json::parse(in).at("tests");
    for (const json& test : tests) {
      std::string input = test.at("input").get<std::string>();
      const bool double_escaped = test.value("doubleEscaped", false);
      std::vector<std::string> found = {input};
      for (const json& token : test.at("output")) {
        // Tokens are arrays whose first element is their kind; for "Character" the second one is
        // the text.
        if (token.at(0) == "Character") found.push_back(token.at(1).get<std::string>());
      }
      for (std::string& text : found) {
        if (!double_escaped) {
          texts.push_back(std::move(text));
        } else if (auto decoded = UnescapeDoubleEscaped(text)) {
          texts.push_back(std::move(*decoded));
        }
      }
    }
  }
  return texts;
}

// What a parser reads back: the escaper turns C0 controls other than TAB, LF
// and CR into U+FFFD.
std::string ExpectedReading(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // CR is kept here because the escaper writes it as &#13;, which the parser turns back into CR.
    // Testing single bytes works since multi-byte UTF-8 sequences have no byte below 0x80.
    const bool dropped =
        static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    out += dropped ? "\xEF\xBF\xBD" : std::string(1, c);
  }
  return out;
}

// Owns a uniquely named file for the life of the object and removes it at the end.
class TempFile {
 public:
  TempFile() {
    path_ = (std::filesystem::temp_directory_path() / "escapehtml-XXXXXX.json").string();
    // mkstemps fills in the X's in place, so path_ then holds the real name; 5 is the length of
    // the suffix ".json" that it must leave alone.
    const int fd = mkstemps(path_.data(), 5);
    if (fd >= 0) close(fd);
  }
  ~TempFile() { unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs a program with its arguments (no shell) and returns its standard output;
// an empty optional when it could not start or did not exit with 0.
std::optional<std::string> RunProgram(std::vector<std::string> args) {
  int out[2];
  // With close-on-exec the child loses both pipe ends at exec and keeps just the copy that the
  // dup2 action puts on its standard output.
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end before reading, or read would never report the end of the
  // output.
  close(out[1]);
  std::string output;
  char buffer[65536];
  // Reads until end of file, retrying after an interrupted call. This comes before waitpid because
  // a child with more output than the pipe holds would block and never exit.
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) {
      output.append(buffer, n);
    } else if (errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

TEST(EscapeHtml, ParserReadsBackHostileTexts) {
  const std::vector<std::string> texts = HostileTexts();
  // Guards against a pass on the few handwritten texts alone, should the tokenizer data yield next
  // to nothing.
  ASSERT_GT(texts.size(), 300u);
  json escaped = json::array();
  for (const std::string& text : texts) escaped.push_back(EscapeHtml(text));
  const TempFile cases;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the script opens it.
  std::ofstream(cases.Path()) << escaped.dump();

  const auto output =
      RunProgram({"/usr/bin/python3", (kTestDir / "escapehtml_test.py").string(), cases.Path()});
  ASSERT_TRUE(output.has_value()) << "html5lib script failed";
  const json results = json::parse(*output);
  ASSERT_EQ(results.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const json expected = ExpectedReading(texts[i]);
    const json title = {{"title", expected}};
    const json& result = results[i];
    EXPECT_EQ(result["content"], expected) << "content of " << json(texts[i]);
    EXPECT_EQ(result["double"], title) << "double-quoted value of " << json(texts[i]);
    EXPECT_EQ(result["single"], title) << "single-quoted value of " << json(texts[i]);
  }
}

}  // namespace
