/*
 * Checks ScriptArray against real SAFEARRAYs and TestScriptObject doubles, comparing elements
 * through their text descriptions. In each test the viewed value is declared before its view, so
 * the view is destroyed first and can still unlock the array. New arrays start zeroed, which is
 * why unset elements read as EMPTY or as an empty string.
 */
#include "language/jse/scriptarray.h"

#include "com/testing/describevariant.h"
#include "language/testing/scriptobject.h"

#include <gtest/gtest.h>

namespace {

// A VT_ARRAY value of `count` elements of `type`.
Variant ArrayOf(VARTYPE type, ULONG count) {
  VARIANT value;
  value.vt = static_cast<VARTYPE>(type | VT_ARRAY);
  value.parray = SafeArrayCreateVector(type, 0, count);
  return Variant::Take(&value);
}

// Folds the HRESULT and the value into one string, so a test can compare either a description or a
// Failure text.
std::string Item(const ScriptArray& view, std::uint32_t n) {
  Variant item;
  return Outcome(view.GetItem(n, item.Get()), *item);
}

TEST(ScriptArrayTest, EmptyAndNullAreEmptyUnlessAskedToCreate) {
  for (VARTYPE type : {VT_EMPTY, VT_NULL}) {
    VARIANT value{};
    value.vt = type;
    ScriptArray view;
    EXPECT_EQ(view.FromVariant(&value), S_OK);
    EXPECT_EQ(view.Length(), 0u);
    EXPECT_EQ(Item(view, 0), Failure(DISP_E_BADINDEX));
  }
  Variant value = Variant::Null();
  ScriptArray view;
  EXPECT_EQ(view.FromVariant(value.Get(), VT_VARIANT, 3), S_OK);
  // The created array is placed in the caller's variable, not kept inside the view.
  EXPECT_EQ(value.Type(), VT_ARRAY | VT_VARIANT);
  EXPECT_EQ(view.Length(), 3u);
  EXPECT_EQ(Item(view, 2), "EMPTY");
}

TEST(ScriptArrayTest, OtherValuesAreOneElementOfThemselves) {
  Variant value = Variant::Text("x");
  ScriptArray view;
  EXPECT_EQ(view.FromVariant(value.Get()), S_OK);
  EXPECT_EQ(view.Length(), 1u);
  EXPECT_EQ(Item(view, 0), "BSTR:x");
  Variant next = Variant::I4(2);
  EXPECT_EQ(view.SetItem(0, next.Get()), S_OK);
  EXPECT_EQ(Item(view, 0), "I4:2");
  // FromVariant copied the value into single_, so SetItem replaced only that copy.
  EXPECT_EQ(Describe(*value), "BSTR:x") << "the viewed value is not changed";
  // The index is refused before the value is looked at, so it does not matter that the earlier
  // SetItem emptied `next`.
  EXPECT_EQ(view.SetItem(1, next.Get()), DISP_E_BADINDEX);
  EXPECT_EQ(view.RemoveLast(), E_UNEXPECTED);
}

TEST(ScriptArrayTest, ReadsAndWritesStringAndInterfaceArraysInTheirElementType) {
  Variant strings = ArrayOf(VT_BSTR, 2);
  ScriptArray view;
  ASSERT_EQ(view.FromVariant(strings.Get()), S_OK);
  Variant five = Variant::I4(5);
  EXPECT_EQ(view.SetItem(1, five.Get()), S_OK);
  EXPECT_EQ(Item(view, 1), "BSTR:5");
  // Never written: its null BSTR reads as an empty string, not as EMPTY.
  EXPECT_EQ(Item(view, 0), "BSTR:");

  auto object = TestScriptObject::Create();
  Variant objects = ArrayOf(VT_DISPATCH, 1);
  ScriptArray dispatches;
  ASSERT_EQ(dispatches.FromVariant(objects.Get()), S_OK);
  Variant element = DispatchValue(object.Get());
  EXPECT_EQ(dispatches.SetItem(0, element.Get()), S_OK);
  Variant read;
  ASSERT_EQ(dispatches.GetItem(0, read.Get()), S_OK);
  EXPECT_EQ(read.Type(), VT_DISPATCH);
  EXPECT_EQ(read.Get()->pdispVal, object.Get());
  // `five` is still an I4 because storing it as a string converted a separate copy; a number has
  // no conversion to an interface.
  EXPECT_EQ(dispatches.SetItem(0, five.Get()), DISP_E_TYPEMISMATCH);
}

TEST(ScriptArrayTest, OtherElementTypesAreNotRead) {
  Variant numbers = ArrayOf(VT_I4, 2);
  ScriptArray view;
  ASSERT_EQ(view.FromVariant(numbers.Get()), S_OK);
  // The length comes from the bounds alone, so it is known even for elements that cannot be read.
  EXPECT_EQ(view.Length(), 2u);
  EXPECT_EQ(Item(view, 0), Failure(E_UNEXPECTED));
}

TEST(ScriptArrayTest, LocksTheArrayWhileItViewsIt) {
  Variant array = ArrayOf(VT_VARIANT, 2);
  {
    ScriptArray view;
    ASSERT_EQ(view.FromVariant(array.Get()), S_OK);
    // One lock covers the whole life of the view, not one for each access.
    EXPECT_EQ(array.Get()->parray->cLocks, 1u);
  }
  EXPECT_EQ(array.Get()->parray->cLocks, 0u);
}

TEST(ScriptArrayTest, ReadsThroughAReference) {
  Variant array = ArrayOf(VT_VARIANT, 4);
  VARIANT reference;
  reference.vt = VT_ARRAY | VT_VARIANT | VT_BYREF;
  reference.pparray = &array.Get()->parray;
  ScriptArray view;
  EXPECT_EQ(view.FromVariant(&reference), S_OK);
  EXPECT_EQ(view.Length(), 4u);

  // The reference itself is valid but points to a null array, so the view keeps its initial
  // E_FAIL.
  SAFEARRAY* none = nullptr;
  reference.pparray = &none;
  ScriptArray broken;
  EXPECT_EQ(broken.FromVariant(&reference), E_FAIL);
}

TEST(ScriptArrayTest, SwapsAndShrinksInPlace) {
  Variant array = ArrayOf(VT_VARIANT, 3);
  ScriptArray view;
  ASSERT_EQ(view.FromVariant(array.Get()), S_OK);
  for (std::uint32_t i = 0; i < 3; ++i) {
    Variant text = Variant::Text(std::string(1, static_cast<char>('a' + i)));
    ASSERT_EQ(view.SetItem(i, text.Get()), S_OK);
  }
  // The elements a, b, c become c, b, a; dropping the last then leaves c, b.
  EXPECT_EQ(view.Swap(0, 2), S_OK);
  EXPECT_EQ(view.RemoveLast(), S_OK);
  EXPECT_EQ(view.Length(), 2u);
  EXPECT_EQ(Item(view, 0), "BSTR:c");
  EXPECT_EQ(Item(view, 1), "BSTR:b");
  // Index 2 was valid before RemoveLast and now equals the length.
  EXPECT_EQ(view.Swap(0, 2), DISP_E_BADINDEX);
}

TEST(ScriptArrayTest, ScriptObjectsGiveTheirLengthAndNumberedProperties) {
  Variant a = Variant::Text("a"), b = Variant::Text("b");
  auto array = TestScriptObject::Array({&a, &b});
  // Replaces the numeric length set by Array with text, so that the view has to convert it.
  array->Set("length", Variant::Text("2"));
  ScriptArray view;
  EXPECT_EQ(view.FromDispatch(array.Get()), S_OK);
  EXPECT_EQ(view.Length(), 2u);
  EXPECT_EQ(Item(view, 1), "BSTR:b");
  // Goes through property reads and writes, so the result shows in the object itself.
  EXPECT_EQ(view.Swap(0, 1), S_OK);
  EXPECT_EQ(Describe(array->Get("0")), "BSTR:b");

  array->Set("length", Variant::Text("many"));
  ScriptArray unreadable;
  EXPECT_EQ(unreadable.FromDispatch(array.Get()), DISP_E_TYPEMISMATCH);

  // With no "length" member the name lookup fails, and the object counts as its own single
  // element.
  auto plain = TestScriptObject::Create();
  ScriptArray single;
  EXPECT_EQ(single.FromDispatch(plain.Get()), S_OK);
  EXPECT_EQ(single.Length(), 1u);

  ScriptArray none;
  EXPECT_EQ(none.FromDispatch(nullptr), E_FAIL);
}

}  // namespace
