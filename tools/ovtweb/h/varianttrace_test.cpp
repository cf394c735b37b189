/*
 * Pins down the trace text of a VARIANT: a dotted type name with its flags first, then the value
 * where one is shown. VariantTypeName is checked over a table, VariantToTraceText over values held
 * directly, through references and in arrays. The variants are filled by hand through Make and
 * only borrow what they point to, so they are overwritten without being cleared.
 */
#include "h/varianttrace.h"

#include "com/bstr.h"
#include "com/safearray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

TEST(VariantTypeNameTest, NamesFlagsAndBaseTypes) {
  // Flags are named in the fixed order reserved, byref, array, then the base type. An unnamed base
  // type prints the number of the whole type: VT_BYREF | 36 is 16384 + 36, hence 16420 and not 36.
  const struct {
    VARTYPE type;
    const char* name;
  } k_cases[] = {
      {VT_EMPTY, "VT_EMPTY"},
      {VT_UNKNOWN, "VT_UNKNOWN"},
      {VT_I1, "VT_I1"},
      {31, "VT_LPWSTR"},
      {64, "VT_FILETIME"},
      {72, "VT_CLSID"},
      {VT_BYREF | VT_I4, "VT_BYREF.VT_I4"},
      {VT_ARRAY | VT_BSTR, "VT_ARRAY.VT_BSTR"},
      {VT_RESERVED | VT_BYREF | VT_ARRAY | VT_VARIANT, "VT_RESERVED.VT_BYREF.VT_ARRAY.VT_VARIANT"},
      {VT_DECIMAL, "VT_??? (14)"},
      {15, "VT_??? (15)"},
      {32, "VT_??? (32)"},
      {36, "VT_??? (36)"},
      {73, "VT_??? (73)"},
      {VT_BYREF | 36, "VT_BYREF.VT_??? (16420)"},
  };
  for (const auto& test : k_cases) EXPECT_EQ(VariantTypeName(test.type), test.name) << test.type;
}

// Zeroes the value too, which the VT_UNKNOWN check below needs in order to read a null pointer.
VARIANT Make(VARTYPE type) {
  VARIANT variant{};
  variant.vt = type;
  return variant;
}

TEST(VariantToTraceTextTest, DirectValues) {
  EXPECT_EQ(VariantToTraceText(nullptr), "null");
  VARIANT variant = Make(VT_I2);
  variant.iVal = -3;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_I2.-3");
  variant = Make(VT_BOOL);
  // VARIANT_TRUE is -1, and the text shows that number rather than a word.
  variant.boolVal = VARIANT_TRUE;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_BOOL.-1");
  variant = Make(VT_I4);
  variant.lVal = 7;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_I4.7");
  variant = Make(VT_R8);
  variant.dblVal = 1.5;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_R8.1.500000");
  variant = Make(VT_R4);
  variant.fltVal = 0.25f;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_R4.0.250000");
  variant = Make(VT_UNKNOWN);
  EXPECT_EQ(VariantToTraceText(&variant), "VT_UNKNOWN.0x0");
  variant = Make(VT_I8);
  variant.llVal = 5;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_I8") << "no value text for other types";
  variant = Make(VT_DECIMAL);
  EXPECT_EQ(VariantToTraceText(&variant), "VT_??? (14)");

  const Bstr text("grüße");
  variant = Make(VT_BSTR);
  variant.bstrVal = text.Get();
  EXPECT_EQ(VariantToTraceText(&variant), "VT_BSTR.grüße");
}

TEST(VariantToTraceTextTest, References) {
  LONG number = 7;
  VARIANT variant = Make(VT_BYREF | VT_I4);
  variant.plVal = &number;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_BYREF.VT_I4.7");
  variant.plVal = nullptr;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_BYREF.VT_I4.nil");

  VARIANT inner = Make(VT_BYREF | VT_I4);
  inner.plVal = &number;
  VARIANT outer = Make(VT_BYREF | VT_VARIANT);
  outer.pvarVal = &inner;
  EXPECT_EQ(VariantToTraceText(&outer), "VT_BYREF.VT_VARIANT(VT_BYREF.VT_I4.7)");

  IUnknown* unknown = nullptr;
  variant = Make(VT_BYREF | VT_UNKNOWN);
  variant.ppunkVal = &unknown;
  char reference[32];
  // The address changes from run to run, so the expected text is built from it; the part after the
  // arrow is the null pointer stored there.
  std::snprintf(reference, sizeof reference, "%#llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&unknown)));
  EXPECT_EQ(VariantToTraceText(&variant),
            std::string("VT_BYREF.VT_UNKNOWN.") + reference + "->0x0");
}

TEST(VariantToTraceTextTest, ArraysShowTheirBounds) {
  // Lower bound 1 and three elements give the upper bound 1 + 3 - 1 = 3.
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 1, 3);
  ASSERT_NE(array, nullptr);
  VARIANT variant = Make(VT_ARRAY | VT_I4);
  variant.parray = array;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_ARRAY.VT_I4[1..3]");
  variant = Make(VT_BYREF | VT_ARRAY | VT_I4);
  variant.pparray = &array;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_BYREF.VT_ARRAY.VT_I4[1..3]");
  // A null array and a null reference both drop the bounds, without the "nil" that a null number
  // reference gets.
  SAFEARRAY* none = nullptr;
  variant.pparray = &none;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_BYREF.VT_ARRAY.VT_I4");
  variant.pparray = nullptr;
  EXPECT_EQ(VariantToTraceText(&variant), "VT_BYREF.VT_ARRAY.VT_I4");
  SafeArrayDestroy(array);
}

}  // namespace
