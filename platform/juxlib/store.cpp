/*
 * Keeps the objects of the process in one StoreData behind a shared mutex and answers reads,
 * rights, names and look-ups through views that lay a transaction's changes over the committed
 * state. Writes land in the innermost change set of the transaction; StoreAccess::Apply later
 * takes a change set into the store under the exclusive lock and clears the caches. Checks return
 * a Failure while a view holds its locks, and the caller raises it after the view is gone. A
 * stored object's record points back at its entry, so entries must be unplaced before they are
 * removed or replaced.
 */
#include "juxlib/store.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/cleantransaction.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/generationmemo.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/objectimp.h"
#include "juxlib/storeaccess.h"
#include "juxlib/storedata.h"
#include "juxlib/storeview.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "juxlib/valuepin.h"
#include "wytgui/refcount.h"

#include <algorithm>

namespace JuxLib {
namespace {

// Attributes whose change may alter an answer of the schema caches.
bool IsSchemaAttribute(ObjectId attribute) {
  // Store::Write sets schema_changed for these attributes alone, and Naming relies on that flag.
  // Were kObjName left out, a refusal in a transaction that renamed an attribute would give the
  // committed name.
  constexpr ObjectId kSchema[] = {
      Meta::kObjName,      Meta::kBaseClasses,       Meta::kClassAttributes,  Meta::kAttrType,
      Meta::kAttrMultiple, Meta::kAttrVersionChange, Meta::kTypeMultiple,     Meta::kDomainMajor,
      Meta::kDomainMinor,  Meta::kGrantSubjects,     Meta::kGrantTargets,     Meta::kGrantRights,
      Meta::kUserRoles,    Meta::kLanguageDefault,   Meta::kLanguageFallback,
  };
  return std::find(std::begin(kSchema), std::end(kSchema), attribute) != std::end(kSchema);
}

// An object's class comes from its record and its address from its key, so neither can be written
// as a value; CheckWriteIn refuses both as if the class did not define them.
bool IsComputedAttribute(ObjectId attribute) {
  return attribute == Meta::kObjClass || attribute == Meta::kObjAddress;
}

// An error to raise once the locks are released, with its argument: a text,
// or the name of `named` in the committed state.
struct Failure {
  // 0 means no refusal, which is what a check gives with an empty Failure. Callers test it before
  // they call Raise.
  ObjectId error = 0;
  std::string argument;
  ObjectId named = 0;

