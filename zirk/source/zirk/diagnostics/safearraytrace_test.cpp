/*
 * Builds one-dimensional arrays of strings, variants and interfaces and compares their trace text
 * with a pattern. MatchesRegex must match the whole text, so anything left over before or after
 * the expected parts fails. The array's address differs from run to run and is matched only as
 * hexadecimal digits.
 */
#include "diagnostics/safearraytrace.h"

#include "com/bstr.h"
#include "com/variant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::MatchesRegex;

// A vector of `type` with lower bound `lower` and `count` elements, freed
// with the test.
class SafeArrayTraceTest : public ::testing::Test {
 protected:
  void TearDown() override { SafeArrayDestroy(array_); }

  SAFEARRAY* Make(VARTYPE type, LONG lower, ULONG count) {
    array_ = SafeArrayCreateVector(type, lower, count);
    return array_;
  }

  SAFEARRAY* array_ = nullptr;
  // Starts with text in it to show that the formatter replaces the string and does not append to
  // it.
  std::string text_ = "old";
};

TEST_F(SafeArrayTraceTest, StringsAreListedFromIndexZero) {
  SAFEARRAY* array = Make(VT_BSTR, 3, 2);
  // Elements are stored by their real indexes, 3 and 4, while the trace counts them from 0.
  for (LONG i : {3, 4}) {
    Bstr value(i == 3 ? "one" : "zwei\xC3\xBC");
    // The array stores its own copy of the string, so the local one may be freed on each round.
    ASSERT_EQ(SafeArrayPutElement(array, &i, value.Get()), S_OK);
  }
  EXPECT_THAT(
      FormatSafeArrayForTrace(text_, array),
      MatchesRegex("sa\\.0x[0-9a-f]+\\(3-4\\)FADF_BSTR\\[0\\] = one\\[1\\] = zwei\xC3\xBC"));
}

TEST_F(SafeArrayTraceTest, VariantsShowTheirTraceText) {
  SAFEARRAY* array = Make(VT_VARIANT, 0, 2);
  VARIANT number;
  VariantInit(&number);
  number.vt = VT_I4;
  number.lVal = 7;
  // Only the second element is set; the first keeps the VT_EMPTY of a new array.
  LONG index = 1;
  ASSERT_EQ(SafeArrayPutElement(array, &index, &number), S_OK);
  EXPECT_THAT(FormatSafeArrayForTrace(text_, array),
              MatchesRegex("sa\\.0x[0-9a-f]+\\(0-1\\)FADF_VARIANT\\[0\\] = VT_EMPTY\\[1\\] = "
                           "VT_I4\\.7"));
}

TEST_F(SafeArrayTraceTest, InterfacesShowTheirPointersAndNullShowsOnlyItself) {
  // The one element is never set, so it is a null pointer and prints as 0x0.
  Make(VT_UNKNOWN, 0, 1);
  EXPECT_THAT(FormatSafeArrayForTrace(text_, array_),
              MatchesRegex("sa\\.0x[0-9a-f]+\\(0-0\\)FADF_UNKNOWN\\[0\\] = 0x0"));
  EXPECT_EQ(FormatSafeArrayForTrace(text_, nullptr), "sa.0x0");
}

}  // namespace
