/*
 * Keeps lists of CJuxValue in reference-counted blocks that are copied when a shared list is
 * changed. Insert, Delete, Set and SetSize first call Reserve, which leaves the list with an
 * unshared block of sufficient capacity, and then work on its words directly. Assign and
 * AssignPositions fill a complete new block and swap it in at the end. A new block starts with a
 * count of 1 for its builder; SetCountedPointer adds the list's own reference, and Release then
 * drops the builder's. The search functions at the end share a single scan, Find.
 */
#include "h/juxvaluearray.h"

#include "h/droppedresult.h"
#include "wytgui/particle.h"
#include "wytgui/refcount.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace JuxLib {

namespace {

constexpr std::uint32_t kMinCapacity = 4;
constexpr std::uint32_t kMaxCapacity = 0xffffffff;

// A block with count 1 and `capacity` unset words; null when out of memory.
ValueArrayBlock* AllocBlock(std::uint32_t capacity, std::uint32_t count) {
  auto* block =
      static_cast<ValueArrayBlock*>(WytGuiBase::AllocParticle(ValueArrayBlock::GetSize(capacity)));
  if (!block) return nullptr;
  *block = {1, capacity, count, 0};
  CJuxValue* words = block->GetWords();
  // Constructs every word up to the capacity, not just the first `count`. Spare words can then be
  // assigned to like the others, and FreeBlock can release them all without knowing which are in
  // use.
  for (std::uint32_t i = 0; i < capacity; ++i) new (&words[i]) CJuxValue(CJuxValue::Unset());
  return block;
}

// Capacity of a grown block that must hold `needed` words: doubling, at
// least kMinCapacity.
std::uint32_t GrownCapacity(std::uint32_t capacity, std::uint32_t needed) {
  // Doubles in 64 bits, since 0x80000000 * 2 would wrap to 0 in 32. Examples: capacity 0 with 1
  // needed gives 4, 4 with 5 needed gives 8, and 8 with 20 needed gives 20.
  std::uint64_t doubled = std::uint64_t{capacity} * 2;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(
      kMaxCapacity, std::max<std::uint64_t>({needed, doubled, kMinCapacity})));
}

// The element type that each element of a list of `type` is converted to;
// EMPTY for none.
CJuxType ElementTypeOf(CJuxType type) {
  // This relies on the order of the enum: each array type in this range stands 20 above its
  // element type.
  if (type > CJuxType::VALUEARRAY && type <= CJuxType::DICTIONARYARRAY) {
    return static_cast<CJuxType>(static_cast<std::int32_t>(type) - 20);
  }
  return type == CJuxType::VALUEARRAY ? CJuxType::EMPTY : type;
}

template <class T>
void ConvertTo(CJuxValue& element) {
  // Converts into a separate object, so the element stays intact as the source until the end. A
  // failed conversion does not stop the caller: its result goes to DropResult and the element
  // takes whatever `converted` then holds.
  T converted;
  DropResult("converting an element", converted.Assign(element));
  element = std::move(converted);
}

// An object that is set: a typed object assignment leaves it as it is.
bool IsSetObject(const CJuxValue& element) {
  return element.GetTag() == JuxTag::kObject && SUCCEEDED(element.GetResult());
}

bool AllSetObjects(const CJuxValue& list) {
  // Also true for an empty list, which therefore counts as needing no conversion.
  return std::all_of(CJuxValueArray::GetData(list), ValueArrayEnd(list), IsSetObject);
}

// Converts `element` in place by the kernel's typed assignment.
void ConvertElement(CJuxValue& element, CJuxType type) {
  switch (type) {
    case CJuxType::STRING:
      return ConvertTo<CJuxString>(element);
    case CJuxType::INTEGER:
      return ConvertTo<CJuxInteger>(element);
    case CJuxType::BOOLEAN:
      return ConvertTo<CJuxBoolean>(element);
    case CJuxType::ENUM:
      return ConvertTo<CJuxEnum>(element);
    case CJuxType::FLOAT:
      return ConvertTo<CJuxFloat>(element);
    case CJuxType::DATETIME:
      return ConvertTo<CJuxDateTime>(element);
    case CJuxType::INTERFACE:
      return ConvertTo<CJuxInterface>(element);
    case CJuxType::OBJECT:
      // An object is one already: a typed copy of an object list converts
      // nothing.
      if (IsSetObject(element)) return;
      return ConvertTo<CJuxObject>(element);
    case CJuxType::AGGREGATE:
      return ConvertTo<CJuxAggregate>(element);
    case CJuxType::CONTENT:
      return ConvertTo<CJuxContent>(element);
    case CJuxType::DICTIONARY:
      return ConvertTo<CJuxDictionary>(element);
    // EMPTY ends up here, so elements of an untyped list stay as they are.
    default:
      return;
  }
}

