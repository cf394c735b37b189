/*
 * Turns kernel values into bytes and back, a kind byte first and then the fields of that kind.
 * Writer and reader mirror each other: Value picks the kind, and lists, aggregates and
 * dictionaries come back to Value through List for what they hold. The reader cuts what it has
 * read off the front of rest_, so its calls must follow the order of the writer's. Damage is
 * thrown through all open levels.
 */
#include "juxlib/backupcodec.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/contentimp.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

#include <cstring>
#include <stdexcept>

namespace JuxLib {
namespace {

// The kind bytes.
constexpr char kUnset = 'u';
constexpr char kNullReference = 'n';
constexpr char kText = 's';
constexpr char kInteger = 'i';
constexpr char kEnum = 'e';
constexpr char kFloat = 'f';
constexpr char kBoolean = 'b';
constexpr char kDateTime = 'd';
constexpr char kObject = 'o';
constexpr char kAggregate = 'a';
constexpr char kDictionary = 'D';
constexpr char kContent = 'c';
constexpr char kStatus = 'x';
constexpr char kList = 'l';

[[noreturn]] void Damaged() { throw std::invalid_argument("damaged backup"); }

// Interleaves the signs so that numbers near zero stay short as varints: 0, -1, 1, -2 become 0, 1,
// 2, 3.
std::uint64_t ZigZag(std::int64_t number) {
  return (static_cast<std::uint64_t>(number) << 1) ^ static_cast<std::uint64_t>(number >> 63);
}

// The low bit holds the sign: 3 gives 1 ^ -1, which is -2.
std::int64_t UnZigZag(std::uint64_t number) {
  return static_cast<std::int64_t>(number >> 1) ^ -static_cast<std::int64_t>(number & 1);
}

CJuxValue WithPayload(JuxTag tag, std::int64_t payload) {
  CJuxValue value;
  value.SetInt64(tag, payload);
  return value;
}

}  // namespace

// Seven bits go out per byte, lowest first, with the high bit set while more follow: 300 becomes
// AC 02.
void BackupWriter::Unsigned(std::uint64_t number) {
  while (number >= 0x80) {
    Byte(static_cast<std::uint8_t>(number | 0x80));
    number >>= 7;
  }
  Byte(static_cast<std::uint8_t>(number));
}

void BackupWriter::Signed(std::int64_t number) { Unsigned(ZigZag(number)); }

void BackupWriter::Bytes(std::string_view bytes) {
  Unsigned(bytes.size());
  data_.append(bytes);
}

// Writes no kind byte; Value adds one for a list inside another value. An empty list is the single
// byte 0.
void BackupWriter::List(const CJuxValue& list) {
  const std::uint32_t count = list.GetValueCount();
  Unsigned(count);
  const CJuxValue* data = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; i < count; ++i) Value(data[i]);
}

void BackupWriter::Value(const CJuxValue& value) {
  if (value.IsArray()) {
    Byte(kList);
    return List(value);
  }
  // Tested before the switch, since a null reference has the tag of a kind whose case would follow
  // its pointer.
  if (value.IsNullReference()) {
    Byte(kNullReference);
    return Byte(static_cast<std::uint8_t>(value.GetTag()));
  }
  switch (value.GetTag()) {
    case JuxTag::kUnset:
      return Byte(kUnset);
    case JuxTag::kString:
      Byte(kText);
      return Bytes(CJuxString::GetChars(value));
    case JuxTag::kInteger:
      Byte(kInteger);
      return Signed(value.ToInteger());
    case JuxTag::kEnum:
      Byte(kEnum);
      return Signed(value.ToInteger());
    case JuxTag::kFloat: {
      Byte(kFloat);
      // The raw bits go out low byte first, so 1.0 (3FF0000000000000) is written as six zero
      // bytes, F0 and 3F.
      const auto bits = static_cast<std::uint64_t>(ReadInt64Payload(value));
      for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
      return;
    }
    case JuxTag::kBoolean:
      Byte(kBoolean);
      return Byte(value.ToBoolean() ? 1 : 0);
    case JuxTag::kDateTime:
      Byte(kDateTime);
      return Unsigned(value.GetPackedDateTime());
    case JuxTag::kObject: {
      const ObjectKey key = *Store::KeyOf(value);
      Byte(kObject);
      Signed(key.id);
      return Unsigned(key.version);
    }
    case JuxTag::kAggregate: {
      const JuxAggregateImp& aggregate = *GetAggregateImp(value);
      Byte(kAggregate);
      Signed(aggregate.type);
      Unsigned(aggregate.fields.size());
      for (const auto& [field, list] : aggregate.fields) {
        Signed(field);
        List(list);
      }
      return;
    }
    case JuxTag::kDictionary: {
      const JuxDictionaryImp& dictionary = *GetDictionaryImp(value);
      Byte(kDictionary);
      Unsigned(dictionary.flags);
      Unsigned(dictionary.entries.size());
      for (const DictionaryEntry& entry : dictionary.entries) {
        Bytes(entry.key);
        List(entry.list);
        Signed(entry.definition);
        Byte(entry.multiple ? 1 : 0);
      }
      return;
    }
    case JuxTag::kContent: {
      const JuxContentImp& content = *GetContentImp(value);
      std::string bytes;
      // Reads before the kind byte is written, so a failed read leaves a whole status record and
      // not the start of a content.
      if (!content.ReadBytes(bytes)) {
        Byte(kStatus);
        return Signed(E_FAIL);
      }
      Byte(kContent);
      Bytes(bytes);
      return Signed(content.owner);
    }
    case JuxTag::kStatus:
      Byte(kStatus);
      return Signed(value.GetResult());
    default:
      // A tag without a kind of its own still gets a record, so the counts written before it stay
      // true.
      Byte(kStatus);
      return Signed(OLE_E_BLANK);
  }
}