  HRESULT Raise() const {
    return named != 0 ? RaiseKernelErrorNaming(error, named) : RaiseKernelError(error, {argument});
  }
};

// The refusal naming `id` as `view` sees it. Many reads probe attributes a
// class lacks and drop the refusal: the name is looked up when it is read,
// unless the view's transaction changes the schema (and so perhaps names).
Failure Naming(const StoreView& view, ObjectId error, ObjectId id) {
  const JuxTransactionImp* tx = view.GetTransaction();
  if (tx == nullptr || !tx->schema_changed) return {error, {}, id};
  return {error, view.GetName(ObjectKey{id, 0}, 0)};
}

// The values of `list` converted for the attribute; values that are not set
// are dropped.
Failure ConvertList(const StoreView& view, const AttributeInfo& info, const CJuxValue& list,
                    CJuxValue& converted) {
  const Failure invalid{Meta::kErrInvalidValue, view.GetName(ObjectKey{info.definition, 0}, 0)};
  CJuxValueArray result;
  const CJuxValue* data = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    // OLE_E_BLANK marks a value that was never set. A null value with any other result is not
    // dropped but goes on to the conversion.
    if (IsNullValue(data[i]) && data[i].GetResult() == OLE_E_BLANK) continue;
    CJuxValue value;
    if (FAILED(ConvertValue(info.value_type, data[i], value))) return invalid;
    // The aggregate's type has to be exactly the attribute's; a type of 0 on the attribute accepts
    // an aggregate of any type.
    if (info.value_type == CJuxType::AGGREGATE && info.type != 0 &&
        GetAggregateImp(value)->type != info.type) {
      return invalid;
    }
    // Existence is judged in the view: an object created earlier in the same transaction passes,
    // one deleted in it does not.
    if (info.value_type == CJuxType::OBJECT && !view.Exists(*Store::KeyOf(value))) return invalid;
    if (FAILED(result.Append(FreezeValue(value)))) return Failure{Meta::kErrInvalidValue, {}};
  }
  // Counted after the unset values are dropped. For an attribute that takes one value, an unset
  // value and a text pass, two texts do not. An empty result passes too; Apply then erases the
  // attribute.
  if (!info.multiple && result.GetCount() > 1) return invalid;
  converted = std::move(result);
  return {};
}

// The object exists in `view` and `session` holds `right` on it.
bool HoldsRight(const StoreView& view, const ObjectKey& key, ObjectId right,
                const SessionView& session) {
  const ObjectId class_id = view.GetClass(key);
  return class_id != 0 && view.CheckRight(key, class_id, right, session);
}

// The order of the refusals matters: a missing object first, then the read right, then the
// definition. A session without the right thus gets the same error whether or not the class has
// the attribute.
Failure CheckReadIn(const StoreView& view, const ObjectKey& key, ObjectId attribute,
                    const SessionView& session) {
  const ObjectId class_id = view.GetClass(key);
  if (class_id == 0) return {Meta::kErrNoObject, Address::FromID(key.id).ToString()};
  const StoreView::ReadCheck check = view.CheckReadable(key, class_id, attribute, session);
  if (!check.readable) return {Meta::kErrNoReadAccess, view.GetName(key, 0)};
  if (!check.defined) return Naming(view, Meta::kErrNoAttribute, attribute);
  return {};
}

// Success also promises that GetAttributeInfo has an answer for the attribute in the same view;
// Store::Write and CheckRestored dereference it without asking again. The change right is enough,
// the read right is not asked for.
Failure CheckWriteIn(const StoreView& view, const ObjectKey& key, ObjectId attribute,
                     const SessionView& session) {
  if (view.GetTransaction() == nullptr) return {Meta::kErrNoChangeAccess, {}};
  const ObjectId class_id = view.GetClass(key);
  if (class_id == 0) return {Meta::kErrNoObject, Address::FromID(key.id).ToString()};
  if (!view.CheckRight(key, class_id, Meta::kRightChange, session)) {
    return {Meta::kErrNoChangeAccess, view.GetName(key, 0)};
  }
  const auto info = view.GetAttributeInfo(attribute);
  if (!info || IsComputedAttribute(attribute) || !view.ClassDefines(class_id, attribute)) {
    return {Meta::kErrNoAttribute, view.GetName(ObjectKey{attribute, 0}, 0)};
  }
  // The kernel itself records what a version holds.
  if (key.version != 0 && !info->changeable_in_versions &&
      !StoreAccess::IsPrivileged(view.GetTransaction())) {
    return {Meta::kErrVersionReadOnly, view.GetName(ObjectKey{attribute, 0}, 0)};
  }
  return {};
}

// Calls `take` with the locked view when the current session may read
// `attribute` of `object`; else raises the refusal once the locks are
// released.
template <class Take>
HRESULT ReadChecked(const StoreData& data, const CJuxTransaction& transaction,
                    const ObjectRef& object, ObjectId attribute, Take take) {
  const SessionView session = CurrentSession();
  Failure failure;
  {
    // The inner block ends the view, and with it the locks, before the refusal is raised;
    // `failure` lives outside it for that reason.
    const LockedStoreView view(data, transaction.GetImp(), object);
    failure = CheckReadIn(view, object.key, attribute, session);
    if (failure.error == 0) {
      // `take` runs with the locks held, so it has to work through the view it is given. A Store
      // method called from it would lock the same mutex again.
      take(static_cast<const StoreView&>(view));
      return S_OK;
    }
  }
  return failure.Raise();
}

// The text of `list`, the values of `attribute`: what Store::ReadText
// answers. The committed schema says how to read it, as for every text.
CJuxString TextOfList(const StoreData& data, const CJuxValue& list, ObjectId attribute,
                      ObjectId language) {
  if (list.GetValueCount() == 0) return CJuxString::FromCStr("");
  // A plain view without locks of its own, because the caller already holds them through
  // ReadChecked.
  const StoreView committed(data, nullptr);
  const std::optional<AttributeInfo> info = committed.GetAttributeInfo(attribute);
  if (info && info->multilingual) {
    return CJuxString::FromCStr(committed.PickLanguageText(list, language).c_str());
  }
  // An attribute that is unknown or holds no strings gives an empty text, not an error, just as an
  // empty list does.
  if (!info || info->value_type != CJuxType::STRING) return CJuxString::FromCStr("");
  const CJuxValue& value = list.GetScalarEx();
  // The stored string itself: texts are never changed in place.
  if (value.GetTag() == JuxTag::kString && value.OwnsReference()) {
    return CJuxString::FromValue(value);
  }
  return CJuxString::FromCStr(CJuxString::GetChars(value));
}

// Objects of the model are read by every request and seldom deleted; those
// created at run time come and go, and keep counting.
bool IsModelObject(const ObjectKey& key) {
  return Address::FromID(key.id).minor != Meta::kRuntimeComponent;
}

void PinRecord(const StoredObject& object) {
  if (JuxObjectImp* imp = GetObjectImp(object.handle)) WytGuiBase::PinReference(imp);
}

// The object's record learns where the store keeps it (see
// JuxObjectImp::stored); only a record of the object's own key does.
void Place(const ObjectKey& key, const StoredObject& object) {
  JuxObjectImp* imp = GetObjectImp(object.handle);
  // A bare pointer into the store's map, good only while the entry stays there. EraseStored, Reset
  // and RestoreSnapshot clear it before they remove entries.
  if (imp != nullptr && imp->key == key) imp->stored = &object;
}

// Before the stored object goes or moves.
void Unplace(const StoredObject& object) {
  if (JuxObjectImp* imp = GetObjectImp(object.handle)) imp->stored = nullptr;
}

// Handles outside the store can keep a record alive longer than its entry. Without this step such
// a record would go on pointing at an object that is gone.
void UnplaceAll(const StoreData& data) {
  for (const auto& [key, object] : data.objects) Unplace(object);
}

void PlaceAll(const StoreData& data) {
  for (const auto& [key, object] : data.objects) Place(key, object);
}

// Object values of `list` that the store keeps take the store's own record,
// so that reads through them skip the look-up by key. Handles compare by
// key, so nothing else can tell.
void ShareStoredRecords(const StoreData& data, AttributeEntry& entry) {
  const CJuxValue& list = entry.List();
  // The replacements are gathered first, so a list that needs none is not copied.
  std::vector<std::pair<std::uint32_t, CJuxObject>> shared;
  const CJuxValue* values = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    const JuxObjectImp* imp = GetObjectImp(values[i]);
    // Passes over values that are no objects and records that already know their entry. What
    // remains is, for example, a handle MakeObject gave out before the object was committed.
    if (imp == nullptr || imp->stored != nullptr) continue;
    auto it = data.objects.find(imp->key);
    if (it != data.objects.end() && GetObjectImp(it->second.handle) != imp) {
      shared.emplace_back(i, it->second.handle);
    }
  }
  if (shared.empty()) return;
  CJuxValueArray copy;
  if (FAILED(copy.Assign(list))) return;  // the list keeps its own records
  for (auto& [index, handle] : shared) {
    if (FAILED(copy.Set(index, std::move(handle)))) return;
  }
  // The list is replaced as a whole and never altered in place, so a reader that was handed the
  // old one keeps it unchanged.
  entry.SetList(std::move(copy));
}

