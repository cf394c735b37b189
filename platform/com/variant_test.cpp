/*
 * Checks conversion, copying and clearing of variants through the public functions. Helpers such
 * as Describe and Outcome turn a result into a short text like "I4:42", so one string comparison
 * covers both the tag and the value, or the failure code. The conversion tests run over tables of
 * cases. The ownership tests compare BSTR addresses and count references on a small dispatch
 * object whose default value the test sets.
 */
#include "com/variant.h"

#include "com/comobject.h"
#include "com/dispatch.h"
#include "com/testing/describevariant.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ChangeCase {
  // Variant cannot be copied, so the rows are built in place and the loop has to take them by
  // reference. `flags` comes last with a default, which lets a row leave it out.
  Variant source;
  VARTYPE to;
  std::string expected;
  USHORT flags = 0;
};

TEST(VariantChangeTypeTest, FollowsAutomationRules) {
  const std::string mismatch = Failure(DISP_E_TYPEMISMATCH);
  const std::string overflow = Failure(DISP_E_OVERFLOW);
  // Some rows pin down how a result is reached. 9223372036854775807 to VT_I8 cannot pass through a
  // double, which would round it up to 2^63 and overflow. "2.5" gives 2 but "3.5" gives 4, the
  // even neighbour in both cases. Integer(VT_UI8, -1) has all 64 bits set, hence
  // 18446744073709551615. SCODE 0x80020004 as a signed 32-bit number is 2147614724 - 2^32 =
  // -2147352572.
  const ChangeCase cases[] = {
      // text to numbers
      {Variant::Text("42"), VT_I4, "I4:42"},
      {Variant::Text(" -7\t"), VT_I4, "I4:-7"},
      {Variant::Text("+1,000.5"), VT_R8, "R8:1000.5"},
      {Variant::Text(".5e1"), VT_I8, "I8:5"},
      {Variant::Text("2.5"), VT_I4, "I4:2"},
      {Variant::Text("3.5"), VT_I4, "I4:4"},
      {Variant::Text("9223372036854775807"), VT_I8, "I8:9223372036854775807"},
      {Variant::Text("9223372036854775808"), VT_I8, overflow},
      {Variant::Text("4294967295"), VT_UI4, "UI4:4294967295"},
      {Variant::Text("-1"), VT_UI4, overflow},
      {Variant::Text("40000"), VT_I2, overflow},
      {Variant::Text("1e400"), VT_R8, overflow},
      {Variant::Text("abc"), VT_I4, mismatch},
      {Variant::Text(""), VT_R8, mismatch},
      {Variant::Text("1.2.3"), VT_R8, mismatch},
      {Variant::Text("1e"), VT_R8, mismatch},
      {Variant::Text("nan"), VT_R8, mismatch},
      {Variant::Text("١٢"), VT_I4, mismatch},
      // numbers to text
      {Variant::R8(0.1), VT_BSTR, "BSTR:0.1"},
      {Variant::R8(1e20), VT_BSTR, "BSTR:1E+20"},
      {Variant::R8(1.5e-5), VT_BSTR, "BSTR:1.5E-05"},
      {Variant::R8(1.0 / 3), VT_BSTR, "BSTR:0.333333333333333"},
      {Variant::R8(123456789012345678.0), VT_BSTR, "BSTR:1.23456789012346E+17"},
      {Variant::R8(-0.0), VT_BSTR, "BSTR:0"},
      {Variant::I8(std::numeric_limits<LONGLONG>::min()), VT_BSTR, "BSTR:-9223372036854775808"},
      {Integer(VT_UI8, -1), VT_BSTR, "BSTR:18446744073709551615"},
      // numbers to numbers
      {Variant::R8(1e10), VT_I4, overflow},
      {Variant::R8(-0.5), VT_I4, "I4:0"},
      {Variant::R8(-1.5), VT_I2, "I2:-2"},
      {Variant::I4(-1), VT_UI4, overflow},
      {Variant::I8(7), VT_R4, "R4:7"},
      // booleans
      {Variant::Bool(true), VT_BSTR, "BSTR:-1"},
      {Variant::Bool(true), VT_BSTR, "BSTR:True", VARIANT_ALPHABOOL},
      {Variant::Bool(false), VT_BSTR, "BSTR:False", VARIANT_ALPHABOOL},
      {Variant::Bool(true), VT_I4, "I4:-1"},
      {Variant::Text("TRUE"), VT_BOOL, "BOOL:-1"},
      {Variant::Text(" false "), VT_BOOL, "BOOL:0"},
      {Variant::Text("0.5"), VT_BOOL, "BOOL:-1"},
      {Variant::Text("yes"), VT_BOOL, mismatch},
      {Variant::I4(5), VT_BOOL, "BOOL:-1"},
      // empty and null
      {Variant(), VT_I4, "I4:0"},
      {Variant(), VT_BSTR, "BSTR:"},
      {Variant(), VT_BOOL, "BOOL:0"},
      {Variant::Null(), VT_NULL, "NULL"},
      {Variant::Null(), VT_I4, mismatch},
      {Variant::Null(), VT_BSTR, mismatch},
      {Variant::Null(), VT_EMPTY, mismatch},
      {Variant::I4(3), VT_EMPTY, "EMPTY"},
      // error codes
      {Variant::Error(DISP_E_PARAMNOTFOUND), VT_I4, "I4:-2147352572"},
      {Variant::I4(-2147352572), VT_ERROR, "ERROR:80020004"},
      {Variant::Error(DISP_E_PARAMNOTFOUND), VT_BSTR, mismatch},
      // targets that are no conversion
      {Variant::I4(1), VT_VARIANT, Failure(DISP_E_BADVARTYPE)},
      {Variant::I4(1), VT_BYREF | VT_I4, Failure(DISP_E_BADVARTYPE)},
      {Variant::I4(1), VT_ARRAY | VT_I4, mismatch},
      {Variant::I4(1), VT_DISPATCH, mismatch},
  };
  for (const ChangeCase& c : cases) {
    // A new `out` for each row keeps the value of one case from passing as the result of the next.
    Variant out;
    HRESULT hr = VariantChangeType(out.Put(), c.source.Get(), c.flags, c.to);
    EXPECT_EQ(Outcome(hr, *out), c.expected) << Describe(*c.source) << " to vt " << c.to;
  }
}

