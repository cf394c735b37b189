/*
 * Packs a dynamic value into one 64-bit word and counts references to payloads that live
 * elsewhere. Small numbers and booleans sit in the word itself; other payloads are pointers marked
 * with kOwnsFlag, which copying, assignment and destruction test before they touch a count.
 * FromPointer adds a reference and FromBox creates the first one, and both build the word through
 * Owning. LinkBaseValue and ReleaseBaseValue must handle the same tags, or counts would drift.
 */
#include "wytgui/val.h"

#include "com/unknown.h"
#include "wytgui/blob.h"
#include "wytgui/debugabort.h"
#include "wytgui/kvmap.h"
#include "wytgui/particle.h"
#include "wytgui/report.h"

#include <fmt/format.h>

#include <bit>

namespace WytGuiBase {
namespace {

// The box of an integer or a float that doesn't fit the word.
struct Box {
  // The linking functions get nothing but the block's address, so the count has to stay where they
  // look for it.
  std::int32_t refs;
  std::int64_t bits;
};

// The range that survives a shift left by 8 and back: -36028797018963968 to 36028797018963967.
constexpr std::int64_t kInlineMin = -(std::int64_t{1} << 55);
constexpr std::int64_t kInlineMax = (std::int64_t{1} << 55) - 1;

// The payload is made unsigned before the shift, so negative numbers keep their two's complement
// bits. The mask keeps a negative tag from setting the owns flag in bit 7.
std::uint64_t Immediate(int tag, std::int64_t payload) {
  return (static_cast<std::uint64_t>(payload) << 8) | static_cast<std::uint64_t>(tag & 0x7F);
}

template <typename Block, void (*kFreeBlock)(Block*)>
void Unlink(void* payload) {
  if (UnlinkReference(payload)) kFreeBlock(static_cast<Block*>(payload));
}

void FreeBox(Box* box) { FreeParticle(box, sizeof(Box)); }

const char* TagName(int tag) {
  switch (tag) {
    case Val::kNull:
      return "null";
    case Val::kInteger:
      return "integer";
    case Val::kFloat:
      return "float";
    case Val::kBoolean:
      return "boolean";
    case Val::kString:
      return "string";
    case Val::kInterface:
      return "interface";
    case Val::kMap:
      return "map";
    case Val::kArray:
      return "array";
    case Val::kBlob:
      return "blob";
    // Numbers without a case above, such as 1, 9 or 10, get this name.
    default:
      return "other";
  }
}

}  // namespace

void LinkBaseValue(int tag, void* payload) {
  if (payload == nullptr) return;
  switch (tag) {
    case Val::kInteger:
    case Val::kFloat:
    case Val::kString:
    case Val::kMap:
    case Val::kArray:
    case Val::kBlob:
      LinkReference(payload);
      break;
    case Val::kInterface:
      static_cast<IUnknown*>(payload)->AddRef();
      break;
    default:
      break;
  }
}

void ReleaseBaseValue(std::uint64_t word) {
  void* payload = reinterpret_cast<void*>(static_cast<std::int64_t>(word) >> 8);
  // The flag decides, not the tag: an inline integer 5 has the same tag as a boxed one, and
  // without this test 5 would be used as an address. An owned word may still carry a null payload,
  // which has no count to drop.
  if ((word & Val::kOwnsFlag) == 0 || payload == nullptr) return;
  // Sign-extends the 7-bit tag: 0x02 becomes 0x42 and then 2, while 0x7F becomes 0x3F and then -1.
  switch (static_cast<int>((word & 0x7F) ^ 0x40) - 0x40) {
    case Val::kInteger:
    case Val::kFloat:
      Unlink<Box, &FreeBox>(payload);
      break;
    case Val::kString:
      Unlink<AnsiStr::Imp, &AnsiStr::Imp::Free>(payload);
      break;
    case Val::kInterface:
      static_cast<IUnknown*>(payload)->Release();
      break;
    case Val::kMap:
      Unlink<KVMap::Imp, &KVMap::Destroy>(payload);
      break;
    case Val::kArray:
      Unlink<ValArray::Block, &ValArray::Block::Free>(payload);
      break;
    case Val::kBlob:
      Unlink<Blob::Imp, &Blob::Imp::Free>(payload);
      break;
    default:
      break;
  }
}

// --- Holding ---

Val::Val(const Val& other) noexcept : word_(other.word_) {
  if (word_ & kOwnsFlag) LinkBaseValue(GetTag(), GetPointer());
}

Val& Val::operator=(Val&& other) noexcept {
  if (this != &other) {
    // Releasing the old payload can free an array or map that contains `other`, so its word is
    // taken and cleared first. Clearing it also leaves the moved reference with a single owner.
    std::uint64_t word = other.word_;
    other.word_ = 0;
    ReleaseBaseValue(word_);
    word_ = word;
  }
  return *this;
}

Val::~Val() { ReleaseBaseValue(word_); }

void Val::Assign(const Val& other) noexcept {
  if (this == &other) return;
  if (other.word_ & kOwnsFlag) LinkBaseValue(other.GetTag(), other.GetPointer());
  ReleaseBaseValue(word_);
  word_ = other.word_;
}

void Val::CopyRange(Val* target, const Val* source, std::size_t count) noexcept {
  if (target == source) return;
  // Each target must already be a constructed value, since Assign releases the word it replaces.
  for (std::size_t i = 0; i < count; ++i) target[i].Assign(source[i]);
}

// --- Building ---

Val Val::FromPointer(int tag, void* pointer) {
  // A null pointer still gives a word with the tag and the flag, for example 0x86 for a null
  // interface; linking and releasing both skip it.
  Val value = Owning(tag, pointer);
  LinkBaseValue(tag, pointer);
  return value;
}

Val Val::Owning(int tag, void* pointer) {
  // Signed, so an address whose top bits are all ones counts as a small negative number and comes
  // back whole from the arithmetic shift.
  auto address = reinterpret_cast<std::int64_t>(pointer);
  if (address < kInlineMin || address > kInlineMax) {
    DebugAbort("Pointer value %p not within supported range", pointer);
  }
  Val value;
  value.word_ = Immediate(tag, address) | kOwnsFlag;
  return value;
}

Val Val::FromBox(int tag, std::int64_t bits) {
  auto* box = static_cast<Box*>(AllocParticle(sizeof(Box)));
  if (box == nullptr) {
    // Out of memory: an owned null payload, which reads as zero.
    Val value;
    value.word_ = static_cast<std::uint64_t>(tag) | kOwnsFlag;
    return value;
  }
  // Owning takes over this first reference, so LinkBaseValue isn't called; doing so would keep the
  // box from ever being freed.
  box->refs = 1;
  box->bits = bits;
  return Owning(tag, box);
}

Val Val::FromAnsiStr(const AnsiStr& text) { return FromPointer(kString, text.GetImp()); }

// The temporary text drops its own reference at the end of the statement, and the block lives on
// through the one the result holds.
Val Val::FromCStr(const char* text) { return FromAnsiStr(AnsiStr(text)); }

Val Val::FromInt64(std::int64_t value) {
  if (value < kInlineMin || value > kInlineMax) return FromBox(kInteger, value);
  Val result;
  result.word_ = Immediate(kInteger, value);
  return result;
}

Val Val::FromDouble(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  // The tag and flag need the low byte, which is the end of the mantissa. 1.5 is
  // 0x3FF8000000000000 and fits; 0.1 is 0x3FB999999999999A and needs a box.
  if ((bits & 0xFF) != 0) return FromBox(kFloat, static_cast<std::int64_t>(bits));
  Val result;
  // The upper 56 bits stay where they are in the double, unlike an integer payload, which is
  // shifted.
  result.word_ = bits | kFloat;
  return result;
}

Val Val::FromBool(bool value) {
  Val result;
  result.word_ = Immediate(kBoolean, value ? 1 : 0);
  return result;
}

Val Val::FromInterface(IUnknown* object) { return FromPointer(kInterface, object); }
Val Val::FromMap(const KVMap& map) { return FromPointer(kMap, map.GetImp()); }
Val Val::FromArray(const ValArray& array) { return FromPointer(kArray, array.GetBlock()); }
Val Val::FromBlob(const Blob& blob) { return FromPointer(kBlob, blob.GetImp()); }

// --- Reading ---

void* Val::GetPointer() const {
  return (word_ & kOwnsFlag) ? reinterpret_cast<void*>(static_cast<std::int64_t>(word_) >> 8)
                             : nullptr;
}

std::int64_t Val::GetBits(int tag) const {
  // Zero bits also read as 0.0 and false, so this one result serves the readers of integers,
  // floats and booleans.
  if (GetTag() != tag) return 0;
  if (word_ & kOwnsFlag) {
    auto* box = static_cast<const Box*>(GetPointer());
    return box ? box->bits : 0;
  }
  // Undoes the two inline forms: a float only has its low byte cleared, an integer is shifted down
  // with its sign.
  return tag == kFloat ? static_cast<std::int64_t>(word_ & ~std::uint64_t{0xFF})
                       : static_cast<std::int64_t>(word_) >> 8;
}

std::int64_t Val::ToInt64() const { return GetBits(kInteger); }

double Val::ToDouble() const {
  // Integers beyond 2^53 in magnitude may be rounded by this conversion.
  if (GetTag() == kInteger) return static_cast<double>(ToInt64());
  return std::bit_cast<double>(GetBits(kFloat));
}

bool Val::ToBool() const { return GetBits(kBoolean) != 0; }

AnsiStr Val::ToAnsiStr() const {
  return GetTag() == kString ? AnsiStr::Share(static_cast<AnsiStr::Imp*>(GetPointer())) : AnsiStr();
}

KVMap Val::ToMap() const {
  return GetTag() == kMap ? KVMap::Share(static_cast<KVMap::Imp*>(GetPointer())) : KVMap();
}

ValArray Val::ToArray() const {
  return GetTag() == kArray ? ValArray::Share(static_cast<ValArray::Block*>(GetPointer()))
                            : ValArray();
}

Blob Val::ToBlob() const {
  return GetTag() == kBlob ? Blob::Share(static_cast<Blob::Imp*>(GetPointer())) : Blob();
}

// A caller that needs the object for longer than this value holds it must AddRef it.
IUnknown* Val::GetInterface() const {
  return GetTag() == kInterface ? static_cast<IUnknown*>(GetPointer()) : nullptr;
}

void Val::ReportInvalidType(std::string_view name, int expected, const Val& found) {
  ReportFailure(fmt::format("Invalid type of \"{}\": {} expected, {} found", name,
                            TagName(expected), TagName(found.GetTag())));
}

}  // namespace WytGuiBase
