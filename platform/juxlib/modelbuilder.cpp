/*
 * Builds model objects inside one privileged transaction and commits them together. The typed
 * makers create the object through Object and then add its attributes with WriteRaw, chained with
 * && so that the first failure stops the rest. Failures go through Fail, which keeps the first
 * error and returns false; once an error is kept, Commit aborts the transaction. Object also
 * records what it made in created_, which Commit walks to check the classes. Values are passed as
 * lists, even single ones, which the small One... helpers wrap.
 */
#include "juxlib/modelbuilder.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/storeaccess.h"

#include <fmt/format.h>

namespace JuxLib {
namespace {

std::string AddressText(ObjectId id) { return Address::FromID(id).ToString(); }

// The view need not end in a null character, so it is copied into a std::string before FromCStr
// reads it.
CJuxValue OneString(std::string_view text) {
  return CJuxValueArray::FromString(CJuxString::FromCStr(std::string(text).c_str()));
}

CJuxValue OneBoolean(bool value) {
  CJuxValueArray list;
  DropResult("appending to list", list.Append(CJuxBoolean::FromBool(value)));
  return list;
}

CJuxValue OneInteger(std::int64_t value) {
  CJuxValueArray list;
  DropResult("appending to list", list.Append(CJuxInteger::FromInt64(value)));
  return list;
}

}  // namespace

// The transaction is marked before any maker can run, so all reads and writes of the builder go
// through the privileged transaction.
ModelBuilder::ModelBuilder() : transaction_(CJuxTransaction::kCreateNew) {
  StoreAccess::SetPrivileged(transaction_, true);
}

// Keeps the order and any duplicates of `ids` and does not itself look the objects up, so a class
// can list attributes that are built after it.
CJuxValue ModelBuilder::ObjectList(const std::vector<ObjectId>& ids) {
  CJuxValueArray list;
  for (ObjectId id : ids) DropResult("appending to list", list.Append(Store::Get().MakeObject(id)));
  return list;
}

CJuxValue ModelBuilder::LanguageList(const LanguageTexts& texts) {
  CJuxValueArray list;
  for (const auto& [language, text] : texts) {
    JuxAggregateImp* entry = JuxAggregateImp::New(Meta::kLanguageString);
    if (entry == nullptr) continue;
    // `held` takes over the new aggregate and keeps it alive while it is filled through the raw
    // pointer and then appended.
    CJuxAggregate held = AdoptAggregate(entry);
    entry->Set(Meta::kLangLanguage, ObjectList({language}));
    entry->Set(Meta::kLangText, OneString(text));
    DropResult("appending to list", list.Append(held));
  }
  return list;
}

// Later errors are dropped, as they often follow from the first. With the entry "objects[2]" and
// the text "no address" the error reads "objects[2]: no address"; without an entry it is the text
// alone. The result is false in either case, so callers can return it directly.
bool ModelBuilder::Fail(std::string what) {
  if (error_.empty()) error_ = entry_.empty() ? what : fmt::format("{}: {}", entry_, what);
  return false;
}

bool ModelBuilder::WriteRaw(const ObjectKey& key, ObjectId attribute, CJuxValue list) {
  if (FAILED(StoreAccess::WriteRaw(transaction_, key, attribute, std::move(list)))) {
    return Fail("cannot write");
  }
  return true;
}

// Makes the object under version number 0, the key that stands for the object itself. Address,
// name and a free place are checked before Create, so a refused call leaves nothing in the
// transaction. Whether `class_id` really names a class is not asked here but in Commit.
bool ModelBuilder::Object(ObjectId id, ObjectId class_id, std::string_view name) {
  const Address address = Address::FromID(id);
  // An address can be non-null and still have object number 0; that is refused as well.
  if (address.IsNull() || address.object == 0) return Fail("no address");
  if (!name.empty() && !IsValidModelName(name)) {
    return Fail(fmt::format("invalid reference name '{}'", name));
  }
  // Looks through the builder's transaction, so an id used twice in the same builder is caught
  // just like one already in the store.
  if (Store::Get().Exists(transaction_, ObjectKey{id, 0})) {
    return Fail(fmt::format("address {} is taken", AddressText(id)));
  }
  if (FAILED(StoreAccess::Create(transaction_, ObjectKey{id, 0}, class_id, VersionInfo{}))) {
    return Fail(fmt::format("no class for {}", AddressText(id)));
  }
  // The entry is stored with the id because entry_ will have moved on by the time Commit checks
  // the class.
  created_.emplace_back(id, entry_);
  return name.empty() || WriteRaw(ObjectKey{id, 0}, Meta::kObjName, OneString(name));
}

// A version takes its class from the object, which must therefore exist first, in the store or in
// this transaction. Number 0 is refused because that key is the object itself, and a class of 0
// means that no object was found.
bool ModelBuilder::Version(ObjectId id, std::uint32_t number, const WytGuiBase::DateTime& date) {
  const ObjectId class_id = Store::Get().GetClass(transaction_, ObjectKey{id, 0});
  if (number == 0 || class_id == 0 ||
      FAILED(StoreAccess::Create(transaction_, ObjectKey{id, number}, class_id,
                                 VersionInfo{number, date}))) {
    return Fail(fmt::format("cannot make version {} of {}", number, AddressText(id)));
  }
  return true;
}

bool ModelBuilder::Component(ObjectId id, std::string_view name, std::uint16_t major,
                             std::uint16_t minor) {
  return Object(id, Meta::kSoftwareComponent, name) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kDomainMajor, OneInteger(major)) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kDomainMinor, OneInteger(minor));
}

