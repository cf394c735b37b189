// The kernel value word. Every value exchanged with the object kernel is one
// 64-bit word: a 7-bit tag, an owns-reference flag and a 56-bit payload. The
// kernel library creates and reads the same words, so the layout, the boxes
// and the counting rules below are a contract with it.
//
//   bits 0-6   tag (JuxTag)
//   bit  7     owns flag: the payload points to a counted block or kernel
//              object of which this word holds one reference
//   bits 8-63  payload, read as the word shifted right arithmetically by 8
//
// Counted payloads: strings (AnsiStr text blocks), integer, float, enumeration
// and date-time boxes, value-array blocks (juxvaluearray.h), kernel objects,
// aggregates, contents and dictionaries (juxlib/juxhandle.h), COM interfaces.
// A word with the owns flag and a null payload is a null reference: it reads
// as absent (OLE_E_BLANK).
//
// This header holds the foundation's half of the contract; the operations in
// the sections "Provided by the kernel" are declared here and defined by the
// kernel library.
#pragma once

#include "com/hresult.h"
#include "com/unknown.h"
#include "h/droppedresult.h"
#include "juxlib/juxhandle.h"
#include "wytgui/ansistr.h"
#include "wytgui/numbers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct VARIANT;

namespace WytGuiBase {
struct DateTime;
}

namespace JuxLib {

class CJuxBoolean;
class CJuxObject;
class CJuxRuntime;
class CJuxString;
class CJuxTransaction;

enum class JuxTag : std::uint8_t {
  kUnset = 0,
  kString = 1,
  kInteger = 2,
  kFloat = 3,
  kBoolean = 4,
  kDateTime = 5,
  kContent = 6,
  kEnum = 7,
  kObject = 8,
  kAggregate = 9,
  kInterface = 10,
  kDictionary = 11,
  // Tags 12 to 125 are never produced; they count as scalars without a
  // counted payload.
  kArray = 126,
  kStatus = 127,
};

// The kernel's type codes, as GetType reports them and typed list
// assignments take them. They differ from the tags.
enum class CJuxType : std::int32_t {
  EMPTY = 0,
  STRING = 1,
  INTEGER = 2,
  BOOLEAN = 3,
  ENUM = 4,
  FLOAT = 5,
  DATETIME = 6,
  INTERFACE = 7,
  OBJECT = 8,
  AGGREGATE = 9,
  CONTENT = 10,
  DICTIONARY = 11,
  VALUEARRAY = 20,
  STRINGARRAY = 21,
  INTEGERARRAY = 22,
  BOOLEANARRAY = 23,
  ENUMARRAY = 24,
  FLOATARRAY = 25,
  DATETIMEARRAY = 26,
  INTERFACEARRAY = 27,
  OBJECTARRAY = 28,
  AGGREGATEARRAY = 29,
  CONTENTARRAY = 30,
  DICTIONARYARRAY = 31,
};

// The value array and the arrays of the types 1 to 11.
constexpr bool IsListType(CJuxType type) {
  return type >= CJuxType::VALUEARRAY && type <= CJuxType::DICTIONARYARRAY;
}

// The type code of a scalar of `tag`; EMPTY for the tags that hold none.
constexpr CJuxType ScalarTypeOfTag(JuxTag tag) {
  switch (tag) {
    case JuxTag::kString:
      return CJuxType::STRING;
    case JuxTag::kInteger:
      return CJuxType::INTEGER;
    case JuxTag::kFloat:
      return CJuxType::FLOAT;
    case JuxTag::kBoolean:
      return CJuxType::BOOLEAN;
    case JuxTag::kDateTime:
      return CJuxType::DATETIME;
    case JuxTag::kContent:
      return CJuxType::CONTENT;
    case JuxTag::kEnum:
      return CJuxType::ENUM;
    case JuxTag::kObject:
      return CJuxType::OBJECT;
    case JuxTag::kAggregate:
      return CJuxType::AGGREGATE;
    case JuxTag::kInterface:
      return CJuxType::INTERFACE;
    case JuxTag::kDictionary:
      return CJuxType::DICTIONARY;
    default:
      return CJuxType::EMPTY;
  }
}

// A date-time in 7 bytes. Time word: millisecond bits 0-9, second 10-15,
// minute 16-21, hour 22-26, day 27-31. Year-month word: month bits 0-3, year
// 4-15. Zone byte: the offset's magnitude in quarter hours in bits 0-5, bit 6
// set for a negative offset, bit 7 always 0 (so it always fits a word).
struct PackedDateTime {
  std::uint32_t time = 0;
  std::uint16_t year_month = 0;
  std::uint8_t zone = 0;

