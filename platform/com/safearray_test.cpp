#include "com/safearray.h"

#include "com/comobject.h"
#include "com/serviceprovider.h"
#include "com/testing/describevariant.h"
#include "com/variant.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ArrayDeleter {
  void operator()(SAFEARRAY* array) const { EXPECT_EQ(SafeArrayDestroy(array), S_OK); }
};
using ArrayPtr = std::unique_ptr<SAFEARRAY, ArrayDeleter>;

ArrayPtr Vector(VARTYPE vt, ULONG count, LONG lower = 0) {
  return ArrayPtr(SafeArrayCreateVector(vt, lower, count));
}

void PutText(SAFEARRAY* array, LONG index, std::string_view text) {
  Bstr value(text);
  ASSERT_EQ(SafeArrayPutElement(array, &index, value.Get()), S_OK);
}

std::string TextAt(SAFEARRAY* array, LONG index) {
  Bstr value;
  EXPECT_EQ(SafeArrayGetElement(array, &index, value.Put()), S_OK);
  return value.Utf8();
}

TEST(SafeArrayTest, FeaturesFollowTheElementType) {
  const std::pair<VARTYPE, USHORT> cases[] = {{VT_BSTR, FADF_BSTR},
                                              {VT_UNKNOWN, FADF_UNKNOWN},
                                              {VT_DISPATCH, FADF_DISPATCH},
                                              {VT_VARIANT, FADF_VARIANT},
                                              {VT_I4, 0},
                                              {VT_R8, 0}};
  for (const auto& [vt, features] : cases) {
    ArrayPtr array = Vector(vt, 2);
    ASSERT_TRUE(array) << vt;
    EXPECT_EQ(array->fFeatures, features) << vt;
    EXPECT_EQ(array->cbElements, VarTypeSize(vt)) << vt;
  }
  for (VARTYPE unsupported : {VT_EMPTY, VT_NULL, VT_DECIMAL, VARTYPE(VT_ARRAY | VT_I4)}) {
    EXPECT_EQ(SafeArrayCreateVector(unsupported, 0, 1), nullptr) << unsupported;
  }
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, nullptr), nullptr);
}

TEST(SafeArrayTest, StringElementsAreCopiedAndReleasedOnRedim) {
  ArrayPtr array = Vector(VT_BSTR, 3);
  ASSERT_TRUE(array);
  PutText(array.get(), 0, "eins");
  PutText(array.get(), 1, "zwei");
  PutText(array.get(), 2, "drei 😀");
  PutText(array.get(), 1, "zwo");  // replaces and frees "zwei"
  EXPECT_EQ(TextAt(array.get(), 1), "zwo");

  // Shrinking frees the dropped strings (the leak check proves it); growing
  // adds null strings.
  const SAFEARRAYBOUND smaller{1, 0};
  ASSERT_EQ(SafeArrayRedim(array.get(), &smaller), S_OK);
  const SAFEARRAYBOUND larger{4, 0};
  ASSERT_EQ(SafeArrayRedim(array.get(), &larger), S_OK);
  EXPECT_EQ(TextAt(array.get(), 0), "eins");
  LONG last = 3;
  BSTR element = reinterpret_cast<BSTR>(1);
  ASSERT_EQ(SafeArrayGetElement(array.get(), &last, &element), S_OK);
  EXPECT_EQ(element, nullptr);

  LONG beyond = 4;
  EXPECT_EQ(SafeArrayGetElement(array.get(), &beyond, &element), DISP_E_BADINDEX);
}

