#include "juxlib/backuptext.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/contentimp.h"
#include "juxlib/metamodel.h"
#include "juxlib/objectimp.h"
#include "juxlib/storeaccess.h"
#include "juxlib/valueconvert.h"
#include "wytgui/base64.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>

namespace JuxLib {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kDictionaryKind = "JUXDICT1";
constexpr std::string_view kTransactionKind = "JUXTX1";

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

// "<head><checksum>#<data>" with data the base64url of `document`.
std::string Frame(const std::string& head, const Json* document) {
  std::string data;
  if (document != nullptr) {
    const std::string json = document->dump();
    data = WytGuiBase::Binary2B64UrlStr(json.data(), json.size());
  }
  return fmt::format("{}{:016x}#{}", head, Fnv1a(head, data), data);
}

struct Unframed {
  std::vector<std::string_view> fields;  // between the kind and the checksum
  std::string data;                      // decoded JSON text; empty for none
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
    parts.push_back(head.substr(start, semicolon - start));
    if (semicolon == std::string_view::npos) break;
    start = semicolon + 1;
  }
  if (parts.size() != field_count + 2 || parts.front() != kind) return std::nullopt;
  const std::string_view checksum = parts.back();
  std::uint64_t expected = 0;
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

// Texts nest values (lists in aggregates in dictionaries ...), but never
// this deep; deeper input is refused before the readers recurse into it.
constexpr int kMaxDepth = 64;

Json ParseDocument(const std::string& text) {
  return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) throw std::invalid_argument("too deep");
    return true;
  });
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c < 0x80         ? 1
                               : (c >> 5) == 6  ? 2
                               : (c >> 4) == 14 ? 3
                               : (c >> 3) == 30 ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Texts as JSON strings; those that are not UTF-8 as base64 with a marker.
Json TextToJson(std::string_view text) {
  if (IsUtf8(text)) return Json::array({"s", text});
  return Json::array({"S", WytGuiBase::Binary2B64Str(text.data(), text.size())});
}

std::string TextFromJson(const Json& json) {
  const std::string& kind = json.at(0).get_ref<const std::string&>();
  const std::string& text = json.at(1).get_ref<const std::string&>();
  if (kind == "s") return text;
  std::string bytes;
  if (kind != "S" || !WytGuiBase::B64Str2Binary(text, bytes)) throw std::invalid_argument("text");
  return bytes;
}

Json ValueToJson(const CJuxValue& value);

Json ListToJson(const CJuxValue& list) {
  Json elements = Json::array();
  const CJuxValue* data = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) elements.push_back(ValueToJson(data[i]));
  return elements;
}

Json ValueToJson(const CJuxValue& value) {
  if (value.IsArray()) return Json::array({"l", ListToJson(value)});
  if (value.IsNullReference()) return Json::array({"n", static_cast<int>(value.GetTag())});
  switch (value.GetTag()) {
    case JuxTag::kUnset:
      return Json::array({"u"});
    case JuxTag::kString:
      return TextToJson(CJuxString::GetChars(value));
    case JuxTag::kInteger:
      return Json::array({"i", value.ToInteger()});
    case JuxTag::kEnum:
      return Json::array({"e", value.ToInteger()});
    case JuxTag::kFloat:
      return Json::array({"f", ReadInt64Payload(value)});
    case JuxTag::kBoolean:
      return Json::array({"b", value.ToBoolean()});
    case JuxTag::kDateTime:
      return Json::array({"d", value.GetPackedDateTime()});
    case JuxTag::kObject: {
      const ObjectKey key = *Store::KeyOf(value);
      return Json::array({"o", key.id, key.version});
    }
    case JuxTag::kAggregate: {
      const JuxAggregateImp& aggregate = *GetAggregateImp(value);
      Json fields = Json::array();
      for (const auto& [field, list] : aggregate.fields) {
        fields.push_back(Json::array({field, ListToJson(list)}));
      }
      return Json::array({"a", aggregate.type, fields});
    }
    case JuxTag::kDictionary: {
      const JuxDictionaryImp& dictionary = *GetDictionaryImp(value);
      Json entries = Json::array();
      for (const DictionaryEntry& entry : dictionary.entries) {
        entries.push_back(Json::array(
            {TextToJson(entry.key), ListToJson(entry.list), entry.definition, entry.multiple}));
      }
      return Json::array({"D", dictionary.flags, entries});
    }
    case JuxTag::kContent: {
      const JuxContentImp& content = *GetContentImp(value);
      std::string bytes;
      if (!content.ReadBytes(bytes)) return Json::array({"x", static_cast<std::int64_t>(E_FAIL)});
      return Json::array(
          {"c", WytGuiBase::Binary2B64Str(bytes.data(), bytes.size()), content.owner});
    }
    case JuxTag::kStatus:
      return Json::array({"x", static_cast<std::int64_t>(value.GetResult())});
    default:
      return Json::array({"x", static_cast<std::int64_t>(OLE_E_BLANK)});
  }
}

