/*
 * Implements a dictionary value as a handle on a counted record of entries, each with a key, a
 * list of values, an optional definition and a multiple flag. Reads get the record with
 * GetDictionaryImp and answer a blank, zero or null when there is none. Writes go through Writable
 * first, which refuses a missing or frozen record, and change the record in place, so handles that
 * share it see the change; Split gives a handle a record of its own. List writes meet in SetList,
 * which checks for cycles and converts to the definition before it stores anything.
 */
#include "juxlib/dictionary.h"

#include "h/juxvaluearray.h"
#include "juxlib/backuptext.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"
#include "wytgui/refcount.h"

namespace JuxLib {
namespace {

// A null key is the same as the empty key.
std::string_view KeyText(const char* key) { return key != nullptr ? key : ""; }

// The record to change; null when the value holds none or the record is
// frozen.
JuxDictionaryImp* Writable(const CJuxDictionary& dictionary, HRESULT& result) {
  JuxDictionaryImp* imp = GetDictionaryImp(dictionary);
  // The two refusals differ: OLE_E_BLANK for no record, E_ACCESSDENIED for a frozen one. Callers
  // return `result` unchanged.
  result = imp == nullptr ? OLE_E_BLANK : imp->frozen ? E_ACCESSDENIED : S_OK;
  return SUCCEEDED(result) ? imp : nullptr;
}

// Refuses values that hold the dictionary being written.
HRESULT CheckNotHeld(const JuxDictionaryImp& imp, std::string_view key, const CJuxValue& list) {
  // Inline: most values written are scalars, which hold nothing.
  if (!IsContainer(list) || !HoldsDictionary(list, &imp)) return S_OK;
  // A dictionary reachable from its own entries would hold a reference to itself, and its count
  // could not fall to zero.
  return RaiseKernelError(Meta::kErrDictionaryHoldsItself, {key});
}

// An entry without a definition whose list of one value no one else holds.
bool IsOwnSingle(const DictionaryEntry& entry) {
  // A definition rules out the short way because the value must then be converted. A shared list
  // does too, since overwriting it would change the value for its other holders.
  return entry.definition == 0 && entry.list.IsArray() && entry.list.GetValueCount() == 1 &&
         WytGuiBase::IsUnshared(entry.list.GetPointer());
}

// SetEntry on a writable record.
HRESULT SetList(JuxDictionaryImp& imp, std::string_view key, const CJuxValue& list) {
  // Every check and conversion comes before the Upsert, so a refused write leaves the entry as it
  // was and adds no key.
  HRESULT result = CheckNotHeld(imp, key, list);
  if (FAILED(result)) return result;
  const DictionaryEntry* existing = imp.Find(key);
  // A list without a value is stored as an empty array for an entry with no definition: the key
  // then exists, so TestEntry is true.
  CJuxValue values = CJuxValueArray();
  if (existing != nullptr && existing->definition != 0) {
    result = JuxLib::Store::Get().ConvertForAttribute(existing->definition, list, values);
  } else if (HasValue(list)) {
    CJuxValueArray elements;
    result = elements.Assign(list);
    values = std::move(elements);
  }
  if (FAILED(result)) return result;
  // Only the list is replaced; the definition and the multiple flag of an existing entry stay.
  // `existing` is not used after this, as adding an entry may move the others.
  imp.Upsert(key).list = std::move(values);
  return S_OK;
}

// SetEntryToValue once the entry of `key` is found (null when missing).
HRESULT SetFoundToValue(JuxDictionaryImp& imp, DictionaryEntry* existing, const CJuxEntryKey& key,
                        const CJuxValue& value) {
  HRESULT result = S_OK;
  if (existing != nullptr && IsOwnSingle(*existing)) {
    // The same one-element list as a new one, without making it.
    if (result = CheckNotHeld(imp, key.Text(), value); FAILED(result)) return result;
    // Overwrites the single word inside the list, so the entry keeps its array and no new one is
    // made.
    static_cast<ValueArrayBlock*>(existing->list.GetPointer())->GetWords()[0] = value;
    return S_OK;
  }
  // A missing, shared, longer or defined entry takes the full way with a new one-element list.
  CJuxValueArray list;
  if (result = list.Append(value); FAILED(result)) return result;
  return SetList(imp, key.Text(), list);
}

// The entry at `hint` when it is the entry of `key`; keys are unique, so it
// is the key's entry wherever the hint came from. The keys are compared as
// PeekHintedEntry compares them, without a call.
template <class Imp>
auto* HintedEntry(Imp& imp, const CJuxEntryKey& key, std::uint32_t hint) {
  // A hint may be out of date or never set, so its range is tested before the entry is touched:
  // hint 5 with three entries gives null.
  auto* entry = hint < imp.entries.size() ? &imp.entries[hint] : nullptr;
  const std::string_view text = key.Text();
  // The lengths must match first, since SameKeyBytes is given only one length for both keys.
  return entry && entry->key.size() == text.size() &&
                 SameKeyBytes(entry->key.data(), text.data(), text.size())
             ? entry
             : nullptr;
}

// Null stands both for no record and for a missing key; callers that must tell them apart check
// the record themselves.
const DictionaryEntry* FindEntry(const CJuxDictionary& dictionary, const char* key) {
  const JuxDictionaryImp* imp = GetDictionaryImp(dictionary);
  return imp != nullptr ? imp->Find(KeyText(key)) : nullptr;
}

}  // namespace

CJuxDictionary CJuxDictionary::Create(std::uint32_t flags) {
  return AdoptDictionary(JuxDictionaryImp::New(flags));
}

std::uint32_t CJuxDictionary::GetEntryCount() const {
  const JuxDictionaryImp* imp = GetDictionaryImp(*this);
  return imp != nullptr ? static_cast<std::uint32_t>(imp->entries.size()) : 0;
}

WytGuiBase::AnsiStr CJuxDictionary::GetEntryKey(std::uint32_t index) const {
  const JuxDictionaryImp* imp = GetDictionaryImp(*this);
  // An index past the end gives an empty string, the same as a value without a record.
  if (imp == nullptr || index >= imp->entries.size()) return WytGuiBase::AnsiStr();
  return WytGuiBase::AnsiStr(std::string_view(imp->entries[index].key));
}

CJuxValue CJuxDictionary::GetEntry(const char* key) const {
  const DictionaryEntry* entry = FindEntry(*this, key);
  return entry != nullptr ? entry->list : CJuxValue();
}

// The pointer leads into the record itself. It must not be kept across a write to the dictionary,
// which may move or remove the entry.
const CJuxValue* CJuxDictionary::PeekEntry(const CJuxEntryKey& key) const {
  const JuxDictionaryImp* imp = GetDictionaryImp(*this);
  const DictionaryEntry* entry = imp != nullptr ? imp->Find(key) : nullptr;
  return entry != nullptr ? &entry->list : nullptr;
}

const CJuxValue* CJuxDictionary::PeekEntry(const CJuxEntryKey& key, std::uint32_t& hint) const {
  const JuxDictionaryImp* imp = GetDictionaryImp(*this);
  if (imp == nullptr) return nullptr;
  if (const DictionaryEntry* hinted = HintedEntry(*imp, key, hint)) return &hinted->list;
  const DictionaryEntry* entry = imp->Find(key);
  if (entry == nullptr) return nullptr;
  // The hint is updated only when the key is found, so a miss leaves the caller's number alone. It
  // is the position in `entries`: the third entry gives 2.
  hint = static_cast<std::uint32_t>(entry - imp->entries.data());
  return &entry->list;
}

CJuxValue CJuxDictionary::GetEntryValue(const char* key, std::uint32_t index) const {
  return GetListElement(GetEntry(key), index);
}

std::uint32_t CJuxDictionary::GetEntryValueCount(const char* key) const {
  const DictionaryEntry* entry = FindEntry(*this, key);
  return entry != nullptr ? entry->list.GetValueCount() : 0;
}

HRESULT CJuxDictionary::SetEntry(const char* key, const CJuxValue& list) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  return SetList(*imp, KeyText(key), list);
}

