// The object store: every kernel object of the process, committed state.
//
// Objects are addressed JUX.a.b.c.d (address.h) and keyed by their packed id.
// Each has a class and attribute values: per attribute definition a list of
// values (a value array). Classes, attribute definitions, types, components,
// error objects, string resources, users and rights are objects too; what
// the store reads of them is listed in metamodel.h. An object may have
// versions: snapshots with a number and a date, addressed with the date as
// a stamp ("JUX.1.500.1.7@2024-01-01T00:00:00"); a version answers the
// attributes it recorded and the object's own values for the rest.
//
// Reads and writes go through a transaction (transaction.h): it sees its own
// uncommitted changes over the committed state. A null transaction
// (CJuxTransaction{}) reads the committed state and cannot write.
//
// Access: reading an object's attributes needs the read right
// (Meta::kRightRead) on it, writing needs the change right
// (Meta::kRightChange). A right is held when a grant (Meta::kAccessGrant)
// names the user or one of the user's roles as subject and the object, or
// the nearest class of the object's class chain that any grant targets, as
// target. Objects whose class chain no grant targets are open to every
// logged-in user. The kernel's own context (session.h) holds every right.
// Refusals set the kernel errors Meta::kErrNoReadAccess and
// Meta::kErrNoChangeAccess (kernelerror.h) and return their code.
//
// Lookups by reference, component and name, and the schema answers
// (classes, attribute definitions, components, grants), see the committed
// state: an object a transaction creates is found by reference once it is
// committed.
//
// The store is process-wide and thread-safe: many readers, one committer at
// a time. Objects created at run time get addresses in the domain
// JUX.1.<Meta::kRuntimeComponent>. Store::Reset empties it for tests; the
// store itself lives until the process ends, releasing what it holds.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JuxLib {

class CJuxTransaction;
struct JuxObjectImp;
struct StoreData;
struct StoreSnapshot;

// One object, or one version of it (version 0 is the object itself).
struct ObjectKey {
  ObjectId id = 0;
  std::uint32_t version = 0;

  friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
};

// The object a read names: its key, and the record of the handle it came
// from when there is one. The store's own records know where it keeps their
// object, so a read through one skips the look-up by key.
struct ObjectRef {
  // Every key names an object; the conversion keeps callers that hold a key.
  ObjectRef(const ObjectKey& key) : key(key) {}  // NOLINT(google-explicit-constructor)
  explicit ObjectRef(const JuxObjectImp& record);

  ObjectKey key;
  const JuxObjectImp* record = nullptr;
};

// What an attribute definition says about its values.
struct AttributeInfo {
  ObjectId definition = 0;
  // The kind class: Meta::kStringAttribute ... kAggregateAttribute, kDictionaryAttribute.
  ObjectId kind = 0;
  // The element type code of the kind (STRING, INTEGER, ...).
  CJuxType value_type = CJuxType::EMPTY;
  // The type object (Meta::kAttrType): the aggregate type of an aggregate
  // attribute, the enumeration type of an enumeration attribute.
  ObjectId type = 0;
  bool multiple = false;
  bool changeable_in_versions = false;
  // An aggregate attribute whose type is Meta::kLanguageString.
  bool multilingual = false;
};

struct VersionInfo {
  std::uint32_t number = 0;   // 0: not a version
  WytGuiBase::DateTime date;  // valid from
};

class Store {
 public:
  static Store& Get();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Drops every object, cached schema and interned handle, restarts the
  // run-time numbering and stops pinning. Handles held elsewhere stay valid
  // but name nothing.
  void Reset();

  // ---- Objects as values

  // The handle (tag 8) of `key`, whether or not the object exists.
  CJuxObject MakeObject(const ObjectKey& key) const;
  CJuxObject MakeObject(ObjectId id) const { return MakeObject(ObjectKey{id, 0}); }
  // The key of the object a value holds (scalar; one-element lists are looked
  // through); nullopt for any other value.
  static std::optional<ObjectKey> KeyOf(const CJuxValue& value);
  // KeyOf with the value's record.
  static std::optional<ObjectRef> RefOf(const CJuxValue& value);

  // ---- Lookup (committed state and `transaction`'s changes)

  bool Exists(const CJuxTransaction& transaction, const ObjectKey& key) const;
  // The object's class; 0 when it does not exist.
  ObjectId GetClass(const CJuxTransaction& transaction, const ObjectRef& object) const;
  // Whether the object's class defines `attribute` (ClassDefines); nullopt
  // when the object does not exist.
  std::optional<bool> HasAttribute(const CJuxTransaction& transaction, const ObjectRef& object,
                                   ObjectId attribute) const;
  // The version of `id` valid at `stamp` (the newest dated at or before it);
  // nullopt when none.
  std::optional<ObjectKey> FindVersion(ObjectId id, const WytGuiBase::DateTime& stamp) const;
  VersionInfo GetVersion(const ObjectKey& key) const;
  // Objects of `classId` (and of its derived classes when `derived`), in id
  // order, created ones included and deleted ones left out.
  std::vector<ObjectId> GetObjectsOfClass(const CJuxTransaction& transaction, ObjectId class_id,
                                          bool derived) const;