CJuxValue ValueFromJson(const Json& json);

CJuxValue ListFromJson(const Json& json) {
  CJuxValueArray list;
  for (const Json& element : json.get_ref<const Json::array_t&>()) {
    if (FAILED(list.Append(ValueFromJson(element)))) throw std::bad_alloc();
  }
  return list;
}

JuxDictionaryImp* DictionaryFromJson(const Json& json) {
  JuxDictionaryImp* imp = JuxDictionaryImp::New(json.at(1).get<std::uint32_t>());
  if (imp == nullptr) throw std::bad_alloc();
  CJuxDictionary held = AdoptDictionary(imp);
  for (const Json& entry : json.at(2).get_ref<const Json::array_t&>()) {
    DictionaryEntry& target = imp->Upsert(TextFromJson(entry.at(0)));
    target.list = ListFromJson(entry.at(1));
    target.definition = entry.at(2).get<ObjectId>();
    target.multiple = entry.at(3).get<bool>();
  }
  JuxDictionaryEx::Link(imp);
  return imp;
}

CJuxValue ValueFromJson(const Json& json) {
  const std::string& kind = json.at(0).get_ref<const std::string&>();
  if (kind == "u") return CJuxValue::Unset();
  if (kind == "s" || kind == "S") return CJuxString::FromCStr(TextFromJson(json).c_str());
  if (kind == "i") return CJuxInteger::FromInt64(json.at(1).get<std::int64_t>());
  if (kind == "e") return CJuxEnum::FromInt64(json.at(1).get<std::int64_t>());
  if (kind == "b") return CJuxBoolean::FromBool(json.at(1).get<bool>());
  if (kind == "l") return ListFromJson(json.at(1));
  if (kind == "f") {
    CJuxValue value;
    value.SetInt64(JuxTag::kFloat, json.at(1).get<std::int64_t>());
    return value;
  }
  if (kind == "d") {
    CJuxValue value;
    MakeDateTimeValue(value, PackedDateTime::FromNumber(json.at(1).get<std::uint64_t>()));
    return value;
  }
  if (kind == "o") {
    return Store::Get().MakeObject(
        ObjectKey{json.at(1).get<ObjectId>(), json.at(2).get<std::uint32_t>()});
  }
  if (kind == "a") {
    JuxAggregateImp* imp = JuxAggregateImp::New(json.at(1).get<ObjectId>());
    if (imp == nullptr) throw std::bad_alloc();
    CJuxAggregate aggregate = AdoptAggregate(imp);
    for (const Json& field : json.at(2).get_ref<const Json::array_t&>()) {
      imp->Set(field.at(0).get<ObjectId>(), ListFromJson(field.at(1)));
    }
    return aggregate;
  }
  if (kind == "D") return AdoptDictionary(DictionaryFromJson(json));
  if (kind == "c") {
    std::string bytes;
    if (!WytGuiBase::B64Str2Binary(json.at(1).get_ref<const std::string&>(), bytes)) {
      throw std::invalid_argument("content");
    }
    JuxContentImp* imp = JuxContentImp::FromBytes(bytes, json.at(2).get<ObjectId>());
    if (imp == nullptr) throw std::runtime_error("content file");
    return AdoptContent(imp);
  }
  if (kind == "n") {
    const auto tag = json.at(1).get<std::uint8_t>();
    return CJuxValue::Adopt(CJuxValue::kOwnsFlag | (tag & CJuxValue::kTagMask));
  }
  if (kind == "x") {
    CJuxValue value;
    SetStatusValue(value, static_cast<HRESULT>(json.at(1).get<std::int64_t>()));
    return value;
  }
  throw std::invalid_argument("value kind");
}

Json DateToJson(const WytGuiBase::DateTime& date) {
  return Json::array({date.year, date.month, date.day, date.hour, date.minute, date.second});
}

