#include "com/safearray.h"

#include "com/unknown.h"
#include "com/variant.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// What an element owns, from the array's features.
enum class Ownership { kNothing, kString, kInterface, kVariant };

Ownership OwnershipOf(const SAFEARRAY& array) {
  if (array.fFeatures & FADF_BSTR) return Ownership::kString;
  if (array.fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) return Ownership::kInterface;
  if (array.fFeatures & FADF_VARIANT) return Ownership::kVariant;
  return Ownership::kNothing;
}

USHORT FeaturesOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR:
      return FADF_BSTR;
    case VT_UNKNOWN:
      return FADF_UNKNOWN;
    case VT_DISPATCH:
      return FADF_DISPATCH;
    case VT_VARIANT:
      return FADF_VARIANT;
    default:
      return 0;
  }
}

// The largest element block an array may have.
constexpr std::size_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max();

std::size_t DescriptorSize(UINT dims) {
  return sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND);
}

// Bounds of dimension `dim` (from 1); they are stored last dimension first.
template <class Array>
auto& BoundOf(Array& array, UINT dim) {
  auto* bounds = array.rgsabound;
  return bounds[array.cDims - dim];
}

// Elements of the dimensions before the last one, or of all dimensions.
bool CountElements(const SAFEARRAY& array, UINT dims, std::size_t* count) {
  *count = 1;
  for (UINT dim = 1; dim <= dims; ++dim) {
    if (__builtin_mul_overflow(*count, BoundOf(array, dim).cElements, count)) return false;
  }
  return *count <= kMaxDataBytes / array.cbElements;
}

std::size_t ElementCount(const SAFEARRAY& array) {
  std::size_t count;
  CountElements(array, array.cDims, &count);  // checked when the array was made
  return count;
}

char* ElementAt(const SAFEARRAY& array, std::size_t index) {
  return static_cast<char*>(array.pvData) + index * array.cbElements;
}

// The element index of `indices`, dimension 1 varying fastest.
bool CellOf(const SAFEARRAY& array, const LONG* indices, std::size_t* cell) {
  *cell = 0;
  std::size_t stride = 1;
  for (UINT dim = 1; dim <= array.cDims; ++dim) {
    const SAFEARRAYBOUND& bound = BoundOf(array, dim);
    const std::int64_t offset = std::int64_t{indices[dim - 1]} - bound.lLbound;
    if (offset < 0 || offset >= bound.cElements) return false;
    *cell += static_cast<std::size_t>(offset) * stride;
    stride *= bound.cElements;
  }
  return true;
}

// Copies one element into `to`, storage that owns nothing; on failure `to`
// is left owning nothing.
HRESULT CopyElement(Ownership ownership, const void* from, void* to, std::size_t size) {
  switch (ownership) {
    case Ownership::kString: {
      BSTR text;
      std::memcpy(&text, from, sizeof text);
      BSTR copy =
          text ? SysAllocStringByteLen(reinterpret_cast<const char*>(text), SysStringByteLen(text))
               : nullptr;
      if (text && !copy) return E_OUTOFMEMORY;
      std::memcpy(to, &copy, sizeof copy);
      return S_OK;
    }
    case Ownership::kInterface: {
      IUnknown* object;
      std::memcpy(&object, from, sizeof object);
      if (object) object->AddRef();
      std::memcpy(to, &object, sizeof object);
      return S_OK;
    }
    case Ownership::kVariant:
      VariantInit(static_cast<VARIANT*>(to));
      return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
    case Ownership::kNothing:
      break;
  }
  std::memcpy(to, from, size);
  return S_OK;
}

void ReleaseElement(Ownership ownership, void* element) {
  switch (ownership) {
    case Ownership::kString: {
      BSTR text;
      std::memcpy(&text, element, sizeof text);
      SysFreeString(text);
      break;
    }
    case Ownership::kInterface: {
      IUnknown* object;
      std::memcpy(&object, element, sizeof object);
      if (object) object->Release();
      break;
    }
    case Ownership::kVariant:
      VariantClear(static_cast<VARIANT*>(element));
      break;
    case Ownership::kNothing:
      break;
  }
}

// Releases the elements [from, to).
void ReleaseElements(const SAFEARRAY& array, std::size_t from, std::size_t to) {
  const Ownership ownership = OwnershipOf(array);
  if (ownership == Ownership::kNothing) return;
  for (std::size_t i = from; i < to; ++i) ReleaseElement(ownership, ElementAt(array, i));
}

// Holds a lock on an array while one element is read or written.
class ElementLock {
 public:
  explicit ElementLock(SAFEARRAY& array) : array_(array) { ++array_.cLocks; }
  ~ElementLock() { --array_.cLocks; }
  ElementLock(const ElementLock&) = delete;
  ElementLock& operator=(const ElementLock&) = delete;