TEST(VariantChangeTypeTest, DatesReadAndWriteTheirTextForms) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Several forms are read but one is written, so the round trip normalizes the text. "12/29/1899
  // 18:00:00" is day -1 at 0.75 of a day, stored as -1.75; it fails if reading and writing
  // disagree about fractions before day 0.
  const Case cases[] = {
      {"2024-02-29", "2/29/2024"},
      {"2024-02-29 13:05:09", "2/29/2024 1:05:09 PM"},
      {"2024-02-29T00:30", "2/29/2024 12:30:00 AM"},
      {"12/31/1899 6:00 am", "12/31/1899 6:00:00 AM"},
      {"12/29/1899 18:00:00", "12/29/1899 6:00:00 PM"},
      {"10:15 PM", "10:15:00 PM"},
  };
  for (const Case& c : cases) {
    Variant date;
    // The temporary Variant lives until the end of the full expression, so the pointer from Get is
    // valid for the whole call.
    ASSERT_EQ(VariantChangeType(date.Put(), Variant::Text(c.text).Get(), 0, VT_DATE), S_OK)
        << c.text;
    Variant text;
    ASSERT_EQ(VariantChangeType(text.Put(), date.Get(), 0, VT_BSTR), S_OK) << c.text;
    EXPECT_EQ(Describe(*text), std::string("BSTR:") + c.written);
  }

  // The fraction counts forward from midnight even on negative days: -1.25 is day -1 (12/29) at
  // 0.25, 6 AM, not 6 PM of the day before. 0.99999999 is 86399.999 seconds, which rounds to 86400
  // and must carry into the next day instead of showing 24:00:00.
  const std::pair<double, const char*> values[] = {{0.0, "12:00:00 AM"},
                                                   {1.5, "12/31/1899 12:00:00 PM"},
                                                   {-1.25, "12/29/1899 6:00:00 AM"},
                                                   {45000.0, "3/15/2023"},
                                                   {0.99999999, "12/31/1899"}};
  for (const auto& [value, written] : values) {
    Variant text;
    ASSERT_EQ(VariantChangeType(text.Put(), Date(value).Get(), 0, VT_BSTR), S_OK);
    EXPECT_EQ(Describe(*text), std::string("BSTR:") + written) << value;
  }

  // Refused here: a leap day in a common year, month 13, hour 25, an hour without minutes, a year
  // before 100, and a word.
  for (const char* bad :
       {"2023-02-29", "13/1/2020", "25:00", "2020-01-01 10", "0099-01-01", "noon"}) {
    Variant date;
    EXPECT_EQ(VariantChangeType(date.Put(), Variant::Text(bad).Get(), 0, VT_DATE),
              DISP_E_TYPEMISMATCH)
        << bad;
  }
  Variant date;
  // A number too large for a date is an overflow, not a mismatch: day 3000000 lies past
  // 12/31/9999, which is day 2958465.
  EXPECT_EQ(VariantChangeType(date.Put(), Variant::R8(3e6).Get(), 0, VT_DATE), DISP_E_OVERFLOW);
}