  // ---- Schema (committed state)

  // `classId` is `base` or derives from it (through Meta::kBaseClasses).
  bool IsDerivedFrom(ObjectId class_id, ObjectId base) const;
  // Direct base classes, in model order.
  std::vector<ObjectId> GetBaseClasses(ObjectId class_id) const;
  // Every class deriving from `classId`, directly or not, in id order.
  std::vector<ObjectId> GetDerivedClasses(ObjectId class_id) const;
  // The class or one of its bases lists `attribute` in Meta::kClassAttributes.
  bool ClassDefines(ObjectId class_id, ObjectId attribute) const;
  // nullopt when `attribute` is no attribute definition.
  std::optional<AttributeInfo> GetAttributeInfo(ObjectId attribute) const;
  // Changes whenever a commit that changed something or a Reset may have
  // changed the schema, so that answers derived from it elsewhere can tell
  // they are stale; a commit of no changes leaves it.
  std::uint64_t GetSchemaGeneration() const;

  // ---- Attribute values

  // The values of `attribute` as a list (an empty list when none are set).
  // Fails with the read-access error, the error Meta::kErrNoObject for an
  // object that does not exist, Meta::kErrNoAttribute (DISP_E_MEMBERNOTFOUND)
  // when its class does not define the attribute.
  HRESULT Read(const CJuxTransaction& transaction, const ObjectRef& object, ObjectId attribute,
               CJuxValue& list) const;
  // Read's value `index` (unset past the end) and Read's count of values.
  // They read a stored list in place: a copy would write its count, a cache
  // line that every thread reading the same model object shares.
  HRESULT ReadElement(const CJuxTransaction& transaction, const ObjectRef& object,
                      ObjectId attribute, std::uint32_t index, CJuxValue& value) const;
  HRESULT ReadCount(const CJuxTransaction& transaction, const ObjectRef& object, ObjectId attribute,
                    std::uint32_t& count) const;
  // The text of `attribute`, read as Read reads it: the string of a string
  // attribute holding one value, the entry of a multilingual one that
  // PickLanguageText picks for the session's language; blank otherwise.
  HRESULT ReadText(const CJuxTransaction& transaction, const ObjectRef& object, ObjectId attribute,
                   CJuxString& text) const;
  // S_OK when Read, or Write, would be allowed; else the code of the error
  // it would fail with, which `raise` also sets as the kernel error.
  HRESULT CheckRead(const CJuxTransaction& transaction, const ObjectRef& object, ObjectId attribute,
                    bool raise) const;
  HRESULT CheckWrite(const CJuxTransaction& transaction, const ObjectKey& key, ObjectId attribute,
                     bool raise) const;
  // `list` converted as Write stores it for `attribute` (aggregate fields,
  // dictionary entries with a definition).
  HRESULT ConvertForAttribute(ObjectId attribute, const CJuxValue& list,
                              CJuxValue& converted) const;
  // Reads without access check, for the kernel's own use (names, schema).
  CJuxValue ReadUnchecked(const CJuxTransaction& transaction, const ObjectKey& key,
                          ObjectId attribute) const;
  // The first set value of `attribute` that the object itself holds, else
  // the first its class holds (icons, which a class gives its objects);
  // unset when neither holds one. Read as ReadUnchecked reads.
  CJuxValue ReadUncheckedOwnOrClass(const CJuxTransaction& transaction, const ObjectRef& object,
                                    ObjectId attribute) const;
  // KeyOf what ReadUnchecked answers, read in place.
  std::optional<ObjectKey> ReadUncheckedKey(const CJuxTransaction& transaction,
                                            const ObjectKey& key, ObjectId attribute) const;
  // Replaces the values of `attribute` in `transaction` (an empty list
  // clears them). Each value is converted to the attribute's type; one that
  // does not convert, or several for a single-valued attribute, fail with
  // Meta::kErrInvalidValue and change nothing. Computed attributes, version
  // objects (unless the attribute may change in versions) and a null
  // transaction are refused.
  HRESULT Write(const CJuxTransaction& transaction, const ObjectKey& key, ObjectId attribute,
                const CJuxValue& list) const;

  // ---- Access

