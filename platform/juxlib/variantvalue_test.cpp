/*
 * Drives CJuxValue::Init and CopyTo in both directions and compares the results as text. InitFrom
 * and CopyOf wrap the two calls, and VariantValueText shows the kernel value in between. The cases
 * cover scalars, arrays, references, kernel objects and foreign interfaces, as well as what a
 * failure leaves behind on either side.
 */
#include "juxlib/variantvalue.h"

#include "com/comobject.h"
#include "com/dispatch.h"
#include "com/safearray.h"
#include "com/testing/describevariant.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/testing/dispatch.h"
#include "juxlib/testing/documents.h"
#include "juxlib/valuetrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

using Testing::DescribeElements;
using Testing::Documents;

std::string VariantValueText(const CJuxValue& value) {
  return CJuxString::GetChars(JuxValue2Str(value, CJuxTransaction()));
}

// For input that must convert; failing input calls Init directly. Arrays are taken as lists unless
// the caller says otherwise.
CJuxValue InitFrom(const VARIANT& variant, bool lists = true) {
  CJuxValue value;
  EXPECT_EQ(value.Init(variant, lists), S_OK) << Describe(variant);
  return value;
}

// Puts the HRESULT and the VARIANT into one text, so a single comparison covers both.
std::string CopyOf(const CJuxValue& value) {
  Variant variant;
  const HRESULT result = value.CopyTo(variant.Put());
  return Outcome(result, *variant);
}

// A SAFEARRAY of VARIANT holding copies of `elements`.
Variant ArrayOf(std::vector<Variant> elements) {
  VARIANT variant{};
  variant.vt = VT_ARRAY | VT_VARIANT;
  variant.parray = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(elements.size()));
  for (LONG i = 0; i < static_cast<LONG>(elements.size()); ++i) {
    // SafeArrayPutElement stores a copy, so `elements` still owns and frees its own.
    SafeArrayPutElement(variant.parray, &i, elements[static_cast<std::size_t>(i)].Get());
  }
  return Variant::Take(&variant);
}

// Answers no IDispatch, so CopyTo has to fall back to VT_UNKNOWN.
class Foreign : public ComObjectRoot, public IUnknown {
 public:
  using Interfaces = ComInterfaces<IUnknown>;
};

