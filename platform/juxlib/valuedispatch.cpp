/*
 * Makes IDispatch objects for kernel values and holds what the member lookups of those objects
 * share. CreateValueDispatch chooses the class by the value's tag, and GetDispatchedValue goes the
 * other way, asking any COM object for IJuxKernelValue. The held value is copied out under the
 * object lock. Attribute names and model lists are read from the store with a default transaction,
 * not with the thread's.
 */
#include "juxlib/valuedispatch.h"

#include "h/juxvaluearray.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

namespace JuxLib {
namespace {

// Contents stand for themselves only.
class ContentDispatch : public KernelValueDispatch {
 public:
  explicit ContentDispatch(const CJuxValue& content) : KernelValueDispatch(content) {}

 protected:
  DISPID FindMember(std::string_view) override { return DISPID_UNKNOWN; }
  HRESULT InvokeMember(DISPID, DispatchCall&) override { return DISP_E_MEMBERNOTFOUND; }
};

// 0 stands for "not found", and the order of `attributes` decides between equal names.
template <class Name>
ObjectId FirstNamed(const std::vector<ObjectId>& attributes, std::string_view name, Name name_of) {
  for (ObjectId attribute : attributes) {
    if (IsMemberName(name, name_of(attribute))) return attribute;
  }
  return 0;
}

}  // namespace

HRESULT CreateValueDispatch(const CJuxValue& value, ComPtr<IDispatch>& dispatch) {
  const CJuxValue& scalar = value.Scalar();
  // A null reference still carries a tag, so it has to be refused before the switch.
  if (scalar.IsNullReference()) return E_INVALIDARG;
  switch (scalar.GetTag()) {
    case JuxTag::kObject:
      return CreateObjectDispatch(scalar, dispatch);
    case JuxTag::kAggregate:
      return CreateAggregateDispatch(scalar, dispatch);
    case JuxTag::kDictionary:
      return CreateDictionaryDispatch(scalar, dispatch);
    case JuxTag::kContent:
      return CreateDispatch<ContentDispatch>(dispatch, scalar);
    default:
      return E_INVALIDARG;
  }
}

bool GetDispatchedValue(IUnknown* object, CJuxValue& value) {
  ComPtr<IJuxKernelValue> holder;
  if (object == nullptr ||
      FAILED(object->QueryInterface(uuidof<IJuxKernelValue>(), holder.PutVoid()))) {
    return false;
  }
  return SUCCEEDED(holder->GetKernelValue(&value));
}

ObjectId FindAttributeByName(const std::vector<ObjectId>& attributes, std::string_view name) {
  const Store& store = Store::Get();
  const CJuxTransaction committed;
  const ObjectId by_reference = FirstNamed(attributes, name, [&](ObjectId attribute) {
    return store.GetReferenceName(committed, attribute);
  });
  // The reference names of the whole list are tried first, so a later attribute's reference name
  // wins over an earlier one's display name.
  if (by_reference != 0) return by_reference;
  return FirstNamed(attributes, name, [&](ObjectId attribute) {
    return store.GetName(committed, ObjectKey{attribute, 0});
  });
}

std::vector<ObjectId> ReadModelObjects(ObjectId id, ObjectId attribute) {
  const CJuxValue list = Store::Get().ReadUnchecked(CJuxTransaction(), ObjectKey{id, 0}, attribute);
  std::vector<ObjectId> ids;
  for (const CJuxValue* entry = CJuxValueArray::GetData(list); entry != ValueArrayEnd(list);
       ++entry) {
    // Entries without a store key are skipped, so the result can be shorter than the list.
    if (const auto key = Store::KeyOf(*entry)) ids.push_back(key->id);
  }
  return ids;
}

HRESULT ReturnAttribute(DispatchCall& call, ObjectId attribute, const CJuxValue& list) {
  const auto info = Store::Get().GetAttributeInfo(attribute);
  // An attribute the store has no definition for is answered as single-valued.
  return call.ReturnRead(list, info && info->multiple);
}

HRESULT KernelValueDispatch::GetKernelValue(CJuxValue* value) {
  if (value == nullptr) return E_POINTER;
  *value = GetValue();
  return S_OK;
}

CJuxValue KernelValueDispatch::GetValue() {
  // The lock is held until the returned copy has been made, so ChangeValue cannot alter the value
  // halfway through.
  auto lock = LockObject();
  return value_;
}

}  // namespace JuxLib
