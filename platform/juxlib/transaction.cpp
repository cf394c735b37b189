/*
 * Keeps uncommitted changes in a stack of change sets, one per scope, and hands them to the store
 * when the root scope commits. Deletions and restored texts are checked before the stack is
 * touched. An inner commit folds the last set into the one before it through MergeChanges, while a
 * root commit passes the only set to StoreAccess::Apply. Handles share one counted implementation,
 * whose mutex guards the scopes and the variables. The stack must hold at least one set, since
 * Commit and Abort take its last set without asking. Variables live beside the scopes and lose
 * their contents when they are set.
 */
#include "juxlib/transaction.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/backuptext.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/session.h"
#include "juxlib/storeaccess.h"
#include "juxlib/valueconvert.h"

#include <algorithm>
#include <new>
#include <optional>

namespace JuxLib {
namespace {

using VariableKey = std::pair<ObjectId, std::uint32_t>;

// Walks the scopes from the innermost out to the first change of `key`
// that creates or deletes it; nullopt when none does.
std::optional<bool> CreatedNotDeleted(const JuxTransactionImp& tx, const ObjectKey& key) {
  // An entry that only changes attributes says nothing about whether the object exists, so the
  // walk passes it and goes on outward. With the object created in scope 0 and an attribute
  // changed in scope 1, scope 1 is skipped and scope 0 answers true.
  for (auto scope = tx.scopes.rbegin(); scope != tx.scopes.rend(); ++scope) {
    auto it = scope->find(key);
    if (it == scope->end()) continue;
    if (it->second.deleted) return false;
    if (it->second.created) return true;
  }
  return std::nullopt;
}

// Declared ahead because the two functions call each other: a list may hold aggregates, and the
// fields of an aggregate hold lists.
HRESULT RemoveAggregateContents(const CJuxValue& aggregate, CJuxValue& out);

// `value` without contents: a content gives the blank value and is left out
// of lists, also of the fields of aggregates, which are copied when they
// change. S_FALSE, with `out` untouched, when the value holds none.
HRESULT RemoveContents(const CJuxValue& value, CJuxValue& out) {
  if (value.GetTag() == JuxTag::kContent) {
    out = CJuxValue();
    return S_OK;
  }
  if (value.GetTag() == JuxTag::kAggregate) return RemoveAggregateContents(value, out);
  if (!value.IsArray()) return S_FALSE;
  // The new list is built while looking and thrown away when nothing changed. From a text, a
  // content and an aggregate with a content field it takes the text, skips the content and takes a
  // stripped copy of the aggregate.
  CJuxValueArray kept;
  bool changed = false;
  const CJuxValue* element = CJuxValueArray::GetData(value);
  for (std::uint32_t i = 0, count = value.GetValueCount(); i < count; ++i, ++element) {
    CJuxValue stripped;
    HRESULT hr = RemoveContents(*element, stripped);
    if (FAILED(hr)) return hr;
    // S_FALSE is a success code too, so only a comparison with S_OK tells a changed element from
    // an untouched one.
    changed |= hr == S_OK;
    // The content has already set `changed`; it is skipped here so that no blank element takes its
    // place in the list.
    if (element->GetTag() == JuxTag::kContent) continue;
    hr = kept.Append(hr == S_OK ? stripped : *element);
    if (FAILED(hr)) return hr;
  }
  if (!changed) return S_FALSE;
  out = std::move(kept);
  return S_OK;
}

// Strips the fields into a side list first and makes a new aggregate of the same type only when
// one of them changed. The given aggregate is not written, so the caller's value keeps its
// contents.
HRESULT RemoveAggregateContents(const CJuxValue& aggregate, CJuxValue& out) {
  const JuxAggregateImp* imp = GetAggregateImp(aggregate);
  if (imp == nullptr) return S_FALSE;
  std::vector<std::pair<ObjectId, CJuxValue>> fields;
  bool changed = false;
  for (const auto& [attribute, list] : imp->fields) {
    CJuxValue stripped;
    const HRESULT hr = RemoveContents(list, stripped);
    if (FAILED(hr)) return hr;
    changed |= hr == S_OK;
    fields.emplace_back(attribute, hr == S_OK ? stripped : list);
  }
  if (!changed) return S_FALSE;
  JuxAggregateImp* copy = JuxAggregateImp::New(imp->type);
  if (copy == nullptr) return E_OUTOFMEMORY;
  // The handle takes over the copy before the fields are set; the raw pointer is used only while
  // `stripped` still holds it.
  CJuxAggregate stripped = AdoptAggregate(copy);
  for (auto& [attribute, list] : fields) copy->Set(attribute, std::move(list));
  out = std::move(stripped);
  return S_OK;
}

}  // namespace

// Folds the changes of an inner scope into the enclosing one, the inner change winning. Attribute
// lists merge one by one: an outer title "x" and note "y" with an inner title "z" give title "z"
// and note "y". Entries are moved out of `inner`, which the caller must not use afterwards.
void MergeChanges(ChangeSet& outer, ChangeSet&& inner) {
  for (auto& [key, change] : inner) {
    auto it = outer.find(key);
    if (it == outer.end()) {
      outer.emplace(key, std::move(change));
      continue;
    }
    ObjectChange& target = it->second;
    if (change.deleted) {
      // The object was created in the enclosing scope and is not in the store yet, so creation and
      // deletion cancel out and no entry remains.
      if (target.created) {
        outer.erase(it);
      } else {
        target.deleted = true;
        target.attributes.Clear();
      }
      continue;
    }
    // An object created in the inner scope brings its own attribute lists, so it replaces the
    // outer entry whole instead of merging with it.
    if (change.created) {
      target = std::move(change);
      continue;
    }
    for (AttributeEntry& entry : change.attributes)
      target.attributes.Set(entry.Attribute(), entry.TakeList());
  }
}

// The creation method is not looked at. A failed allocation gives a null handle with status
// E_OUTOFMEMORY, and writes through it then fail with E_POINTER.
CJuxTransaction::CJuxTransaction(int) : imp_(new (std::nothrow) JuxTransactionImp) {
  status_ = imp_ != nullptr ? S_OK : E_OUTOFMEMORY;
}

CJuxTransaction::CJuxTransaction(const CJuxTransaction& other) noexcept
    : status_(other.status_), imp_(other.imp_) {
  JuxTransactionEx::Link(imp_);
}

// The reference changes hands without touching the count, and the source ends up like a default
// handle: null, with status E_POINTER.
CJuxTransaction::CJuxTransaction(CJuxTransaction&& other) noexcept
    : status_(std::exchange(other.status_, E_POINTER)), imp_(std::exchange(other.imp_, nullptr)) {}

CJuxTransaction& CJuxTransaction::operator=(const CJuxTransaction& other) noexcept {
  // Linking first keeps the count above zero when both handles hold the same transaction, as in a
  // self-assignment; unlinking first could release it before it is linked again.
  JuxTransactionEx::Link(other.imp_);
  JuxTransactionEx::Unlink(imp_);
  imp_ = other.imp_;
  status_ = other.status_;
  return *this;
}

CJuxTransaction& CJuxTransaction::operator=(CJuxTransaction&& other) noexcept {
  // Without this test a self-move would give up the reference and then go on with the same
  // pointer.
  if (this != &other) {
    JuxTransactionEx::Unlink(imp_);
    imp_ = std::exchange(other.imp_, nullptr);
    status_ = std::exchange(other.status_, E_POINTER);
  }
  return *this;
}

CJuxTransaction::~CJuxTransaction() { JuxTransactionEx::Unlink(imp_); }

HRESULT CJuxTransaction::Commit(std::uint32_t) {
  if (imp_ == nullptr) return E_POINTER;
  std::lock_guard lock(imp_->mutex);
  if (imp_->scopes.size() > 1) {
    ChangeSet inner = std::move(imp_->scopes.back());
    // A moved-from set is valid but its contents are unspecified, so it is cleared to leave the
    // scope, which stays open, surely empty.
    imp_->scopes.back().clear();
    MergeChanges(imp_->scopes[imp_->scopes.size() - 2], std::move(inner));
    return S_OK;
  }
  ChangeSet& root = imp_->scopes.front();
  // Gathered before Apply, because the root is empty after a successful commit. Deleted objects
  // are left out, as they no longer exist by the time the list is made.
  std::vector<ObjectKey> touched;
  for (const auto& [key, change] : root) {
    if (!change.deleted) touched.push_back(key);
  }
  // The early return leaves the schema flag and the change locks as they were, in step with the
  // changes the transaction still holds.
  if (const std::optional<ObjectKey> vanished = StoreAccess::Apply(root)) {
    return RaiseKernelErrorAddressing(Meta::kErrNoObject, vanished->id);
  }
  imp_->schema_changed = false;
  imp_->change_locks.clear();
  CJuxValueArray objects;
  for (const ObjectKey& key : touched) {
    // The store has taken the changes by now, so a failed append ends the list early but does not
    // fail the commit.
    if (FAILED(objects.Append(Store::Get().MakeObject(key)))) break;
  }
  // Replaces the list of the previous root commit; a commit without changes therefore leaves an
  // empty list, not the older one.
  imp_->variables[VariableKey(Meta::kTxVarKernel, kTouchedObjectsVariable)] =
      TxVariable{std::move(objects), Meta::Sys(40)};
  return S_OK;
}

HRESULT CJuxTransaction::Abort() {
  if (imp_ == nullptr) return E_POINTER;
  std::lock_guard lock(imp_->mutex);
  imp_->scopes.back().clear();
  // The change locks go only with the root scope, since in a nested one the enclosing scopes may
  // still hold changes.
  if (imp_->scopes.size() == 1) imp_->change_locks.clear();
  return S_OK;
}

HRESULT CJuxTransaction::OpenScope() {
  if (imp_ == nullptr) return E_POINTER;
  std::lock_guard lock(imp_->mutex);
  imp_->scopes.emplace_back();
  return S_OK;
}

HRESULT CJuxTransaction::CloseScope() {
  if (imp_ == nullptr) return E_POINTER;
  std::lock_guard lock(imp_->mutex);
  // The root scope must stay, so a stack of one set has nothing to close.
  if (imp_->scopes.size() < 2) return E_UNEXPECTED;
  imp_->scopes.pop_back();
  return S_OK;
}

bool CJuxTransaction::IsModified() const {
  if (imp_ == nullptr) return false;
  std::lock_guard lock(imp_->mutex);
  return std::any_of(imp_->scopes.begin(), imp_->scopes.end(),
                     [](const ChangeSet& scope) { return !scope.empty(); });
}

bool CJuxTransaction::IsClone() const { return GetScopeDepth() > 0; }

std::uint32_t CJuxTransaction::GetScopeDepth() const {
  if (imp_ == nullptr) return 0;
  std::lock_guard lock(imp_->mutex);
  // The root is not counted: three sets on the stack give a depth of 2.
  return static_cast<std::uint32_t>(imp_->scopes.size() - 1);
}

CJuxString CJuxTransaction::Backup() const {
  if (imp_ == nullptr) {
    CJuxString failed;
    SetStatusValue(failed, E_POINTER);
    return failed;
  }
  const ObjectId user = CurrentSession().user;
  std::lock_guard lock(imp_->mutex);
  return CJuxString::FromCStr(WriteTransactionText(user, imp_->scopes).c_str());
}

// The text is read and checked into a local vector, and the transaction is touched only after both
// have passed, so a refusal leaves its scopes as they were.
HRESULT CJuxTransaction::Restore(std::string_view text, std::uint32_t) {
  if (imp_ == nullptr) return E_POINTER;
  const ObjectId user = CurrentSession().user;
  std::vector<ChangeSet> scopes;
  switch (ReadTransactionText(text, user, scopes)) {
    case RestoreFailure::kNone:
      break;
    case RestoreFailure::kNoChanges:
      return RaiseKernelError(Meta::kErrRestoreNoChanges);
    case RestoreFailure::kOtherUser:
      return RaiseKernelError(Meta::kErrRestoreOtherUser,
                              {Store::Get().GetReferenceName(CJuxTransaction(), user)});
    case RestoreFailure::kDamaged:
      return RaiseKernelError(Meta::kErrRestoreDamaged);
  }
  // The text may come from outside: its changes must be ones the session
  // could make now.
  if (HRESULT checked = StoreAccess::CheckRestored(scopes); FAILED(checked)) return checked;
  std::lock_guard lock(imp_->mutex);
  imp_->scopes = std::move(scopes);
  imp_->schema_changed = true;
  return S_OK;
}

HRESULT CJuxTransaction::Restore(const CJuxValue& text, std::uint32_t flag) {
  return Restore(std::string_view(CJuxString::GetChars(text)), flag);
}

// The class of `class_object` itself must derive from kObjectClass, which a plain object such as a
// document does not meet. A refused check and a failed creation both answer a blank object.
CJuxObject CJuxTransaction::CreateObject(const CJuxObject& class_object) {
  Store& store = Store::Get();
  const ObjectId class_id = class_object.GetID();
  if (!store.IsDerivedFrom(store.GetClass(*this, ObjectKey{class_id, 0}), Meta::kObjectClass)) {
    return CJuxObject();
  }
  const ObjectKey key{store.AllocateRuntimeId(), 0};
  CJuxObject created;
  if (FAILED(StoreAccess::Create(*this, key, class_id, VersionInfo{}, &created))) {
    return CJuxObject();
  }
  return created;
}

HRESULT CJuxTransaction::DeleteObject(const CJuxObject& object) {
  if (imp_ == nullptr) return E_POINTER;
  const auto key = Store::KeyOf(object);
  // Existence is asked through this transaction, so an object it has already deleted is refused
  // like an unknown one.
  if (!key || !Store::Get().Exists(*this, *key)) return RaiseKernelError(Meta::kErrNoObject);
  if (!Store::Get().CheckRight(*this, *key, Meta::kRightChange)) {
    return RaiseKernelError(Meta::kErrNoChangeAccess,
                            {CJuxString::GetChars(object.GetName(CJuxTransaction()))});
  }
  std::lock_guard lock(imp_->mutex);
  ChangeSet& scope = imp_->scopes.back();
  auto it = scope.find(*key);
  // Only a creation in this same scope can be dropped outright. An object created in scope 0 and
  // deleted in scope 1 gets a deletion mark in scope 1: Abort there brings it back, and Commit
  // there lets MergeChanges remove both entries.
  if (it != scope.end() && it->second.created) {
    scope.erase(it);
  } else {
    ObjectChange& change = scope[*key];
    change.deleted = true;
    change.attributes.Clear();
  }
  imp_->schema_changed = true;
  return S_OK;
}

bool CJuxTransaction::IsCreated(const CJuxObject& object) const {
  const auto key = Store::KeyOf(object);
  if (imp_ == nullptr || !key) return false;
  std::lock_guard lock(imp_->mutex);
  return CreatedNotDeleted(*imp_, *key).value_or(false);
}

bool CJuxTransaction::IsChanged(const CJuxObject& object, const CJuxObject& attribute) const {
  const auto key = Store::KeyOf(object);
  if (imp_ == nullptr || !key) return false;
  std::lock_guard lock(imp_->mutex);
  // All scopes are asked, as an outer change stays uncommitted whatever the inner ones hold.
  return std::any_of(imp_->scopes.begin(), imp_->scopes.end(), [&](const ChangeSet& scope) {
    auto it = scope.find(*key);
    return it != scope.end() && it->second.attributes.Contains(attribute.GetID());
  });
}

bool CJuxTransaction::IsDeleted(const CJuxObject& object) const {
  const auto key = Store::KeyOf(object);
  if (imp_ == nullptr || !key) return false;
  std::lock_guard lock(imp_->mutex);
  // The innermost creation or deletion decides; entries with attribute changes alone are passed
  // over, as in CreatedNotDeleted.
  for (auto scope = imp_->scopes.rbegin(); scope != imp_->scopes.rend(); ++scope) {
    auto it = scope->find(*key);
    if (it == scope->end()) continue;
    if (it->second.deleted) return true;
    if (it->second.created) return false;
  }
  return false;
}

// Writes nothing: a created object is already among the changes, so only its visibility is
// checked.
HRESULT CJuxTransaction::Persist(const CJuxObject& object) {
  const auto key = Store::KeyOf(object);
  if (imp_ == nullptr) return E_POINTER;
  if (!key || !Store::Get().Exists(*this, *key)) return RaiseKernelError(Meta::kErrNoObject);
  return S_OK;
}

CJuxValue CJuxTransaction::GetVariable(const CJuxObject& component, std::uint32_t id,
                                       const CJuxObject&) const {
  if (imp_ == nullptr) return CJuxValue();
  std::lock_guard lock(imp_->mutex);
  auto it = imp_->variables.find(VariableKey(component.GetID(), id));
  return it != imp_->variables.end() ? it->second.list : CJuxValue();
}

CJuxValue CJuxTransaction::GetVariableValue(const CJuxObject& component, std::uint32_t id,
                                            const CJuxObject& type, std::uint32_t index) const {
  return GetListElement(GetVariable(component, id, type), index);
}

HRESULT CJuxTransaction::SetVariable(const CJuxObject& component, std::uint32_t id,
                                     const CJuxObject& type, const CJuxValue& list) {
  if (imp_ == nullptr) return E_POINTER;
  if (component.GetID() == 0) return OLE_E_BLANK;
  // A blank list, or one that is blank once stripped, leaves this empty. The variable then exists
  // with its type but counts as having no value.
  CJuxValueArray values;
  if (HasValue(list)) {
    CJuxValue stripped;
    HRESULT result = RemoveContents(list, stripped);
    const CJuxValue& kept = result == S_OK ? stripped : list;
    // S_FALSE also passes SUCCEEDED, and `kept` is then the caller's own list.
    if (SUCCEEDED(result) && HasValue(kept)) result = values.Assign(kept);
    if (FAILED(result)) return result;
  }
  std::lock_guard lock(imp_->mutex);
  TxVariable& variable = imp_->variables[VariableKey(component.GetID(), id)];
  variable.list = std::move(values);
  variable.type = type.GetID();
  return S_OK;
}

HRESULT CJuxTransaction::SetVariableValue(const CJuxObject& component, std::uint32_t id,
                                          const CJuxObject& type, const CJuxValue& value,
                                          std::uint32_t index) {
  // Edits a copy of the list, so a refused index leaves the variable unchanged. The whole list
  // then goes back through SetVariable, which strips contents and records `type` anew.
  CJuxValue list = GetVariable(component, id, type);
  const HRESULT result = SetListElement(list, value, index);
  return FAILED(result) ? result : SetVariable(component, id, type, list);
}

bool CJuxTransaction::HasVariableValue(const CJuxObject& component, std::uint32_t id,
                                       const CJuxObject& type) const {
  return GetVariable(component, id, type).GetValueCount() > 0;
}

HRESULT CJuxTransaction::ClearVariable(const CJuxObject& component, std::uint32_t id) {
  if (imp_ == nullptr) return E_POINTER;
  std::lock_guard lock(imp_->mutex);
  // The remembered type goes with the list; clearing a variable that was not set also answers
  // S_OK.
  imp_->variables.erase(VariableKey(component.GetID(), id));
  return S_OK;
}

CJuxObject CJuxTransaction::GetVariableTypeDefinition(const CJuxObject& component,
                                                      std::uint32_t id) const {
  if (imp_ == nullptr) return CJuxObject();
  // The lock covers the lookup alone, and the type object is made after its release. An id of 0
  // stands for no variable or no type and gives a blank object.
  ObjectId type = 0;
  {
    std::lock_guard lock(imp_->mutex);
    auto it = imp_->variables.find(VariableKey(component.GetID(), id));
    if (it != imp_->variables.end()) type = it->second.type;
  }
  return type != 0 ? Store::Get().MakeObject(type) : CJuxObject();
}

}  // namespace JuxLib