// Object has to come first, as the raw writes need something to write to; the attributes then go
// through AddClassAttributes, which works for new and existing classes alike.
bool ModelBuilder::Class(ObjectId id, std::string_view name, const std::vector<ObjectId>& bases,
                         const std::vector<ObjectId>& attributes) {
  return Object(id, Meta::kObjectClass, name) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kBaseClasses, ObjectList(bases)) &&
         AddClassAttributes(id, attributes);
}

// Reads the present list, appends to it and writes the whole back, since a write sets the complete
// list: {A, B} with C added becomes {A, B, C}. An attribute that is already listed is added a
// second time.
bool ModelBuilder::AddClassAttributes(ObjectId class_id, const std::vector<ObjectId>& attributes) {
  const ObjectKey key{class_id, 0};
  CJuxValueArray list;
  DropResult("taking the list into list",
             list.Assign(Store::Get().ReadUnchecked(transaction_, key, Meta::kClassAttributes)));
  for (ObjectId attribute : attributes)
    DropResult("appending to list", list.Append(Store::Get().MakeObject(attribute)));
  return WriteRaw(key, Meta::kClassAttributes, std::move(list));
}

bool ModelBuilder::Attribute(ObjectId id, std::string_view name, ObjectId kind, ObjectId type,
                             bool multiple, bool changeable_in_versions) {
  const ObjectKey key{id, 0};
  // A `type` of 0 means none and leaves kAttrType unwritten, while the two flags are written even
  // when false.
  return Object(id, kind, name) &&
         (type == 0 || WriteRaw(key, Meta::kAttrType, ObjectList({type}))) &&
         WriteRaw(key, Meta::kAttrMultiple, OneBoolean(multiple)) &&
         WriteRaw(key, Meta::kAttrVersionChange, OneBoolean(changeable_in_versions));
}

bool ModelBuilder::Type(ObjectId id, std::string_view name, ObjectId type_class, bool multiple) {
  return Object(id, type_class, name) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kTypeMultiple, OneBoolean(multiple));
}

bool ModelBuilder::AggregateType(ObjectId id, std::string_view name,
                                 const std::vector<ObjectId>& fields) {
  return Object(id, Meta::kAggregateType, name) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kAggregateAttributes, ObjectList(fields));
}

// The entries are built before Object is called, so running out of memory fails the call before
// the object exists. Each entry becomes one aggregate with its value, its reference and a nested
// list of names.
bool ModelBuilder::EnumerationType(ObjectId id, std::string_view name,
                                   const std::vector<EnumEntryDefinition>& entries,
                                   std::int64_t sort_order) {
  CJuxValueArray list;
  for (const EnumEntryDefinition& definition : entries) {
    JuxAggregateImp* entry = JuxAggregateImp::New(Meta::kEnumEntry);
    if (entry == nullptr) return Fail("out of memory");
    CJuxAggregate held = AdoptAggregate(entry);
    entry->Set(Meta::kEnumValue, OneInteger(definition.value));
    entry->Set(Meta::kEnumReference, OneString(definition.reference));
    entry->Set(Meta::kEnumNames, LanguageList(definition.names));
    DropResult("appending to list", list.Append(held));
  }
  CJuxValueArray order;
  // The sort order is stored as an enum value, unlike the entries' own values, which are plain
  // integers.
  DropResult("appending to order", order.Append(CJuxEnum::FromInt64(sort_order)));
  return Object(id, Meta::kEnumerationType, name) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kEnumEntries, std::move(list)) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kEnumSortOrder, std::move(order));
}