// The changes by key: objects created together then lie side by side in
// memory, in the order their ids run, as lists of them are read.
std::vector<ChangeSet::value_type*> InKeyOrder(ChangeSet& changes) {
  // Holds pointers into `changes`, so no entry may be added or removed while the result is in use.
  std::vector<ChangeSet::value_type*> ordered;
  ordered.reserve(changes.size());
  for (auto& entry : changes) ordered.push_back(&entry);
  std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
    // Version 0, the object itself, sorts before its numbered versions. Apply therefore meets the
    // deletion of an object before any change to one of its versions.
    return std::pair(a->first.id, a->first.version) < std::pair(b->first.id, b->first.version);
  });
  return ordered;
}

// Erases `key`'s stored object, if any.
void EraseStored(StoreData& data, const ObjectKey& key) {
  auto it = data.objects.find(key);
  if (it == data.objects.end()) return;
  Unplace(it->second);
  data.objects.erase(it);
}

}  // namespace

// ---- The store

Store::Store() : data_(new StoreData) {}

Store::~Store() {
  UnplaceAll(*data_);
  delete data_;
}

Store& Store::Get() {
  // Destroyed at exit, so that every value it holds is released.
  static Store store;
  return store;
}

// Snapshots taken earlier are kept, so a reference from TakeSnapshot stays good and can still be
// restored afterwards.
void Store::Reset() {
  std::unique_lock lock(data_->mutex);
  UnplaceAll(*data_);
  data_->objects.clear();
  data_->versions.clear();
  data_->next_runtime = 1;
  data_->caches.Clear();
  data_->pin_model_objects = false;
  // An empty mark names no snapshot, so GetCurrentSnapshot answers null whatever the counters say.
  data_->snapshot_mark = {};
}

// Gives a handle for any key, stored or not, so having one does not prove that the object exists.
// A stored object's own handle is preferred, as its record knows its entry and spares later reads
// the look-up.
CJuxObject Store::MakeObject(const ObjectKey& key) const {
  {
    std::shared_lock lock(data_->mutex);
    auto it = data_->objects.find(key);
    if (it != data_->objects.end()) return it->second.handle;
  }
  return AdoptObject(JuxObjectImp::New(key));
}

// Gives nullopt for a value that is no object. A key says nothing about existence either.
std::optional<ObjectKey> Store::KeyOf(const CJuxValue& value) {
  const JuxObjectImp* imp = GetObjectImp(value);
  if (imp == nullptr) return std::nullopt;
  return imp->key;
}

std::optional<ObjectRef> Store::RefOf(const CJuxValue& value) {
  const JuxObjectImp* imp = GetObjectImp(value);
  if (imp == nullptr) return std::nullopt;
  return ObjectRef(*imp);
}

ObjectRef::ObjectRef(const JuxObjectImp& record) : key(record.key), record(&record) {}

bool Store::Exists(const CJuxTransaction& transaction, const ObjectKey& key) const {
  const LockedStoreView view(*data_, transaction.GetImp());
  return view.Exists(key);
}

ObjectId Store::GetClass(const CJuxTransaction& transaction, const ObjectRef& object) const {
  const LockedStoreView view(*data_, transaction.GetImp(), object);
  return view.GetClass(object.key);
}

// Has three answers: nullopt for an object the transaction does not see, else whether its class
// defines the attribute. The class is taken from the transaction, its definition from the
// committed schema.
std::optional<bool> Store::HasAttribute(const CJuxTransaction& transaction, const ObjectRef& object,
                                        ObjectId attribute) const {
  const LockedStoreView view(*data_, transaction.GetImp(), object);
  const ObjectId class_id = view.GetClass(object.key);
  if (class_id == 0) return std::nullopt;
  // The second view takes no locks; those of `view` cover it.
  return StoreView(*data_, nullptr).ClassDefines(class_id, attribute);
}

std::optional<ObjectKey> Store::FindVersion(ObjectId id, const WytGuiBase::DateTime& stamp) const {
  const LockedStoreView view(*data_, nullptr);
  return view.FindVersion(id, stamp);
}

VersionInfo Store::GetVersion(const ObjectKey& key) const {
  const LockedStoreView view(*data_, nullptr);
  return view.GetVersion(key);
}

std::vector<ObjectId> Store::GetObjectsOfClass(const CJuxTransaction& transaction,
                                               ObjectId class_id, bool derived) const {
  const LockedStoreView view(*data_, transaction.GetImp());
  // Goes through all objects of the store on each call, so the cost grows with the store and not
  // with the class.
  std::vector<ObjectId> ids = view.GetAllObjects();
  std::erase_if(ids, [&](ObjectId id) {
    const ObjectId object_class = view.GetClass(ObjectKey{id, 0});
    return derived ? !view.IsDerivedFrom(object_class, class_id) : object_class != class_id;
  });
  return ids;
}