  // The current session (session.h) holds `right` on the object.
  bool CheckRight(const CJuxTransaction& transaction, const ObjectKey& key, ObjectId right) const;
  // `subject` (a user) holds `right` on the object.
  bool SubjectHasRight(const CJuxTransaction& transaction, const ObjectKey& key, ObjectId right,
                       ObjectId subject) const;
  // `id` is `root` or lies below it through Meta::kShareChildren, in the
  // committed state (what a share session reads).
  bool IsInSharedTree(ObjectId root, ObjectId id) const;
  // The roles a user holds (Meta::kUserRoles).
  std::vector<ObjectId> GetUserRoles(const CJuxTransaction& transaction, ObjectId user) const;

  // ---- Names and references

  // Meta::kObjName; empty when none.
  std::string GetReferenceName(const CJuxTransaction& transaction, ObjectId id) const;
  // The display name in `language` (0: the current session's): the entry of
  // Meta::kNames for the language, the languages of its chain (each one's
  // first fallback, up to a language met again), the default language, the
  // first entry, else the reference name.
  std::string GetName(const CJuxTransaction& transaction, const ObjectRef& object,
                      ObjectId language = 0) const;
  // The text of a multilingual list (kLanguageString aggregates) in
  // `language` by the same rules; empty when the list has none.
  std::string PickLanguageText(const CJuxValue& list, ObjectId language) const;
  // The index of the entry of such a list that those rules pick; -1 for an
  // empty list.
  std::int64_t PickLanguageEntry(const CJuxValue& list, ObjectId language) const;
  // "COMP@a.b:name" (with version: the domain ids of the component) or
  // "COMP:name", COMP being the object's component; empty without a
  // reference name or component.
  std::string GetReference(const CJuxTransaction& transaction, ObjectId id,
                           bool with_version) const;
  // The reference name alone for objects of the system component (the
  // default component of JUX.1.1), else as GetReference.
  std::string GetSimpleReference(const CJuxTransaction& transaction, ObjectId id,
                                 bool with_version) const;
  // The same two as kernel strings, the thread's kept text shared (blank
  // when empty).
  CJuxString GetReferenceText(const CJuxTransaction& transaction, ObjectId id,
                              bool with_version) const;
  CJuxString GetSimpleReferenceText(const CJuxTransaction& transaction, ObjectId id,
                                    bool with_version) const;

  // The default component of the domain JUX.1.<component>: the component
  // object (Meta::kSoftwareComponent) whose domain ids are 1 and
  // `component`, the lowest id of several; 0 when none.
  ObjectId GetComponentObject(std::uint16_t component) const;
  // The component an object belongs to: its Meta::kObjComponent, else the
  // default component of its address's domain.
  ObjectId GetComponentOf(const CJuxTransaction& transaction, ObjectId id) const;
  // A component by its reference ("NAME@a.b" or "NAME"); 0 when none or
  // when the version does not match.
  ObjectId FindComponent(std::string_view reference) const;
  // An object by model reference ("COMP@a.b:name", "COMP:name", "name").
  // A bare name is looked up in the system component first, then in every
  // component (unique names only). With a `kind` class only objects of that
  // class or a derived one count. 0 when none.
  ObjectId FindByReference(std::string_view reference, ObjectId kind = 0) const;
  // An object by address text, model reference or identification; versions
  // by stamp. nullopt when none.
  std::optional<ObjectKey> Resolve(std::string_view text) const;

  // ---- Run-time objects

  // A fresh id in Meta::kRuntimeComponent, never handed out before in this
  // process run (ids restored from a transaction text are skipped).
  ObjectId AllocateRuntimeId();
  // Makes later allocations skip `id`.
  void ReserveRuntimeId(ObjectId id);

  // ---- Serving many threads

  // From now on the handles of model objects (those outside the run-time
  // domain), stored or committed later, share records whose counts are no
  // longer kept: request threads then read them without contending for
  // them. Such a record is never freed, not even by Reset or by deleting
  // its object; for a process that serves its model for a long time. The
  // values model objects hold now are pinned as well (juxlib/valuepin.h):
  // one that a commit replaces is never freed; values committed later keep
  // counting.
  void PinModelObjects();

  // ---- Loading a model once per test process

  // The committed objects and versions as they are now, kept by the store
  // until it ends (so that their values are released with its own); the
  // caches are built again from them.
  const StoreSnapshot& TakeSnapshot();
  // As Reset, then the snapshot's objects and versions put back. Values are
  // shared with the snapshot: the store never changes a value it keeps.
  void RestoreSnapshot(const StoreSnapshot& snapshot);
  // The snapshot the store holds exactly: the one it was taken as or
  // restored from last, when nothing was committed or numbered since; null
  // otherwise.
  const StoreSnapshot* GetCurrentSnapshot() const;

 private:
  Store();
  ~Store();
  CJuxString FormReference(const CJuxTransaction& transaction, ObjectId id, bool with_version,
                           bool simple) const;
  friend class StoreAccess;
  StoreData* data_;
};

}  // namespace JuxLib