// Calls `visit` with each element of `count` words taken as lists: unset,
// blank and status words have none.
template <class Visit>
void ForEachElement(const CJuxValue* values, std::uint32_t count, Visit visit) {
  // Goes down one level only: an element that is itself a list is passed to `visit` whole.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::for_each(CJuxValueArray::GetData(values[i]), ValueArrayEnd(values[i]), visit);
  }
}

// The first element from `start` for which `matches` holds; a needle that
// is not set finds the first element that is not set.
template <class Matches>
std::uint32_t Find(const CJuxValue& list, const CJuxValue& needle, std::uint32_t start,
                   Matches matches) {
  // Decided once for the whole scan. A needle that is not set never reaches `matches`, and a
  // `start` at or past the end simply gives kNotFound.
  bool set = HasValue(needle);
  const CJuxValue* data = CJuxValueArray::GetData(list);
  std::uint32_t count = list.GetValueCount();
  for (std::uint32_t i = start; i < count; ++i) {
    if (set ? matches(data[i]) : IsNullValue(data[i])) return i;
  }
  return kNotFound;
}

// Find by the kernel's equality of `Typed` (objects, aggregates).
template <class Typed>
std::uint32_t FindKernelEqual(const CJuxValue& list, const CJuxValue& needle, std::uint32_t start) {
  // The needle is converted once, before the scan; each element compared is converted on its own.
  Typed wanted = Typed::FromValue(needle);
  return Find(list, needle, start,
              [&](const CJuxValue& element) { return Typed::FromValue(element) == wanted; });
}

}  // namespace

CJuxValueArray CJuxValueArray::FromBlock(ValueArrayBlock* block) {
  CJuxValueArray list;
  // Adds a reference for the list. The caller keeps its own and still has to release it.
  list.SetCountedPointer(JuxTag::kArray, block);
  return list;
}

CJuxValueArray CJuxValueArray::WithSize(std::uint32_t count) {
  if (count == 0) return CJuxValueArray();
  // Starts out blank rather than as an empty array, so a failed allocation can be told from a list
  // of size 0.
  CJuxValueArray list(kBlankWord, Adopted{});
  if (ValueArrayBlock* block = AllocBlock(count, count)) {
    list.SetCountedPointer(JuxTag::kArray, block);
    Release(block);
  }
  return list;
}

CJuxValueArray CJuxValueArray::FromValues(const CJuxValue* values, std::uint32_t count) {
  CJuxValueArray list(kBlankWord, Adopted{});
  // If Assign runs out of memory, the list keeps the blank word it was created with.
  DropResult("taking the list into list", list.Assign(CJuxType::EMPTY, values, count));
  return list;
}

void CJuxValueArray::Release(ValueArrayBlock*& slot) {
  // Clears the caller's pointer before the count drops, so the slot cannot be used or released
  // twice. A null slot is accepted.
  ValueArrayBlock* block = std::exchange(slot, nullptr);
  if (block && WytGuiBase::UnlinkReference(block)) FreeBlock(block);
}

void CJuxValueArray::FreeBlock(ValueArrayBlock* block) {
  // Read up front, because the block must be returned with the same size it was allocated with and
  // its words are destroyed in between.
  std::uint32_t capacity = block->capacity;
  CJuxValue* words = block->GetWords();
  for (std::uint32_t i = 0; i < capacity; ++i) {
    words[i].Release();
    words[i].~CJuxValue();
  }
  WytGuiBase::FreeParticle(block, ValueArrayBlock::GetSize(capacity));
}