bool Store::IsDerivedFrom(ObjectId class_id, ObjectId base) const {
  const LockedStoreView view(*data_, nullptr);
  return view.IsDerivedFrom(class_id, base);
}

std::vector<ObjectId> Store::GetBaseClasses(ObjectId class_id) const {
  const LockedStoreView view(*data_, nullptr);
  return view.ReadObjects(ObjectKey{class_id, 0}, Meta::kBaseClasses);
}

std::vector<ObjectId> Store::GetDerivedClasses(ObjectId class_id) const {
  // Locks and unlocks on its own, so it has to be finished before the view below takes the lock.
  std::vector<ObjectId> classes = GetObjectsOfClass(CJuxTransaction(), Meta::kObjectClass, true);
  // One view for the whole filter, not a lock per class.
  const LockedStoreView view(*data_, nullptr);
  std::erase_if(classes,
                [&](ObjectId id) { return id == class_id || !view.IsDerivedFrom(id, class_id); });
  return classes;
}

bool Store::ClassDefines(ObjectId class_id, ObjectId attribute) const {
  const LockedStoreView view(*data_, nullptr);
  return view.ClassDefines(class_id, attribute);
}

std::optional<AttributeInfo> Store::GetAttributeInfo(ObjectId attribute) const {
  const LockedStoreView view(*data_, nullptr);
  return view.GetAttributeInfo(attribute);
}

// Takes no lock, so it may be called with the mutex held, as TakeSnapshot, RestoreSnapshot and
// GetCurrentSnapshot do.
std::uint64_t Store::GetSchemaGeneration() const {
  return data_->caches.generation.load(std::memory_order_acquire);
}

// `list` is set only when the check passes; on a refusal it keeps what it held. ReadElement,
// ReadText and ReadCount treat their results the same way.
HRESULT Store::Read(const CJuxTransaction& transaction, const ObjectRef& object, ObjectId attribute,
                    CJuxValue& list) const {
  return ReadChecked(*data_, transaction, object, attribute,
                     [&](const StoreView& view) { list = view.ReadList(object.key, attribute); });
}

HRESULT Store::ReadElement(const CJuxTransaction& transaction, const ObjectRef& object,
                           ObjectId attribute, std::uint32_t index, CJuxValue& value) const {
  return ReadChecked(*data_, transaction, object, attribute, [&](const StoreView& view) {
    value = view.ReadElement(object.key, attribute, index);
  });
}

HRESULT Store::ReadText(const CJuxTransaction& transaction, const ObjectRef& object,
                        ObjectId attribute, CJuxString& text) const {
  const ObjectId language = CurrentSession().language;
  return ReadChecked(*data_, transaction, object, attribute, [&](const StoreView& view) {
    // The visitor gets the list while the locks are held. TextOfList returns a string handle of
    // its own, which stays good after they are released.
    view.VisitList(object.key, attribute, [&](const CJuxValue& list) {
      text = TextOfList(*data_, list, attribute, language);
    });
  });
}

HRESULT Store::ReadCount(const CJuxTransaction& transaction, const ObjectRef& object,
                         ObjectId attribute, std::uint32_t& count) const {
  return ReadChecked(*data_, transaction, object, attribute, [&](const StoreView& view) {
    count = view.VisitList(object.key, attribute,
                           [](const CJuxValue& values) { return values.GetValueCount(); });
  });
}

HRESULT Store::CheckRead(const CJuxTransaction& transaction, const ObjectRef& object,
                         ObjectId attribute, bool raise) const {
  const SessionView session = CurrentSession();
  Failure failure;
  {
    const LockedStoreView view(*data_, transaction.GetImp(), object);
    failure = CheckReadIn(view, object.key, attribute, session);
  }
  if (failure.error == 0) return S_OK;
  // Without `raise` the caller gets the code of the error and no kernel error is raised, which
  // suits a mere probe.
  return raise ? failure.Raise() : GetErrorCode(failure.error);
}

// Asks what Write asks before it converts the list, so S_OK here does not promise that the values
// themselves will be accepted.
HRESULT Store::CheckWrite(const CJuxTransaction& transaction, const ObjectKey& key,
                          ObjectId attribute, bool raise) const {
  const SessionView session = CurrentSession();
  Failure failure;
  {
    const LockedStoreView view(*data_, transaction.GetImp());
    failure = CheckWriteIn(view, key, attribute, session);
  }
  if (failure.error == 0) return S_OK;
  return raise ? failure.Raise() : GetErrorCode(failure.error);
}

HRESULT Store::ConvertForAttribute(ObjectId attribute, const CJuxValue& list,
                                   CJuxValue& converted) const {
  Failure failure;
  {
    // Works on the committed schema: an attribute that so far exists only in an open transaction
    // is refused with kErrNoAttribute. No right is asked for, since nothing is read or written.
    const LockedStoreView view(*data_, nullptr);
    const auto info = view.GetAttributeInfo(attribute);
    failure = info ? ConvertList(view, *info, list, converted)
                   : Failure{Meta::kErrNoAttribute, Address::FromID(attribute).ToString()};
  }
  return failure.error == 0 ? S_OK : failure.Raise();
}

// Asks neither for a right nor for a definition. A caller that passes the result on to a session
// has to check the session's right itself.
CJuxValue Store::ReadUnchecked(const CJuxTransaction& transaction, const ObjectKey& key,
                               ObjectId attribute) const {
  const LockedStoreView view(*data_, transaction.GetImp());
  return view.ReadList(key, attribute);
}

