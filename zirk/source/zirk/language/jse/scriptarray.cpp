/*
 * Gives a SAFEARRAY, a script object and a single value one zero-based index range. FromVariant or
 * FromDispatch picks the form; until one succeeds length_ is 0 and every index is refused. GetItem
 * and SetItem then try safe_array_, next dispatch_, and fall back to single_. length_ is taken
 * once when the view is made and later changed only by RemoveLast, so a length changed elsewhere
 * goes unnoticed. SAFEARRAY data stays locked from FromSafeArray to the destructor, except while
 * RemoveLast resizes.
 */
#include "language/jse/scriptarray.h"

#include "com/bstr.h"

#include <algorithm>
#include <string>

namespace {

const char16_t kLength[] = u"length";

HRESULT InvokeProperty(IDispatch* object, const char16_t* name, WORD flags, DISPPARAMS* params,
                       VARIANT* result) {
  if (!object) return E_POINTER;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  if (HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
      FAILED(hr))
    return hr;
  return object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, params, result, nullptr,
                        nullptr);
}

// The digits are ASCII, so widening them one by one is exact: 12 becomes u"12".
std::u16string DecimalName(std::uint32_t n) {
  std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

// Element copies of the SAFEARRAY element kinds the language reads.
HRESULT CopyElement(USHORT features, const void* element, VARIANT* target) {
  // Cleared first, so a failed copy leaves the target VT_EMPTY rather than holding its old value.
  VariantClear(target);
  if (features & FADF_VARIANT) return VariantCopy(target, static_cast<const VARIANT*>(element));
  if (features & (FADF_DISPATCH | FADF_UNKNOWN)) {
    IUnknown* pointer = *static_cast<IUnknown* const*>(element);
    // The array keeps its own reference; the target needs one that its VariantClear can release.
    if (pointer) pointer->AddRef();
    target->vt = (features & FADF_DISPATCH) ? VT_DISPATCH : VT_UNKNOWN;
    target->punkVal = pointer;
    return S_OK;
  }
  if (features & FADF_BSTR) {
    BSTR text = *static_cast<const BSTR*>(element);
    // Copying by stored length keeps embedded null characters. A null BSTR stays null, which is a
    // valid empty string and not an allocation failure.
    BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
    if (text && !copy) return E_OUTOFMEMORY;
    target->vt = VT_BSTR;
    target->bstrVal = copy;
    return S_OK;
  }
  return E_UNEXPECTED;
}

// Stores `value` into an element of a SAFEARRAY: VARIANTs are moved in,
// strings and interfaces converted to the element type first.
HRESULT StoreElement(USHORT features, void* element, VARIANT* value) {
  if (features & FADF_VARIANT) {
    auto* slot = static_cast<VARIANT*>(element);
    if (HRESULT hr = VariantClear(slot); FAILED(hr)) return hr;
    *slot = *value;
    // The bits now belong to the slot; without this reset the caller's VariantClear would free
    // them a second time.
    VariantInit(value);
    return S_OK;
  }
  VARTYPE type = (features & FADF_DISPATCH)  ? VT_DISPATCH
                 : (features & FADF_UNKNOWN) ? VT_UNKNOWN
                 : (features & FADF_BSTR)    ? VT_BSTR
                                             : VT_EMPTY;
  if (type == VT_EMPTY) return E_UNEXPECTED;
  Variant converted;
  // Converts into a separate VARIANT, so a failure leaves the element as it was and `value` stays
  // with the caller, unchanged.
  if (HRESULT hr = VariantChangeType(converted.Get(), value, 0, type); FAILED(hr)) return hr;
  VARIANT payload = converted.Detach();  // the element owns it from here
  if (type == VT_BSTR) {
    BSTR& slot = *static_cast<BSTR*>(element);
    SysFreeString(slot);
    slot = payload.bstrVal;
  } else {
    IUnknown*& slot = *static_cast<IUnknown**>(element);
    if (slot) slot->Release();
    slot = payload.punkVal;
  }
  return S_OK;
}

}  // namespace