  // time + yearMonth << 32 + zone << 48.
  std::uint64_t ToNumber() const {
    return time | std::uint64_t{year_month} << 32 | std::uint64_t{zone} << 48;
  }
  static PackedDateTime FromNumber(std::uint64_t number) {
    return {static_cast<std::uint32_t>(number), static_cast<std::uint16_t>(number >> 32),
            static_cast<std::uint8_t>(number >> 48)};
  }
};

// Boxes: counted records from the particle allocator for payloads that do
// not fit the word. The count comes first, as in every counted block.
struct Int64Box {  // integers, enumerations, floats (as their bits)
  std::int32_t refs;
  std::int64_t value;
};
struct Int32Box {  // read only: 32-bit values always fit the word
  std::int32_t refs;
  std::uint32_t value;
};
struct DateTimeBox {
  std::int32_t refs;
  PackedDateTime packed;
};

// Adds or drops one reference to a counted payload by its tag; a null
// payload does nothing. Unlinking the last reference frees the payload. Count
// faults stop the process ("Reference::Link: %p: Invalid reference count (%d)",
// "Reference::Unlink: ...").
void LinkKernelValue(JuxTag tag, std::int64_t payload);
void UnlinkKernelValue(JuxTag tag, std::int64_t payload);

class CJuxValue {
 public:
  static constexpr std::uint64_t kTagMask = 0x7f;
  static constexpr std::uint64_t kOwnsFlag = 0x80;
  // Tag 127 with OLE_E_BLANK sign-extended into the payload: what every
  // typed constructor starts from. SetStatusValue writes the same HRESULT
  // zero-extended (0x000000800400077f); readers compare only the low 32 bits.
  static constexpr std::uint64_t kBlankWord = 0xffffff800400077f;

  // The blank value.
  CJuxValue() noexcept = default;
  CJuxValue(const CJuxValue& other) noexcept : word_(other.word_) { LinkPayload(); }
  CJuxValue(CJuxValue&& other) noexcept : word_(std::exchange(other.word_, 0)) {}
  CJuxValue& operator=(const CJuxValue& other) noexcept {
    Assign(other);
    return *this;
  }
  CJuxValue& operator=(CJuxValue&& other) noexcept {
    MoveAssign(other);
    return *this;
  }
  ~CJuxValue() { ReleasePayload(); }

  // The unset word (tag 0).
  static CJuxValue Unset() noexcept { return CJuxValue(0, Adopted{}); }
  // A word of `tag` holding `value` (through SetInt64).
  static CJuxValue InitWithPayload(JuxTag tag, std::int64_t value);
  // A word taking over the reference that the raw `word` holds.
  static CJuxValue Adopt(std::uint64_t word) noexcept { return CJuxValue(word, Adopted{}); }
  // Hands the word and its reference to the caller; this word becomes unset.
  std::uint64_t Detach() noexcept { return std::exchange(word_, 0); }

  // Copies `source`, sharing its payload. Nothing happens on self-assignment.
  void Assign(const CJuxValue& source) noexcept;
  // Takes `source`'s word and leaves `source` unset.
  void MoveAssign(CJuxValue& source) noexcept;
  // Drops the payload; the word becomes unset.
  void Release() noexcept {
    ReleasePayload();
    word_ = 0;
  }

  // Stores a counted pointer: links it by `tag` first (so storing the word's
  // own payload never frees it), then releases the old content. A pointer
  // that does not fit 56 signed bits stops the process.
  void SetCountedPointer(JuxTag tag, void* pointer);
  // Stores a zero-extended 32-bit immediate.
  void SetImmediate32(JuxTag tag, std::uint32_t value);
  // Stores `value` inline when it fits 56 signed bits, else in a box (an
  // unshared box of the same tag is reused in place). Out of memory leaves a
  // null reference of `tag`. Only integers, floats, enumerations and
  // date-times (a packed number with bit 55 set) have boxes: a value of any
  // other tag that does not fit stops the process.
  void SetInt64(JuxTag tag, std::int64_t value);

  std::uint64_t GetWord() const { return word_; }
  JuxTag GetTag() const { return static_cast<JuxTag>(word_ & kTagMask); }
  bool OwnsReference() const { return (word_ & kOwnsFlag) != 0; }
  std::int64_t GetPayload() const { return static_cast<std::int64_t>(word_) >> 8; }
  void* GetPointer() const { return reinterpret_cast<void*>(GetPayload()); }
  // Owns flag with a null payload.
  bool IsNullReference() const { return OwnsReference() && word_ < 0x100; }
  bool IsArray() const { return GetTag() == JuxTag::kArray; }
  bool IsDictionary() const { return GetTag() == JuxTag::kDictionary; }

  // Readers. Those marked "scalar" first look through a one-element array
  // (GetScalarEx).