CJuxValue Store::ReadUncheckedOwnOrClass(const CJuxTransaction& transaction,
                                         const ObjectRef& object, ObjectId attribute) const {
  const LockedStoreView view(*data_, transaction.GetImp(), object);
  // The object's own first value wins; its class object is asked only when there is none. An
  // object without the attribute whose class holds "x" thus answers "x". Values after the first
  // are not looked at.
  for (const ObjectKey& holder : {object.key, ObjectKey{view.GetClass(object.key), 0}}) {
    CJuxValue first = view.ReadElement(holder, attribute, 0);
    if (HasValue(first)) return first;
  }
  return CJuxValue();
}

std::optional<ObjectKey> Store::ReadUncheckedKey(const CJuxTransaction& transaction,
                                                 const ObjectKey& key, ObjectId attribute) const {
  const LockedStoreView view(*data_, transaction.GetImp());
  return view.VisitList(key, attribute, KeyOf);
}

HRESULT Store::Write(const CJuxTransaction& transaction, const ObjectKey& key, ObjectId attribute,
                     const CJuxValue& list) const {
  JuxTransactionImp* tx = transaction.GetImp();
  if (tx == nullptr) return E_POINTER;
  const SessionView session = CurrentSession();
  Failure failure;
  {
    const LockedStoreView view(*data_, tx);
    failure = CheckWriteIn(view, key, attribute, session);
    CJuxValue converted;
    if (failure.error == 0) {
      failure = ConvertList(view, *view.GetAttributeInfo(attribute), list, converted);
    }
    if (failure.error == 0) {
      // Recorded while the view is still locked, so the checks above still hold for what is
      // written. Only the innermost scope changes; the store sees the value when the change set is
      // applied.
      tx->scopes.back()[key].attributes.Set(attribute, std::move(converted));
      if (IsSchemaAttribute(attribute)) tx->schema_changed = true;
      return S_OK;
    }
  }
  return failure.Raise();
}

bool Store::CheckRight(const CJuxTransaction& transaction, const ObjectKey& key,
                       ObjectId right) const {
  const SessionView session = CurrentSession();
  const LockedStoreView view(*data_, transaction.GetImp());
  return HoldsRight(view, key, right, session);
}

bool Store::SubjectHasRight(const CJuxTransaction& transaction, const ObjectKey& key,
                            ObjectId right, ObjectId subject) const {
  const LockedStoreView view(*data_, transaction.GetImp());
  const ObjectId class_id = view.GetClass(key);
  return class_id != 0 && view.SubjectHasRight(key, class_id, right, subject);
}

bool Store::IsInSharedTree(ObjectId root, ObjectId id) const {
  // Looks at the committed state, so a child added in an open transaction does not yet count as
  // shared.
  const LockedStoreView view(*data_, nullptr);
  return view.IsInSharedTree(root, id);
}

std::vector<ObjectId> Store::GetUserRoles(const CJuxTransaction& transaction, ObjectId user) const {
  const LockedStoreView view(*data_, transaction.GetImp());
  return view.GetUserRoles(user);
}

// Reads kObjName with no check of a right, unlike GetName.
std::string Store::GetReferenceName(const CJuxTransaction& transaction, ObjectId id) const {
  const LockedStoreView view(*data_, transaction.GetImp());
  return view.ReadString(ObjectKey{id, 0}, Meta::kObjName);
}

std::string Store::GetName(const CJuxTransaction& transaction, const ObjectRef& object,
                           ObjectId language) const {
  const SessionView session = CurrentSession();
  const LockedStoreView view(*data_, transaction.GetImp(), object);
  // A session that may not read the object gets an empty name, the same answer as for an object
  // that does not exist.
  if (!HoldsRight(view, object.key, Meta::kRightRead, session)) return {};
  return view.GetName(object.key, language != 0 ? language : session.language);
}

std::string Store::PickLanguageText(const CJuxValue& list, ObjectId language) const {
  // A language of 0 stands for the one of the current session. It is settled before the view takes
  // its locks.
  const ObjectId wanted = language != 0 ? language : CurrentSession().language;
  const LockedStoreView view(*data_, nullptr);
  return view.PickLanguageText(list, wanted);
}

std::int64_t Store::PickLanguageEntry(const CJuxValue& list, ObjectId language) const {
  const ObjectId wanted = language != 0 ? language : CurrentSession().language;
  const LockedStoreView view(*data_, nullptr);
  return view.PickLanguageEntry(list, wanted);
}

namespace {

struct ReferenceKey {
  ObjectId id = 0;
  bool with_version = false;
  bool simple = false;
  friend bool operator==(const ReferenceKey&, const ReferenceKey&) = default;
};

struct ReferenceKeyHash {
  std::size_t operator()(const ReferenceKey& key) const {
    // The factor 4 leaves room for the two flags below the id. An id that hashes to 5, with
    // version and not simple, gives 5 * 4 + 2 = 22, and the four flag pairs of one id all differ.
    return std::hash<ObjectId>()(key.id) * 4 + (key.with_version ? 2 : 0) + (key.simple ? 1 : 0);
  }
};

// Requests name the same few objects over and over (the request history,
// traces), so each thread keeps the references it formed of the committed
// state until the next commit.
using ThreadReferences = GenerationMemo<ReferenceKey, CJuxString, ReferenceKeyHash, 1024>;

}  // namespace

