/*
 * Frames the bytes of dictionaries and transactions as text with a checksum, and reads such texts
 * back. Writing goes from a BackupWriter through FramedText; reading goes through Unframe, which
 * checks the frame before it decodes, and then a BackupReader. Failures while reading the bytes
 * are exceptions, which the two Read functions turn into null or a RestoreFailure. Nothing reaches
 * the caller until the whole text has been read.
 */
#include "juxlib/backuptext.h"

#include "juxlib/backupcodec.h"
#include "juxlib/objectimp.h"
#include "juxlib/storeaccess.h"
#include "wytgui/base64.h"

#include <charconv>
#include <stdexcept>

namespace JuxLib {
namespace {

constexpr std::string_view kDictionaryKind = "JUXDICT2";
constexpr std::string_view kTransactionKind = "JUXTX2";

// Hashes both parts as one run, with no mark between them; the # of the frame is not included. The
// unsigned char keeps bytes from 0x80 up from being sign-extended.
std::uint64_t Fnv1a(std::string_view head, std::string_view data) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (std::string_view part : {head, data}) {
    for (unsigned char c : part) {
      hash ^= c;
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

// `number` as 16 lower-case hex digits. Every request frames its
// transaction's text: written by hand, not through a format parser.
void AppendHex16(std::string& text, std::uint64_t number) {
  char digits[16];
  // Fills from the right, so small numbers get leading zeros: 255 becomes 00000000000000ff.
  for (int i = 15; i >= 0; --i, number >>= 4) digits[i] = "0123456789abcdef"[number & 0xf];
  text.append(digits, sizeof digits);
}

// "<head><checksum>#<data>" with data the base64url of `bytes`.
std::string FramedText(std::string_view head, std::string_view bytes) {
  const std::string data = WytGuiBase::Binary2B64UrlStr(bytes.data(), bytes.size());
  std::string text;
  text.reserve(head.size() + 17 + data.size());
  text.append(head);
  // The hash covers the encoded data, so a reader can check it before decoding.
  AppendHex16(text, Fnv1a(head, data));
  text += '#';
  text.append(data);
  return text;
}

// "<kind>;<user as 16 hex digits>;"
std::string TransactionHead(ObjectId user) {
  std::string head(kTransactionKind);
  head += ';';
  AppendHex16(head, static_cast<std::uint64_t>(user));
  head += ';';
  return head;
}

// The fields point into the text given to Unframe, which must outlive them; data is a copy.
struct Unframed {
  std::vector<std::string_view> fields;  // between the kind and the checksum
  std::string data;                      // decoded bytes; empty for none
};

// Splits and checks a framed text of `kind` with `fieldCount` fields.
std::optional<Unframed> Unframe(std::string_view text, std::string_view kind,
                                std::size_t field_count) {
  const std::size_t hash = text.find('#');
  if (hash == std::string_view::npos) return std::nullopt;
  const std::string_view head = text.substr(0, hash);
  const std::string_view data = text.substr(hash + 1);
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t semicolon = head.find(';', start);
    // For the last part semicolon is npos, and substr cuts the huge length to what is left.
    parts.push_back(head.substr(start, semicolon - start));
    if (semicolon == std::string_view::npos) break;
    start = semicolon + 1;
  }
  // The two extra parts are kind and checksum: a dictionary text has 2 parts, a transaction text
  // 3.
  if (parts.size() != field_count + 2 || parts.front() != kind) return std::nullopt;
  const std::string_view checksum = parts.back();
  std::uint64_t expected = 0;
  // The length is tested first, as from_chars is given exactly 16 characters. The hash is taken
  // over the head without its last 16 characters, so it ends in the semicolon as it did when
  // written.
  if (checksum.size() != 16 ||
      std::from_chars(checksum.data(), checksum.data() + 16, expected, 16).ptr !=
          checksum.data() + 16 ||
      expected != Fnv1a(head.substr(0, head.size() - 16), data)) {
    return std::nullopt;
  }
  Unframed unframed;
  unframed.fields.assign(parts.begin() + 1, parts.end() - 1);
  if (!data.empty() && !WytGuiBase::B64UrlStr2Binary(data, unframed.data)) return std::nullopt;
  return unframed;
}

void DateToBytes(const WytGuiBase::DateTime& date, BackupWriter& writer) {
  for (const std::int32_t field :
       {date.year, date.month, date.day, date.hour, date.minute, date.second}) {
    writer.Signed(field);
  }
}

WytGuiBase::DateTime DateFromBytes(BackupReader& reader) {
  WytGuiBase::DateTime date;
  for (std::int32_t* field :
       {&date.year, &date.month, &date.day, &date.hour, &date.minute, &date.second}) {
    *field = static_cast<std::int32_t>(reader.Signed());
  }
  if (!WytGuiBase::IsValidDateTime(date)) throw std::invalid_argument("date");
  return date;
}

// The change's flags byte.
constexpr std::uint8_t kCreated = 1;
constexpr std::uint8_t kDeleted = 2;

// ChangeFromBytes must read in this order and under the same condition: the date is there only for
// a created version other than 0.
void ChangeToBytes(const ObjectKey& key, const ObjectChange& change, BackupWriter& writer) {
  writer.Signed(key.id);
  writer.Unsigned(key.version);
  writer.Byte((change.created ? kCreated : 0) | (change.deleted ? kDeleted : 0));
  writer.Signed(change.class_id);
  if (change.created && key.version != 0) DateToBytes(change.version.date, writer);
  writer.Unsigned(change.attributes.size());
  for (const AttributeEntry& entry : change.attributes) {
    writer.Signed(entry.Attribute());
    writer.List(entry.List());
  }
}

void ChangeFromBytes(BackupReader& reader, ChangeSet& scope) {
  const ObjectId id = reader.Signed();
  const ObjectKey key{id, static_cast<std::uint32_t>(reader.Unsigned())};
  ObjectChange& change = scope[key];
  const std::uint8_t flags = reader.Byte();
  if ((flags & ~(kCreated | kDeleted)) != 0) throw std::invalid_argument("change flags");
  change.created = (flags & kCreated) != 0;
  change.deleted = (flags & kDeleted) != 0;
  change.class_id = reader.Signed();
  if (change.created) {
    // A new object whose id is already committed would clash with it, so the text is refused.
    if (key.version == 0 && StoreAccess::IsCommitted(key.id)) {
      throw std::invalid_argument("created object exists");
    }
    if (key.version != 0) change.version = VersionInfo{key.version, DateFromBytes(reader)};
    change.handle = AdoptObject(JuxObjectImp::New(key, change.class_id));
    if (!HasValue(change.handle)) throw std::bad_alloc();
  }
  for (std::uint32_t n = reader.Count(); n > 0; --n) {
    const ObjectId attribute = reader.Signed();
    change.attributes.Set(attribute, reader.List());
  }
}

}  // namespace

std::string WriteDictionaryText(const JuxDictionaryImp& dictionary) {
  CJuxDictionary held;
  // Wraps the record in a value, so that Value writes it with its kind byte. Writing does not
  // change the record, which is const here.
  held.SetCountedPointer(JuxTag::kDictionary, const_cast<JuxDictionaryImp*>(&dictionary));
  BackupWriter writer;
  writer.Value(held);
  return FramedText(std::string(kDictionaryKind) + ';', writer.Data());
}

JuxDictionaryImp* ReadDictionaryText(std::string_view text) {
  const auto unframed = Unframe(text, kDictionaryKind, 0);
  // D is the codec's kind byte for a dictionary; testing it first keeps GetDictionaryImp from
  // getting another kind.
  if (!unframed || unframed->data.empty() || unframed->data.front() != 'D') return nullptr;
  try {
    BackupReader reader(unframed->data);
    const CJuxValue dictionary = reader.Value();
    if (!reader.AtEnd()) return nullptr;
    JuxDictionaryImp* imp = GetDictionaryImp(dictionary);
    // Takes a count for the caller; without it the record would go when the local value does.
    JuxDictionaryEx::Link(imp);
    return imp;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string WriteTransactionText(ObjectId user, const std::vector<ChangeSet>& scopes) {
  const std::string head = TransactionHead(user);
  // Scopes that are all empty count as no change and give a text with empty data, which reads back
  // as kNoChanges.
  const bool changed = std::any_of(scopes.begin(), scopes.end(),
                                   [](const ChangeSet& scope) { return !scope.empty(); });
  if (!changed) return FramedText(head, {});
  BackupWriter writer;
  // Empty scopes beside changed ones are written too, so the number of scopes comes back the same.
  writer.Unsigned(scopes.size());
  for (const ChangeSet& scope : scopes) {
    writer.Unsigned(scope.size());
    for (const auto& [key, change] : scope) ChangeToBytes(key, change, writer);
  }
  return FramedText(head, writer.Data());
}

RestoreFailure ReadTransactionText(std::string_view text, ObjectId user,
                                   std::vector<ChangeSet>& scopes) {
  const auto unframed = Unframe(text, kTransactionKind, 1);
  if (!unframed) return RestoreFailure::kDamaged;
  // Tested before the user, so a text without changes gives this answer for any user.
  if (unframed->data.empty()) return RestoreFailure::kNoChanges;
  std::string expected_user;
  AppendHex16(expected_user, static_cast<std::uint64_t>(user));
  if (unframed->fields[0] != expected_user) {
    return RestoreFailure::kOtherUser;
  }
  try {
    BackupReader reader(unframed->data);
    // Each scope takes at least the byte of its own count, so Count bounds this allocation by the
    // bytes left.
    std::vector<ChangeSet> restored(reader.Count());
    for (ChangeSet& scope : restored) {
      for (std::uint32_t n = reader.Count(); n > 0; --n) ChangeFromBytes(reader, scope);
    }
    if (restored.empty() || !reader.AtEnd()) return RestoreFailure::kDamaged;
    // Ids are reserved once the whole text has proved readable, so a damaged one reserves none.
    for (const ChangeSet& scope : restored) {
      for (const auto& [key, change] : scope) {
        if (change.created) Store::Get().ReserveRuntimeId(key.id);
      }
    }
    // Comes last, so that on a failure the caller's scopes are as they were.
    scopes = std::move(restored);
    return RestoreFailure::kNone;
  } catch (const std::exception&) {
    return RestoreFailure::kDamaged;
  }
}

}  // namespace JuxLib