HRESULT InvokeDispatchProperty(IDispatch* object, const char16_t* name, VARIANT* target) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // On failure the target is therefore empty, even when the object is null.
  VariantClear(target);
  return InvokeProperty(object, name, DISPATCH_PROPERTYGET, &none, target);
}

HRESULT GetDispatchItem(IDispatch* object, std::uint32_t n, VARIANT* target) {
  return InvokeDispatchProperty(object, DecimalName(n).c_str(), target);
}

HRESULT PutDispatchProperty(IDispatch* object, const char16_t* name, VARIANT* value) {
  DISPPARAMS params{value, nullptr, 1, 0};
  return InvokeProperty(object, name, DISPATCH_PROPERTYPUT, &params, nullptr);
}

ScriptArray::~ScriptArray() {
  // The viewed SAFEARRAY must still exist here, so its owner has to outlive the view.
  Unlock();
  VariantClear(&single_);
}

void ScriptArray::Unlock() {
  // locked_ keeps the unlock paired with one successful SafeArrayAccessData, so calling Unlock
  // twice is harmless.
  if (locked_) SafeArrayUnaccessData(safe_array_);
  locked_ = false;
  data_ = nullptr;
}

HRESULT ScriptArray::Lock() {
  HRESULT hr = SafeArrayAccessData(safe_array_, &data_);
  locked_ = SUCCEEDED(hr);
  return hr;
}

HRESULT ScriptArray::FromVariant(VARIANT* value, VARTYPE create_type, std::uint32_t create_count) {
  switch (value->vt) {
    case VT_DISPATCH:
      return FromDispatch(value->pdispVal);
    case VT_EMPTY:
    case VT_NULL:
      length_ = 0;
      status_ = S_OK;
      // VT_EMPTY as the type means that nothing is to be created, and `value` stays as it is.
      if (create_type != VT_EMPTY) status_ = CreateSafeArray(value, create_type, create_count);
      return status_;
    default:
      break;
  }
  if (value->vt & VT_ARRAY) {
    SAFEARRAY* array =
        (value->vt & VT_BYREF) ? (value->pparray ? *value->pparray : nullptr) : value->parray;
    // A null array, direct or by reference, leaves status_ at its initial E_FAIL.
    return array ? FromSafeArray(array) : status_;
  }
  length_ = 1;
  status_ = VariantCopy(&single_, value);
  return status_;
}

HRESULT ScriptArray::FromDispatch(IDispatch* object) {
  if (!object) return status_;
  Variant length;
  // Any failure to read "length" counts as having none. The object then becomes the single element
  // and needs a reference, because the destructor clears single_.
  if (FAILED(InvokeDispatchProperty(object, kLength, length.Get()))) {
    object->AddRef();
    single_.vt = VT_DISPATCH;
    single_.pdispVal = object;
    length_ = 1;
    status_ = S_OK;
    return status_;
  }
  // Lengths may be of any type that converts: the text "2" gives 2, while "many" fails and leaves
  // length_ at 0.
  status_ = VariantChangeType(length.Get(), length.Get(), 0, VT_UI4);
  if (SUCCEEDED(status_)) {
    // Borrowed without AddRef: the caller must keep the object alive as long as the view.
    dispatch_ = object;
    length_ = length.Get()->ulVal;
  }
  return status_;
}

HRESULT ScriptArray::FromSafeArray(SAFEARRAY* array) {
  LONG lower = 0;
  LONG upper = -1;
  HRESULT hr = SafeArrayGetLBound(array, 1, &lower);
  if (SUCCEEDED(hr)) hr = SafeArrayGetUBound(array, 1, &upper);
  if (FAILED(hr)) return status_ = hr;
  safe_array_ = array;
  status_ = Lock();
  // Bounds are inclusive: 3 to 7 gives 5 elements, and 0 to -1 gives 0. The 64-bit step keeps the
  // subtraction from overflowing LONG.
  length_ = SUCCEEDED(status_) ? static_cast<std::uint32_t>(std::int64_t{upper} - lower + 1) : 0;
  return status_;
}