CJuxString Store::FormReference(const CJuxTransaction& transaction, ObjectId id, bool with_version,
                                bool simple) const {
  auto form = [&] {
    const LockedStoreView view(*data_, transaction.GetImp());
    return CJuxString::FromCStr(view.GetReference(id, with_version, simple).c_str());
  };
  // Taken first: a commit while the reference is formed drops it at once.
  const std::uint64_t generation = GetSchemaGeneration();
  // A transaction may show names that are never committed, so what it shows is formed anew each
  // time and stays out of the thread's memo.
  if (!ShowsCommittedState(transaction)) return form();
  thread_local ThreadReferences references;
  // Drops the references kept for another generation, so none formed before the last commit is
  // found below.
  references.HoldFor(generation);
  return references.FindOrKeep({id, with_version, simple}, form);
}

std::string Store::GetReference(const CJuxTransaction& transaction, ObjectId id,
                                bool with_version) const {
  return CJuxString::GetChars(FormReference(transaction, id, with_version, false));
}

std::string Store::GetSimpleReference(const CJuxTransaction& transaction, ObjectId id,
                                      bool with_version) const {
  return CJuxString::GetChars(FormReference(transaction, id, with_version, true));
}

CJuxString Store::GetReferenceText(const CJuxTransaction& transaction, ObjectId id,
                                   bool with_version) const {
  return FormReference(transaction, id, with_version, false);
}

CJuxString Store::GetSimpleReferenceText(const CJuxTransaction& transaction, ObjectId id,
                                         bool with_version) const {
  return FormReference(transaction, id, with_version, true);
}

ObjectId Store::GetComponentObject(std::uint16_t component) const {
  const LockedStoreView view(*data_, nullptr);
  return view.GetDomainComponent(1, component);
}

ObjectId Store::GetComponentOf(const CJuxTransaction& transaction, ObjectId id) const {
  const LockedStoreView view(*data_, transaction.GetImp());
  return view.GetComponentOf(id);
}

ObjectId Store::FindComponent(std::string_view reference) const {
  const LockedStoreView view(*data_, nullptr);
  return view.FindComponent(reference);
}

ObjectId Store::FindByReference(std::string_view reference, ObjectId kind) const {
  const LockedStoreView view(*data_, nullptr);
  return view.FindByReference(reference, kind);
}

// Tries an address, then an identification, then a reference name. A text that parses as one of
// the first two is settled there: JUX.1.500.1.100 without such an object gives nullopt and is not
// tried as a name. An address with a time stamp leads to a version, one without to the object
// itself.
std::optional<ObjectKey> Store::Resolve(std::string_view text) const {
  const LockedStoreView view(*data_, nullptr);
  if (auto parsed = ParseAddress(text)) {
    const ObjectId id = parsed->address.GetID();
    if (parsed->stamp) return view.FindVersion(id, *parsed->stamp);
    if (view.Exists(ObjectKey{id, 0})) return ObjectKey{id, 0};
    return std::nullopt;
  }
  if (auto identification = ParseIdentification(text)) {
    const ObjectKey key{identification->id, identification->version};
    if (view.Exists(key)) return key;
    return std::nullopt;
  }
  if (const ObjectId id = view.FindByReference(text, 0)) return ObjectKey{id, 0};
  return std::nullopt;
}

ObjectId Store::AllocateRuntimeId() {
  std::shared_lock lock(data_->mutex);
  for (;;) {
    // The counter is atomic, so threads that share the lock still draw different numbers. A number
    // whose object is already stored is skipped and not given back: with the counter at 7 and
    // object 7 stored, the call returns 8 and leaves the counter at 9.
    const std::uint32_t number = data_->next_runtime.fetch_add(1);
    const ObjectId id = MakeId(Meta::kRuntimeComponent, number);
    if (!data_->objects.contains(ObjectKey{id, 0})) return id;
  }
}

// Moves the counter past an id that was assigned elsewhere, so AllocateRuntimeId will not hand it
// out. Ids of other components do not touch the counter.
void Store::ReserveRuntimeId(ObjectId id) {
  const Address address = Address::FromID(id);
  if (address.minor != Meta::kRuntimeComponent) return;
  std::uint32_t next = data_->next_runtime.load();
  // A failed exchange reloads `next` and the condition is tested again, so the counter only moves
  // forward: for object 9, a counter at 5 becomes 10 and one at 12 stays.
  while (next <= address.object &&
         !data_->next_runtime.compare_exchange_weak(next, address.object + 1)) {
  }
}

const StoreSnapshot& Store::TakeSnapshot() {
  std::unique_lock lock(data_->mutex);
  auto snapshot = std::make_unique<StoreSnapshot>();
  // The copied entries share their handles' records with the live store, and those records go on
  // pointing at the live entries, not at the copies.
  snapshot->objects = data_->objects;
  snapshot->versions = data_->versions;
  snapshot->next_runtime = data_->next_runtime.load();
  // Set before the push, which moves `snapshot` away. The mark says that the store equals this
  // snapshot for as long as both numbers stay the same.
  data_->snapshot_mark = {snapshot.get(), GetSchemaGeneration(), snapshot->next_runtime};
  data_->snapshots.push_back(std::move(snapshot));
  // The store owns the snapshot through a pointer, so the reference stays good when the list of
  // snapshots grows.
  return *data_->snapshots.back();
}

