/*
 * Implements the object handle as a thin layer over the store: handles become keys, the store
 * reads, writes and checks rights, and the answer is wrapped in a kernel value. An empty handle
 * makes a read answer with an empty value, zero or false, while a write fails with OLE_E_BLANK.
 * GetAttribute and GetAttributeValue carry a store failure as the status of the value they return.
 * Methods without a transaction parameter use a default one where the store asks for it.
 */
#include "juxlib/juxobject.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/objectimp.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

namespace JuxLib {
namespace {

Address ObjectAddress(const CJuxObject& object) { return Address::FromID(object.GetID()); }

CJuxString Text(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }

CJuxValue Status(HRESULT result) {
  CJuxValue value;
  SetStatusValue(value, result);
  return value;
}

// Both handles hold objects.
bool Keys(const CJuxObject& object, const CJuxObject& attribute, std::optional<ObjectRef>& ref,
          ObjectId& attribute_id) {
  const auto attribute_key = JuxLib::Store::KeyOf(attribute);
  // Set even when the attribute turns out to be empty, so callers may use `ref` and `attribute_id`
  // only after true.
  ref = JuxLib::Store::RefOf(object);
  if (!ref || !attribute_key) return false;
  attribute_id = attribute_key->id;
  return true;
}

// Store::ReadElement of `attribute` of `object`; S_FALSE, and `value` left
// alone, when either handle holds no object.
HRESULT ReadElement(const CJuxTransaction& transaction, const CJuxObject& object,
                    const CJuxObject& attribute, std::uint32_t index, CJuxValue& value) {
  std::optional<ObjectRef> ref;
  ObjectId attribute_id = 0;
  // S_FALSE counts as a success, so GetAttributeValue hands back its untouched, empty value;
  // HasAttributeValue compares with S_OK and so can tell this case apart.
  if (!Keys(object, attribute, ref, attribute_id)) return S_FALSE;
  return JuxLib::Store::Get().ReadElement(transaction, *ref, attribute_id, index, value);
}

}  // namespace

std::int64_t CJuxObject::GetID() const {
  const auto key = JuxLib::Store::KeyOf(*this);
  // 0 stands for no object; HasClass relies on this when it asks for the class of an empty handle.
  return key ? key->id : 0;
}

// The four parts of the address are split out of the ID on each call; an empty handle gives the
// parts of ID 0.
std::uint32_t CJuxObject::GetDomainMajorID() const { return ObjectAddress(*this).major; }
std::uint32_t CJuxObject::GetDomainMinorID() const { return ObjectAddress(*this).minor; }
std::uint32_t CJuxObject::GetJuxstID() const { return ObjectAddress(*this).store; }
std::uint32_t CJuxObject::GetObjID() const { return ObjectAddress(*this).object; }

JuxObjectImp* CJuxObject::GetImp() const { return GetObjectImp(*this); }

CJuxValue CJuxObject::GetAttribute(const CJuxTransaction& transaction,
                                   const CJuxObject& attribute) const {
  std::optional<ObjectRef> ref;
  ObjectId attribute_id = 0;
  if (!Keys(*this, attribute, ref, attribute_id)) return CJuxValue();
  CJuxValue list;
  const HRESULT result = JuxLib::Store::Get().Read(transaction, *ref, attribute_id, list);
  // On failure the list is dropped, whatever the read left in it, and a new value with only the
  // status is returned.
  return SUCCEEDED(result) ? list : Status(result);
}

CJuxValue CJuxObject::GetAttributeValue(const CJuxTransaction& transaction,
                                        const CJuxObject& attribute, std::uint32_t index) const {
  CJuxValue value;
  const HRESULT result = ReadElement(transaction, *this, attribute, index, value);
  return SUCCEEDED(result) ? value : Status(result);
}

std::uint32_t CJuxObject::GetAttributeValueCount(const CJuxTransaction& transaction,
                                                 const CJuxObject& attribute) const {
  std::optional<ObjectRef> ref;
  ObjectId attribute_id = 0;
  std::uint32_t count = 0;
  if (Keys(*this, attribute, ref, attribute_id)) {
    // A failure is not reported to the caller; the count starts at 0 for the case that nothing is
    // written to it.
    JuxLib::Store::Get().ReadCount(transaction, *ref, attribute_id, count);
  }
  return count;
}

HRESULT CJuxObject::SetAttribute(const CJuxTransaction& transaction, const CJuxObject& attribute,
                                 const CJuxValue& list) const {
  std::optional<ObjectRef> ref;
  ObjectId attribute_id = 0;
  if (!Keys(*this, attribute, ref, attribute_id)) return OLE_E_BLANK;
  // Writing takes only the key, whereas the reads pass the whole ObjectRef.
  return JuxLib::Store::Get().Write(transaction, ref->key, attribute_id, list);
}

// Changes one element by reading the whole list, replacing the element in the copy and writing the
// list back. The caller therefore needs a successful read as well as a successful write.
HRESULT CJuxObject::SetAttributeValue(const CJuxTransaction& transaction,
                                      const CJuxObject& attribute, const CJuxValue& value,
                                      std::uint32_t index) const {
  CJuxValue list = GetAttribute(transaction, attribute);
  // An empty handle or a failed read gives something other than a list. Its status becomes the
  // answer, and nothing is written.
  if (!list.IsArray()) return list.GetResult();
  const HRESULT result = SetListElement(list, value, index);
  return FAILED(result) ? result : SetAttribute(transaction, attribute, list);
}

CJuxBoolean CJuxObject::HasAttribute(const CJuxTransaction& transaction,
                                     const CJuxObject& attribute) const {
  std::optional<ObjectRef> ref;
  ObjectId attribute_id = 0;
  if (!Keys(*this, attribute, ref, attribute_id)) return CJuxBoolean();
  // The store can answer yes, no or nothing at all; the last becomes an empty boolean, which is
  // not the same as false.
  const std::optional<bool> defined =
      JuxLib::Store::Get().HasAttribute(transaction, *ref, attribute_id);
  return defined ? CJuxBoolean::FromBool(*defined) : CJuxBoolean();
}

// The index has no influence on the answer.
CJuxBoolean CJuxObject::HasAttribute(const CJuxObject& attribute, std::uint32_t) const {
  return HasAttribute(CJuxTransaction(), attribute);
}

CJuxBoolean CJuxObject::HasAttributeValue(const CJuxTransaction& transaction,
                                          const CJuxObject& attribute, std::uint32_t index) const {
  CJuxValue value;
  // Compares with S_OK instead of using SUCCEEDED, so that the S_FALSE for an empty handle gives
  // an empty boolean and not false.
  if (ReadElement(transaction, *this, attribute, index, value) != S_OK) return CJuxBoolean();
  return CJuxBoolean::FromBool(HasValue(value));
}

CJuxBoolean CJuxObject::HasAttributeValue(const CJuxObject& attribute, std::uint32_t index) const {
  return HasAttributeValue(CJuxTransaction(), attribute, index);
}

CJuxObject CJuxObject::GetClass(bool) const {
  const JuxObjectImp* imp = GetObjectImp(*this);
  if (imp == nullptr) return CJuxObject();
  // The record may already know its class; 0 means it does not, and the store is asked instead.
  const ObjectId class_id = imp->class_id != 0
                                ? imp->class_id
                                : JuxLib::Store::Get().GetClass(CJuxTransaction(), ObjectRef(*imp));
  return class_id != 0 ? JuxLib::Store::Get().MakeObject(class_id) : CJuxObject();
}

CJuxObject CJuxObject::GetAspect() const {
  const JuxObjectImp* imp = GetObjectImp(*this);
  if (imp == nullptr) return CJuxObject();
  const std::optional<ObjectKey> aspect =
      JuxLib::Store::Get().ReadUncheckedKey(CJuxTransaction(), imp->key, Meta::kObjAspect);
  // A missing key and a key with ID 0 both mean that there is no aspect.
  return aspect && aspect->id != 0 ? JuxLib::Store::Get().MakeObject(aspect->id) : CJuxObject();
}

// Answers true at the first entry that the object's class is, or derives from, as the store judges
// it. Entries that hold no object are skipped and an empty list gives false, but an object without
// a class gives an empty boolean.
CJuxBoolean CJuxObject::HasClass(const CJuxValue& classes) const {
  const ObjectId class_id = GetClass().GetID();
  if (class_id == 0) return CJuxBoolean();
  const CJuxValue* data = CJuxValueArray::GetData(classes);
  for (std::uint32_t i = 0; i < classes.GetValueCount(); ++i) {
    const auto key = JuxLib::Store::KeyOf(data[i]);
    if (key && JuxLib::Store::Get().IsDerivedFrom(class_id, key->id))
      return CJuxBoolean::FromBool(true);
  }
  return CJuxBoolean::FromBool(false);
}

// Here the handle itself is taken as the class, whereas HasClass starts from the class of the
// object. Either handle being empty gives false.
bool CJuxObject::IsClass(const CJuxObject& base) const {
  const auto key = JuxLib::Store::KeyOf(*this);
  const auto base_key = JuxLib::Store::KeyOf(base);
  return key && base_key && JuxLib::Store::Get().IsDerivedFrom(key->id, base_key->id);
}

CJuxString CJuxObject::GetName(const CJuxTransaction& transaction) const {
  const auto object = JuxLib::Store::RefOf(*this);
  return object ? Text(JuxLib::Store::Get().GetName(transaction, *object)) : CJuxString();
}

CJuxString CJuxObject::GetReference(bool with_version) const {
  const auto key = JuxLib::Store::KeyOf(*this);
  // Only the ID is passed on, so the version that the handle may carry does not affect the text;
  // GetSimpleReference does the same.
  return key ? JuxLib::Store::Get().GetReferenceText(CJuxTransaction(), key->id, with_version)
             : CJuxString();
}

CJuxString CJuxObject::GetSimpleReference(bool with_version) const {
  const auto key = JuxLib::Store::KeyOf(*this);
  return key ? JuxLib::Store::Get().GetSimpleReferenceText(CJuxTransaction(), key->id, with_version)
             : CJuxString();
}

CJuxString CJuxObject::GetAddress() const {
  const auto key = JuxLib::Store::KeyOf(*this);
  if (!key) return CJuxString();
  const Address address = Address::FromID(key->id);
  // Version 0 has no date to add, so the plain address is enough; any other version is stamped
  // with its date from the store.
  if (key->version == 0) {
    char text[Address::kTextCapacity];
    address.Write(text);
    return CJuxString::FromCStr(text);
  }
  return Text(FormatStampedAddress(address, JuxLib::Store::Get().GetVersion(*key).date));
}

CJuxString CJuxObject::GetIdentification() const {
  const auto key = JuxLib::Store::KeyOf(*this);
  return key ? Text(FormatIdentification(key->id, key->version)) : CJuxString();
}

CJuxString CJuxObject::GetStr(const CJuxTransaction& transaction,
                              const CJuxObject& attribute) const {
  std::optional<ObjectRef> ref;
  ObjectId attribute_id = 0;
  CJuxString text;
  // An empty handle and a failed read look the same to the caller: both give a new, empty string,
  // never what the read may have left in `text`.
  if (!Keys(*this, attribute, ref, attribute_id) ||
      FAILED(JuxLib::Store::Get().ReadText(transaction, *ref, attribute_id, text))) {
    return CJuxString();
  }
  return text;
}

CJuxInteger CJuxObject::GetVersNr() const {
  const auto key = JuxLib::Store::KeyOf(*this);
  // Version 0 is returned as the number 0; only an empty handle gives an empty integer.
  // GetVersDate treats both as having no date.
  return key ? CJuxInteger::FromInt64(key->version) : CJuxInteger();
}

CJuxDateTime CJuxObject::GetVersDate() const {
  const auto key = JuxLib::Store::KeyOf(*this);
  if (!key || key->version == 0) return CJuxDateTime();
  return CJuxDateTime::FromDateTime(JuxLib::Store::Get().GetVersion(*key).date);
}

// Has three kinds of answer: empty when a handle is empty, true or false for the right itself,
// and, for a refusal with `report_error` set, a boolean that carries the status of the raised
// error.
CJuxBoolean CJuxObject::CheckAccess(const CJuxTransaction& transaction, const CJuxObject& right,
                                    bool report_error) const {
  std::optional<ObjectRef> ref;
  ObjectId right_id = 0;
  if (!Keys(*this, right, ref, right_id)) return CJuxBoolean();
  const bool held = JuxLib::Store::Get().CheckRight(transaction, ref->key, right_id);
  if (!held && report_error) {
    // A user who may not read the object may not read its name either: the
    // refusal names it by its reference then.
    CJuxString name = GetName(CJuxTransaction());
    if (*CJuxString::GetChars(name) == '\0') name = GetReference(false);
    CJuxBoolean refused;
    // The message text needs some name for the object, which is why it is settled before the error
    // is raised.
    SetStatusValue(refused, RaiseKernelError(Meta::kErrNoReadAccess, {CJuxString::GetChars(name)}));
    return refused;
  }
  return CJuxBoolean::FromBool(held);
}

// Asks about the given subject. A plain bool leaves no room for an empty answer, so an empty
// object or right reads as refused; an empty subject is passed on as ID 0 for the store to judge.
bool CJuxObject::CheckAccessEx(const CJuxTransaction& transaction, const CJuxObject& right,
                               const CJuxObject& subject) const {
  std::optional<ObjectRef> ref;
  ObjectId right_id = 0;
  if (!Keys(*this, right, ref, right_id)) return false;
  return JuxLib::Store::Get().SubjectHasRight(transaction, ref->key, right_id, subject.GetID());
}

bool CJuxObject::CheckGetAccess(const CJuxTransaction& transaction, const CJuxObject& attribute,
                                bool report_error) const {
  std::optional<ObjectRef> ref;
  ObjectId attribute_id = 0;
  if (!Keys(*this, attribute, ref, attribute_id)) return false;
  // The reason for a refusal is reduced to false here; `report_error` goes to the store, which
  // does the reporting.
  return SUCCEEDED(JuxLib::Store::Get().CheckRead(transaction, *ref, attribute_id, report_error));
}

bool CJuxObject::CheckSetAccess(const CJuxTransaction& transaction, const CJuxObject& attribute,
                                bool report_error) const {
  std::optional<ObjectRef> ref;
  ObjectId attribute_id = 0;
  if (!Keys(*this, attribute, ref, attribute_id)) return false;
  return SUCCEEDED(
      JuxLib::Store::Get().CheckWrite(transaction, ref->key, attribute_id, report_error));
}

// Aggregates have no rule of their own: being allowed to set the attribute decides.
bool CJuxObject::CheckAggregateSetAccess(const CJuxTransaction& transaction,
                                         const CJuxObject& attribute, bool report_error) const {
  return CheckSetAccess(transaction, attribute, report_error);
}

}  // namespace JuxLib