std::uint8_t BackupReader::Byte() {
  if (rest_.empty()) Damaged();
  const auto byte = static_cast<std::uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return byte;
}

std::uint64_t BackupReader::Unsigned() {
  std::uint64_t number = 0;
  // Ten bytes at most, with shifts 0 to 63; a tenth byte that still asks for more is damage. AC 02
  // gives 0x2C | 2 << 7, which is 300.
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = Byte();
    number |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return number;
  }
  Damaged();
}

std::int64_t BackupReader::Signed() { return UnZigZag(Unsigned()); }

std::string_view BackupReader::Bytes() {
  const std::uint64_t length = Unsigned();
  if (length > rest_.size()) Damaged();
  const std::string_view bytes = rest_.substr(0, length);
  rest_.remove_prefix(length);
  return bytes;
}

std::uint32_t BackupReader::Count() {
  const std::uint64_t count = Unsigned();
  // Refuses a false count before anything is allocated for it: five items cannot fit in three
  // bytes.
  if (count > rest_.size()) Damaged();
  return static_cast<std::uint32_t>(count);
}

CJuxValue BackupReader::List() {
  const std::uint32_t count = Count();
  if (count == 0) return CJuxValueArray();
  CJuxValueArray list = CJuxValueArray::WithSize(count);
  // A list of another size means that there was no memory for it; the loop below would write past
  // its end.
  if (list.GetValueCount() != count) throw std::bad_alloc();
  // The list is new and not shared: its words are filled in place.
  auto* words = const_cast<CJuxValue*>(CJuxValueArray::GetData(list));
  for (std::uint32_t i = 0; i < count; ++i) words[i] = Value();
  return list;
}

CJuxValue BackupReader::Value() {
  // Counts the nesting, not the values: Leave takes the level back on return and on a throw, so
  // siblings do not add up.
  if (++depth_ > kMaxDepth) Damaged();
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  switch (static_cast<char>(Byte())) {
    case kUnset:
      return CJuxValue::Unset();
    case kText: {
      const std::string_view text = Bytes();
      // FromCStr takes the text up to the first NUL, so one inside would cut it short. scratch_
      // supplies the ending NUL that a view into the data lacks.
      if (std::memchr(text.data(), 0, text.size()) != nullptr) Damaged();
      scratch_.assign(text);
      return CJuxString::FromCStr(scratch_.c_str());
    }
    case kInteger:
      return CJuxInteger::FromInt64(Signed());
    case kEnum:
      return CJuxEnum::FromInt64(Signed());
    case kBoolean:
      return CJuxBoolean::FromBool(Byte() != 0);
    case kList:
      return List();
    case kFloat: {
      std::uint64_t bits = 0;
      for (int shift = 0; shift < 64; shift += 8) bits |= std::uint64_t{Byte()} << shift;
      return WithPayload(JuxTag::kFloat, static_cast<std::int64_t>(bits));
    }
    case kDateTime: {
      CJuxValue value;
      MakeDateTimeValue(value, PackedDateTime::FromNumber(Unsigned()));
      return value;
    }
    case kObject: {
      const ObjectId id = Signed();
      return Store::Get().MakeObject(ObjectKey{id, static_cast<std::uint32_t>(Unsigned())});
    }
    case kAggregate:
      return Aggregate();
    case kDictionary:
      return Dictionary();
    case kContent: {
      // Read in a statement of its own: as arguments of one call, bytes and owner could be read in
      // either order.
      const std::string_view bytes = Bytes();
      JuxContentImp* imp = JuxContentImp::FromBytes(bytes, Signed());
      if (imp == nullptr) throw std::runtime_error("content file");
      return AdoptContent(imp);
    }
    case kNullReference:
      // The mask keeps the byte from setting bits outside the tag.
      return CJuxValue::Adopt(CJuxValue::kOwnsFlag | (Byte() & CJuxValue::kTagMask));
    case kStatus: {
      CJuxValue value;
      SetStatusValue(value, static_cast<HRESULT>(Signed()));
      return value;
    }
    default:
      Damaged();
  }
}

CJuxValue BackupReader::Aggregate() {
  JuxAggregateImp* imp = JuxAggregateImp::New(Signed());
  if (imp == nullptr) throw std::bad_alloc();
  // Owns the record before the fields are read, so a throw in the loop does not leak it.
  CJuxAggregate aggregate = AdoptAggregate(imp);
  for (std::uint32_t n = Count(); n > 0; --n) {
    const ObjectId field = Signed();
    imp->Set(field, List());
  }
  return aggregate;
}

CJuxValue BackupReader::Dictionary() {
  JuxDictionaryImp* imp = JuxDictionaryImp::New(static_cast<std::uint32_t>(Unsigned()));
  if (imp == nullptr) throw std::bad_alloc();
  CJuxDictionary dictionary = AdoptDictionary(imp);
  const std::uint32_t count = Count();
  imp->entries.reserve(count);
  for (std::uint32_t n = count; n > 0; --n) {
    // The reference holds while List reads: a dictionary nested in the entry fills a record of its
    // own, not these entries.
    DictionaryEntry& entry = imp->Upsert(Bytes());
    entry.list = List();
    entry.definition = Signed();
    entry.multiple = Byte() != 0;
  }
  return dictionary;
}

}  // namespace JuxLib
