/*
 * Implements a tagged value held in one 64-bit word: the low byte carries the tag and the owning
 * flag, the upper 56 bits a number or a pointer to something reference-counted. Setters build such
 * a word and pass it to Store; numbers that do not fit in 56 bits move into a counted box. Readers
 * check tag, owning flag and null reference before they touch a pointer, and most fall back to 0,
 * false or empty text instead of failing. LinkKernelValue and UnlinkKernelValue have to cover the
 * same tags, or reference counts drift.
 */
#include "h/juxvalue.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "wytgui/datetime.h"
#include "wytgui/debugabort.h"
#include "wytgui/particle.h"
#include "wytgui/refcount.h"

#include <bit>
#include <string_view>

namespace JuxLib {

namespace {

using WytGuiBase::AnsiStr;

// The signed range of a 56-bit payload, -2^55 to 2^55 - 1. Numbers outside it would lose their top
// bits in the shift by 8 and need a box.
constexpr std::int64_t kMinInline = -(std::int64_t{1} << 55);
constexpr std::int64_t kMaxInline = (std::int64_t{1} << 55) - 1;
// Cuts a payload back to its 56 bits, dropping the copies of the sign bit that a signed payload
// carries above them.
constexpr std::uint64_t kPackedMask = (std::uint64_t{1} << 56) - 1;
// Free for the sign because the zone is counted in quarter hours: 720 minutes make 48, or 0x30,
// which stays below this bit.
constexpr std::uint8_t kZoneNegative = 0x40;

constexpr std::uint64_t TagBits(JuxTag tag) { return static_cast<std::uint64_t>(tag); }

// The owning word of `pointer`; stops the process when the pointer does not
// survive the shift into 56 bits.
std::uint64_t PointerWord(JuxTag tag, void* pointer) {
  auto bits = reinterpret_cast<std::uint64_t>(pointer);
  // Shifting up by 8 and arithmetically back must give the same bits. An address such as
  // 0x0100000000000000 comes back as 0 and stops the process. A null pointer passes and yields a
  // null reference, which GetResult reports as blank.
  if (static_cast<std::int64_t>(bits << 8) >> 8 != static_cast<std::int64_t>(bits)) {
    WytGuiBase::DebugAbort("Pointer value %p not within supported range", pointer);
  }
  return bits << 8 | CJuxValue::kOwnsFlag | TagBits(tag);
}

// These three share Int64Box, a float as the bit pattern of its double. A date has a box type of
// its own and is therefore not in the list.
bool IsInt64BoxTag(JuxTag tag) {
  return tag == JuxTag::kInteger || tag == JuxTag::kFloat || tag == JuxTag::kEnum;
}

// Checks nothing. The caller must have made sure that the word owns a reference, that it is not
// null and that Box fits the tag.
template <class Box>
Box* BoxOf(const CJuxValue& value) {
  return static_cast<Box*>(value.GetPointer());
}

// The box of `value` when it owns one of `tag` that no other word shares.
template <class Box>
Box* UnsharedBox(const CJuxValue& value, JuxTag tag) {
  if (!value.OwnsReference() || value.GetTag() != tag || value.IsNullReference()) return nullptr;
  Box* box = BoxOf<Box>(value);
  // A box may be changed in place only while this word is its sole holder; otherwise the copies of
  // the value would change with it.
  return WytGuiBase::IsUnshared(box) ? box : nullptr;
}

// The one reference set here belongs to the word the caller stores, so callers must not link
// again. When the allocation gives null, the null travels on through PointerWord and the value
// reads as blank.
template <class Box>
Box* NewBox() {
  auto* box = static_cast<Box*>(WytGuiBase::AllocParticle(sizeof(Box)));
  if (box) box->refs = 1;
  return box;
}

// Box must be the type the box was allocated as, because its size is handed back to FreeParticle
// with the last reference.
template <class Box>
void UnlinkBox(void* box) {
  if (WytGuiBase::UnlinkReference(box)) WytGuiBase::FreeParticle(box, sizeof(Box));
}

// The 64-bit number of an integer or enumeration word; 0 for a null box.
std::int64_t Int64Of(const CJuxValue& value) {
  if (!value.OwnsReference()) return value.GetPayload();
  return value.IsNullReference() ? 0 : BoxOf<Int64Box>(value)->value;
}

// The 32-bit number of a boolean or status word.
std::uint32_t Uint32Of(const CJuxValue& value) {
  // The cast keeps the low 32 bits, which is all that SetImmediate32 stored.
  if (!value.OwnsReference()) return static_cast<std::uint32_t>(value.GetPayload());
  return value.IsNullReference() ? 0 : BoxOf<Int32Box>(value)->value;
}

// Compares instead of subtracting, since a difference of two 64-bit numbers can overflow.
template <class T>
std::int8_t Sign(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// The payload must be the pointer of an owning word; an inline number passed here would be
// followed as an address. Null carries no count, and tags that fall to the default have nothing to
// link.
void LinkKernelValue(JuxTag tag, std::int64_t payload) {
  void* pointer = reinterpret_cast<void*>(payload);
  if (!pointer) return;
  switch (tag) {
    case JuxTag::kString:
    case JuxTag::kInteger:
    case JuxTag::kFloat:
    case JuxTag::kDateTime:
    case JuxTag::kEnum:
    case JuxTag::kArray:
      WytGuiBase::LinkReference(pointer);
      break;
    case JuxTag::kContent:
      JuxContentEx::Link(static_cast<JuxContentImp*>(pointer));
      break;
    case JuxTag::kObject:
      JuxObjectEx::Link(static_cast<JuxObjectImp*>(pointer));
      break;
    case JuxTag::kAggregate:
      JuxAggregateEx::Link(static_cast<JuxAggregateImp*>(pointer));
      break;
    case JuxTag::kInterface:
      static_cast<IUnknown*>(pointer)->AddRef();
      break;
    case JuxTag::kDictionary:
      JuxDictionaryEx::Link(static_cast<JuxDictionaryImp*>(pointer));
      break;
    default:
      break;
  }
}

// The counterpart of LinkKernelValue: a tag added there needs its release here. Strings, number
// boxes, date boxes and arrays are all linked alike but freed differently, so the tag must be the
// one the pointer was stored under.
void UnlinkKernelValue(JuxTag tag, std::int64_t payload) {
  void* pointer = reinterpret_cast<void*>(payload);
  if (!pointer) return;
  switch (tag) {
    case JuxTag::kString:
      if (WytGuiBase::UnlinkReference(pointer))
        AnsiStr::Imp::Free(static_cast<AnsiStr::Imp*>(pointer));
      break;
    case JuxTag::kInteger:
    case JuxTag::kFloat:
    case JuxTag::kEnum:
      UnlinkBox<Int64Box>(pointer);
      break;
    case JuxTag::kDateTime:
      UnlinkBox<DateTimeBox>(pointer);
      break;
    case JuxTag::kContent:
      JuxContentEx::Unlink(static_cast<JuxContentImp*>(pointer));
      break;
    case JuxTag::kObject:
      JuxObjectEx::Unlink(static_cast<JuxObjectImp*>(pointer));
      break;
    case JuxTag::kAggregate:
      JuxAggregateEx::Unlink(static_cast<JuxAggregateImp*>(pointer));
      break;
    case JuxTag::kInterface:
      static_cast<IUnknown*>(pointer)->Release();
      break;
    case JuxTag::kDictionary:
      JuxDictionaryEx::Unlink(static_cast<JuxDictionaryImp*>(pointer));
      break;
    // Linked by a plain LinkReference like the boxes, but given up through the array class instead
    // of UnlinkBox.
    case JuxTag::kArray: {
      auto* block = static_cast<ValueArrayBlock*>(pointer);
      CJuxValueArray::Release(block);
      break;
    }
    default:
      break;
  }
}

// Begins with a valid unset word, because SetInt64 examines the current word for a box it could
// reuse.
CJuxValue CJuxValue::InitWithPayload(JuxTag tag, std::int64_t value) {
  CJuxValue result = Unset();
  result.SetInt64(tag, value);
  return result;
}

void CJuxValue::SetCountedPointer(JuxTag tag, void* pointer) {
  // The value takes a reference of its own and the caller keeps its own. Linking comes before
  // Store, so that storing the pointer already held cannot let the count reach zero in between.
  LinkKernelValue(tag, reinterpret_cast<std::int64_t>(pointer));
  Store(PointerWord(tag, pointer));
}

void CJuxValue::SetImmediate32(JuxTag tag, std::uint32_t value) {
  // Widened before the shift, so a status with its top bit set, such as 0x80004005, keeps all 32
  // bits and is not sign-extended.
  Store(std::uint64_t{value} << 8 | TagBits(tag));
}

void CJuxValue::SetInt64(JuxTag tag, std::int64_t value) {
  if (value >= kMinInline && value <= kMaxInline) {
    // The cast to unsigned lets a negative number lose its upper sign copies in the shift: -1
    // becomes 0xffffffffffffff00 plus the tag, and the range check guarantees that the payload's
    // own sign bit suffices to restore it.
    Store(static_cast<std::uint64_t>(value) << 8 | TagBits(tag));
    return;
  }
  // A packed date may use all 56 bits. With bit 55 set it is above kMaxInline and goes into a
  // DateTimeBox; one beyond 56 bits falls through to the abort below.
  if (tag == JuxTag::kDateTime && static_cast<std::uint64_t>(value) <= kPackedMask) {
    PackedDateTime packed = PackedDateTime::FromNumber(static_cast<std::uint64_t>(value));
    // Reusing the box saves an allocation, and the word stays as it is because it already points
    // there.
    if (auto* box = UnsharedBox<DateTimeBox>(*this, tag)) {
      box->packed = packed;
      return;
    }
    auto* box = NewBox<DateTimeBox>();
    if (box) box->packed = packed;
    Store(PointerWord(tag, box));
    return;
  }
  // Tags without a 64-bit box, such as kBoolean or kStatus, can only hold numbers in the inline
  // range; anything larger stops the process.
  if (!IsInt64BoxTag(tag)) {
    WytGuiBase::DebugAbort("CJuxValue::SetInt64: tag %d cannot hold %lld", static_cast<int>(tag),
                           static_cast<long long>(value));
  }
  if (auto* box = UnsharedBox<Int64Box>(*this, tag)) {
    box->value = value;
    return;
  }
  auto* box = NewBox<Int64Box>();
  if (box) box->value = value;
  Store(PointerWord(tag, box));
}

HRESULT CJuxValue::GetResult() const {
  switch (GetTag()) {
    case JuxTag::kUnset:
      return OLE_E_BLANK;
    // A list is a success whatever it contains, even when empty or when an element holds an error.
    // Callers who care must ask the elements.
    case JuxTag::kArray:
      return S_OK;
    case JuxTag::kStatus:
      return IsNullReference() ? OLE_E_BLANK : static_cast<HRESULT>(Uint32Of(*this));
    default:
      return IsNullReference() ? OLE_E_BLANK : S_OK;
  }
}

// Converts no text and no float: both give 0, as do blanks and errors. A boolean gives exactly 1
// for any non-zero content.
std::int64_t CJuxValue::ToInteger() const {
  const CJuxValue& scalar = Scalar();
  switch (scalar.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return Int64Of(scalar);
    case JuxTag::kBoolean:
      return Uint32Of(scalar) != 0 ? 1 : 0;
    default:
      return 0;
  }
}

double CJuxValue::ToDouble() const {
  const CJuxValue& scalar = Scalar();
  // Undoes the bit cast of FromDouble. An integer is not converted and gives 0.0.
  return scalar.GetTag() == JuxTag::kFloat ? std::bit_cast<double>(Int64Of(scalar)) : 0.0;
}

bool CJuxValue::ToBoolean() const {
  const CJuxValue& scalar = Scalar();
  switch (scalar.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return Int64Of(scalar) != 0;
    case JuxTag::kBoolean:
      return Uint32Of(scalar) != 0;
    // Text, floats, blanks and errors are all false, even a float other than zero. Where an error
    // matters, GetResult must be asked first.
    default:
      return false;
  }
}

// Stricter than ToBoolean: it looks at the word itself without Scalar() and accepts only the
// boolean tag, so an integer 1 yields the fallback.
bool CJuxValue::GetBooleanOr(bool fallback) const {
  if (GetTag() != JuxTag::kBoolean || IsNullReference()) return fallback;
  return Uint32Of(*this) != 0;
}

std::int8_t CJuxValue::CompareInteger(std::uint32_t number) const {
  // Both sides are compared as signed 64-bit numbers, so the full unsigned range of `number` is
  // ordered correctly. A value that is no number counts as 0.
  return Sign<std::int64_t>(ToInteger(), number);
}

std::uint64_t CJuxValue::GetPackedDateTime() const {
  const CJuxValue& scalar = Scalar();
  if (scalar.GetTag() != JuxTag::kDateTime) return 0;
  if (!scalar.OwnsReference()) return static_cast<std::uint64_t>(scalar.GetPayload()) & kPackedMask;
  return scalar.IsNullReference() ? 0 : BoxOf<DateTimeBox>(scalar)->packed.ToNumber();
}

void SetStatusValue(CJuxValue& value, HRESULT result) {
  // Leaves the value alone when it already reports this result: an integer 5 given S_OK stays 5,
  // and an unset value given OLE_E_BLANK stays unset.
  if (value.GetResult() != result) {
    value.SetImmediate32(JuxTag::kStatus, static_cast<std::uint32_t>(result));
  }
}

// A status is null whatever its code, and an array never is, even an empty one.
bool IsNullValue(const CJuxValue& value) {
  switch (value.GetTag()) {
    case JuxTag::kUnset:
    case JuxTag::kStatus:
      return true;
    case JuxTag::kArray:
      return false;
    default:
      return value.IsNullReference();
  }
}

bool HasValue(const CJuxValue& value) { return value.IsArray() || !IsNullValue(value); }

// Goes by the tag alone for single values: a string word with a null reference is not an empty
// list here, while IsEmptyValue calls it empty.
bool IsEmptyValueList(const CJuxValue& value) {
  switch (value.GetTag()) {
    case JuxTag::kUnset:
    case JuxTag::kStatus:
      return true;
    case JuxTag::kArray:
      return value.GetValueCount() == 0;
    default:
      return false;
  }
}

bool IsEmptyValue(const CJuxValue& value) {
  // An array word as a list is itself: no list needs making to count it.
  return value.IsArray() ? value.GetValueCount() == 0 : IsNullValue(value);
}

bool PackKernelDateTime(PackedDateTime& out, std::int32_t year, std::int32_t month,
                        std::int32_t day, std::int32_t hour, std::int32_t minute,
                        std::int32_t second, std::int32_t millisecond, std::int32_t zone_minutes) {
  // The limits keep each field within its bits: 10 for milliseconds, 6 each for seconds and
  // minutes, 5 each for hour and day, 4 for the month, 12 for the year. `out` is untouched when a
  // field is out of range.
  bool valid = year >= 1 && year <= 4095 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
               hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
               second <= 59 && millisecond >= 0 && millisecond <= 999 && zone_minutes >= -720 &&
               zone_minutes <= 720 && zone_minutes % 15 == 0;
  if (!valid) return false;
  // The day is cast before its shift, because from day 16 on it reaches the sign bit of a 32-bit
  // int.
  out.time = static_cast<std::uint32_t>(millisecond | second << 10 | minute << 16 | hour << 22) |
             static_cast<std::uint32_t>(day) << 27;
  // May 2024 becomes 2024 * 16 + 5 = 32389; the largest, December 4095, is 65532 and still fits in
  // 16 bits.
  out.year_month = static_cast<std::uint16_t>(month | year << 4);
  // Minus 90 minutes is 6 quarters with the sign bit, 0x46; plus 90 is plain 6.
  auto quarters = static_cast<std::uint8_t>((zone_minutes < 0 ? -zone_minutes : zone_minutes) / 15);
  out.zone = zone_minutes < 0 ? quarters | kZoneNegative : quarters;
  return true;
}

bool SetPackedDateTime(PackedDateTime& out, std::int16_t year, std::uint8_t month, std::uint8_t day,
                       std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                       std::uint16_t millisecond, std::int16_t zone_minutes) {
  return PackKernelDateTime(out, year, month, day, hour, minute, second, millisecond, zone_minutes);
}

void MakeDateTimeValue(CJuxValue& value, const PackedDateTime& packed) {
  value.SetInt64(JuxTag::kDateTime, static_cast<std::int64_t>(packed.ToNumber()));
}

// Reduces only `second` to whole seconds and zone 0: 10:20:30.900 is compared as 10:20:30.000,
// while `first` keeps its milliseconds and zone. A side that is no date counts as 0, so two such
// values compare equal.
std::int8_t CompareDateTimeToSecond(const CJuxValue& first, const CJuxValue& second) {
  WytGuiBase::DateTime fields;
  CJuxDateTime::Unpack(second, fields);
  PackedDateTime repacked;
  bool packed = second.Scalar().GetTag() == JuxTag::kDateTime &&
                PackKernelDateTime(repacked, fields.year, fields.month, fields.day, fields.hour,
                                   fields.minute, fields.second, 0, 0);
  return Sign<std::uint64_t>(first.GetPackedDateTime(), packed ? repacked.ToNumber() : 0);
}

CJuxString CJuxString::FromAnsiStr(const AnsiStr& text) {
  CJuxString result;
  if (!text.IsEmpty()) result.AssignAnsiStr(text);
  return result;
}

CJuxString CJuxString::FromCStr(const char* text) {
  CJuxString result;
  if (text && *text) result.AssignCStr(text);
  return result;
}

void CJuxString::AssignAnsiStr(const AnsiStr& text) {
  // Empty text is never stored as a string word but as a blank, so GetResult and HasValue treat it
  // as missing.
  if (text.IsEmpty()) {
    SetStatusValue(*this, OLE_E_BLANK);
  } else {
    SetCountedPointer(JuxTag::kString, text.GetImp());
  }
}

void CJuxString::AssignSubStr(std::string_view slice) {
  if (slice.empty()) {
    SetStatusValue(*this, OLE_E_BLANK);
  } else {
    // The temporary may go at the end of this line: the value has linked the text for itself by
    // then.
    AssignAnsiStr(AnsiStr(slice));
  }
}

void CJuxString::AssignCStr(const char* text) {
  if (text && *text) {
    AssignAnsiStr(AnsiStr(text));
  } else {
    SetStatusValue(*this, OLE_E_BLANK);
  }
}

// The pointer leads into the value's own text, so it must not be used after the value is changed
// or destroyed.
const char* CJuxString::GetChars(const CJuxValue& value) {
  return GetWordChars(value.Scalar()).data();
}

std::string_view CJuxString::GetWordChars(const CJuxValue& value) {
  if (value.GetTag() != JuxTag::kString || !value.OwnsReference() || value.IsNullReference()) {
    // Anything but a string gives an empty text with a non-null pointer, so callers may use data()
    // without a check.
    return {AnsiStr::Imp::GetEmpty(), 0};
  }
  const auto* imp = static_cast<const AnsiStr::Imp*>(value.GetPointer());
  return {imp->GetChars(), imp->GetLength()};
}

AnsiStr CJuxString::ToAnsiStr(const CJuxValue& value) { return ToAnsiStrDirect(value.Scalar()); }

AnsiStr CJuxString::ToAnsiStrDirect(const CJuxValue& value) {
  if (value.GetTag() != JuxTag::kString || !value.OwnsReference()) return AnsiStr();
  return AnsiStr::Share(static_cast<AnsiStr::Imp*>(value.GetPointer()));
}

// Only `first` goes through Scalar(); `second` is read as the word it is, so an array there counts
// as empty text. Two values without text are equal.
bool CJuxString::Equals(const CJuxValue& first, const CJuxValue& second) {
  return CJuxString::GetWordChars(first.Scalar()) == CJuxString::GetWordChars(second);
}

bool CJuxString::EqualsCStr(const CJuxValue& value, const char* text) {
  return CJuxString::GetWordChars(value.Scalar()) == std::string_view(text ? text : "");
}

CJuxBoolean CJuxBoolean::FromBool(std::uint32_t value) {
  CJuxBoolean result;
  result.AssignBool(value);
  return result;
}

CJuxDateTime CJuxDateTime::FromDateTime(const WytGuiBase::DateTime& date_time) {
  CJuxDateTime result;
  PackedDateTime packed;
  // Both checks must pass, and milliseconds and zone are stored as 0. A refused date becomes
  // OLE_E_CANTCONVERT, which a caller can tell from a blank.
  if (WytGuiBase::IsValidDateTime(date_time) &&
      PackKernelDateTime(packed, date_time.year, date_time.month, date_time.day, date_time.hour,
                         date_time.minute, date_time.second, 0, 0)) {
    MakeDateTimeValue(result, packed);
  } else {
    result.SetImmediate32(JuxTag::kStatus, static_cast<std::uint32_t>(OLE_E_CANTCONVERT));
  }
  return result;
}

// Reverses the shifts of PackKernelDateTime. A value that is no date sets these six fields to 0.
// Milliseconds and zone are not written, so `out` keeps what it had there.
void CJuxDateTime::Unpack(const CJuxValue& value, WytGuiBase::DateTime& out) {
  PackedDateTime packed = PackedDateTime::FromNumber(value.GetPackedDateTime());
  out.day = static_cast<std::int32_t>(packed.time >> 27);
  out.hour = static_cast<std::int32_t>(packed.time >> 22 & 0x1f);
  out.minute = static_cast<std::int32_t>(packed.time >> 16 & 0x3f);
  out.second = static_cast<std::int32_t>(packed.time >> 10 & 0x3f);
  out.month = packed.year_month & 0xf;
  out.year = packed.year_month >> 4;
}

CJuxInterface CJuxInterface::FromPointer(IUnknown* pointer) {
  CJuxInterface result;
  result.SetCountedPointer(JuxTag::kInterface, pointer);
  return result;
}

// Finds the object by the value's text, so a value that holds no string is looked up as empty
// text.
void AssignObjectFromValue(CJuxObject& object, const CJuxValue& value, bool resolve) {
  object = CJuxRuntime::GetObjectA(CJuxString::GetWordChars(value.Scalar()).data(), resolve);
}

CJuxFloat CJuxFloat::FromDouble(double number) {
  CJuxFloat value;
  // The bits are kept, not the rounded number. 1.0 is 0x3ff0000000000000, far above the inline
  // range, and gets a box, while 0.0 is all zero bits and stays inline.
  value.SetInt64(JuxTag::kFloat, std::bit_cast<std::int64_t>(number));
  return value;
}

CJuxNumber CJuxNumber::FromText(std::string_view text) {
  return CJuxNumber(WytGuiBase::Number(text));
}

CJuxNumber CJuxNumber::FromValue(const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  switch (scalar.GetTag()) {
    case JuxTag::kString:
      return FromText(CJuxString::GetWordChars(scalar));
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return CJuxNumber(WytGuiBase::Number(scalar.ToInteger()));
    // Floats, booleans, dates and blanks are not converted and give a default CJuxNumber.
    default:
      return {};
  }
}

}  // namespace JuxLib
