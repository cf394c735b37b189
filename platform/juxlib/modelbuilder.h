// Building model objects in code: tests make their fixtures with it and the
// model-file loader (modelfile.h) fills it from the files.
//
// A builder works in a transaction of the kernel's own (no access checks)
// and commits everything in one step: until Commit nothing is visible to
// others, and a builder with a failed call commits nothing. Every call
// names the entry it comes from (SetEntry) so that the first error reads
// "<entry>: <what went wrong>".
//
// Order of calls: objects first (Object and the typed makers), then their
// values (Set). The typed makers write the attributes the kernel itself
// reads (metamodel.h) directly, so the meta-model can describe itself; Set
// converts and checks values as any attribute write does, so the classes
// and attribute definitions involved must be in place by then. Commit
// checks that every object's class is a class.
//
//   ModelBuilder b;
//   b.Class(kDocument, "Document", {Meta::kComponentObject}, {kTitle});
//   b.Attribute(kTitle, "title", Meta::kStringAttribute, kStringType);
//   b.Object(kLetter, kDocument, "letter");
//   b.Set(kLetter, kTitle, CJuxString::FromCStr("To Anna"));
//   ASSERT_TRUE(b.Commit()) << b.GetError();
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "wytgui/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace JuxLib {

// A multilingual text: (language object, text) pairs.
using LanguageTexts = std::vector<std::pair<ObjectId, std::string>>;

struct EnumEntryDefinition {
  std::int64_t value = 0;
  std::string reference;
  LanguageTexts names;
};

class ModelBuilder {
 public:
  ModelBuilder();

  // Names the entry that the following calls come from.
  void SetEntry(std::string entry) { entry_ = std::move(entry); }

  // An object of `classId` with an optional reference name.
  bool Object(ObjectId id, ObjectId class_id, std::string_view name = {});
  // A version of an existing (or built) object, valid from `date`.
  bool Version(ObjectId id, std::uint32_t number, const WytGuiBase::DateTime& date);

  // Typed makers: an object of the class named and the kernel's attributes.
  bool Component(ObjectId id, std::string_view name, std::uint16_t major, std::uint16_t minor);
  bool Class(ObjectId id, std::string_view name, const std::vector<ObjectId>& bases,
             const std::vector<ObjectId>& attributes = {});
  // Adds attributes to a class's list.
  bool AddClassAttributes(ObjectId class_id, const std::vector<ObjectId>& attributes);
  // An attribute definition; `kind` is one of the attribute classes of
  // metamodel.h (Meta::kStringAttribute ...).
  bool Attribute(ObjectId id, std::string_view name, ObjectId kind, ObjectId type = 0,
                 bool multiple = false, bool changeable_in_versions = false);
  // A type object of a type class (Meta::kStringType ...).
  bool Type(ObjectId id, std::string_view name, ObjectId type_class, bool multiple = false);
  bool AggregateType(ObjectId id, std::string_view name, const std::vector<ObjectId>& fields);
  bool EnumerationType(ObjectId id, std::string_view name,
                       const std::vector<EnumEntryDefinition>& entries,
                       std::int64_t sort_order = 0);
  bool Language(ObjectId id, std::string_view name, std::string_view code, bool is_default = false);
  bool Role(ObjectId id, std::string_view name);
  bool User(ObjectId id, std::string_view name, const std::vector<ObjectId>& roles,
            ObjectId environment = 0, ObjectId language = 0);
  // A grant of `rights` on `targets` (objects or classes) to `subjects`.
  bool Grant(ObjectId id, const std::vector<ObjectId>& subjects,
             const std::vector<ObjectId>& targets, const std::vector<ObjectId>& rights);
  bool Error(ObjectId id, std::string_view name, const LanguageTexts& text, HRESULT code = 0);
  bool String(ObjectId id, std::string_view name, const LanguageTexts& text);

  // Display names (Meta::kNames) of an object or version.
  bool Names(const ObjectKey& key, const LanguageTexts& names);
  // Values of an attribute, checked and converted as any attribute write.
  bool Set(const ObjectKey& key, ObjectId attribute, const CJuxValue& list);
  bool Set(ObjectId id, ObjectId attribute, const CJuxValue& list) {
    return Set(ObjectKey{id, 0}, attribute, list);
  }

  // Commits everything; false when a call failed or an object's class is no
  // class, with nothing committed.
  bool Commit();
  bool HasFailed() const { return !error_.empty(); }
  // The first error: "<entry>: <what>".
  const std::string& GetError() const { return error_; }
  // The transaction the builder works in.
  const CJuxTransaction& GetTransaction() const { return transaction_; }

  // The list value of objects, for Set.
  static CJuxValue ObjectList(const std::vector<ObjectId>& ids);
  // A multilingual text as kLanguageString aggregates.
  static CJuxValue LanguageList(const LanguageTexts& texts);

 private:
  bool Fail(std::string what);
  // Writes a list the builder made itself, without the checks of Set.
  bool WriteRaw(const ObjectKey& key, ObjectId attribute, CJuxValue list);

  CJuxTransaction transaction_;
  std::string entry_;
  std::string error_;
  // Objects made, with the entries they came from.
  std::vector<std::pair<ObjectId, std::string>> created_;
};

}  // namespace JuxLib
