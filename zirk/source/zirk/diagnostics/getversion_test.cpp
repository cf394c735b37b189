/*
 * Calls the use case with a hand-built method and compares the text it leaves in parameter 1.
 */
#include "diagnostics/getversion.h"

#include "juxlib/method.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// The version text for the given parameter 2, or "(failed)".
std::string VersionWith(const CJuxValue& separator) {
  // Parameters count from 1: the unset first entry is the slot for the result, the second is the
  // separator under test.
  CJuxMethod method =
      JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {CJuxValue::Unset(), separator});
  if (FAILED(OVTZIRKGetVersion(nullptr, nullptr, &method))) return "(failed)";
  return CJuxString::GetChars(JuxLib::GetParameterValue(method, 1));
}

TEST(GetVersionTest, JoinsTheFourNumbersBySeparator) {
  // Unset, blank and empty text are different values, yet each must end at the default dot.
  EXPECT_EQ(VersionWith(CJuxValue::Unset()), "26.6.0.251");
  EXPECT_EQ(VersionWith(CJuxValue()), "26.6.0.251") << "blank";
  EXPECT_EQ(VersionWith(CJuxString::FromCStr("")), "26.6.0.251");
  EXPECT_EQ(VersionWith(CJuxString::FromCStr("-")), "26-6-0-251");
  // A separator of several characters is inserted whole.
  EXPECT_EQ(VersionWith(CJuxString::FromCStr(", ")), "26, 6, 0, 251");
}

TEST(GetVersionTest, WithoutAMethodFails) {
  EXPECT_EQ(OVTZIRKGetVersion(nullptr, nullptr, nullptr), E_POINTER);
}

}  // namespace
