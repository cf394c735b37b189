// The environment library's formatting use cases, called through the
// kernel as model/ovtmosk.json binds them.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/documents.h"
#include "juxlib/valueconvert.h"
#include "wytgui/setup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using Documents = JuxLib::Testing::Documents;

class FormattingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    JuxLib::Testing::AddEngineModel();
    JuxLib::Testing::LoadedModels::Get().LoadOnce("formatting", [] {
      std::string error;
      ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtmosk.json", error), S_OK)
          << error;
    });
    // The registry forgets the file's bindings between tests: bind its
    // methods again, from a file of them alone.
    std::ifstream in(std::string(OVT_MODEL_DIR) + "/ovtmosk.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    const nlohmann::json methods = {{"format", 1}, {"methods", file["methods"]}};
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelText(methods.dump(), "ovtmosk methods", error), S_OK) << error;
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(Documents::kAnna)), S_OK);
  }

  // Calls `method` with `input` as parameter 1; parameter 2 as it came back.
  CJuxValue Call(const char* method, const CJuxValue& input, HRESULT& result) {
    std::vector<CJuxValue> arguments{input, CJuxValue()};
    result = JuxLib::Testing::CallWithArguments(JuxLib::CJuxRuntime::GetCurrentUser(), kernel_,
                                                JuxLib::CJuxRuntime::GetObjectA(method, false),
                                                arguments);
    return arguments[1];
  }
  std::string Bytes(const CJuxValue& count, HRESULT expected = S_OK) {
    HRESULT result = E_FAIL;
    const CJuxValue text = Call("OVTMOSK@1.1001:FormatBytes", count, result);
    EXPECT_EQ(result, expected);
    if (FAILED(result)) {
      EXPECT_EQ(text.GetResult(), OLE_E_BLANK) << "nothing written on failure";
      return {};
    }
    EXPECT_EQ(text.GetValueCount(), 1u) << "a one-element list";
    return JuxLib::CJuxString::GetChars(JuxLib::GetListElement(text, 0));
  }
  std::string Bytes(double count) { return Bytes(JuxLib::CJuxFloat::FromDouble(count)); }

  CJuxTransaction kernel_{CJuxTransaction::kCreateNew};
};

std::string Decimal(const char* digits) {
  std::string text = digits;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text[point] = WytGuiBase::Setup::GetComma();
  return text;
}

TEST_F(FormattingTest, ByteCountsStepByThousandsAndCutToOneDecimal) {
  const struct {
    double count;
    std::string text;
  } cases[] = {
      {0, "0 Bytes"},
      {999, "999 Bytes"},
      {999.99, Decimal("999.9") + " Bytes"},
      {1000, "1 KB"},
      {1536, Decimal("1.5") + " KB"},
      {1999, Decimal("1.9") + " KB"},  // cut, not rounded
      {1050, "1 KB"},                  // a decimal 0 is left out
      {2300000, Decimal("2.3") + " MB"},
      {999999999, Decimal("999.9") + " MB"},
      {1e9, "1 GB"},
      {1e12, "1 TB"},
      {1e15, "1 PB"},
      {1e18, "1 EB"},
      {1e21, "1 ZB"},
      {1e24, "1 YB"},
      {1e27, "1000 YB"},
      // Beyond every unsigned integer: the double's own digits.
      {1e300, "1" + std::string(276, '0') + " YB"},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(c.count), c.text) << c.count;
}

TEST_F(FormattingTest, ACountThatIsNoNumberOrBelowZeroIsRefused) {
  for (const double count : {-1.0, -0.5, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(count);
    Bytes(JuxLib::CJuxFloat::FromDouble(count), E_INVALIDARG);
  }
  // What reads as no float counts as nothing.
  EXPECT_EQ(Bytes(JuxLib::CJuxString::FromCStr("many")), "0 Bytes");
  EXPECT_EQ(Bytes(CJuxValue()), "0 Bytes");
}

// The digits and the unit step equal those of coreutils' numfmt over
// generated counts of every magnitude numfmt reads exactly.
TEST_F(FormattingTest, ByteTextsAgreeWithNumfmt) {
  std::mt19937_64 random(106);
  std::vector<double> counts;
  while (counts.size() < 1000) {
    const std::uint64_t mantissa = random() % 100000000000ull;
    const int exponent = static_cast<int>(random() % 12);
    const double count = static_cast<double>(mantissa) * std::pow(10.0, exponent);
    // Only counts whose every digit the double holds: numfmt reads text.
    if (count < 9e15 && std::fmod(count, 1.0) == 0) counts.push_back(count);
  }
  std::ostringstream input;
  for (const double count : counts) input << static_cast<std::uint64_t>(count) << '\n';
  const std::string listing = testing::TempDir() + "/numfmt-counts";
  FILE* file = std::fopen(listing.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs(input.str().c_str(), file);
  std::fclose(file);
  const std::string command =
      "numfmt --to=si --round=towards-zero --format=%.1f < " + listing;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  const std::string suffixes = "KMGTPEZY";
  const char* units[] = {"Bytes", "KB", "MB", "GB"};
  char line[128];
  for (const double count : counts) {
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    std::string expected = line;
    while (!expected.empty() && expected.back() == '\n') expected.pop_back();
    std::size_t step = 0;
    if (!expected.empty() && std::isalpha(static_cast<unsigned char>(expected.back()))) {
      step = suffixes.find(expected.back()) + 1;
      expected.pop_back();
    }
    if (expected.ends_with(".0")) expected.resize(expected.size() - 2);
    const std::string unit = step < 4 ? units[step] : std::string(1, suffixes[step - 1]) + "B";
    EXPECT_EQ(Bytes(count), Decimal(expected.c_str()) + " " + unit) << count;
  }
  EXPECT_EQ(pclose(pipe), 0);
  std::remove(listing.c_str());
}

}  // namespace
