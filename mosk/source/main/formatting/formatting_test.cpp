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
#include "testing/moskusecasetest.h"
#include "wytgui/datetime.h"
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

// Calls the use cases by method address, as a client would, so the model's binding is tested along
// with the code.
class FormattingTest : public MoskTesting::MoskUseCaseTest {
 protected:
  // Calls `method` with `input` as parameter 1; parameter 2 as it came back.
  CJuxValue Call(const char* method, const CJuxValue& input, HRESULT& result) {
    // The call works on this vector in place, so afterwards the second element holds what the use
    // case wrote, or is still unset.
    std::vector<CJuxValue> arguments{input, CJuxValue()};
    result = MoskUseCaseTest::Call(method, arguments);
    return arguments[1];
  }
  std::string Bytes(const CJuxValue& count, HRESULT expected = S_OK) {
    // Starts as a failure so that a call which never sets it cannot pass for S_OK.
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
};

// Expected texts are written with a point and changed to the configured separator, so they hold
// whichever one the setup returns.
std::string Decimal(const char* digits) {
  std::string text = digits;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text[point] = WytGuiBase::Setup::GetComma();
  return text;
}

TEST_F(FormattingTest, ByteCountsStepByThousandsAndCutToOneDecimal) {
  // 999.99 is below 1000 and must be cut to 999.9, not rounded up into the next unit. 1e27 uses up
  // all eight steps and keeps 1000 in front. 1e300 has 301 digits, of which eight steps take 24,
  // leaving a 1 and 276 zeros.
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
  // -0.5 would cut to 0, so it shows that the sign is tested before any digits are split. The
  // checks themselves sit in Bytes, whose returned text is not needed here.
  for (const double count :
       {-1.0, -0.5, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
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
  // The fixed seed, with % in place of a library distribution, yields the same counts on every run
  // and platform, so a mismatch can be repeated.
  std::mt19937_64 random(106);
  std::vector<double> counts;
  // Unsuitable draws are thrown away and drawn again until 1000 remain. The limit of 9e15 lies
  // just below 2^53 (9007199254740992), up to which a double holds every whole number.
  while (counts.size() < 1000) {
    const std::uint64_t mantissa = random() % 100000000000ull;
    const int exponent = static_cast<int>(random() % 12);
    const double count = static_cast<double>(mantissa) * std::pow(10.0, exponent);
    // Only counts whose every digit the double holds: numfmt reads text.
    if (count < 9e15 && std::fmod(count, 1.0) == 0) counts.push_back(count);
  }
  std::ostringstream input;
  // The cast prints all digits; streaming the double itself would shorten large counts to six
  // significant digits.
  for (const double count : counts) input << static_cast<std::uint64_t>(count) << '\n';
  // popen opens a pipe in one direction only, so the input goes through a file and the pipe is
  // left for reading the results.
  const std::string listing = testing::TempDir() + "/numfmt-counts";
  FILE* file = std::fopen(listing.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs(input.str().c_str(), file);
  std::fclose(file);
  // These options mirror the use case: steps of 1000, cutting instead of rounding, and one
  // decimal.
  const std::string command = "numfmt --to=si --round=towards-zero --format=%.1f < " + listing;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  const std::string suffixes = "KMGTPEZY";
  const char* units[] = {"Bytes", "KB", "MB", "GB"};
  char line[128];
  // numfmt answers one line per input line in the same order, so the n-th line belongs to the n-th
  // count.
  for (const double count : counts) {
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    std::string expected = line;
    while (!expected.empty() && expected.back() == '\n') expected.pop_back();
    std::size_t step = 0;
    if (!expected.empty() && std::isalpha(static_cast<unsigned char>(expected.back()))) {
      // 'K' is found at 0 and becomes step 1; a line without a letter stays at step 0, plain
      // bytes.
      step = suffixes.find(expected.back()) + 1;
      expected.pop_back();
    }
    // The format always prints a decimal, while the use case drops a zero one: "2.0" has to become
    // "2".
    if (expected.ends_with(".0")) expected.resize(expected.size() - 2);
    const std::string unit = step < 4 ? units[step] : std::string(1, suffixes[step - 1]) + "B";
    EXPECT_EQ(Bytes(count), Decimal(expected.c_str()) + " " + unit) << count;
  }
  // A non-zero status would mean that numfmt was missing or rejected part of the input.
  EXPECT_EQ(pclose(pipe), 0);
  std::remove(listing.c_str());
}

// The date-time is kept as the raw kernel value, because tests look at its status when it is blank
// or an error.
struct IntervalCall {
  CJuxValue date_time;
  JuxLib::ObjectId object = 0;
};

// The interval method's arguments as it was asked, the parts the text
// action made of what it answered.
class TimeIntervalTest : public FormattingTest {
 protected:
  void SetUp() override {
    FormattingTest::SetUp();
    // The handler captures the fixture, so it must not outlive it; TearDown resets the registry
    // for that reason.
    JuxLib::ActionRegistry::Get().Script(JuxId_CalcIntervalDate, [this](
                                                                     JuxLib::ActionContext& call) {
      // Recorded before the failure check and the move, so a call that is made to fail is still
      // counted and the entry shows the date as it was passed.
      calls_.push_back({JuxLib::GetParameterValue(call.method, 1),
                        CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 2)).GetID()});
      if (FAILED(moved_)) return moved_;
      WytGuiBase::DateTime date_time;
      JuxLib::CJuxDateTime::Unpack(JuxLib::GetParameterValue(call.method, 1), date_time);
      // A blank or error argument leaves the year at 0; the parameter then goes back unchanged.
      if (date_time.year == 0) return S_OK;
      // Only the day number is raised, without a carry, so dates used with this handler must not
      // be the last of a month.
      ++date_time.day;
      return JuxLib::SetParameter(call.method, 1, CJuxObject(),
                                  JuxLib::CJuxDateTime::FromDateTime(date_time));
    });
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  std::string Interval(const std::string& input, HRESULT expected = S_OK) {
    HRESULT result = E_FAIL;
    const CJuxValue text = Call("OVTMOSK@1.1001:CalcTimeInterval",
                                JuxLib::CJuxString::FromCStr(input.c_str()), result);
    EXPECT_EQ(result, expected) << input;
    if (FAILED(result)) {
      EXPECT_EQ(text.GetResult(), OLE_E_BLANK) << "nothing written on failure";
    }
    return JuxLib::CJuxString::GetChars(JuxLib::GetListElement(text, 0));
  }

  std::vector<IntervalCall> calls_;
  // The handler reads this when it is called, so a test can set it after SetUp has registered the
  // handler.
  HRESULT moved_ = S_OK;
};

TEST_F(TimeIntervalTest, TheMovedDateTimeComesBackAsItsNamedParts) {
  const std::string letter =
      JuxLib::Store::Get().MakeObject(Documents::kLetterObject).GetAddress().GetChars();
  // ordered_json keeps the keys as written, so the comparison of the dump below also checks the
  // order of the parts; plain json would sort them.
  const nlohmann::ordered_json parts =
      nlohmann::ordered_json::parse(Interval("2024-3-7-10-30-5;" + letter + ";ignored"));
  // Day 7 became 8 through the scripted handler, and the numbers carry no leading zeros.
  EXPECT_EQ(parts.dump(), R"({"day":"8","month":"3","year":"2024","hour":"10","minute":"30",)"
                          R"("second":"5"})");
  ASSERT_EQ(calls_.size(), 1u);
  WytGuiBase::DateTime asked;
  JuxLib::CJuxDateTime::Unpack(calls_[0].date_time, asked);
  EXPECT_EQ(asked, (WytGuiBase::DateTime{2024, 3, 7, 10, 30, 5}));
  EXPECT_EQ(calls_[0].object, Documents::kLetterObject);
}

// A malformed date does not fail by itself: the method is asked with a
// blank date-time or the error value.
TEST_F(TimeIntervalTest, AMalformedDateReachesTheMethodAsBlankOrError) {
  const struct {
    const char* input;
    HRESULT status;
  } cases[] = {
      {"2024-3-7-10-30", OLE_E_BLANK},  // five parts
      {"", OLE_E_BLANK},
      {"2024-March-7-10-30-0", OLE_E_CANTCONVERT},  // letters
      {"2024-13-7-10-30-0", OLE_E_CANTCONVERT},     // month 13
      {"2024-3-7-10-30-0-99", S_OK},                // further parts ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // The cases share one fixture; without clearing, the count of one call would hold only for the
    // first case.
    calls_.clear();
    const nlohmann::ordered_json parts = nlohmann::ordered_json::parse(Interval(c.input));
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].date_time.GetResult(), c.status);
    EXPECT_EQ(calls_[0].object, JuxLib::CJuxRuntime::GetObjectA("", false).GetID())
        << "no address: the kernel's object of the empty one";
    // With a failed status the handler moves nothing and the year comes out as 0. The S_OK case
    // carries a real date and is left out.
    if (FAILED(c.status)) {
      EXPECT_EQ(parts["year"], "0");
    }
  }
}

// The stand-in's interval method moves the date-time by the seconds of the
// attribute a model binds it with.
TEST_F(FormattingTest, TheKernelsIntervalMethodMovesByTheObjectsSeconds) {
  // Built on FormattingTest, not TimeIntervalTest, so that no scripted handler stands in for the
  // method bound by this model text.
  std::string error;
  ASSERT_EQ(JuxLib::LoadModelText(
                R"({"format": 1, "builtins": [{"method": "JUX.1.1.1.6965",
                    "class": "JUX.1.1.1.445", "builtin": "IntervalDate",
                    "attribute": "JUX.1.500.1.11"}]})",
                "interval", error),
            S_OK)
      << error;
  const std::string letter =
      JuxLib::Store::Get().MakeObject(Documents::kLetterObject).GetAddress().GetChars();
  HRESULT result = E_FAIL;
  const CJuxValue text =
      Call("OVTMOSK@1.1001:CalcTimeInterval",
           JuxLib::CJuxString::FromCStr(("2024-12-31-23-59-58;" + letter).c_str()), result);
  // Three seconds after 23:59:58 on 31 December carries through every part: second 1, minute 0,
  // hour 0, day 1, month 1, year 2025.
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(
      nlohmann::ordered_json::parse(JuxLib::CJuxString::GetChars(JuxLib::GetListElement(text, 0)))
          .dump(),
      R"({"day":"1","month":"1","year":"2025","hour":"0","minute":"0","second":"1"})")
      << "three pages are three seconds";
  // FormattingTest declares no TearDown of its own, so the registry is reset here.
  JuxLib::ActionRegistry::Get().Reset();
}

TEST_F(TimeIntervalTest, AFailingMethodIsReturnedAndNothingWritten) {
  // The handler returns this code, and the use case must pass on exactly the same one; Interval
  // also checks that parameter 2 stayed blank.
  moved_ = E_ACCESSDENIED;
  Interval("2024-3-7-10-30-0", E_ACCESSDENIED);
}

}  // namespace