HRESULT CJuxValueArray::Assign(CJuxType element_type, const CJuxValue* values,
                               std::uint32_t count) {
  // The values are joined into one flat list: 5, the list [1, 2] and a blank value give [5, 1, 2].
  // On E_OUTOFMEMORY this list is unchanged.
  CJuxType type = ElementTypeOf(element_type);
  // A list that needs no conversion is shared, not copied element by element.
  if (count == 1 && values[0].IsArray() &&
      (type == CJuxType::EMPTY || (type == CJuxType::OBJECT && AllSetObjects(values[0])))) {
    CJuxValue::Assign(values[0]);
    return S_OK;
  }
  // A first pass counts the elements so that the block is allocated once at its exact size. The
  // sum is kept in 64 bits because several lists together can exceed a 32-bit count.
  std::uint64_t total = 0;
  ForEachElement(values, count, [&](const CJuxValue&) { ++total; });
  if (total == 0) {
    Clear();
    return S_OK;
  }
  if (total > kMaxCapacity) return E_OUTOFMEMORY;
  auto size = static_cast<std::uint32_t>(total);
  ValueArrayBlock* block = AllocBlock(size, size);
  if (!block) return E_OUTOFMEMORY;
  CJuxValue* target = block->GetWords();
  ForEachElement(values, count, [&](const CJuxValue& element) {
    *target = element;
    // Converts the copy in the new block, so the source elements stay unchanged, and then steps on
    // to the next word.
    ConvertElement(*target++, type);
  });
  // The old content goes only now: `values` may be its elements.
  SetCountedPointer(JuxTag::kArray, block);
  Release(block);
  return S_OK;
}

HRESULT CJuxValueArray::AssignPositions(const CJuxValue& list,
                                        std::span<const std::uint32_t> positions) {
  // Cannot clash with a real target: there are at most 0xffffffff positions, so the highest target
  // index is 0xfffffffe.
  constexpr std::uint32_t kNone = 0xffffffff;
  const std::uint32_t count = list.GetValueCount();
  if (positions.size() > count) return E_INVALIDARG;
  // Maps each source index to its place in the result. For [a, b, c] and positions {2, 0} it
  // becomes {1, none, 0}, and the result is [c, a].
  std::vector<std::uint32_t> target_of(count, kNone);
  for (std::uint32_t target = 0; target < positions.size(); ++target) {
    const std::uint32_t source = positions[target];
    // Rejects an index out of range as well as one used twice. All positions are checked before
    // anything is changed, so a bad call leaves the list alone.
    if (source >= count || target_of[source] != kNone) return E_INVALIDARG;
    target_of[source] = target;
  }
  if (positions.empty()) {
    Clear();
    return S_OK;
  }
  const auto size = static_cast<std::uint32_t>(positions.size());
  ValueArrayBlock* block = AllocBlock(size, size);
  if (!block) return E_OUTOFMEMORY;
  const CJuxValue* elements = GetData(list);
  CJuxValue* words = block->GetWords();
  for (std::uint32_t source = 0; source < count; ++source) {
    if (target_of[source] != kNone) words[target_of[source]] = elements[source];
  }
  // The old content goes only now: `list` may be this list.
  SetCountedPointer(JuxTag::kArray, block);
  Release(block);
  return S_OK;
}

HRESULT CJuxValueArray::Append(const CJuxValue& value) { return Insert(GetCount(), value); }

HRESULT CJuxValueArray::Insert(std::uint32_t index, const CJuxValue& value) {
  std::uint32_t count = GetCount();
  // An index equal to the count is valid and adds at the end; Append relies on this.
  if (index > count) return DISP_E_BADINDEX;
  if (count == kMaxCapacity) return E_OUTOFMEMORY;
  CJuxValue copy(value);  // `value` may be an element of this list
  if (!Reserve(count + 1)) return E_OUTOFMEMORY;
  ValueArrayBlock* block = GetBlock();
  CJuxValue* words = block->GetWords();
  // Runs from the end downwards so that no element is overwritten before it has moved. Inserting
  // at 1 in [a, b, c] moves c to 3, then b to 2, and frees slot 1.
  for (std::uint32_t i = count; i > index; --i) words[i] = std::move(words[i - 1]);
  words[index] = std::move(copy);
  block->count = count + 1;
  return S_OK;
}

HRESULT CJuxValueArray::Delete(std::uint32_t index, std::uint32_t count) {
  std::uint32_t size = GetCount();
  if (index >= size) return DISP_E_BADINDEX;
  // Cuts the count down to what is left after `index`: Delete(1, 10) on four elements removes
  // three. Subtracting avoids the overflow that index + count could have.
  count = std::min(count, size - index);
  // Asks for no more room than there is; the call is needed to get an unshared block before the
  // words are moved.
  if (!Reserve(size)) return E_OUTOFMEMORY;
  ValueArrayBlock* block = GetBlock();
  CJuxValue* words = block->GetWords();
  std::move(words + index + count, words + size, words + index);
  // The words behind the new end may still hold elements: deleting the last two of three moves
  // nothing at all. Releasing them frees their payloads now and leaves the spare words empty,
  // which SetSize depends on.
  for (std::uint32_t i = size - count; i < size; ++i) words[i].Release();
  block->count = size - count;
  return S_OK;
}

HRESULT CJuxValueArray::Set(std::uint32_t index, const CJuxValue& value) {
  return Set(index, CJuxValue(value));  // `value` may be an element of this list
}