bool ModelBuilder::Language(ObjectId id, std::string_view name, std::string_view code,
                            bool is_default) {
  return Object(id, Meta::kLanguage, name) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kLanguageCode, OneString(code)) &&
         WriteRaw(ObjectKey{id, 0}, Meta::kLanguageDefault, OneBoolean(is_default));
}

bool ModelBuilder::Role(ObjectId id, std::string_view name) {
  return Object(id, Meta::kGroup, name);
}

// Each role is wrapped in an aggregate of its own instead of being listed as a plain object. A new
// user is made active, and an environment or language of 0 leaves that attribute unwritten.
bool ModelBuilder::User(ObjectId id, std::string_view name, const std::vector<ObjectId>& roles,
                        ObjectId environment, ObjectId language) {
  CJuxValueArray list;
  for (ObjectId role : roles) {
    JuxAggregateImp* entry = JuxAggregateImp::New(Meta::kUserRole);
    if (entry == nullptr) return Fail("out of memory");
    CJuxAggregate held = AdoptAggregate(entry);
    entry->Set(Meta::kUserRoleGroup, ObjectList({role}));
    DropResult("appending to list", list.Append(held));
  }
  const ObjectKey key{id, 0};
  return Object(id, Meta::kUser, name) && WriteRaw(key, Meta::kUserRoles, std::move(list)) &&
         WriteRaw(key, Meta::kUserActive, OneBoolean(true)) &&
         (environment == 0 ||
          WriteRaw(key, Meta::kUserEnvironmentAttr, ObjectList({environment}))) &&
         (language == 0 || WriteRaw(key, Meta::kUserLanguage, ObjectList({language})));
}

bool ModelBuilder::Grant(ObjectId id, const std::vector<ObjectId>& subjects,
                         const std::vector<ObjectId>& targets,
                         const std::vector<ObjectId>& rights) {
  const ObjectKey key{id, 0};
  // A grant gets no reference name: the empty name makes Object skip both the name check and the
  // name write.
  return Object(id, Meta::kAccessGrant, {}) &&
         WriteRaw(key, Meta::kGrantSubjects, ObjectList(subjects)) &&
         WriteRaw(key, Meta::kGrantTargets, ObjectList(targets)) &&
         WriteRaw(key, Meta::kGrantRights, ObjectList(rights));
}

bool ModelBuilder::Error(ObjectId id, std::string_view name, const LanguageTexts& text,
                         HRESULT code) {
  // HRESULT is signed, so a failure code is stored as a negative integer: 0x80004005 becomes
  // -2147467259. A code of 0 is not stored.
  return Object(id, Meta::kErrorMessage, name) && Names(ObjectKey{id, 0}, text) &&
         (code == 0 || WriteRaw(ObjectKey{id, 0}, Meta::kErrorCode, OneInteger(code)));
}

bool ModelBuilder::String(ObjectId id, std::string_view name, const LanguageTexts& text) {
  return Object(id, Meta::kStringObject, name) && Names(ObjectKey{id, 0}, text);
}

// Empty names write nothing and count as success, so names that are already there stay.
bool ModelBuilder::Names(const ObjectKey& key, const LanguageTexts& names) {
  return names.empty() || WriteRaw(key, Meta::kNames, LanguageList(names));
}

bool ModelBuilder::Set(const ObjectKey& key, ObjectId attribute, const CJuxValue& list) {
  // Cleared first so that the text read after a failed write belongs to this write and not to an
  // earlier one; if the write leaves no text, the message ends in "refused".
  ClearKernelError();
  if (SUCCEEDED(Store::Get().Write(transaction_, key, attribute, list))) return true;
  const KernelError& error = GetKernelError();
  return Fail(fmt::format("cannot set {} of {}: {}", AddressText(attribute), AddressText(key.id),
                          error.text.empty() ? "refused" : error.text));
}

// The class check waits until here, when the makers have run, and reads through transaction_, so
// it sees classes this builder made itself.
bool ModelBuilder::Commit() {
  for (const auto& [id, entry] : created_) {
    const ObjectId class_id = Store::Get().GetClass(transaction_, ObjectKey{id, 0});
    if (!StoreAccess::HasClass(transaction_, class_id, Meta::kObjectClass)) {
      // Puts back the entry the object came from, so that Fail names it and not the last entry
      // set. An error kept earlier still wins.
      entry_ = entry;
      return Fail(fmt::format("its class {} is no class", AddressText(class_id)));
    }
  }
  // A caller may ignore the result of a single call; the kept error still stops the commit here.
  if (HasFailed()) {
    transaction_.Abort();
    return false;
  }
  return SUCCEEDED(transaction_.Commit()) || Fail("commit failed");
}

}  // namespace JuxLib