// Answers IDispatch but refuses each call made on it, so the conversion has to get by with
// QueryInterface alone.
class ForeignDispatch : public ComObjectRoot, public IDispatch {
 public:
  using Interfaces = ComInterfaces<IDispatch>;
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

TEST(VariantValueTest, ScalarsRoundTrip) {
  struct Case {
    Variant in;
    const char* kernel;
    const char* back;
  };
  // The way back is not always the same type: every integer width returns as I8, and Null returns
  // as EMPTY. True is -1, the value of VARIANT_TRUE. Date -1.25 checks the fraction that counts
  // away from zero.
  Case cases[] = {
      {Variant(), "blank", "EMPTY"},
      {Variant::Null(), "blank", "EMPTY"},
      {Integer(VT_I1, -5), "-5", "I8:-5"},
      {Integer(VT_I2, -300), "-300", "I8:-300"},
      {Variant::I4(-70000), "-70000", "I8:-70000"},
      {Integer(VT_INT, 12), "12", "I8:12"},
      {Variant::I8(1ll << 60), "1152921504606846976", "I8:1152921504606846976"},
      {Integer(VT_UI1, 200), "200", "I8:200"},
      {Integer(VT_UI2, 60000), "60000", "I8:60000"},
      {Integer(VT_UI4, 4000000000), "4000000000", "I8:4000000000"},
      {Integer(VT_UINT, 7), "7", "I8:7"},
      {Integer(VT_UI8, 1ll << 62), "4611686018427387904", "I8:4611686018427387904"},
      {Variant::R8(2.5), "2.5", "R8:2.5"},
      {Variant::Bool(true), "true", "BOOL:-1"},
      {Variant::Bool(false), "false", "BOOL:0"},
      {Variant::Text("Grüße"), "\"Grüße\"", "BSTR:Grüße"},
      {Variant::Text(""), "blank", "EMPTY"},
      {Date(45306.5), "2024-01-15 12:00:00", "DATE:45306.5"},
      {Date(-1.25), "1899-12-29 06:00:00", "DATE:-1.25"},
      {Date(0), "1899-12-30 00:00:00", "DATE:0"},
      {Variant::Error(E_ACCESSDENIED), "error 0x80070005", "ERROR:80070005"},
  };
  for (const Case& c : cases) {
    const CJuxValue value = InitFrom(*c.in);
    EXPECT_EQ(VariantValueText(value), c.kernel) << Describe(*c.in);
    EXPECT_EQ(CopyOf(value), c.back) << Describe(*c.in);
  }
  // VT_R4 returns as R8; 0.5 is exact in both widths, so the text has no rounding in it.
  VARIANT single{};
  single.vt = VT_R4;
  single.fltVal = 0.5f;
  EXPECT_EQ(CopyOf(InitFrom(single)), "R8:0.5");
}

TEST(VariantValueTest, WhatCannotBeTakenLeavesItsFailure) {
  // VT_CY has no case in the conversion's switch.
  VARIANT currency{};
  currency.vt = VT_CY;
  struct Case {
    Variant in;
    bool lists;
    HRESULT expected;
  };
  // As an unsigned 64-bit number -1 is 2^64 - 1, above the signed range. Date 900000 is under the
  // limit of 1,000,000 days and fails only when the date-time is made, while -1e12 is stopped by
  // the limit itself. The empty array fails because lists are switched off, not because it is
  // empty.
  Case cases[] = {
      {Integer(VT_UI8, -1), true, DISP_E_OVERFLOW},
      {Date(900000), true, OLE_E_CANTCONVERT},  // past the year 4095
      {Date(-1e12), true, OLE_E_CANTCONVERT},
      {Variant::Take(&currency), true, DISP_E_BADVARTYPE},
      {ArrayOf({}), false, DISP_E_TYPEMISMATCH},
  };
  for (const Case& c : cases) {
    // Starts with a text, so the status check below shows that a failed Init replaces the old
    // value.
    CJuxValue value = CJuxString::FromCStr("before");
    EXPECT_EQ(value.Init(*c.in, c.lists), c.expected) << Describe(*c.in);
    EXPECT_EQ(value.GetResult(), c.expected) << Describe(*c.in);
  }
}

TEST(VariantValueTest, OtherScalarsRoundTrip) {
  struct Case {
    CJuxValue value;
    const char* back;
  };
  // Unset and a null interface both end as an empty VARIANT, and an enumeration returns as a plain
  // integer.
  const Case cases[] = {
      {CJuxValue::Unset(), "EMPTY"},
      {CJuxEnum::FromInt64(2), "I8:2"},
      {CJuxInterface::FromPointer(nullptr), "EMPTY"},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyOf(c.value), c.back) << VariantValueText(c.value);
}

TEST(VariantValueTest, SafeArraysBecomeListsAndListsSafeArrays) {
  std::vector<Variant> inner;
  inner.push_back(Variant::Bool(true));
  Variant nested = ArrayOf(std::move(inner));
  std::vector<Variant> elements;
  elements.push_back(Variant::I4(1));
  elements.push_back(Variant::Text("a"));
  elements.push_back(std::move(nested));
  // An empty element keeps its place in the list as a blank.
  elements.push_back(Variant());
  const Variant array = ArrayOf(std::move(elements));

  const CJuxValue list = InitFrom(*array);
  EXPECT_EQ(VariantValueText(list), "[1, \"a\", [true], blank]");

  Variant back;
  ASSERT_EQ(list.CopyTo(back.Put()), S_OK);
  // The nested list shows as 0x200c, which is VT_ARRAY (0x2000) with VT_VARIANT (12). The I4 that
  // went in has become an I8.
  EXPECT_EQ(DescribeElements(*back),
            (std::vector<std::string>{"I8:1", "BSTR:a", "VT:0x200c", "EMPTY"}));
  // A second pass gives the same kernel text, even though the integer's VARIANT type changed on
  // the way.
  EXPECT_EQ(VariantValueText(InitFrom(*back)), VariantValueText(list));
  // An empty list still becomes an array, not an empty VARIANT.
  EXPECT_EQ(CopyOf(CJuxValueArray()), "VT:0x200c");
}

TEST(VariantValueTest, TypedSafeArraysAndReferences) {
  VARIANT texts{};
  texts.vt = VT_ARRAY | VT_BSTR;
  // Lower bound 1, to show that list positions do not depend on where the array starts.
  texts.parray = SafeArrayCreateVector(VT_BSTR, 1, 2);
  for (LONG i = 1; i <= 2; ++i) {
    Bstr text(i == 1 ? "x" : "y");
    // For VT_BSTR the function takes the string itself, not its address, and stores a copy, so
    // `text` may free its own.
    SafeArrayPutElement(texts.parray, &i, text.Get());
  }
  const Variant owned = Variant::Take(&texts);
  EXPECT_EQ(VariantValueText(InitFrom(*owned)), "[\"x\", \"y\"]");

  Variant number = Variant::I4(9);
  VARIANT by_number{};
  by_number.vt = VT_BYREF | VT_I4;
  // Points into `number`, which has to outlive the conversion. The by-reference VARIANTs here own
  // nothing and are never cleared.
  by_number.plVal = &number.Get()->lVal;
  EXPECT_EQ(VariantValueText(InitFrom(by_number)), "9");
  VARIANT by_variant{};
  by_variant.vt = VT_BYREF | VT_VARIANT;
  by_variant.pvarVal = number.Get();
  EXPECT_EQ(VariantValueText(InitFrom(by_variant)), "9");
  VARIANT by_array{};
  by_array.vt = VT_BYREF | VT_VARIANT;
  // The reference leads to an array, so the conversion first follows it and then takes the array
  // branch.
  by_array.pvarVal = const_cast<VARIANT*>(owned.Get());
  EXPECT_EQ(VariantValueText(InitFrom(by_array)), "[\"x\", \"y\"]");
}

TEST(VariantValueTest, KernelValuesComeBackAsThemselves) {
  Documents::Load();
  const CJuxObject letter = Store::Get().MakeObject(Documents::kLetterObject);
  CJuxDictionary dictionary = CJuxDictionary::Create();
  CJuxAggregate aggregate = CJuxAggregate::Create(Store::Get().MakeObject(Meta::kLanguageString));
  ASSERT_EQ(aggregate.SetAttributeValue(Store::Get().MakeObject(Meta::kLangText),
                                        CJuxString::FromCStr("hello")),
            S_OK);
  CJuxContent content = CJuxContent::Create(letter);
  ASSERT_EQ(content.SetContent(CJuxTransaction(), "bytes", 1, 65001), S_OK);

  // Each of these kinds crosses as an object that stands for it, and must return with the same tag
  // and compare equal.
  for (const CJuxValue& value :
       {CJuxValue(letter), CJuxValue(dictionary), CJuxValue(aggregate), CJuxValue(content)}) {
    Variant variant;
    ASSERT_EQ(value.CopyTo(variant.Put()), S_OK) << VariantValueText(value);
    EXPECT_EQ(variant.Type(), VT_DISPATCH) << VariantValueText(value);
    const CJuxValue back = InitFrom(*variant);
    EXPECT_EQ(back.GetTag(), value.GetTag());
    EXPECT_TRUE(back == value) << VariantValueText(value) << " came back as "
                               << VariantValueText(back);
  }

  // A dictionary comes back shared, not copied.
  Variant variant;
  ASSERT_EQ(CJuxValue(dictionary).CopyTo(variant.Put()), S_OK);
  CJuxDictionary back = CJuxDictionary::FromValue(InitFrom(*variant));
  // Writes through the returned handle; the entry must then be visible in the original.
  ASSERT_EQ(back.SetEntryValue("key", CJuxInteger::FromInt64(1)), S_OK);
  EXPECT_TRUE(dictionary.HasEntry("key"));
}

TEST(VariantValueTest, ForeignInterfacesAreInterfaceValues) {
  ComPtr<ComObject<Foreign>> foreign = ComObject<Foreign>::Create();
  ComPtr<ComObject<ForeignDispatch>> dispatch = ComObject<ForeignDispatch>::Create();
  // A plain VARIANT that only borrows the pointer: no reference was added for it, so it must not
  // be cleared.
  VARIANT unknown{};
  unknown.vt = VT_UNKNOWN;
  unknown.punkVal = foreign->GetUnknown();
  const CJuxValue value = InitFrom(unknown);
  EXPECT_EQ(value.GetTag(), JuxTag::kInterface);
  // The same interface pointer must come through, not a wrapper around it.
  EXPECT_EQ(static_cast<const CJuxInterface&>(value).GetInterface(), foreign->GetUnknown());

  Variant back;
  ASSERT_EQ(value.CopyTo(back.Put()), S_OK);
  ASSERT_EQ(back.Type(), VT_UNKNOWN);
  EXPECT_EQ(back.Get()->punkVal, foreign->GetUnknown());

  VARIANT dispatched{};
  dispatched.vt = VT_DISPATCH;
  dispatched.pdispVal = dispatch.Get();
  ASSERT_EQ(InitFrom(dispatched).CopyTo(back.Put()), S_OK);
  ASSERT_EQ(back.Type(), VT_DISPATCH);
  EXPECT_EQ(back.Get()->pdispVal, static_cast<IDispatch*>(dispatch.Get()));

  // A null pointer gives a blank, not an interface value.
  dispatched.pdispVal = nullptr;
  EXPECT_EQ(VariantValueText(InitFrom(dispatched)), "blank");
}

TEST(VariantValueTest, FailedCopyLeavesTheTarget) {
  Variant target = Variant::I4(5);
  // The word 12 carries a tag that the conversion has no case for, so CopyTo fails after its
  // target was already filled with I4 5.
  EXPECT_EQ(CJuxValue::Adopt(12).CopyTo(target.Get()), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Describe(*target), "I4:5");
  EXPECT_EQ(CJuxValue().CopyTo(nullptr), E_POINTER);
  CJuxValueArray holds_unknown_tag;
  ASSERT_EQ(S_OK, holds_unknown_tag.Append(CJuxValue::Adopt(12)));
  // The same failure one level down: the element's error ends the array conversion, and the target
  // still keeps its number.
  EXPECT_EQ(holds_unknown_tag.CopyTo(target.Get()), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Describe(*target), "I4:5");
}

}  // namespace
}  // namespace JuxLib
