#include "language/texts/componentreference.h"

#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using JuxLib::Testing::Documents;

// Texts around the edges of the pattern: separators, versions, empty parts,
// characters outside the name classes, and line ends.
const std::vector<std::string> kTexts = {
    "OVTZIRK@1.1001:Name",
    "OVTZIRK_1_1001_Name",
    "OVTZIRK@1_1001:Name",
    "OVTZIRK_1.1001:Name",
    "OVTZIRK@1.1001_Name",
    "TEST@1.500:letter",
    "_@0.0:_",
    "a@1.2:b_c9",
    "OVTZIRK@1.1001:",
    "@1.1001:Name",
    "OVTZIRK@.1001:Name",
    "OVTZIRK@1.:Name",
    "OVTZIRK@a.1001:Name",
    "OVTZIRK:Name",
    "OVTZIRK@1.1001",
    "OVTZIRK@1.1001:Na-me",
    "OVTZIRK@1.1001:Na me",
    " OVTZIRK@1.1001:Name",
    "OVTZIRK@1.1001:Name ",
    "JUX.1.1.1.405",
    "JUX.",
    "",
    "a@1.2:b\r",
    "\xc3\xa4@1.2:b",
    "a@1.2.3:b",
    "a@@1.2:b",
    "a_1_2_b_c",
    "a__1_2_b",
};

// What node's RegExp answers for each text, one "1" or "0" a line.
std::vector<std::string> NodeAnswers() {
  const std::filesystem::path dir(::testing::TempDir());
  const std::filesystem::path input = dir / (std::to_string(::getpid()) + "-references.json");
  {
    std::ofstream out(input);
    out << "[";
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
      out << (i ? "," : "") << "\"";
      for (const unsigned char c : kTexts[i]) {
        if (c == '"' || c == '\\') {
          out << '\\' << c;
        } else if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out << escaped;
        } else {
          out << c;
        }
      }
      out << "\"";
    }
    out << "]";
  }
  const std::string command =
      std::string(OVT_NODE) +
      " -e \"const texts = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8'));"
      " const re = new RegExp('^[_A-Za-z0-9]+[@_][0-9]+[._][0-9]+[:_][_A-Za-z0-9]+$');"
      " for (const t of texts) console.log(re.test(t) ? '1' : '0');\" " +
      input.string();
  std::vector<std::string> answers;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char line[16];
    while (std::fgets(line, sizeof line, pipe) != nullptr) answers.emplace_back(1, line[0]);
    ::pclose(pipe);
  }
  std::filesystem::remove(input);
  return answers;
}

TEST(ComponentReferenceTest, ThePatternAnswersAsNodesRegExp) {
  const std::vector<std::string> answers = NodeAnswers();
  ASSERT_EQ(answers.size(), kTexts.size()) << "node did not answer every text";
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    EXPECT_EQ(IsComponentReference(kTexts[i]), answers[i] == "1") << "\"" << kTexts[i] << "\"";
  }
  EXPECT_TRUE(IsComponentReference("OVTZIRK_1_1001_Name")) << "'_' for '@', '.' and ':'";
}

class ResolveComponentReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(ResolveComponentReferenceTest, AddressesAndReferencesNameObjectsWithDisplayNames) {
  const struct {
    const char* text;
    JuxLib::ObjectId expected;
  } cases[] = {
      {"TEST@1.500:letter", Documents::kLetterObject},
      {"", 0},
      {"JUX.", 0},
      {"JUX.1.500.1.99999", 0},
      {"TEST@1.500:nothing", 0},
      {"letter", 0},
  };
  for (const auto& c : cases) {
    const JuxLib::CJuxObject found = ResolveComponentReference(transaction_, c.text);
    EXPECT_EQ(JuxLib::HasValue(found) ? found.GetID() : 0, c.expected) << c.text;
  }
  const std::string address =
      JuxLib::Store::Get().MakeObject(Documents::kLetterObject).GetAddress().GetChars();
  EXPECT_EQ(ResolveComponentReference(transaction_, address).GetID(), Documents::kLetterObject);
}

}  // namespace
