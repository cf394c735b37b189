#include "com/varops.h"

#include "com/testing/describevariant.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using BinaryFn = HRESULT (*)(const VARIANT*, const VARIANT*, VARIANT*);
using UnaryFn = HRESULT (*)(const VARIANT*, VARIANT*);

constexpr LONGLONG kI8Max = std::numeric_limits<LONGLONG>::max();
constexpr LONGLONG kI8Min = std::numeric_limits<LONGLONG>::min();

struct BinaryCase {
  const char* op;
  BinaryFn fn;
  Variant left;
  Variant right;
  std::string expected;
};

#define OP(fn) #fn, fn

TEST(VarOpsTest, MixedTypesFollowAutomationResults) {
  const std::string mismatch = Failure(DISP_E_TYPEMISMATCH);
  const std::string overflow = Failure(DISP_E_OVERFLOW);
  const BinaryCase cases[] = {
      {OP(VarAdd), Variant::I4(2), Variant::R8(0.5), "R8:2.5"},
      {OP(VarAdd), Variant::Text("3"), Variant::I4(4), "R8:7"},
      {OP(VarAdd), Variant::Text("ab"), Variant::Text("cd"), "BSTR:abcd"},
      {OP(VarAdd), Variant::Text("x"), Variant(), "BSTR:x"},
      {OP(VarAdd), Variant(), Variant::Text("ü"), "BSTR:ü"},
      {OP(VarAdd), Variant::Text("x"), Variant::I4(1), mismatch},
      {OP(VarAdd), Variant::Text("1"), Variant::Bool(true), "R8:0"},
      {OP(VarAdd), Variant::Bool(true), Variant::I4(1), "I4:0"},
      {OP(VarAdd), Variant::Bool(true), Variant::Bool(true), "I2:-2"},
      {OP(VarAdd), Variant::Null(), Variant::I4(1), "NULL"},
      {OP(VarAdd), Variant::Text("a"), Variant::Null(), "NULL"},
      {OP(VarAdd), Variant(), Variant(), "I2:0"},
      {OP(VarAdd), Variant(), Variant::I8(5), "I8:5"},
      {OP(VarAdd), Integer(VT_UI1, 200), Integer(VT_UI1, 100), "I2:300"},
      {OP(VarAdd), Integer(VT_I2, 32767), Integer(VT_I2, 1), "I4:32768"},
      {OP(VarAdd), Variant::I4(2147483647), Variant::I4(1), "I8:2147483648"},
      {OP(VarAdd), Variant::I8(kI8Max), Variant::I8(1), overflow},
      {OP(VarAdd), Variant::R8(1e308), Variant::R8(1e308), overflow},
      {OP(VarAdd), Date(1.5), Variant::I4(1), "DATE:2.5"},
      {OP(VarAdd), Variant::Error(DISP_E_PARAMNOTFOUND), Variant::I4(1), mismatch},
      {OP(VarSub), Variant::Text("10"), Variant::Text("4"), "R8:6"},
      {OP(VarSub), Date(3), Date(1), "R8:2"},
      {OP(VarSub), Variant::I8(kI8Min), Variant::I8(1), overflow},
      {OP(VarMul), Variant::I4(65536), Variant::I4(65536), "I8:4294967296"},
      {OP(VarMul), Variant::Bool(true), Variant::Bool(true), "I2:1"},
      {OP(VarMul), Variant::I8(kI8Max), Variant::I8(2), overflow},
      {OP(VarDiv), Variant::I4(7), Variant::I4(2), "R8:3.5"},
      {OP(VarDiv), Variant(), Variant::I4(5), "R8:0"},
      {OP(VarDiv), Variant::I8(1), Variant::I8(0), Failure(DISP_E_DIVBYZERO)},
      {OP(VarDiv), Variant::I8(0), Variant::R8(0), overflow},
      {OP(VarMod), Variant::I4(7), Variant::I4(3), "I4:1"},
      {OP(VarMod), Variant::I4(-7), Variant::I4(3), "I4:-1"},
      {OP(VarMod), Variant::R8(5.5), Variant::I4(4), "I4:2"},
      {OP(VarMod), Variant::R8(2.5), Integer(VT_I2, 3), "I4:2"},
      {OP(VarMod), Variant::Text("8"), Variant::I8(3), "I8:2"},
      {OP(VarMod), Variant::I8(kI8Min), Variant::I8(-1), "I8:0"},
      {OP(VarMod), Variant::I8(5), Variant::I4(0), Failure(DISP_E_DIVBYZERO)},
      {OP(VarMod), Variant::Null(), Variant::I4(1), "NULL"},
      {OP(VarAnd), Variant::Bool(true), Variant::Bool(false), "BOOL:0"},
      {OP(VarAnd), Variant::Bool(false), Variant::Null(), "BOOL:0"},
      {OP(VarAnd), Variant::Bool(true), Variant::Null(), "NULL"},
      {OP(VarAnd), Variant::Null(), Variant::Bool(true), "NULL"},
      {OP(VarAnd), Variant::I4(0), Variant::Null(), "I4:0"},
      {OP(VarAnd), Variant::I4(12), Variant::I4(10), "I4:8"},
      {OP(VarAnd), Variant::Text("True"), Variant::Bool(true), "BOOL:-1"},
      {OP(VarAnd), Variant::Text("6"), Variant::I4(3), "I4:2"},
      {OP(VarAnd), Variant::Bool(true), Variant::Text("maybe"), mismatch},
      {OP(VarOr), Variant::Bool(true), Variant::Null(), "BOOL:-1"},
      {OP(VarOr), Variant::Bool(false), Variant::Null(), "NULL"},
      {OP(VarOr), Variant::Bool(false), Variant::I8(2), "I8:2"},
      {OP(VarOr), Variant::I4(12), Variant::Bool(true), "I4:-1"},
      {OP(VarOr), Integer(VT_UI1, 1), Integer(VT_UI1, 2), "UI1:3"},
      {OP(VarOr), Variant(), Variant(), "I2:0"},
  };
  for (const BinaryCase& c : cases) {
    Variant out;
    HRESULT hr = c.fn(c.left.Get(), c.right.Get(), out.Get());
    EXPECT_EQ(Outcome(hr, *out), c.expected)
        << c.op << "(" << Describe(*c.left) << ", " << Describe(*c.right) << ")";
  }
}