WytGuiBase::DateTime DateFromJson(const Json& json) {
  WytGuiBase::DateTime date{json.at(0).get<int>(), json.at(1).get<int>(), json.at(2).get<int>(),
                            json.at(3).get<int>(), json.at(4).get<int>(), json.at(5).get<int>()};
  if (!WytGuiBase::IsValidDateTime(date)) throw std::invalid_argument("date");
  return date;
}

Json ChangeToJson(const ObjectKey& key, const ObjectChange& change) {
  Json attributes = Json::array();
  for (const auto& [attribute, list] : change.attributes) {
    attributes.push_back(Json::array({attribute, ListToJson(list)}));
  }
  Json json = {{"id", key.id},        {"v", key.version},     {"c", change.created},
               {"d", change.deleted}, {"k", change.class_id}, {"a", attributes}};
  if (change.created && key.version != 0) json["vd"] = DateToJson(change.version.date);
  return json;
}

void ChangeFromJson(const Json& json, ChangeSet& scope) {
  const ObjectKey key{json.at("id").get<ObjectId>(), json.at("v").get<std::uint32_t>()};
  ObjectChange& change = scope[key];
  change.created = json.at("c").get<bool>();
  change.deleted = json.at("d").get<bool>();
  change.class_id = json.at("k").get<ObjectId>();
  if (change.created) {
    if (key.version == 0 && StoreAccess::IsCommitted(key.id)) {
      throw std::invalid_argument("created object exists");
    }
    if (key.version != 0) {
      change.version = VersionInfo{key.version, DateFromJson(json.at("vd"))};
    }
    change.handle = AdoptObject(JuxObjectImp::New(key, change.class_id));
    if (!HasValue(change.handle)) throw std::bad_alloc();
  }
  for (const Json& attribute : json.at("a").get_ref<const Json::array_t&>()) {
    change.attributes[attribute.at(0).get<ObjectId>()] = ListFromJson(attribute.at(1));
  }
}

}  // namespace

std::string WriteDictionaryText(const JuxDictionaryImp& dictionary) {
  CJuxDictionary held;
  held.SetCountedPointer(JuxTag::kDictionary, const_cast<JuxDictionaryImp*>(&dictionary));
  const Json document = ValueToJson(held);
  return Frame(fmt::format("{};", kDictionaryKind), &document);
}

JuxDictionaryImp* ReadDictionaryText(std::string_view text) {
  const auto unframed = Unframe(text, kDictionaryKind, 0);
  if (!unframed || unframed->data.empty()) return nullptr;
  try {
    const Json document = ParseDocument(unframed->data);
    if (document.at(0) != "D") return nullptr;
    return DictionaryFromJson(document);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string WriteTransactionText(ObjectId user, const std::vector<ChangeSet>& scopes) {
  const std::string head =
      fmt::format("{};{:016x};", kTransactionKind, static_cast<std::uint64_t>(user));
  const bool changed = std::any_of(scopes.begin(), scopes.end(),
                                   [](const ChangeSet& scope) { return !scope.empty(); });
  if (!changed) return Frame(head, nullptr);
  Json document = Json::array();
  for (const ChangeSet& scope : scopes) {
    Json changes = Json::array();
    for (const auto& [key, change] : scope) changes.push_back(ChangeToJson(key, change));
    document.push_back(changes);
  }
  return Frame(head, &document);
}

RestoreFailure ReadTransactionText(std::string_view text, ObjectId user,
                                   std::vector<ChangeSet>& scopes) {
  const auto unframed = Unframe(text, kTransactionKind, 1);
  if (!unframed) return RestoreFailure::kDamaged;
  if (unframed->data.empty()) return RestoreFailure::kNoChanges;
  if (unframed->fields[0] != fmt::format("{:016x}", static_cast<std::uint64_t>(user))) {
    return RestoreFailure::kOtherUser;
  }
  try {
    const Json document = ParseDocument(unframed->data);
    std::vector<ChangeSet> restored;
    for (const Json& changes : document.get_ref<const Json::array_t&>()) {
      ChangeSet& scope = restored.emplace_back();
      for (const Json& change : changes.get_ref<const Json::array_t&>()) {
        ChangeFromJson(change, scope);
      }
    }
    if (restored.empty()) return RestoreFailure::kDamaged;
    for (const ChangeSet& scope : restored) {
      for (const auto& [key, change] : scope) {
        if (change.created) Store::Get().ReserveRuntimeId(key.id);
      }
    }
    scopes = std::move(restored);
    return RestoreFailure::kNone;
  } catch (const std::exception&) {
    return RestoreFailure::kDamaged;
  }
}

}  // namespace JuxLib