  // OLE_E_BLANK for unset words and null references, the stored code of a
  // status word, S_OK otherwise (arrays included). No array unwrapping.
  [[nodiscard]] HRESULT GetResult() const;
  // Scalar. Integers and enumerations give their value, booleans 0 or 1,
  // anything else 0.
  std::int64_t ToInteger() const;
  // Scalar. Non-zero integers, enumerations and booleans are true.
  bool ToBoolean() const;
  // Scalar. A float's number, inline or boxed; 0.0 for anything else.
  double ToDouble() const;
  // A boolean's value, `fallback` for any other word. No array unwrapping.
  bool GetBooleanOr(bool fallback) const;
  // Elements as a list: 1 for a scalar (tags 1 to 125), the block's count
  // for an array, 0 for unset, status words and empty arrays.
  std::uint32_t GetValueCount() const;
  // ToInteger against `number`, as signed 64-bit: -1, 0 or 1.
  std::int8_t CompareInteger(std::uint32_t number) const;
  // Scalar. The 56-bit packed date-time of a date-time word (inline or
  // boxed); 0 for any other word.
  std::uint64_t GetPackedDateTime() const;
  // Scalar. The parts of a date-time word as they are stored (time word,
  // year-month word, zone byte); all 0 for any other word.
  PackedDateTime ToDateTime() const { return PackedDateTime::FromNumber(GetPackedDateTime()); }

  // The word that scalar readers look at: GetScalarEx for an array, the
  // word itself otherwise.
  const CJuxValue& Scalar() const { return IsArray() ? GetScalarEx() : *this; }

  // Provided by the kernel.
  // The kernel's type code of the value; for arrays the array type that
  // their elements make.
  CJuxType GetType() const;
  // The scalar view: the single element of a one-element array, the word
  // itself for any other word but an array, a blank word for arrays of any
  // other count. The reference lives as long as this value is unchanged.
  const CJuxValue& GetScalarEx() const;

  // Provided by the kernel: the value of a VARIANT and back
  // (juxlib/variantvalue.h).
  [[nodiscard]] HRESULT Init(const VARIANT& variant, bool list_from_safe_array);
  [[nodiscard]] HRESULT CopyTo(VARIANT* variant) const;

  // Provided by the kernel: attributes through a value holding an object or
  // an aggregate, and display texts along attribute paths
  // (juxlib/valueattribute.h).
  CJuxValue GetAttribute(const CJuxTransaction& transaction, const CJuxObject& attribute) const;
  CJuxValue GetAttributeValue(const CJuxTransaction& transaction, const CJuxObject& attribute,
                              std::uint32_t index = 0) const;
  std::uint32_t GetAttributeValueCount(const CJuxTransaction& transaction,
                                       const CJuxObject& attribute) const;
  CJuxBoolean HasAttribute(const CJuxTransaction& transaction, const CJuxObject& attribute) const;
  [[nodiscard]] HRESULT SetAttribute(const CJuxTransaction& transaction,
                                     const CJuxObject& attribute, const CJuxValue& list);
  [[nodiscard]] HRESULT SetAttributeValue(const CJuxTransaction& transaction,
                                          const CJuxObject& attribute, const CJuxValue& value,
                                          std::uint32_t index = 0);
  CJuxString GetStr(const CJuxTransaction& transaction, const CJuxValue& path,
                    const CJuxObject& language, std::uint32_t flags) const;

 protected:
  struct Adopted {};
  CJuxValue(std::uint64_t word, Adopted) noexcept : word_(word) {}

 private:
  // Sets the word, releasing the old content.
  void Store(std::uint64_t word) noexcept {
    ReleasePayload();
    word_ = word;
  }
  void LinkPayload() const {
    if (OwnsReference()) LinkKernelValue(GetTag(), GetPayload());
  }
  void ReleasePayload() const;

  std::uint64_t word_ = kBlankWord;
};
static_assert(sizeof(CJuxValue) == 8);

// Drops the reference that a raw word holds, if any; the caller clears or
// overwrites the word.
inline void ReleaseKernelValue(std::uint64_t word) {
  if (word & CJuxValue::kOwnsFlag) {
    UnlinkKernelValue(static_cast<JuxTag>(word & CJuxValue::kTagMask),
                      static_cast<std::int64_t>(word) >> 8);
  }
}

inline void CJuxValue::ReleasePayload() const { ReleaseKernelValue(word_); }

// Inline, as the copies and moves of the word are.
inline void CJuxValue::Assign(const CJuxValue& source) noexcept {
  if (this == &source) return;
  // Read before the release: `source` may live inside the old payload.
  std::uint64_t word = source.word_;
  source.LinkPayload();
  Store(word);
}

inline void CJuxValue::MoveAssign(CJuxValue& source) noexcept {
  if (this == &source) return;
  Store(source.Detach());
}

// The array block of a list word (juxvaluearray.h); its layout is shared
// with the kernel.
struct ValueArrayBlock {
  std::int32_t refs;
  std::uint32_t capacity;
  std::uint32_t count;
  std::uint32_t padding;  // the words are 8-byte aligned

