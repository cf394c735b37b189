// Lists of kernel values. A list is a value word of tag 126 pointing to a
// counted array block; the empty list has no block (the word 0xfe). Wherever
// a list is expected, a scalar (tags 1 to 125) counts as a list of one and
// the unset, blank and status words as a list of none.
//
// Blocks are shared by the copies of a list and copied before a change
// (copy on write). Every capacity word of a block is a live word: those
// beyond the count are unset, so releasing a block releases all of them.
#pragma once

#include "h/droppedresult.h"
#include "h/juxvalue.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace JuxLib {

// "Not found" of the searches: -1 as an unsigned 32-bit number.
inline constexpr std::uint32_t kNotFound = 0xffffffff;

class CJuxValueArray : public CJuxValue {
 public:
  static constexpr std::uint64_t kEmptyWord =
      kOwnsFlag | static_cast<std::uint64_t>(JuxTag::kArray);

  // The empty list.
  CJuxValueArray() noexcept : CJuxValue(kEmptyWord, Adopted{}) {}
  static CJuxValueArray InitEmpty() { return CJuxValueArray(); }
  // A list sharing `block` (linked); null gives the empty list.
  static CJuxValueArray FromBlock(ValueArrayBlock* block);
  // `count` unset elements; 0 gives the empty list, out of memory the blank
  // value.
  static CJuxValueArray WithSize(std::uint32_t count);
  // Lists of `count` consecutive words converted to one element type by the
  // kernel's typed assignment (Assign with a type).
  static CJuxValueArray FromStrings(const CJuxValue* values, std::uint32_t count) {
    return Typed(CJuxType::STRING, values, count);
  }
  static CJuxValueArray FromObjects(const CJuxValue* values, std::uint32_t count) {
    return Typed(CJuxType::OBJECT, values, count);
  }
  static CJuxValueArray FromAggregates(const CJuxValue* values, std::uint32_t count) {
    return Typed(CJuxType::AGGREGATE, values, count);
  }
  static CJuxValueArray FromContents(const CJuxValue* values, std::uint32_t count) {
    return Typed(CJuxType::CONTENT, values, count);
  }
  static CJuxValueArray FromDictionaries(const CJuxValue* values, std::uint32_t count) {
    return Typed(CJuxType::DICTIONARY, values, count);
  }
  static CJuxValueArray FromString(const CJuxValue& value) { return FromStrings(&value, 1); }
  static CJuxValueArray FromInteger(const CJuxValue& value) {
    return Typed(CJuxType::INTEGER, &value, 1);
  }
  static CJuxValueArray FromObject(const CJuxValue& value) { return FromObjects(&value, 1); }
  static CJuxValueArray FromAggregate(const CJuxValue& value) { return FromAggregates(&value, 1); }
  // The blank value, then Assign of the words without a type: any value
  // (count 1) as a list.
  static CJuxValueArray FromValues(const CJuxValue* values, std::uint32_t count);
  static CJuxValueArray FromValue(const CJuxValue& value) { return FromValues(&value, 1); }

  // Drops the reference of a block slot (the block is freed at zero) and
  // clears the slot.
  static void Release(ValueArrayBlock*& slot);
  using CJuxValue::Release;
  // Releases every capacity word of `block` and frees it, whatever its count.
  static void FreeBlock(ValueArrayBlock* block);

  // The list of the elements of `count` words: an array word gives its
  // elements, a scalar itself, an unset, blank or status word none. With a type other than EMPTY
  // and VALUEARRAY (an array type stands for its element type) each element is converted by the
  // kernel's typed assignment. One array word without a type is shared, not copied.
  [[nodiscard]] HRESULT Assign(CJuxType element_type, const CJuxValue* values, std::uint32_t count);
  [[nodiscard]] HRESULT Assign(const CJuxValue& value, CJuxType element_type = CJuxType::EMPTY) {
    return Assign(element_type, &value, 1);
  }
  // The same, where no value or an empty list (IsEmptyValueList) gives the
  // empty list and S_OK rather than what Assign makes of it.
  [[nodiscard]] HRESULT AssignOrEmpty(const CJuxValue& value,
                                      CJuxType element_type = CJuxType::EMPTY) {
    Clear();
    return IsEmptyValueList(value) ? S_OK : Assign(value, element_type);
  }
  [[nodiscard]] HRESULT AssignString(const CJuxValue& value) {
    return Assign(value, CJuxType::STRING);
  }

