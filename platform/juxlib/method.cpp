/*
 * Keeps the parameters of a kernel call in a reference-counted block and converts values on their
 * way in and out. MakeMethod and MakeCallMethod take a block from a small per-thread store or
 * allocate one, and the last Unlink empties it and hands it back. Reads go through
 * GetParameterWord, which answers a shared unset word for an index out of range. Typed access
 * first resolves the type object to an element kind and a list flag, then converts. Writes finish
 * the conversion before they touch the slot. Copied handles share one block, so a write through
 * one shows in the others.
 */
#include "juxlib/method.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"

#include <algorithm>
#include <array>
#include <utility>

namespace JuxLib {

namespace {

// Each thread keeps a few released method blocks with the room of their
// vectors: every kernel call makes one, and a request makes many calls.
// Trivially destructible, so that a block released while the thread's
// other objects are destroyed still finds it (closed by then).
struct FreeMethods {
  static constexpr std::size_t kKept = 8;
  // Blocks grown past this many parameters are not kept.
  static constexpr std::size_t kKeptRoom = 16;
  std::array<JuxMethodImp*, kKept> blocks;
  // The blocks in use are blocks[0] to blocks[count - 1], and the one kept last is reused first.
  std::size_t count;
  bool closed;
};

thread_local FreeMethods free_methods{};

// Deletes the thread's kept blocks when the thread ends.
struct FreeMethodsRelease {
  FreeMethodsRelease() = default;
  FreeMethodsRelease(const FreeMethodsRelease&) = delete;
  FreeMethodsRelease& operator=(const FreeMethodsRelease&) = delete;
  ~FreeMethodsRelease() {
    // Closed before the deletions, so a method released later in the thread's shutdown is deleted
    // instead of being kept with nobody left to free it.
    free_methods.closed = true;
    while (free_methods.count > 0) delete free_methods.blocks[--free_methods.count];
  }
};

// Tests capacity, not size: clear() empties a vector but keeps its room, and that room is what a
// kept block would hold on to.
bool IsKeptRoom(const JuxMethodImp& imp) {
  return imp.parameters.capacity() <= FreeMethods::kKeptRoom &&
         imp.types.capacity() <= FreeMethods::kKeptRoom;
}

void Release(JuxMethodImp* imp) {
  // Emptied first: the values it drops may release other blocks.
  imp->action = CJuxObject();
  imp->target = CJuxObject();
  imp->types.clear();
  imp->parameters.clear();
  // The count is looked at only after the values are dropped, since a nested Release may have
  // filled the last place. The block itself is not yet in the store, so nested calls cannot hand
  // it out.
  FreeMethods& kept = free_methods;
  if (kept.closed || kept.count == FreeMethods::kKept || !IsKeptRoom(*imp)) {
    delete imp;
    return;
  }
  // Constructed when a thread first keeps a block, which registers the cleanup for that thread;
  // threads that never keep one need none.
  thread_local FreeMethodsRelease release;
  kept.blocks[kept.count++] = imp;
}

JuxMethodImp* NewMethodImp() {
  FreeMethods& kept = free_methods;
  if (kept.count == 0) return new JuxMethodImp;
  JuxMethodImp* imp = kept.blocks[--kept.count];
  // A kept block comes back with a count of 0 from its last Unlink, while a new one starts at 1 by
  // its initializer. Relaxed order is enough because no other thread holds the block.
  imp->refs.store(1, std::memory_order_relaxed);
  return imp;
}

}  // namespace

void JuxMethodEx::Link(JuxMethodImp* imp) {
  if (imp != nullptr) imp->refs.fetch_add(1, std::memory_order_relaxed);
}

// fetch_sub answers the old count: with two handles the first Unlink sees 2 and leaves the block
// alone, the second sees 1 and releases it. The acquire-release order makes writes by threads that
// dropped their handles earlier visible before the block is emptied.
void JuxMethodEx::Unlink(JuxMethodImp* imp) {
  if (imp != nullptr && imp->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Release(imp);
}

namespace {

// What a parameter type object asks of the values written with it.
struct ParameterType {
  CJuxType element = CJuxType::EMPTY;  // EMPTY: take values as they are
  bool list = false;
};

// Tries the type as an attribute definition first, then matches its class, or a class derived from
// it, against the table. A blank or unmatched type gives the default result, which converts
// nothing and forces no list.
ParameterType ResolveType(const CJuxObject& type) {
  static constexpr std::array<std::pair<ObjectId, CJuxType>, 11> kKinds{{
      {Meta::kStringType, CJuxType::STRING},
      {Meta::kIntegerType, CJuxType::INTEGER},
      {Meta::kFloatType, CJuxType::FLOAT},
      {Meta::kBooleanType, CJuxType::BOOLEAN},
      {Meta::kDateTimeType, CJuxType::DATETIME},
      {Meta::kContentType, CJuxType::CONTENT},
      {Meta::kEnumerationType, CJuxType::ENUM},
      {Meta::kObjectType, CJuxType::OBJECT},
      {Meta::kAggregateType, CJuxType::AGGREGATE},
      {Meta::kDictionaryType, CJuxType::DICTIONARY},
      {Meta::kInterfaceType, CJuxType::INTERFACE},
  }};
  const std::optional<ObjectKey> key = Store::KeyOf(type);
  if (!key) return {};
  const Store& store = Store::Get();
  // An attribute definition as type: its values' kind and multiplicity.
  if (const std::optional<AttributeInfo> info = store.GetAttributeInfo(key->id)) {
    return {info->value_type, info->multiple};
  }
  const CJuxTransaction committed;
  const ObjectId type_class = store.GetClass(committed, *key);
  for (const auto& [kind, element] : kKinds) {
    if (type_class != 0 && store.IsDerivedFrom(type_class, kind)) {
      return {element, store.ReadUnchecked(committed, *key, Meta::kTypeMultiple).ToBoolean()};
    }
  }
  return {};
}

// A null value (absent, blank) is written as it is: clearing a parameter
// through a typed write is not a conversion failure.
HRESULT ConvertElement(CJuxType element, const CJuxValue& value, CJuxValue& out) {
  if (element == CJuxType::EMPTY || IsNullValue(value)) {
    out = value;
    return S_OK;
  }
  return ConvertValue(element, value, out);
}

// Whether ConvertElement keeps every element of the list `value` as it is:
// untyped, or handles of the element's kind (or null values) throughout.
bool KeepsElements(CJuxType element, const CJuxValue& value) {
  if (element == CJuxType::EMPTY || IsListType(element)) return true;
  switch (element) {
    case CJuxType::OBJECT:
    case CJuxType::AGGREGATE:
    case CJuxType::DICTIONARY:
    case CJuxType::CONTENT:
    case CJuxType::INTERFACE:
      break;
    default:
      return false;
  }
  const CJuxValue* elements = CJuxValueArray::GetData(value);
  const CJuxValue* end = elements + value.GetValueCount();
  return std::all_of(elements, end, [element](const CJuxValue& word) {
    return ScalarTypeOfTag(word.GetTag()) == element || IsNullValue(word);
  });
}

// The type's list flag can turn a scalar into a list but never a list into a scalar. With a list
// type, 5 becomes a list holding 5 and a null scalar becomes an empty list; with a non-list type,
// an array stays an array and only its elements are converted.
HRESULT ConvertParameter(const ParameterType& type, const CJuxValue& value, CJuxValue& out) {
  if (!value.IsArray() && !type.list) return ConvertElement(type.element, value, out);
  // The list as it is, shared, when no element changes: a long object list
  // is not copied word by word.
  if (value.IsArray() && value.GetValueCount() > 0 && KeepsElements(type.element, value)) {
    out = value;
    return S_OK;
  }
  CJuxValueArray list;
  const CJuxValue* elements = CJuxValueArray::GetData(value);
  const std::uint32_t count = value.IsArray() || !IsNullValue(value) ? value.GetValueCount() : 0;
  // Builds a separate list, so a failing element leaves `out` untouched and no half-converted list
  // gets through.
  for (std::uint32_t i = 0; i < count; ++i) {
    CJuxValue element;
    if (HRESULT hr = ConvertElement(type.element, elements[i], element); FAILED(hr)) return hr;
    if (HRESULT hr = list.Append(element); FAILED(hr)) return hr;
  }
  out = std::move(list);
  return S_OK;
}

// Static, because GetParameterWord returns a reference that must outlive the call.
const CJuxValue& Unset() {
  static const CJuxValue kUnset = CJuxValue::Unset();
  return kUnset;
}

// The upper bound also limits how far Slot can grow the block, and excluding 0 keeps `index - 1`
// from wrapping around.
bool IsValidIndex(std::uint32_t index) { return index >= 1 && index <= kMaxParameters; }

// The slot of parameter `index`, growing the block as needed.
CJuxValue& Slot(JuxMethodImp& imp, std::uint32_t index) {
  if (imp.parameters.size() < index) imp.parameters.resize(index, CJuxValue::Unset());
  return imp.parameters[index - 1];
}

JuxMethodImp* ImpOf(const CJuxMethod& method) { return method.GetImp(); }

}  // namespace

CJuxMethod MakeMethod(const CJuxObject& action, const CJuxObject& target,
                      std::vector<CJuxObject> types, std::vector<CJuxValue> arguments) {
  JuxMethodImp* imp = NewMethodImp();
  imp->action = action;
  imp->target = target;
  imp->types = std::move(types);
  imp->parameters = std::move(arguments);
  // The handle takes over the reference the block starts with, so there is no Link here.
  return CJuxMethod(S_OK, imp);
}

CJuxMethod MakeCallMethod(const CJuxObject& action, const CJuxObject& target,
                          const std::vector<ObjectId>& types, std::uint32_t count,
                          const CJuxValue* const* arguments) {
  JuxMethodImp* imp = NewMethodImp();
  CJuxMethod method(S_OK, imp);
  imp->action = action;
  imp->target = target;
  const Store& store = Store::Get();
  // Appending relies on Release having cleared both vectors, and it fills the room they kept. A
  // null argument still takes a place, so the ones after it keep their index.
  for (ObjectId type : types) imp->types.push_back(store.MakeObject(type));
  for (std::uint32_t k = 0; k < count; ++k) {
    imp->parameters.push_back(arguments[k] != nullptr ? *arguments[k] : CJuxValue::Unset());
  }
  return method;
}

CJuxMethod CopyMethod(const CJuxMethod& method) {
  // The new handle needs a reference of its own, which is counted before the handle exists.
  JuxMethodEx::Link(method.GetImp());
  return CJuxMethod(method.GetStatus(), method.GetImp());
}

CJuxObject GetMethodAction(const CJuxMethod& method) {
  return ImpOf(method) != nullptr ? ImpOf(method)->action : CJuxObject();
}

CJuxObject GetMethodTarget(const CJuxMethod& method) {
  return ImpOf(method) != nullptr ? ImpOf(method)->target : CJuxObject();
}

std::uint32_t GetParameterCount(const CJuxMethod& method) {
  return ImpOf(method) != nullptr ? static_cast<std::uint32_t>(ImpOf(method)->parameters.size())
                                  : 0;
}

// The reference points into the block and holds only until a write replaces the word or grows the
// vector.
const CJuxValue& GetParameterWord(const CJuxMethod& method, std::uint32_t index) {
  const JuxMethodImp* imp = ImpOf(method);
  if (imp == nullptr || index < 1 || index > imp->parameters.size()) return Unset();
  return imp->parameters[index - 1];
}

CJuxValue GetParameter(const CJuxMethod& method, std::uint32_t index) {
  const CJuxValue& word = GetParameterWord(method, index);
  if (word.GetTag() == JuxTag::kUnset) return CJuxValue();
  if (word.IsArray()) return word;
  return CJuxValueArray::FromValues(&word, 1);
}

CJuxValue GetParameter(const CJuxMethod& method, std::uint32_t index, const CJuxObject& type) {
  CJuxValue list = GetParameter(method, index);
  if (IsNullValue(list)) return list;
  CJuxValue converted;
  // The list flag is set to true whatever the type says, since this read answers a list: a scalar
  // 7 read with a plain integer type comes back as a list holding 7. A failed conversion travels
  // in the status of the returned value.
  const HRESULT hr = ConvertParameter({ResolveType(type).element, true}, list, converted);
  if (FAILED(hr)) SetStatusValue(converted, hr);
  return converted;
}

CJuxValue GetParameterValue(const CJuxMethod& method, std::uint32_t index) {
  const CJuxValue& word = GetParameterWord(method, index);
  if (word.GetTag() == JuxTag::kUnset) return CJuxValue();
  if (!word.IsArray()) return word;
  // An empty list has no first element to read, so it answers blank like an absent parameter.
  return word.GetValueCount() > 0 ? CJuxValue(*CJuxValueArray::GetData(word)) : CJuxValue();
}

bool GetParameterFlag(const CJuxMethod& method, std::uint32_t index, bool unset) {
  const CJuxValue value = GetParameterValue(method, index);
  // The default applies only when there is no value: an integer 0 that was passed gives false even
  // if `unset` is true.
  return HasValue(value) ? value.ToBoolean() : unset;
}

CJuxValue GetParameterValue(const CJuxMethod& method, std::uint32_t index, const CJuxObject& type) {
  CJuxValue value = GetParameterValue(method, index);
  CJuxValue converted;
  const HRESULT hr = ConvertElement(ResolveType(type).element, value, converted);
  if (FAILED(hr)) SetStatusValue(converted, hr);
  return converted;
}

HRESULT SetParameter(CJuxMethod& method, std::uint32_t index, const CJuxObject& type,
                     const CJuxValue& value) {
  JuxMethodImp* imp = ImpOf(method);
  if (imp == nullptr) return E_POINTER;
  if (!IsValidIndex(index)) return E_INVALIDARG;
  CJuxValue converted;
  // Converted into a local first, so a failure neither changes the parameter nor extends the
  // block. The type serves this conversion only and is not recorded as the declared type.
  if (HRESULT hr = ConvertParameter(ResolveType(type), value, converted); FAILED(hr)) return hr;
  Slot(*imp, index) = std::move(converted);
  return S_OK;
}

HRESULT SetParameterValue(CJuxMethod& method, std::uint32_t index, const CJuxObject& type,
                          const CJuxValue& value, std::uint32_t position) {
  JuxMethodImp* imp = ImpOf(method);
  if (imp == nullptr) return E_POINTER;
  if (!IsValidIndex(index)) return E_INVALIDARG;
  CJuxValue element;
  if (HRESULT hr = ConvertElement(ResolveType(type).element, value, element); FAILED(hr)) {
    return hr;
  }
  CJuxValue& slot = Slot(*imp, index);
  // Position 0 of a scalar or absent parameter is overwritten in place, so it does not turn into a
  // list.
  if (position == 0 && !slot.IsArray()) {
    slot = std::move(element);
    return S_OK;
  }
  CJuxValueArray list;
  if (HRESULT hr = list.Assign(slot); FAILED(hr)) return hr;
  if (position > list.GetCount()) return DISP_E_BADINDEX;
  // Replacing is a delete followed by an insert at the same place; appending skips the delete. In
  // a list of 2 values, position 1 replaces the second, 2 appends a third and 3 is refused. The
  // slot is assigned only after these steps succeed.
  if (position < list.GetCount()) {
    if (HRESULT hr = list.Delete(position); FAILED(hr)) return hr;
  }
  if (HRESULT hr = list.Insert(position, element); FAILED(hr)) return hr;
  slot = std::move(list);
  return S_OK;
}

HRESULT ClearParameter(CJuxMethod& method, std::uint32_t index) {
  JuxMethodImp* imp = ImpOf(method);
  if (imp == nullptr) return E_POINTER;
  if (!IsValidIndex(index)) return E_INVALIDARG;
  // The parameter count stays the same, and clearing an index past the end succeeds without adding
  // slots.
  if (index <= imp->parameters.size()) imp->parameters[index - 1] = CJuxValue::Unset();
  return S_OK;
}

CJuxObject GetParameterTypeDefinition(const CJuxMethod& method, std::uint32_t index) {
  const JuxMethodImp* imp = ImpOf(method);
  if (imp == nullptr || index < 1 || index > imp->types.size()) return CJuxObject();
  return imp->types[index - 1];
}

std::uint32_t GetParameterValueCount(const CJuxMethod& method, std::uint32_t index) {
  return GetParameterWord(method, index).GetValueCount();
}

bool CheckValue(const CJuxMethod& method, std::uint32_t index) {
  return HasValue(GetParameterWord(method, index));
}

CJuxInterface GetInterface(const CJuxMethod& method, std::uint32_t index) {
  CJuxInterface result;
  const CJuxValue value = GetParameterValue(method, index);
  // The tag is checked first because assigning through the base class copies the word without
  // regard to its kind; any other value leaves the result null.
  if (value.GetTag() == JuxTag::kInterface) static_cast<CJuxValue&>(result) = value;
  return result;
}

}  // namespace JuxLib