  CJuxValue* GetWords() { return reinterpret_cast<CJuxValue*>(this + 1); }
  const CJuxValue* GetWords() const { return reinterpret_cast<const CJuxValue*>(this + 1); }
  // Bytes of a block with room for `capacity` words.
  static std::size_t GetSize(std::uint32_t capacity) {
    return sizeof(ValueArrayBlock) + std::size_t{capacity} * sizeof(CJuxValue);
  }
};
static_assert(sizeof(ValueArrayBlock) == 16);

// Inline: lists are counted and indexed on every road through the engine.
inline std::uint32_t CJuxValue::GetValueCount() const {
  switch (GetTag()) {
    case JuxTag::kUnset:
    case JuxTag::kStatus:
      return 0;
    case JuxTag::kArray:
      return OwnsReference() && !IsNullReference()
                 ? static_cast<const ValueArrayBlock*>(GetPointer())->count
                 : 0;
    default:
      return 1;
  }
}

// Provided by the kernel: the kernel's value equality (contents by file and
// hash, lists element by element).
bool operator==(const CJuxValue& a, const CJuxValue& b);

// Stores the status `result` (tag 127, zero-extended) unless the word's
// status already is `result`.
void SetStatusValue(CJuxValue& value, HRESULT result);

// Unset, blank, status words and null references; never an array.
bool IsNullValue(const CJuxValue& value);
// A scalar that is not a null reference, or any array.
bool HasValue(const CJuxValue& value);
// Unset, blank and status words and arrays without elements; never a scalar.
bool IsEmptyValueList(const CJuxValue& value);
// A null reference, unset, blank and status words, and arrays that give no
// elements; never a set scalar.
bool IsEmptyValue(const CJuxValue& value);

// False, with `out` unchanged, when a field is out of range (year 1-4095,
// month 1-12, day 1-31, hour 0-23, minute and second 0-59, millisecond
// 0-999) or the zone is not a multiple of 15 minutes within -720..720.
bool PackKernelDateTime(PackedDateTime& out, std::int32_t year, std::int32_t month,
                        std::int32_t day, std::int32_t hour, std::int32_t minute,
                        std::int32_t second, std::int32_t millisecond, std::int32_t zone_minutes);
// The same with the narrower fields of the kernel's interface.
bool SetPackedDateTime(PackedDateTime& out, std::int16_t year, std::uint8_t month, std::uint8_t day,
                       std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                       std::uint16_t millisecond, std::int16_t zone_minutes);
// Stores `packed` as a date-time: inline unless bit 7 of the zone byte is
// set, which only a box can hold.
void MakeDateTimeValue(CJuxValue& value, const PackedDateTime& packed);
// Scalar `first` exactly as stored (milliseconds and zone included) against
// `second` repacked to the second with zone 0 (0 when `second` is no
// date-time), as unsigned numbers: -1, 0 or 1.
std::int8_t CompareDateTimeToSecond(const CJuxValue& first, const CJuxValue& second);

// Base of the typed wrappers: FromValue is the blank value, then the
// kernel's typed Assign of `Derived`, which converts or type-checks.
template <class Derived>
class TypedValue : public CJuxValue {
 public:
  static Derived FromValue(const CJuxValue& value) {
    Derived typed;
    // What does not convert leaves the value blank or holding the failure.
    DropResult("converting a value to its type", typed.Assign(value));
    return typed;
  }
};

// Integers and enumerations: 64-bit numbers of `kTag`.
template <class Derived, JuxTag kTag>
class Int64Value : public TypedValue<Derived> {
 public:
  static Derived FromInt64(std::int64_t value) {
    Derived typed;
    typed.AssignInt64(value);
    return typed;
  }
  void AssignInt64(std::int64_t value) { this->SetInt64(kTag, value); }
};

class CJuxString : public TypedValue<CJuxString> {
 public:
  CJuxString() noexcept = default;
  // Blank for an empty text, else the text's block shared.
  static CJuxString FromAnsiStr(const WytGuiBase::AnsiStr& text);
  // Blank for null or empty, else a new block.
  static CJuxString FromCStr(const char* text);

  // A non-empty text is stored shared; an empty one makes the word blank
  // (unless its status already is OLE_E_BLANK, when it stays as it is).
  void AssignAnsiStr(const WytGuiBase::AnsiStr& text);
  void AssignCStr(const char* text);
  // A copy of the bytes of `slice`; blank for an empty slice.
  void AssignSubStr(std::string_view slice);