HRESULT ScriptArray::CreateSafeArray(VARIANT* value, VARTYPE type, std::uint32_t count) {
  SAFEARRAY* array = SafeArrayCreateVector(type, 0, count);
  if (!array) return E_OUTOFMEMORY;
  // The array is created before this, so an allocation failure leaves `value` untouched. From here
  // `value` owns the array and the view only borrows it.
  VariantClear(value);
  value->vt = static_cast<VARTYPE>(type | VT_ARRAY);
  value->parray = array;
  return FromSafeArray(array);
}

// Counts from the start of the data, not from the lower bound. Needs n below length_ and the array
// locked; callers check the index first.
void* ScriptArray::ElementAt(std::uint32_t n) const {
  return static_cast<char*>(data_) + std::size_t{n} * safe_array_->cbElements;
}

HRESULT ScriptArray::GetItem(std::uint32_t n, VARIANT* target) const {
  if (!target) return E_POINTER;
  if (n >= length_) return DISP_E_BADINDEX;
  if (safe_array_) return CopyElement(safe_array_->fFeatures, ElementAt(n), target);
  if (dispatch_) return GetDispatchItem(dispatch_, n, target);
  return VariantCopy(target, &single_);
}

HRESULT ScriptArray::SetItem(std::uint32_t n, VARIANT* value) {
  if (n >= length_) return DISP_E_BADINDEX;
  if (safe_array_) return StoreElement(safe_array_->fFeatures, ElementAt(n), value);
  if (dispatch_) return PutDispatchProperty(dispatch_, DecimalName(n).c_str(), value);
  if (HRESULT hr = VariantClear(&single_); FAILED(hr)) return hr;
  single_ = *value;
  VariantInit(value);
  return S_OK;
}

HRESULT ScriptArray::Swap(std::uint32_t a, std::uint32_t b) {
  if (a >= length_ || b >= length_) return DISP_E_BADINDEX;
  if (a == b) return S_OK;
  if (safe_array_) {
    auto* first = static_cast<char*>(ElementAt(a));
    // Swapping raw bytes moves ownership along with them, so no reference count changes and no
    // string is copied. It also works for element types that GetItem refuses.
    std::swap_ranges(first, first + safe_array_->cbElements, static_cast<char*>(ElementAt(b)));
    return S_OK;
  }
  Variant first;
  Variant second;
  // Only script objects get here, since a single value has no two different indexes. Both elements
  // are read before either is written.
  HRESULT hr = GetItem(a, first.Get());
  if (SUCCEEDED(hr)) hr = GetItem(b, second.Get());
  if (SUCCEEDED(hr)) hr = SetItem(a, second.Get());
  if (SUCCEEDED(hr)) hr = SetItem(b, first.Get());
  return hr;
}

HRESULT ScriptArray::RemoveLast() {
  if (length_ == 0) return DISP_E_BADINDEX;
  if (safe_array_) {
    // SafeArrayRedim refuses a locked array, and resizing may move the data.
    Unlock();
    const SAFEARRAYBOUND bound{length_ - 1, 0};
    HRESULT hr = SafeArrayRedim(safe_array_, &bound);
    // Locks again even after a failed resize, so that data_ is valid for later calls.
    HRESULT relock = Lock();
    if (FAILED(hr)) return hr;
    --length_;
    return relock;
  }
  if (dispatch_) {
    Variant length;
    length.Get()->vt = VT_UI4;
    length.Get()->ulVal = length_ - 1;
    HRESULT hr = PutDispatchProperty(dispatch_, kLength, length.Get());
    if (SUCCEEDED(hr)) --length_;
    return hr;
  }
  return E_UNEXPECTED;
}