HRESULT CJuxDictionary::SetEntryToValue(const CJuxEntryKey& key, const CJuxValue& value) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  return SetFoundToValue(*imp, imp->Find(key), key, value);
}

HRESULT CJuxDictionary::SetEntryToValue(const CJuxEntryKey& key, const CJuxValue& value,
                                        std::uint32_t& hint) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  DictionaryEntry* existing = HintedEntry(*imp, key, hint);
  if (existing == nullptr) {
    existing = imp->Find(key);
    // A key not there yet leaves the hint unchanged, even though the write then adds the entry;
    // the next call with this key finds it and sets the hint.
    if (existing != nullptr) hint = static_cast<std::uint32_t>(existing - imp->entries.data());
  }
  return SetFoundToValue(*imp, existing, key, value);
}

HRESULT CJuxDictionary::SetEntryValue(const char* key, const CJuxValue& value, std::uint32_t index,
                                      std::uint32_t) {
  CJuxValue list = GetEntry(key);
  const HRESULT result = SetListElement(list, value, index);
  // Writing back through SetEntry puts the changed list through the same frozen, cycle and
  // definition checks as a whole new list.
  return FAILED(result) ? result : SetEntry(key, list);
}

HRESULT CJuxDictionary::ClearEntry(const char* key) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  imp->Erase(KeyText(key));
  // Success means that the key is gone, whether or not it was there before.
  return S_OK;
}

// Asks for at least one value, while TestEntry asks only for the key. An entry made by SetMultiple
// alone has the key, but nothing was put in its list.
bool CJuxDictionary::HasEntry(const char* key) const { return GetEntryValueCount(key) > 0; }

bool CJuxDictionary::HasEntryValue(const char* key, std::uint32_t index) const {
  return HasValue(GetEntryValue(key, index));
}