TEST(VariantChangeTypeTest, ConvertsInPlaceAndThroughReferences) {
  Variant v = Variant::Text("12");
  // Get, not Put, for the target: Put would clear the text before it is read.
  ASSERT_EQ(VariantChangeType(v.Get(), v.Get(), 0, VT_I4), S_OK);
  EXPECT_EQ(Describe(*v), "I4:12");

  LONG target = 99;
  VARIANT ref{};
  ref.vt = VT_BYREF | VT_I4;
  // `ref` is a bare VARIANT that owns nothing, so it needs no clearing; `target` has to outlive
  // its use.
  ref.plVal = &target;
  Variant text;
  ASSERT_EQ(VariantChangeType(text.Put(), &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Describe(*text), "BSTR:99");

  // A failed conversion leaves the target as it was.
  Variant keep = Variant::Text("x");
  EXPECT_EQ(VariantChangeType(keep.Get(), keep.Get(), 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Describe(*keep), "BSTR:x");
}

TEST(VariantTest, TextRoundTripsThroughCopiesAndConversion) {
  // The texts cover two-byte and three-byte UTF-8, a character that takes a surrogate pair in
  // UTF-16, and a no-break space, which must not be trimmed or replaced.
  for (const char* text : {"Grüße", "日本語 😀", "a\u00A0b"}) {
    Variant original = Variant::Text(text);
    Variant copy;
    ASSERT_EQ(copy.CopyFrom(*original), S_OK);
    // The addresses must differ because both Variants free their string at the end; a shared BSTR
    // would be freed twice.
    EXPECT_NE(copy.Get()->bstrVal, original.Get()->bstrVal);
    Variant converted;
    ASSERT_EQ(VariantChangeType(converted.Put(), copy.Get(), 0, VT_BSTR), S_OK);
    EXPECT_EQ(Describe(*converted), std::string("BSTR:") + text);
  }
}

TEST(VariantTest, CopyIndReadsThroughReferences) {
  Variant inner = Variant::Text("held");
  VARIANT ref{};
  ref.vt = VT_BYREF | VT_VARIANT;
  ref.pvarVal = inner.Get();
  Variant copy;
  ASSERT_EQ(VariantCopyInd(copy.Put(), &ref), S_OK);
  EXPECT_EQ(Describe(*copy), "BSTR:held");
  EXPECT_NE(copy.Get()->bstrVal, inner.Get()->bstrVal);

  // A plain copy of a reference copies the pointer; clearing it frees nothing.
  Variant alias;
  // `alias` now points into `inner`, which is declared earlier and so is destroyed later.
  ASSERT_EQ(alias.CopyFrom(ref), S_OK);
  EXPECT_EQ(alias.Get()->pvarVal, inner.Get());

  // A chain of two references, nested to ref to inner: VariantCopyInd follows one step and refuses
  // a second.
  VARIANT nested{};
  nested.vt = VT_BYREF | VT_VARIANT;
  nested.pvarVal = &ref;
  EXPECT_EQ(VariantCopyInd(copy.Put(), &nested), E_INVALIDARG);
}

TEST(VariantTest, RefusesInvalidTypes) {
  VARIANT bad{};
  // 15 is a gap between VT_DECIMAL (14) and VT_I1 (16), so no payload member belongs to it.
  bad.vt = 15;
  Variant out;
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantCopy(out.Put(), &bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantChangeType(out.Put(), &bad, 0, VT_I4), DISP_E_BADVARTYPE);
}

// A dispatch object whose default member reads `value`, or is missing when
// `value` is VT_EMPTY.
class ValueObject : public ComObjectRoot, public IDispatch {
 public:
  using Interfaces = ComInterfaces<IDispatch>;

  Variant value;

  HRESULT GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    // The flags must equal DISPATCH_PROPERTYGET exactly; a read combined with a method call would
    // be refused, so the test also checks how the default value is asked for.
    if (member != DISPID_VALUE || flags != DISPATCH_PROPERTYGET || value.Type() == VT_EMPTY) {
      return DISP_E_MEMBERNOTFOUND;
    }
    // The caller gets a copy it must clear; `value` stays with the object for later reads.
    return VariantCopy(result, value.Get());
  }
};

Variant Holding(IDispatch* object) {
  VARIANT v{};
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  // Take adopts the pointer without adding a reference, so the one that the Variant will release
  // is added here.
  object->AddRef();
  return Variant::Take(&v);
}

ULONG VariantObjectReferences(IUnknown* object) {
  // Release returns the count that remains, which is the count before the AddRef; the pair leaves
  // it unchanged.
  object->AddRef();
  return object->Release();
}

TEST(VariantTest, ObjectsConvertThroughTheirDefaultValue) {
  auto object = ComObjectNoLock<ValueObject>::Create();
  object->value = Variant::I4(42);
  Variant holder = Holding(object.Get());
  // One reference belongs to `object`, the other to `holder`.
  EXPECT_EQ(VariantObjectReferences(object.Get()), 2u);

  Variant out;
  EXPECT_EQ(Outcome(VariantChangeType(out.Put(), holder.Get(), 0, VT_BSTR), *out), "BSTR:42");
  EXPECT_EQ(VariantChangeType(out.Put(), holder.Get(), VARIANT_NOVALUEPROP, VT_I4),
            DISP_E_TYPEMISMATCH);

  ASSERT_EQ(VariantChangeType(out.Put(), holder.Get(), 0, VT_UNKNOWN), S_OK);
  // The result is the object itself under another interface, not its default value 42, and it
  // holds a third reference.
  EXPECT_EQ(out.Get()->punkVal, static_cast<IUnknown*>(object.Get()));
  EXPECT_EQ(VariantObjectReferences(object.Get()), 3u);
  // Put clears the old value, which gives that third reference back.
  out.Put();
  EXPECT_EQ(VariantObjectReferences(object.Get()), 2u);

  // With VT_EMPTY, Invoke reports a missing member, and the conversion must turn that into a type
  // mismatch.
  object->value = Variant();
  EXPECT_EQ(VariantChangeType(out.Put(), holder.Get(), 0, VT_I4), DISP_E_TYPEMISMATCH);
}

}  // namespace