void Store::RestoreSnapshot(const StoreSnapshot& snapshot) {
  std::unique_lock lock(data_->mutex);
  // Has to come before the assignment, which replaces the entries that the records point at;
  // PlaceAll then points the records at the new ones.
  UnplaceAll(*data_);
  data_->objects = snapshot.objects;
  PlaceAll(*data_);
  data_->versions = snapshot.versions;
  data_->next_runtime = snapshot.next_runtime;
  data_->caches.Clear();
  data_->pin_model_objects = false;
  // Set after the caches are cleared, because clearing moves the generation on. A mark taken
  // earlier would make GetCurrentSnapshot answer null right after a restore.
  data_->snapshot_mark = {&snapshot, GetSchemaGeneration(), snapshot.next_runtime};
}

const StoreSnapshot* Store::GetCurrentSnapshot() const {
  std::shared_lock lock(data_->mutex);
  const SnapshotMark& mark = data_->snapshot_mark;
  // A commit with changes moves the generation, and drawing a runtime id moves the counter. Either
  // makes the snapshot count as outdated, even when no object was created with the id.
  const bool unchanged =
      mark.generation == GetSchemaGeneration() && mark.next_runtime == data_->next_runtime.load();
  return unchanged ? mark.snapshot : nullptr;
}

void Store::PinModelObjects() {
  std::unique_lock lock(data_->mutex);
  // The flag makes Apply pin the records of model objects created from now on; the loop takes care
  // of those already stored. Reset and RestoreSnapshot clear the flag, so pinning has to be asked
  // for again after them.
  data_->pin_model_objects = true;
  for (const auto& [key, object] : data_->objects) {
    if (!IsModelObject(key)) continue;
    PinRecord(object);
    for (const AttributeEntry& entry : object.attributes) PinValue(entry.List());
  }
}

// ---- The kernel's inner door

std::optional<ObjectKey> StoreAccess::Apply(ChangeSet& changes) {
  // A commit that changed nothing keeps the schema's answers: every request
  // commits, and each would otherwise rebuild them over the whole store.
  if (changes.empty()) return std::nullopt;
  StoreData& data = *Store::Get().data_;
  std::unique_lock lock(data.mutex);
  // The whole set is tested before anything is changed, so a commit is taken in full or not at
  // all. The key returned names an object that is to be changed or deleted but is no longer
  // stored; `changes` is then left as it was. Nullopt means success.
  for (const auto& [key, change] : changes) {
    if (!change.created && !data.objects.contains(key)) return key;
  }
  // Written once every created object is in place, so that values may name
  // objects the same commit creates.
  std::vector<std::pair<ObjectKey, ObjectId>> written;
  for (auto* keyed : InKeyOrder(changes)) {
    const ObjectKey& key = keyed->first;
    ObjectChange& change = keyed->second;
    // Comes before the test of `created`, so an object both created and deleted within the set
    // leaves nothing behind. EraseStored passes over a key that is not stored.
    if (change.deleted) {
      EraseStored(data, key);
      // Version 0 is the object itself, and its deletion takes along the versions listed for its
      // id.
      if (key.version == 0) {
        auto versions = data.versions.find(key.id);
        if (versions != data.versions.end()) {
          for (const VersionEntry& entry : versions->second) {
            EraseStored(data, ObjectKey{key.id, entry.number});
          }
          data.versions.erase(versions);
        }
      }
      continue;
    }
    if (change.created) {
      StoredObject& object = data.objects[key];
      object.attributes.Reserve(change.attributes.size());
      object.class_id = change.class_id;
      // The key may already have an entry, whose old record must let go of it before its handle is
      // replaced.
      Unplace(object);
      object.handle = std::move(change.handle);
      Place(key, object);
      object.version = change.version;
      if (data.pin_model_objects && IsModelObject(key)) PinRecord(object);
      if (key.version != 0) {
        auto& versions = data.versions[key.id];
        versions.push_back(VersionEntry{change.version.date, key.version});
        // Keeps the versions of an object in order of date. The sort is stable, so versions of the
        // same date stay in the order they were added.
        std::stable_sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
          return WytGuiBase::CompareDateTime(a.date, b.date) < 0;
        });
      }
    }
    auto it = data.objects.find(key);
    if (it == data.objects.end()) continue;  // its deletion came first
    for (AttributeEntry& entry : change.attributes) {
      // An attribute without values is not stored at all; writing an empty list is how a value is
      // removed.
      if (entry.List().GetValueCount() == 0) {
        it->second.attributes.Erase(entry.Attribute());
      } else {
        it->second.attributes.Set(entry.Attribute(), entry.TakeList());
        written.emplace_back(key, entry.Attribute());
      }
    }
  }
  for (const auto& [key, attribute] : written) {
    auto it = data.objects.find(key);
    if (it == data.objects.end()) continue;  // a later deletion took it
    auto value = it->second.attributes.Find(attribute);
    if (value != it->second.attributes.end()) ShareStoredRecords(data, *value);
  }
  // Still under the exclusive lock, so no reader that locks the store meets the new objects with
  // answers cached from the old ones.
  data.caches.Clear();
  changes.clear();
  return std::nullopt;
}