bool CJuxDictionary::TestEntry(const char* key) const { return FindEntry(*this, key) != nullptr; }

HRESULT CJuxDictionary::CopyEntry(const CJuxDictionary& source, const char* key) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  const DictionaryEntry* entry = FindEntry(source, key);
  if (entry == nullptr) return OLE_E_BLANK;
  // The source may be another dictionary whose list holds this one, so the cycle check is needed
  // here as well.
  if (result = CheckNotHeld(*imp, KeyText(key), entry->list); FAILED(result)) return result;
  // Copied before the Upsert because `source` may share this record: adding an entry could move
  // the entries and leave `entry` pointing at nothing. The copy carries the definition and the
  // multiple flag along with the list.
  const DictionaryEntry copy = *entry;
  imp->Upsert(KeyText(key)) = copy;
  return S_OK;
}

CJuxDictionary CJuxDictionary::Copy() const {
  const JuxDictionaryImp* imp = GetDictionaryImp(*this);
  return imp != nullptr ? AdoptDictionary(imp->Clone(false)) : CJuxDictionary();
}

HRESULT CJuxDictionary::Split() {
  const JuxDictionaryImp* imp = GetDictionaryImp(*this);
  if (imp == nullptr) return OLE_E_BLANK;
  // Nothing to do when this handle is the only holder and the record can be written. A frozen
  // record is cloned even when nobody shares it, and other holders keep the old one.
  if (!imp->frozen && WytGuiBase::IsUnshared(imp)) return S_OK;
  JuxDictionaryImp* copy = imp->Clone(false);
  if (copy == nullptr) return E_OUTOFMEMORY;
  *this = AdoptDictionary(copy);
  return S_OK;
}

HRESULT CJuxDictionary::Reserve(std::uint32_t count) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  return imp->Reserve(count) ? S_OK : E_OUTOFMEMORY;
}

// Has no result to return, so a missing or frozen record is passed over in silence.
void CJuxDictionary::Reset() {
  HRESULT result = S_OK;
  if (JuxDictionaryImp* imp = Writable(*this, result)) imp->Clear();
}

HRESULT CJuxDictionary::SetTypeOrAttributeDefinition(const char* key,
                                                     const CJuxObject& definition) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  // Adds the entry when the key is missing. A list already there is not converted; the definition
  // takes effect at the next write of the list.
  imp->Upsert(KeyText(key)).definition = definition.GetID();
  return S_OK;
}

CJuxObject CJuxDictionary::GetTypeOrAttributeDefinition(const char* key) const {
  const DictionaryEntry* entry = FindEntry(*this, key);
  // An id of 0 marks an entry without a definition.
  if (entry == nullptr || entry->definition == 0) return CJuxObject();
  return JuxLib::Store::Get().MakeObject(entry->definition);
}

HRESULT CJuxDictionary::SetMultiple(const char* key, bool multiple) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  // Like the definition, the flag can be set before the key has any values.
  imp->Upsert(KeyText(key)).multiple = multiple;
  return S_OK;
}

bool CJuxDictionary::IsMultiple(const char* key) const {
  const DictionaryEntry* entry = FindEntry(*this, key);
  return entry != nullptr && entry->multiple;
}

std::uint32_t CJuxDictionary::GetFlags() const {
  const JuxDictionaryImp* imp = GetDictionaryImp(*this);
  return imp != nullptr ? imp->flags : 0;
}

HRESULT CJuxDictionary::SetFlags(std::uint32_t flags) {
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = Writable(*this, result);
  if (imp == nullptr) return result;
  imp->flags = flags;
  return S_OK;
}

CJuxString CJuxDictionary::Backup() const {
  const JuxDictionaryImp* imp = GetDictionaryImp(*this);
  if (imp == nullptr) return CJuxString();
  return CJuxString::FromCStr(WriteDictionaryText(*imp).c_str());
}

HRESULT CJuxDictionary::Restore(const char* text) {
  // The text is read into a separate record first, so damaged text leaves the dictionary as it
  // was.
  JuxDictionaryImp* restored = ReadDictionaryText(KeyText(text));
  if (restored == nullptr) return RaiseKernelError(Meta::kErrRestoreDamaged);
  HRESULT result = S_OK;
  JuxDictionaryImp* imp = GetDictionaryImp(*this);
  // A value without a record simply takes over the restored one, reference included.
  if (imp == nullptr) {
    *this = AdoptDictionary(restored);
    return S_OK;
  }
  if (Writable(*this, result) == nullptr) {
    // The restored record belongs to this call until it is adopted, so a refusal must release it.
    JuxDictionaryEx::Unlink(restored);
    return result;
  }
  // The contents move into the existing record instead of replacing it, so every handle that
  // shares it sees the restored entries. The index moves together with the entries it was built
  // for.
  imp->flags = restored->flags;
  imp->entries = std::move(restored->entries);
  imp->index = std::move(restored->index);
  JuxDictionaryEx::Unlink(restored);
  return S_OK;
}

}  // namespace JuxLib