HRESULT CJuxValueArray::Set(std::uint32_t index, CJuxValue&& value) {
  const std::uint32_t count = GetCount();
  // Checked before the value is taken, so a bad index leaves the caller's value alone. If Reserve
  // fails further down, the value has already been moved out and is lost.
  if (index >= count) return DISP_E_BADINDEX;
  // Taken before Reserve may copy the block that holds it.
  CJuxValue taken(std::move(value));
  if (!Reserve(count)) return E_OUTOFMEMORY;
  GetBlock()->GetWords()[index] = std::move(taken);
  return S_OK;
}

HRESULT CJuxValueArray::Trunc(std::uint32_t count) {
  std::uint32_t size = GetCount();
  if (count >= size) return S_OK;
  return Delete(count, size - count);
}

HRESULT CJuxValueArray::SetSize(std::uint32_t count) {
  std::uint32_t size = GetCount();
  if (count <= size) return Trunc(count);
  if (!Reserve(count)) return E_OUTOFMEMORY;
  // The words now exposed need no filling: AllocBlock creates spare words unset and Delete
  // releases those it cuts off.
  GetBlock()->count = count;
  return S_OK;
}

std::uint32_t CJuxValueArray::Index(const CJuxValue& value, std::uint32_t start) const {
  const CJuxValue* data = GetData();
  for (std::uint32_t i = start; i < GetCount(); ++i) {
    if (data[i] == value) return i;
  }
  return kNotFound;
}

ValueArrayBlock* CJuxValueArray::GetBlock() const {
  // Null for an array without a block, such as an empty one. After a successful Reserve the
  // writers can use the result unchecked.
  return IsArray() && OwnsReference() ? static_cast<ValueArrayBlock*>(GetPointer()) : nullptr;
}

bool CJuxValueArray::Reserve(std::uint32_t capacity) {
  ValueArrayBlock* old = GetBlock();
  bool shared = old && !WytGuiBase::IsUnshared(old);
  if (old && !shared && old->capacity >= capacity) return true;
  std::uint32_t old_capacity = old ? old->capacity : 0;
  // A shared block that is large enough is copied at its old capacity; growth applies only when
  // the room is short.
  std::uint32_t new_capacity =
      old_capacity >= capacity ? old_capacity : GrownCapacity(old_capacity, capacity);
  std::uint32_t count = GetCount();
  ValueArrayBlock* block = AllocBlock(new_capacity, count);
  if (!block) return false;
  CJuxValue* words = block->GetWords();
  const CJuxValue* data = GetData();
  for (std::uint32_t i = 0; i < count; ++i) {
    // An unshared block gives its words up; a shared one keeps them.
    if (shared) {
      words[i] = data[i];
    } else {
      words[i] = std::move(const_cast<CJuxValue&>(data[i]));
    }
  }
  // Drops the reference to the old block, which is freed here if it was unshared. Pointers into
  // the old block may dangle from now on, so callers copy an argument that could be an element
  // before calling Reserve.
  SetCountedPointer(JuxTag::kArray, block);
  Release(block);
  return true;
}

const CJuxValue* ValueArrayEnd(const CJuxValue& list) {
  // Pairs with GetData to form a range. A single value that is no array counts 1 and so gives a
  // range of one element.
  return CJuxValueArray::GetData(list) + list.GetValueCount();
}

std::uint32_t ValueArrayFindAggregate(const CJuxValue& list, const CJuxValue& needle,
                                      std::uint32_t start) {
  return FindKernelEqual<CJuxAggregate>(list, needle, start);
}

std::uint32_t ValueArrayFindInteger(const CJuxValue& list, const CJuxValue& needle,
                                    std::uint32_t start) {
  std::int64_t wanted = needle.ToInteger();
  return Find(list, needle, start,
              [&](const CJuxValue& element) { return element.ToInteger() == wanted; });
}

std::uint32_t ValueArrayFindObject(const CJuxValue& list, const CJuxValue& needle,
                                   std::uint32_t start) {
  return FindKernelEqual<CJuxObject>(list, needle, start);
}

std::uint32_t ValueArrayFindString(const CJuxValue& list, const CJuxValue& needle,
                                   std::uint32_t start) {
  // Points into the needle's text without copying it, so the needle must stay unchanged during the
  // scan.
  const char* wanted = CJuxString::GetChars(needle);
  return Find(list, needle, start,
              [&](const CJuxValue& element) { return CJuxString::EqualsCStr(element, wanted); });
}

}  // namespace JuxLib