  // Scalar. The characters of a string; the shared empty text otherwise.
  static const char* GetChars(const CJuxValue& value);
  // The characters of a string word itself, not looking into lists; the
  // shared empty text otherwise.
  static std::string_view GetWordChars(const CJuxValue& value);
  const char* GetChars() const { return GetChars(*this); }
  // Scalar. A copy of the characters of a string; empty otherwise.
  static std::string ToString(const CJuxValue& value) { return GetChars(value); }
  // A copy of the kernel's text of any value (Assign); empty when it has
  // none.
  static std::string ConvertToString(const CJuxValue& value) {
    CJuxString text = CJuxString::FromValue(value);
    return GetChars(text);
  }
  // Scalar. The string's text sharing its block; empty otherwise.
  static WytGuiBase::AnsiStr ToAnsiStr(const CJuxValue& value);
  // ToAnsiStr without array unwrapping.
  static WytGuiBase::AnsiStr ToAnsiStrDirect(const CJuxValue& value);
  // Byte equality of the characters (GetChars rules; `second` is not
  // unwrapped from an array).
  static bool Equals(const CJuxValue& first, const CJuxValue& second);
  // Byte equality of the scalar's characters with `text` (null is empty).
  static bool EqualsCStr(const CJuxValue& value, const char* text);

  // Provided by the kernel: the kernel's text of any value (integers in
  // decimal, date-times "YYYY-MM-DD HH:MM:SS"); what it cannot convert
  // leaves an error or blank value.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
};

class CJuxInteger : public Int64Value<CJuxInteger, JuxTag::kInteger> {
 public:
  CJuxInteger() noexcept = default;

  // Provided by the kernel.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
};

class CJuxEnum : public Int64Value<CJuxEnum, JuxTag::kEnum> {
 public:
  CJuxEnum() noexcept = default;

  // Provided by the kernel.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
};

class CJuxBoolean : public TypedValue<CJuxBoolean> {
 public:
  CJuxBoolean() noexcept = default;
  // The low byte of `value` decides.
  static CJuxBoolean FromBool(std::uint32_t value);
  void AssignBool(std::uint32_t value) { SetImmediate32(JuxTag::kBoolean, (value & 0xff) != 0); }

  // Provided by the kernel.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
};

// Floats are read by the kernel only; the system copies them and makes them
// from the literals of search conditions.
class CJuxFloat : public CJuxValue {
 public:
  CJuxFloat() noexcept = default;
  static CJuxFloat FromDouble(double number);

  // Provided by the kernel.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
};

// A decimal number of any size, as a currency amount holds it; no value
// word of its own. The default one is invalid: no number.
class CJuxNumber {
 public:
  CJuxNumber() = default;
  // A plain decimal text ("12.50", "-3"), read without locale; any other
  // text gives the invalid number.
  static CJuxNumber FromText(std::string_view text);
  // A string as FromText, an integer or enumeration as its number; any other
  // value gives the invalid number.
  static CJuxNumber FromValue(const CJuxValue& value);

  bool IsValid() const { return number_.IsValid(); }
  bool IsInvalid() const { return !number_.IsValid(); }
  const WytGuiBase::Number& GetNumber() const { return number_; }
  // The normalised text ("12.5"); empty when invalid.
  const std::string& GetText() const { return number_.GetText(); }

  friend bool operator==(const CJuxNumber&, const CJuxNumber&) = default;

 private:
  explicit CJuxNumber(WytGuiBase::Number number) : number_(std::move(number)) {}

  WytGuiBase::Number number_;
};

class CJuxDateTime : public TypedValue<CJuxDateTime> {
 public:
  CJuxDateTime() noexcept = default;
  // Packed with millisecond 0 and zone 0; OLE_E_CANTCONVERT when the base
  // library does not accept the date-time.
  static CJuxDateTime FromDateTime(const WytGuiBase::DateTime& date_time);
  // Scalar. The date and time of a date-time word (milliseconds and zone
  // dropped); all fields 0 for any other word.
  static void Unpack(const CJuxValue& value, WytGuiBase::DateTime& out);
  void Unpack(WytGuiBase::DateTime& out) const { Unpack(*this, out); }

  // Provided by the kernel.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
};

class CJuxInterface : public CJuxValue {
 public:
  CJuxInterface() noexcept = default;
  // Holds one reference (AddRef) to `pointer`; null gives a null reference.
  static CJuxInterface FromPointer(IUnknown* pointer);
  IUnknown* GetInterface() const {
    return GetTag() == JuxTag::kInterface && OwnsReference() ? static_cast<IUnknown*>(GetPointer())
                                                             : nullptr;
  }

  // Provided by the kernel: the runtime and the transactions as IDispatch
  // objects, and kernel values as theirs (juxlib/juxinterface.h).
  static CJuxInterface FromRuntime(const CJuxRuntime& runtime);
  static CJuxInterface FromTransaction(const CJuxTransaction& transaction);
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
};

// Kernel objects held by value words (tags 8, 9, 11, 6). The kernel's
// operations on them are declared here as the foundation calls them.

class CJuxObject : public TypedValue<CJuxObject> {
 public:
  CJuxObject() noexcept = default;