 private:
  SAFEARRAY& array_;
};

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds) {
  const UINT size = VarTypeSize(vt);
  if (size == 0 || dims == 0 || dims > std::numeric_limits<USHORT>::max() || !bounds) {
    return nullptr;
  }
  auto* array = static_cast<SAFEARRAY*>(std::calloc(1, DescriptorSize(dims)));
  if (!array) return nullptr;
  array->cDims = static_cast<USHORT>(dims);
  array->fFeatures = FeaturesOf(vt);
  array->cbElements = size;
  for (UINT dim = 1; dim <= dims; ++dim) BoundOf(*array, dim) = bounds[dim - 1];
  std::size_t count;
  if (!CountElements(*array, dims, &count) ||
      (count > 0 && !(array->pvData = std::calloc(count, size)))) {
    std::free(array);
    return nullptr;
  }
  return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lower_bound, ULONG count) {
  const SAFEARRAYBOUND bound{count, lower_bound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  ReleaseElements(*array, 0, ElementCount(*array));
  std::free(array->pvData);
  std::free(array);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  if (array->cLocks == std::numeric_limits<ULONG>::max()) return E_UNEXPECTED;
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array) { return array ? array->cDims : 0; }

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* lower) {
  if (!array || !lower) return E_INVALIDARG;
  if (dim == 0 || dim > array->cDims) return DISP_E_BADINDEX;
  *lower = BoundOf(*array, dim).lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* upper) {
  if (!array || !upper) return E_INVALIDARG;
  if (dim == 0 || dim > array->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& bound = BoundOf(*array, dim);
  *upper = static_cast<LONG>(std::int64_t{bound.lLbound} + bound.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value) {
  if (!array || !indices || !value) return E_INVALIDARG;
  std::size_t cell;
  if (!CellOf(*array, indices, &cell)) return DISP_E_BADINDEX;
  ElementLock lock(*array);
  return CopyElement(OwnershipOf(*array), ElementAt(*array, cell), value, array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, void* value) {
  if (!array || !indices) return E_INVALIDARG;
  const Ownership ownership = OwnershipOf(*array);
  // Strings and interfaces arrive as the pointer itself, the rest by address.
  const bool by_pointer = ownership == Ownership::kString || ownership == Ownership::kInterface;
  if (!value && !by_pointer) return E_INVALIDARG;
  std::size_t cell;
  if (!CellOf(*array, indices, &cell)) return DISP_E_BADINDEX;
  ElementLock lock(*array);
  alignas(VARIANT) unsigned char copy[sizeof(VARIANT)];
  const void* from = by_pointer ? static_cast<const void*>(&value) : value;
  if (HRESULT hr = CopyElement(ownership, from, copy, array->cbElements); FAILED(hr)) return hr;
  char* element = ElementAt(*array, cell);
  ReleaseElement(ownership, element);
  std::memcpy(element, copy, array->cbElements);
  return S_OK;
}

HRESULT SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  const std::size_t old_count = ElementCount(*array);
  std::size_t inner;
  CountElements(*array, array->cDims - 1, &inner);
  std::size_t new_count;
  if (__builtin_mul_overflow(inner, bound->cElements, &new_count) ||
      new_count > kMaxDataBytes / array->cbElements) {
    return E_OUTOFMEMORY;
  }
  const std::size_t size = array->cbElements;
  if (new_count > old_count) {
    void* grown = std::realloc(array->pvData, new_count * size);
    if (!grown) return E_OUTOFMEMORY;
    array->pvData = grown;
    std::memset(ElementAt(*array, old_count), 0, (new_count - old_count) * size);
  } else {
    ReleaseElements(*array, new_count, old_count);
    if (new_count == 0) {
      std::free(array->pvData);
      array->pvData = nullptr;
    } else if (void* shrunk = std::realloc(array->pvData, new_count * size)) {
      array->pvData = shrunk;
    }
  }
  array->rgsabound[0] = *bound;
  return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  if (!array) return S_OK;
  auto* fresh = static_cast<SAFEARRAY*>(std::malloc(DescriptorSize(array->cDims)));
  if (!fresh) return E_OUTOFMEMORY;
  std::memcpy(fresh, array, DescriptorSize(array->cDims));
  fresh->cLocks = 0;
  fresh->pvData = nullptr;
  const std::size_t count = ElementCount(*array);
  if (count > 0 && !(fresh->pvData = std::calloc(count, array->cbElements))) {
    std::free(fresh);
    return E_OUTOFMEMORY;
  }
  const Ownership ownership = OwnershipOf(*array);
  for (std::size_t i = 0; i < count; ++i) {
    HRESULT hr =
        CopyElement(ownership, ElementAt(*array, i), ElementAt(*fresh, i), array->cbElements);
    if (FAILED(hr)) {
      SafeArrayDestroy(fresh);  // the elements not yet copied are zero
      return hr;
    }
  }
  *copy = fresh;
  return S_OK;
}
