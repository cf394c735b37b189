// The decimal number formatter over a generated table of amounts, up to 24
// digits and 14 decimals, written and read back under the "." and ","
// settings; the table is a golden that CTest checks against python3's
// decimal arithmetic (testdata/decimaltable.py).
#include "framework/testdata/goldenfile.h"
#include "values/testdata/valuesite.h"
#include "values/uitextnumeric.h"
#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace numberdecimal_test {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// A fixed sequence, so that the table stays the golden's.
class Sequence {
 public:
  // Steps a linear congruential generator whose unsigned arithmetic wraps at 64 bits, and draws
  // from the upper 31 bits, since the low bits of such a generator repeat soon. The answer lies
  // between 0 and `below` - 1; `below` must not be 0.
  std::uint32_t Next(std::uint32_t below) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state_ >> 33) % below;
  }

 private:
  std::uint64_t state_ = 20241220;
};

class DecimalTableTest : public knav_testing::ValueControlTest {};

TEST_F(DecimalTableTest, AmountsAreWrittenAndReadAsDecimals) {
  Sequence sequence;
  std::ostringstream table;
  for (int row = 0; row < 120; ++row) {
    // The number and order of the draws are part of the golden: one draw more or less changes the
    // rows that follow. This one gives 0 to 14 decimals.
    const std::int32_t decimals = static_cast<std::int32_t>(sequence.Next(15));
    std::string text = sequence.Next(4) == 0 ? "-" : "";
    const std::uint32_t digits = 1 + sequence.Next(24);
    // The first digit is 1 to 9, so no amount starts with a zero.
    text += static_cast<char>('1' + sequence.Next(9));
    for (std::uint32_t i = 1; i < digits; ++i) text += static_cast<char>('0' + sequence.Next(10));
    const std::uint32_t fraction = decimals > 0 ? sequence.Next(decimals + 1) : 0;
    if (fraction > 0) {
      text += '.';
      for (std::uint32_t i = 0; i < fraction; ++i)
        text += static_cast<char>('0' + sequence.Next(10));
    }
    for (const char comma : {'.', ','}) {
      WytGuiBase::Setup::Values settings;
      settings.comma = comma;
      // The thousand separator is the other of the two characters, so that it never equals the
      // decimal one.
      settings.thousand = comma == '.' ? ',' : '.';
      WytGuiBase::Setup::Set(settings);
      auto control = Bound<CXMLBase>(knav_testing::FieldModel::kTitle);
      UITextNumber number(*control.Get(), *control.Get(), CJuxValue(), true, 24, decimals);
      ASSERT_EQ(S_OK, number.FormatValueAs(CJuxString::FromCStr(text.c_str()), false));
      std::string written = Written();
      // Cuts the content out of the element: in "<x>12</x>" the first ">" is at 2 and the last "<"
      // at 5, which leaves "12".
      const std::size_t open = written.find('>');
      const std::size_t close = written.rfind('<');
      ASSERT_NE(std::string::npos, open) << text;
      written = written.substr(open + 1, close - open - 1);
      CJuxValue read;
      EXPECT_EQ(S_OK, number.ParseText(written.c_str(), &read)) << written;
      table << comma << '\t' << text << '\t' << decimals << '\t' << written << '\t'
            << CJuxString::ConvertToString(read) << '\n';
    }
  }
  // The values read back are not compared above but stand in the table, 240 rows of it, and are
  // checked here.
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "numbers.tsv", table.str());
}

}  // namespace numberdecimal_test