  // Provided by the kernel.
  // The first object of a value or list; a wrong type leaves blank.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
  // JUX.a.b.c.d packed as a (bits 63-48), b (47-32), c (31-24), d (23-0).
  std::int64_t GetID() const;
  // All values of `attribute` in `transaction`, as a list.
  CJuxValue GetAttribute(const CJuxTransaction& transaction, const CJuxObject& attribute) const;
  // Runs `action` on this object with `count` arguments; argument k is
  // written back when bit k-1 of `outMask` is set.
  [[nodiscard]] HRESULT CallActionEx(const CJuxTransaction& transaction, const CJuxObject& action,
                                     std::uint32_t count, std::uint32_t out_mask,
                                     CJuxValue* const* arguments) const;

  // Provided by the kernel: the object operations whose rules
  // juxlib/juxobject.h gives.
  std::uint32_t GetDomainMajorID() const;
  std::uint32_t GetDomainMinorID() const;
  std::uint32_t GetJuxstID() const;
  std::uint32_t GetObjID() const;
  CJuxValue GetAttributeValue(const CJuxTransaction& transaction, const CJuxObject& attribute,
                              std::uint32_t index = 0) const;
  std::uint32_t GetAttributeValueCount(const CJuxTransaction& transaction,
                                       const CJuxObject& attribute) const;
  [[nodiscard]] HRESULT SetAttribute(const CJuxTransaction& transaction,
                                     const CJuxObject& attribute, const CJuxValue& list) const;
  [[nodiscard]] HRESULT SetAttributeValue(const CJuxTransaction& transaction,
                                          const CJuxObject& attribute, const CJuxValue& value,
                                          std::uint32_t index = 0) const;
  CJuxBoolean HasAttribute(const CJuxTransaction& transaction, const CJuxObject& attribute) const;
  CJuxBoolean HasAttribute(const CJuxObject& attribute, std::uint32_t unused = 0) const;
  CJuxBoolean HasAttributeValue(const CJuxTransaction& transaction, const CJuxObject& attribute,
                                std::uint32_t index = 0) const;
  CJuxBoolean HasAttributeValue(const CJuxObject& attribute, std::uint32_t index = 0) const;
  CJuxBoolean HasClass(const CJuxValue& classes) const;
  bool IsClass(const CJuxObject& base) const;
  CJuxObject GetClass(bool with_aspect = false) const;
  CJuxObject GetAspect() const;
  CJuxString GetName(const CJuxTransaction& transaction) const;
  CJuxString GetReference(bool with_version = true) const;
  CJuxString GetSimpleReference(bool with_version = false) const;
  CJuxString GetAddress() const;
  CJuxString GetIdentification() const;
  CJuxString GetStr(const CJuxTransaction& transaction, const CJuxObject& attribute) const;
  CJuxInteger GetVersNr() const;
  CJuxDateTime GetVersDate() const;
  JuxObjectImp* GetImp() const;
  CJuxBoolean CheckAccess(const CJuxTransaction& transaction, const CJuxObject& right,
                          bool report_error = false) const;
  bool CheckAccessEx(const CJuxTransaction& transaction, const CJuxObject& right,
                     const CJuxObject& subject) const;
  bool CheckGetAccess(const CJuxTransaction& transaction, const CJuxObject& attribute,
                      bool report_error = false) const;
  bool CheckSetAccess(const CJuxTransaction& transaction, const CJuxObject& attribute,
                      bool report_error = false) const;
  bool CheckAggregateSetAccess(const CJuxTransaction& transaction, const CJuxObject& attribute,
                               bool report_error = false) const;
};
// Provided by the kernel: the same kernel object.
bool operator==(const CJuxObject& a, const CJuxObject& b);

// Scalar. The object whose address text a string holds (any other value is
// resolved as the empty text) through CJuxRuntime::GetObjectA
// (juxlib/juxruntime.h).
void AssignObjectFromValue(CJuxObject& object, const CJuxValue& value, bool resolve);

class CJuxAggregate : public TypedValue<CJuxAggregate> {
 public:
  CJuxAggregate() noexcept = default;

  // Provided by the kernel.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
  CJuxObject GetTypeDefinition() const;
  // All values of the field `attribute`, as a list.
  CJuxValue GetAttribute(const CJuxObject& attribute) const;
  // Value `index` of the field; blank when missing.
  CJuxValue GetAttributeValue(const CJuxObject& attribute, std::uint32_t index) const;

