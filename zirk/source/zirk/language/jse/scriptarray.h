// ScriptArray: one view over the three things the step language treats as
// arrays.
//   - a SAFEARRAY (dimension 1 is viewed; also through VT_BYREF),
//   - a script object: an IDispatch with a "length" property whose elements
//     are the properties named "0", "1", ...,
//   - any other value as an array of one element holding itself; VT_EMPTY
//     and VT_NULL as the empty array.
// A view lives for one operation. It never copies the array: a SAFEARRAY's
// data stays locked (and read in place) until the view ends. The viewed
// value is not owned.
#pragma once

#include "com/dispatch.h"
#include "com/safearray.h"
#include "com/variant.h"

#include <cstdint>

class ScriptArray {
 public:
  ScriptArray() = default;
  ~ScriptArray();
  ScriptArray(const ScriptArray&) = delete;
  ScriptArray& operator=(const ScriptArray&) = delete;

  // Views `value`; status() tells whether a form was recognised. With a
  // `createType` other than VT_EMPTY, a VT_EMPTY or VT_NULL value is replaced
  // by a new zero-based array of `createCount` elements of that type
  // (E_OUTOFMEMORY when it cannot be made).
  [[nodiscard]] HRESULT FromVariant(VARIANT* value, VARTYPE create_type = VT_EMPTY,
                                    std::uint32_t create_count = 0);
  // Views a script object: its "length", or the object as a one-element
  // array when it has none. E_FAIL for null.
  [[nodiscard]] HRESULT FromDispatch(IDispatch* object);

  std::uint32_t Length() const { return length_; }
  [[nodiscard]] HRESULT Status() const { return status_; }

  // Copies element `n` into `target` (which must be empty or valid).
  // DISP_E_BADINDEX past the end; E_UNEXPECTED for SAFEARRAY element types
  // other than VARIANT, BSTR, IDispatch and IUnknown.
  [[nodiscard]] HRESULT GetItem(std::uint32_t n, VARIANT* target) const;
  // Replaces element `n` by `value`, which is moved in (left VT_EMPTY) where
  // it can be and converted to the element type otherwise.
  [[nodiscard]] HRESULT SetItem(std::uint32_t n, VARIANT* value);
  // Exchanges elements `a` and `b` in place.
  [[nodiscard]] HRESULT Swap(std::uint32_t a, std::uint32_t b);
  // Drops the last element: a SAFEARRAY is resized, a script object gets a
  // smaller "length". E_UNEXPECTED for a single value.
  [[nodiscard]] HRESULT RemoveLast();

 private:
  void* ElementAt(std::uint32_t n) const;
  [[nodiscard]] HRESULT FromSafeArray(SAFEARRAY* array);
  [[nodiscard]] HRESULT CreateSafeArray(VARIANT* value, VARTYPE type, std::uint32_t count);
  [[nodiscard]] HRESULT Lock();
  void Unlock();

  std::uint32_t length_ = 0;
  VARIANT single_{};  // VT_EMPTY
  IDispatch* dispatch_ = nullptr;
  SAFEARRAY* safe_array_ = nullptr;
  void* data_ = nullptr;
  bool locked_ = false;
  HRESULT status_ = E_FAIL;
};

// A property of a script object, read with DISPATCH_PROPERTYGET into
// `target` (which must be empty or valid).
[[nodiscard]] HRESULT InvokeDispatchProperty(IDispatch* object, const char16_t* name,
                                             VARIANT* target);
// Element `n` of a script object: the property named by n in decimal.
[[nodiscard]] HRESULT GetDispatchItem(IDispatch* object, std::uint32_t n, VARIANT* target);
// Writes a property of a script object with DISPATCH_PROPERTYPUT.
[[nodiscard]] HRESULT PutDispatchProperty(IDispatch* object, const char16_t* name, VARIANT* value);