// Asks for no right and does not check that class_id names a class; callers answer for both. The
// object exists only in the transaction until its change set is applied.
HRESULT StoreAccess::Create(const CJuxTransaction& transaction, const ObjectKey& key,
                            ObjectId class_id, const VersionInfo& version, CJuxObject* handle) {
  JuxTransactionImp* tx = transaction.GetImp();
  if (tx == nullptr) return E_POINTER;
  StoreData& data = *Store::Get().data_;
  const LockedStoreView view(data, tx);
  if (key.id == 0 || class_id == 0 || view.Exists(key)) return E_INVALIDARG;
  // A version needs its object, which may have been created in the same transaction.
  if (key.version != 0 && !view.Exists(ObjectKey{key.id, 0})) return E_INVALIDARG;
  ObjectChange& change = tx->scopes.back()[key];
  // Starts from an empty change, so a deletion or values recorded earlier for this key in the same
  // scope do not carry over.
  change = ObjectChange{};
  change.created = true;
  change.class_id = class_id;
  change.handle = AdoptObject(JuxObjectImp::New(key, class_id));
  change.version = version;
  // Set for every new object, as it may itself be a class, an attribute or a grant.
  tx->schema_changed = true;
  if (handle != nullptr) *handle = change.handle;
  return change.handle.GetResult();
}

// Stores the list as it is given, with no check of rights, definition or type and no conversion,
// so the caller has to bring values that fit the attribute.
HRESULT StoreAccess::WriteRaw(const CJuxTransaction& transaction, const ObjectKey& key,
                              ObjectId attribute, CJuxValue list) {
  JuxTransactionImp* tx = transaction.GetImp();
  if (tx == nullptr) return E_POINTER;
  // No view is made here that would lock the transaction, so its mutex is taken directly.
  std::lock_guard lock(tx->mutex);
  tx->scopes.back()[key].attributes.Set(attribute, std::move(list));
  tx->schema_changed = true;
  return S_OK;
}

bool StoreAccess::HasClass(const CJuxTransaction& transaction, ObjectId id, ObjectId class_id) {
  const LockedStoreView view(*Store::Get().data_, transaction.GetImp());
  return view.HasClass(ObjectKey{id, 0}, class_id);
}

// Sees attributes that the transaction has created or changed, where Store::GetAttributeInfo knows
// the committed ones only.
std::optional<AttributeInfo> StoreAccess::GetAttributeInfo(const CJuxTransaction& transaction,
                                                           ObjectId attribute) {
  const LockedStoreView view(*Store::Get().data_, transaction.GetImp());
  return view.GetAttributeInfo(attribute);
}

// Puts change sets through the checks an ordinary write would face and converts their values. The
// sets are moved into a temporary transaction and given back only on success, so after a refusal
// the caller must not go on using `scopes`.
HRESULT StoreAccess::CheckRestored(std::vector<ChangeSet>& scopes) {
  const SessionView session = CurrentSession();
  const StoreData& data = *Store::Get().data_;
  // Each scope is checked as it stands on the scopes around it.
  JuxTransactionImp restored;
  restored.scopes.clear();
  // The restored sets may hold classes and attributes of their own, so the transaction counts as
  // one that changes the schema.
  restored.schema_changed = true;
  Failure failure;
  for (ChangeSet& scope : scopes) {
    restored.scopes.push_back(std::move(scope));
    const LockedStoreView view(data, &restored);
    // In `view` a deleted object is already gone and nobody would hold a right on it, so the right
    // to delete is judged by the committed state.
    const StoreView before(data, nullptr);
    for (auto& [key, change] : restored.scopes.back()) {
      if (change.created && !view.HasClass(ObjectKey{change.class_id, 0}, Meta::kObjectClass)) {
        failure = {Meta::kErrRestoreDamaged, {}};
      } else if (change.deleted && !change.created &&
                 !HoldsRight(before, key, Meta::kRightChange, session)) {
        failure = {Meta::kErrNoChangeAccess, Address::FromID(key.id).ToString()};
      }
      for (AttributeEntry& entry : change.attributes) {
        if (failure.error != 0) break;
        failure = CheckWriteIn(view, key, entry.Attribute(), session);
        CJuxValue converted;
        if (failure.error == 0) {
          failure =
              ConvertList(view, *view.GetAttributeInfo(entry.Attribute()), entry.List(), converted);
        }
        // The converted list replaces the restored one, so later scopes and the commit work with
        // checked values.
        if (failure.error == 0) entry.SetList(std::move(converted));
      }
      if (failure.error != 0) break;
    }
    if (failure.error != 0) break;
  }
  // Raised after the loop, when the last view has released its locks.
  if (failure.error != 0) return failure.Raise();
  scopes = std::move(restored.scopes);
  return S_OK;
}

// Asks the store alone: an object that an open transaction has created does not count, one it has
// deleted still does.
bool StoreAccess::IsCommitted(ObjectId id) {
  StoreData& data = *Store::Get().data_;
  std::shared_lock lock(data.mutex);
  return data.objects.contains(ObjectKey{id, 0});
}

// Lets the transaction write attributes of a version that CheckWriteIn otherwise refuses with
// kErrVersionReadOnly; the change right is still required. The flag holds until it is set back,
// and without a transaction the call does nothing.
void StoreAccess::SetPrivileged(const CJuxTransaction& transaction, bool privileged) {
  if (JuxTransactionImp* tx = transaction.GetImp()) {
    std::lock_guard lock(tx->mutex);
    tx->privileged = privileged;
  }
}

bool StoreAccess::IsPrivileged(const JuxTransactionImp* tx) {
  return tx != nullptr && tx->privileged;
}

// Gives the committed name without asking for a right. It locks the store, so it must not be
// called while a view is open.
std::string StoreAccess::GetRefusalName(ObjectId id) {
  const LockedStoreView view(*Store::Get().data_, nullptr);
  return view.GetName(ObjectKey{id, 0}, 0);
}

}  // namespace JuxLib