  // Provided by the kernel: the aggregate operations whose rules
  // juxlib/aggregate.h gives.
  static CJuxAggregate Create(const CJuxObject& type_or_attribute);
  [[nodiscard]] HRESULT SetAttribute(const CJuxObject& attribute, const CJuxValue& list);
  [[nodiscard]] HRESULT SetAttributeValue(const CJuxObject& attribute, const CJuxValue& value,
                                          std::uint32_t index = 0);
  bool HasAttributeValue(const CJuxObject& attribute, std::uint32_t index = 0) const;
  CJuxString GetStr(const CJuxTransaction& transaction, const CJuxObject& attribute) const;
  CJuxAggregate Copy() const;
};
// Provided by the kernel.
bool operator==(const CJuxAggregate& a, const CJuxAggregate& b);

// A dictionary key with its hash taken once, for a reader or writer of the
// same key again and again. The key's characters must outlive it.
class CJuxEntryKey {
 public:
  explicit CJuxEntryKey(std::string_view text)
      : text_(text), hash_(std::hash<std::string_view>{}(text)) {}

  std::string_view Text() const { return text_; }
  std::size_t Hash() const { return hash_; }

 private:
  std::string_view text_;
  std::size_t hash_;
};

class CJuxDictionary : public TypedValue<CJuxDictionary> {
 public:
  CJuxDictionary() noexcept = default;

  // Provided by the kernel.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
  std::uint32_t GetEntryCount() const;
  // Keys in the dictionary's own order.
  WytGuiBase::AnsiStr GetEntryKey(std::uint32_t index) const;
  // The entry's values as a list; blank when missing.
  CJuxValue GetEntry(const char* key) const;
  // The entry's values as the dictionary keeps them, without a copy; null
  // when missing. Valid until the dictionary next changes.
  const CJuxValue* PeekEntry(const CJuxEntryKey& key) const;
  // As PeekEntry, looking first at the entry `hint` (where the key was
  // found before), which is set to where it is found.
  const CJuxValue* PeekEntry(const CJuxEntryKey& key, std::uint32_t& hint) const;
  // As SetEntry with a one-element list holding `value` (an array value
  // stays one element); an entry's unshared list of one value is written in
  // place.
  [[nodiscard]] HRESULT SetEntryToValue(const CJuxEntryKey& key, const CJuxValue& value);
  // As SetEntryToValue, looking first at the entry `hint`, as PeekEntry
  // does.
  [[nodiscard]] HRESULT SetEntryToValue(const CJuxEntryKey& key, const CJuxValue& value,
                                        std::uint32_t& hint);

  // Provided by the kernel: the dictionary operations whose rules
  // juxlib/dictionary.h gives.
  static CJuxDictionary Create(std::uint32_t flags = 0);
  CJuxValue GetEntryValue(const char* key, std::uint32_t index = 0) const;
  std::uint32_t GetEntryValueCount(const char* key) const;
  [[nodiscard]] HRESULT SetEntry(const char* key, const CJuxValue& list);
  [[nodiscard]] HRESULT SetEntryValue(const char* key, const CJuxValue& value,
                                      std::uint32_t index = 0, std::uint32_t flags = 0);
  [[nodiscard]] HRESULT ClearEntry(const char* key);
  bool HasEntry(const char* key) const;
  bool HasEntryValue(const char* key, std::uint32_t index = 0) const;
  bool TestEntry(const char* key) const;
  [[nodiscard]] HRESULT CopyEntry(const CJuxDictionary& source, const char* key);
  CJuxDictionary Copy() const;
  [[nodiscard]] HRESULT Split();
  // Room for `count` entries in all, so that writing them moves none.
  [[nodiscard]] HRESULT Reserve(std::uint32_t count);
  void Reset();
  [[nodiscard]] HRESULT SetTypeOrAttributeDefinition(const char* key, const CJuxObject& definition);
  CJuxObject GetTypeOrAttributeDefinition(const char* key) const;
  [[nodiscard]] HRESULT SetMultiple(const char* key, bool multiple);
  bool IsMultiple(const char* key) const;
  std::uint32_t GetFlags() const;
  [[nodiscard]] HRESULT SetFlags(std::uint32_t flags);
  CJuxString Backup() const;
  [[nodiscard]] HRESULT Restore(const char* text);
};
// Provided by the kernel.
bool operator==(const CJuxDictionary& a, const CJuxDictionary& b);

class CJuxContent : public TypedValue<CJuxContent> {
 public:
  CJuxContent() noexcept = default;

  // Provided by the kernel.
  [[nodiscard]] HRESULT Assign(const CJuxValue& value);
  // Size in bytes, as an integer value.
  CJuxValue GetSize() const;
  // The hash text, as a string value.
  CJuxValue GetHash() const;
  // The path of a local file holding the content, as a string value (mode 3
  // with a blank name: the kernel chooses the file).
  CJuxValue GetFile(const CJuxTransaction& transaction, const CJuxValue& name,
                    std::uint32_t mode) const;