  // The elements of `list` (counted as a list) at `positions`, in that
  // order. The elements are linked in their order in `list`, which is where
  // their payloads usually lie side by side, not in the new order.
  // E_INVALIDARG for a position twice or past the end, E_OUTOFMEMORY; both
  // leave the list unchanged.
  [[nodiscard]] HRESULT AssignPositions(const CJuxValue& list,
                                        std::span<const std::uint32_t> positions);

  // Editing. Each copies a shared block first; E_OUTOFMEMORY and
  // DISP_E_BADINDEX leave the list unchanged.
  [[nodiscard]] HRESULT Append(const CJuxValue& value);
  // Before element `index` (the count appends).
  [[nodiscard]] HRESULT Insert(std::uint32_t index, const CJuxValue& value);
  // `count` elements from `index`, as many as there are.
  [[nodiscard]] HRESULT Delete(std::uint32_t index, std::uint32_t count = 1);
  // Element `index` (below the count) becomes `value`, in place.
  [[nodiscard]] HRESULT Set(std::uint32_t index, const CJuxValue& value);
  // As Set, taking `value` over instead of counting another reference.
  [[nodiscard]] HRESULT Set(std::uint32_t index, CJuxValue&& value);
  // Keeps the first `count` elements.
  [[nodiscard]] HRESULT Trunc(std::uint32_t count);
  // Exactly `count` elements: the first ones kept, the others unset.
  [[nodiscard]] HRESULT SetSize(std::uint32_t count);
  // The empty list.
  void Clear() { *this = CJuxValueArray(); }

  // Elements as a list (GetValueCount).
  std::uint32_t GetCount() const { return GetValueCount(); }
  // Element storage of any value counted as a list: the block's words, the
  // word itself for a scalar.
  static const CJuxValue* GetData(const CJuxValue& list) {
    if (list.IsArray() && list.OwnsReference() && !list.IsNullReference()) {
      return static_cast<const ValueArrayBlock*>(list.GetPointer())->GetWords();
    }
    return &list;
  }
  const CJuxValue* GetData() const { return GetData(*this); }
  // Element `index`; an unset word past the end.
  const CJuxValue& operator[](std::uint32_t index) const {
    static const CJuxValue kUnset = CJuxValue::Unset();
    return index < GetCount() ? GetData()[index] : kUnset;
  }
  // First element at or after `start` equal to `value` by the kernel's
  // value equality; kNotFound when none.
  std::uint32_t Index(const CJuxValue& value, std::uint32_t start = 0) const;

 private:
  CJuxValueArray(std::uint64_t word, Adopted adopted) noexcept : CJuxValue(word, adopted) {}
  static CJuxValueArray Typed(CJuxType element_type, const CJuxValue* values, std::uint32_t count) {
    CJuxValueArray list;
    DropResult("taking the list into list", list.Assign(element_type, values, count));
    return list;
  }
  ValueArrayBlock* GetBlock() const;
  // Makes the block unshared with room for `capacity` words.
  bool Reserve(std::uint32_t capacity);
};
static_assert(sizeof(CJuxValueArray) == 8);

// Just past the last element of GetData.
const CJuxValue* ValueArrayEnd(const CJuxValue& list);

// Searches of a list (any value counted as a list) from element `start`:
// the index of the first match or kNotFound. A set needle (HasValue) matches
// by the kernel's aggregate or object equality, by ToInteger, or by the
// characters of a string; a needle that is not set finds the first element
// that is not set (unset, status or null reference).
std::uint32_t ValueArrayFindAggregate(const CJuxValue& list, const CJuxValue& needle,
                                      std::uint32_t start);
std::uint32_t ValueArrayFindInteger(const CJuxValue& list, const CJuxValue& needle,
                                    std::uint32_t start);
std::uint32_t ValueArrayFindObject(const CJuxValue& list, const CJuxValue& needle,
                                   std::uint32_t start);
std::uint32_t ValueArrayFindString(const CJuxValue& list, const CJuxValue& needle,
                                   std::uint32_t start);

}  // namespace JuxLib