struct UnaryCase {
  const char* op;
  UnaryFn fn;
  Variant in;
  std::string expected;
};

TEST(VarOpsTest, UnaryOperations) {
  const UnaryCase cases[] = {
      {OP(VarNeg), Variant::I4(5), "I4:-5"},
      {OP(VarNeg), Variant::I4(std::numeric_limits<LONG>::min()), "I8:2147483648"},
      {OP(VarNeg), Variant::I8(kI8Min), Failure(DISP_E_OVERFLOW)},
      {OP(VarNeg), Variant::Bool(true), "I2:1"},
      {OP(VarNeg), Integer(VT_UI1, 7), "I2:-7"},
      {OP(VarNeg), Variant(), "I2:0"},
      {OP(VarNeg), Variant::Text("2.5"), "R8:-2.5"},
      {OP(VarNeg), Variant::Text("x"), Failure(DISP_E_TYPEMISMATCH)},
      {OP(VarNeg), Variant::Null(), "NULL"},
      {OP(VarNot), Variant::Bool(true), "BOOL:0"},
      {OP(VarNot), Variant::Bool(false), "BOOL:-1"},
      {OP(VarNot), Variant::I4(0), "I4:-1"},
      {OP(VarNot), Variant(), "I2:-1"},
      {OP(VarNot), Variant::R8(2.4), "I4:-3"},
      {OP(VarNot), Integer(VT_UI1, 5), "UI1:250"},
      {OP(VarNot), Variant::Null(), "NULL"},
  };
  for (const UnaryCase& c : cases) {
    Variant out;
    HRESULT hr = c.fn(c.in.Get(), out.Get());
    EXPECT_EQ(Outcome(hr, *out), c.expected) << c.op << "(" << Describe(*c.in) << ")";
  }
}

struct CompareCase {
  Variant left;
  Variant right;
  HRESULT expected;
};

TEST(VarOpsTest, CompareAcrossTypes) {
  const CompareCase cases[] = {
      {Variant::I4(1), Variant::R8(1.0), VARCMP_EQ},
      {Variant::I8(2), Variant::R8(2.5), VARCMP_LT},
      {Variant::I8(kI8Max), Variant::I8(kI8Max - 1), VARCMP_GT},
      {Variant::Bool(true), Variant::I4(0), VARCMP_LT},
      {Variant(), Variant::I4(0), VARCMP_EQ},
      {Variant(), Variant::Text(""), VARCMP_EQ},
      {Variant(), Variant::Text("a"), VARCMP_LT},
      {Variant::Text("a"), Variant::Text("b"), VARCMP_LT},
      {Variant::Text("B"), Variant::Text("a"), VARCMP_LT},
      {Variant::Text("abc"), Variant::Text("ab"), VARCMP_GT},
      {Variant::Text("日本"), Variant::Text("日本"), VARCMP_EQ},
      {Variant::Text("10"), Variant::I4(9), VARCMP_GT},
      {Variant::I4(100), Variant::Text("1"), VARCMP_LT},
      {Date(2), Variant::I4(2), VARCMP_EQ},
      {Variant::Null(), Variant::I4(1), VARCMP_NULL},
      {Variant::Null(), Variant::Null(), VARCMP_NULL},
      {Variant::Error(E_FAIL), Variant::Error(E_FAIL), VARCMP_EQ},
      {Variant::Error(E_FAIL), Variant::I4(1), DISP_E_TYPEMISMATCH},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(VarCmp(c.left.Get(), c.right.Get(), LOCALE_SYSTEM_DEFAULT, 0), c.expected)
        << Describe(*c.left) << " vs " << Describe(*c.right);
  }
  EXPECT_EQ(VarCmp(Variant::Text("a").Get(), Variant::Text("A").Get(), LOCALE_SYSTEM_DEFAULT, 1),
            E_INVALIDARG);
}

TEST(VarOpsTest, OperandsByReferenceAndResultInPlace) {
  Variant text = Variant::Text("left");
  VARIANT ref{};
  ref.vt = VT_BYREF | VT_VARIANT;
  ref.pvarVal = text.Get();
  Variant sum = Variant::Text("+");
  // The result replaces an operand; the old text must be freed.
  ASSERT_EQ(VarAdd(&ref, sum.Get(), sum.Get()), S_OK);
  EXPECT_EQ(Describe(*sum), "BSTR:left+");

  Variant unknown;
  unknown.Get()->vt = VT_UNKNOWN;
  EXPECT_EQ(VarAdd(unknown.Get(), Variant::I4(1).Get(), sum.Get()), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Describe(*sum), "BSTR:left+");
}

}  // namespace