  // Provided by the kernel: the content operations whose rules
  // juxlib/content.h gives.
  static CJuxContent Create(const CJuxObject& owner);
  CJuxString GetContent(const CJuxTransaction& transaction, std::uint32_t mode,
                        std::uint32_t code_page) const;
  [[nodiscard]] HRESULT SetContent(const CJuxTransaction& transaction, const char* text,
                                   std::uint32_t mode, std::uint32_t code_page);
  [[nodiscard]] HRESULT GetFile(const char* path, std::uint32_t mode) const;
  [[nodiscard]] HRESULT SetFile(const char* path, bool take_over);
  CJuxDateTime GetDate() const;
  CJuxContent Copy() const;
};
// Provided by the kernel: equal files and hashes.
bool operator==(const CJuxContent& a, const CJuxContent& b);

// A string resource of the kernel, bound once per process to its address.
class CJuxStringCache {
 public:
  // The characters of GetString.
  const char* GetChars() const { return CJuxString::GetChars(GetString()); }

  // Provided by the kernel: the resource's text in the current user's
  // language, empty when missing; it stays valid for the process.
  const CJuxString& GetString() const;
  // Provided by the kernel: fills `slot` once per process with the cache of
  // JUX.major.minor.store.object (juxlib/objectcache.h).
  static void Init(CJuxStringCache*& slot, std::uint32_t major, std::uint32_t minor,
                   std::uint32_t store, std::uint32_t object);

 protected:
  CJuxStringCache() = default;
};

// A counted handle to a kernel implementation record with the status of the
// call that made it. Moving leaves the source {E_POINTER, null}.
template <class Imp, class Ex>
class KernelHandle {
 public:
  KernelHandle() noexcept = default;
  // Takes over the caller's reference to `imp`.
  KernelHandle(HRESULT status, Imp* imp) noexcept : status_(status), imp_(imp) {}
  KernelHandle(KernelHandle&& other) noexcept
      : status_(std::exchange(other.status_, E_POINTER)),
        imp_(std::exchange(other.imp_, nullptr)) {}
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    MoveAssign(other);
    return *this;
  }
  ~KernelHandle() { Ex::Unlink(imp_); }

  void MoveAssign(KernelHandle& source) noexcept {
    if (this == &source) return;
    Ex::Unlink(std::exchange(imp_, std::exchange(source.imp_, nullptr)));
    status_ = std::exchange(source.status_, E_POINTER);
  }

  [[nodiscard]] HRESULT GetStatus() const { return status_; }
  Imp* GetImp() const { return imp_; }

 private:
  HRESULT status_ = E_POINTER;
  Imp* imp_ = nullptr;
};

// A kernel record that value words hold under `kTag`, read as `Value`
// (objects, aggregates, contents and dictionaries), counted by its
// JuxRecordEx.
template <class Value, JuxTag kTag, class Imp>
struct KernelValueRecord {
  // The value taking over the caller's reference to `imp`; blank for null.
  static Value Adopt(Imp* imp) {
    Value value;
    if (imp == nullptr) return value;
    value.SetCountedPointer(kTag, imp);
    JuxRecordEx<Imp>::Unlink(imp);  // SetCountedPointer took a reference of its own
    return value;
  }
  // The record a value holds (scalar); null for other values.
  static Imp* Get(const CJuxValue& value) {
    const CJuxValue& scalar = value.Scalar();
    if (scalar.GetTag() != kTag || !scalar.OwnsReference()) return nullptr;
    return static_cast<Imp*>(scalar.GetPointer());
  }
};

// A parsed kernel expression.
class CJuxExpression : public KernelHandle<JuxExpressionImp, JuxExpressionEx> {
 public:
  using KernelHandle::KernelHandle;

  // Provided by the kernel: parsing, evaluation and tokens, whose rules
  // juxlib/expression.h gives.
  static CJuxExpression Parse(std::string_view text, std::uint32_t flags);
  // Parses `text` again into this handle; the new status.
  [[nodiscard]] HRESULT Recreate(std::string_view text, std::uint32_t flags);
  CJuxValue Evaluate(const CJuxTransaction& transaction, const CJuxValue& local,
                     const CJuxValue& global, std::uint32_t flags, const CJuxValue& this_object,
                     const CJuxValue& second_object, CJuxObject* result_type = nullptr) const;
  std::uint32_t GetTokenCount() const;
  [[nodiscard]] HRESULT GetToken(std::uint32_t index, int& kind, std::uint32_t& start,
                                 std::uint32_t& end) const;
  CJuxValue GetTokenValue(std::uint32_t index) const;
};

// A kernel method implementation.
class CJuxMethod : public KernelHandle<JuxMethodImp, JuxMethodEx> {
 public:
  using KernelHandle::KernelHandle;
};

}  // namespace JuxLib