TEST(SafeArrayTest, LocksCountAndBlockDestroyAndRedim) {
  ArrayPtr array = Vector(VT_VARIANT, 2);
  void* first;
  void* second;
  ASSERT_EQ(SafeArrayAccessData(array.get(), &first), S_OK);
  ASSERT_EQ(SafeArrayAccessData(array.get(), &second), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(array->cLocks, 2u);
  EXPECT_EQ(SafeArrayDestroy(array.get()), DISP_E_ARRAYISLOCKED);
  const SAFEARRAYBOUND bound{1, 0};
  EXPECT_EQ(SafeArrayRedim(array.get(), &bound), DISP_E_ARRAYISLOCKED);

  Variant holder;
  holder.Get()->vt = VT_ARRAY | VT_VARIANT;
  holder.Get()->parray = array.get();
  EXPECT_EQ(VariantClear(holder.Get()), DISP_E_ARRAYISLOCKED);
  holder.Detach();

  EXPECT_EQ(SafeArrayUnaccessData(array.get()), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(array.get()), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(array.get()), E_UNEXPECTED);
}

TEST(SafeArrayTest, BoundsAndLayoutOfSeveralDimensions) {
  const SAFEARRAYBOUND bounds[] = {{3, 2}, {2, -1}};  // [2..4] x [-1..0]
  ArrayPtr array(SafeArrayCreate(VT_I4, 2, bounds));
  ASSERT_TRUE(array);
  EXPECT_EQ(SafeArrayGetDim(array.get()), 2u);
  LONG lower, upper;
  ASSERT_EQ(SafeArrayGetLBound(array.get(), 2, &lower), S_OK);
  ASSERT_EQ(SafeArrayGetUBound(array.get(), 2, &upper), S_OK);
  EXPECT_EQ(lower, -1);
  EXPECT_EQ(upper, 0);
  EXPECT_EQ(SafeArrayGetLBound(array.get(), 3, &lower), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetUBound(array.get(), 0, &upper), DISP_E_BADINDEX);

  // Dimension 1 varies fastest: (3, 0) is element 1 + 1 * 3.
  const LONG at[] = {3, 0};
  LONG value = 77;
  ASSERT_EQ(SafeArrayPutElement(array.get(), at, &value), S_OK);
  EXPECT_EQ(static_cast<LONG*>(array->pvData)[4], 77);

  // Redim changes the last dimension and keeps the leading elements.
  const SAFEARRAYBOUND three{3, -1};
  ASSERT_EQ(SafeArrayRedim(array.get(), &three), S_OK);
  ASSERT_EQ(SafeArrayGetUBound(array.get(), 2, &upper), S_OK);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(static_cast<LONG*>(array->pvData)[4], 77);
  EXPECT_EQ(static_cast<LONG*>(array->pvData)[8], 0);
}

class Service : public ComObjectRoot, public IServiceProvider {
 public:
  using Interfaces = ComInterfaces<IServiceProvider>;
  HRESULT QueryService(REFGUID, REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
};

ULONG References(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

TEST(SafeArrayTest, InterfaceElementsHoldReferences) {
  auto service = ComObjectNoLock<Service>::Create();
  {
    ArrayPtr array = Vector(VT_UNKNOWN, 2);
    LONG index = 1;
    ASSERT_EQ(SafeArrayPutElement(array.get(), &index, static_cast<IUnknown*>(service.Get())),
              S_OK);
    EXPECT_EQ(References(service.Get()), 2u);

    SAFEARRAY* copy;
    ASSERT_EQ(SafeArrayCopy(array.get(), &copy), S_OK);
    EXPECT_EQ(References(service.Get()), 3u);
    ASSERT_EQ(SafeArrayDestroy(copy), S_OK);

    IUnknown* element;
    ASSERT_EQ(SafeArrayGetElement(array.get(), &index, &element), S_OK);
    EXPECT_EQ(References(service.Get()), 3u);
    element->Release();
  }
  EXPECT_EQ(References(service.Get()), 1u);
}

TEST(SafeArrayTest, VariantsOwnArraysDeeply) {
  ArrayPtr array = Vector(VT_VARIANT, 2);
  LONG index = 0;
  Variant text = Variant::Text("inner");
  ASSERT_EQ(SafeArrayPutElement(array.get(), &index, text.Get()), S_OK);

  Variant holder;
  holder.Get()->vt = VT_ARRAY | VT_VARIANT;
  holder.Get()->parray = array.release();
  Variant copy;
  ASSERT_EQ(copy.CopyFrom(*holder), S_OK);
  ASSERT_NE(copy.Get()->parray, holder.Get()->parray);
  Variant same;
  ASSERT_EQ(VariantChangeType(same.Put(), holder.Get(), 0, VT_ARRAY | VT_VARIANT), S_OK);
  EXPECT_EQ(VariantChangeType(same.Put(), holder.Get(), 0, VT_I4), DISP_E_TYPEMISMATCH);

  Variant element;
  ASSERT_EQ(SafeArrayGetElement(copy.Get()->parray, &index, element.Put()), S_OK);
  EXPECT_EQ(Describe(*element), "BSTR:inner");
  EXPECT_NE(element.Get()->bstrVal, text.Get()->bstrVal);
}

}  // namespace
