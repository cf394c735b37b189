// IDispatch objects that stand for kernel values (kerneldispatch.h gives the
// rules every call follows). CJuxValue::CopyTo hands them out for objects,
// aggregates, dictionaries and contents, CJuxInterface::Assign holds them,
// and CJuxValue::Init takes the value back through IJuxKernelValue: a
// VARIANT made by CopyTo comes back as the same kernel value.
//
// Objects (objectdispatch.cpp). Members are the attributes the object's
// class and its base classes define, by reference name or by display name
// in the user's language (any case; reference names first), then the
// actions bound for the object's class (action.h) by their model reference
// (the store's lookup, store.h).
//   attribute  get: its value, a SAFEARRAY of the values when the
//              attribute is multi-valued; put: replaces the values through
//              CJuxObject::SetAttribute, with its access checks
//   action     method: CallActionEx with the arguments; a by-reference
//              argument (VT_BYREF|VT_VARIANT) is one the action may write,
//              and it is written back when the action changed it. The call
//              itself answers VT_EMPTY
//
// Aggregates (aggregatedispatch.cpp). Members are the fields of the
// aggregate's type (of an aggregate without a type: the fields it holds),
// named as attributes are; get and put as for object attributes, on the
// aggregate this object holds.
//
// Dictionaries (dictionarydispatch.cpp). Every name is a member: the entry
// of that key (exact bytes). Get: the entry's value, a SAFEARRAY when it is
// marked multiple or holds several; VT_EMPTY for a missing or empty entry.
// Put: replaces the entry's values (the dictionary is shared, so every
// holder sees the change; a dictionary the store keeps refuses it).
//
// Contents have no members.
#pragma once

#include "com/comptr.h"
#include "com/dispatch.h"
#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "juxlib/kerneldispatch.h"

#include <string_view>
#include <vector>

namespace JuxLib {

// A new object standing for the kernel value `value` holds (its scalar):
// E_INVALIDARG when that is no object, aggregate, dictionary or content.
HRESULT CreateValueDispatch(const CJuxValue& value, ComPtr<IDispatch>& dispatch);
// The kernel value that `object` stands for; false when it stands for none.
bool GetDispatchedValue(IUnknown* object, CJuxValue& value);

// Of `attributes`, the first whose reference name is `name`, else the first
// whose display name is; 0 when none.
ObjectId FindAttributeByName(const std::vector<ObjectId>& attributes, std::string_view name);

// The objects an attribute of a model object lists, read without access
// checks (classes' attributes, aggregate types' fields).
std::vector<ObjectId> ReadModelObjects(ObjectId id, ObjectId attribute);
// Answers the read of attribute member `attribute` that found `list`
// (DispatchCall::ReturnRead, multi-valued as the attribute definition says).
HRESULT ReturnAttribute(DispatchCall& call, ObjectId attribute, const CJuxValue& list);

// The base of the value classes: the value, and IJuxKernelValue.
class KernelValueDispatch : public KernelDispatch, public IJuxKernelValue {
 public:
  using Interfaces = ComInterfaces<IDispatch, ISupportErrorInfo, IJuxKernelValue>;

  HRESULT GetKernelValue(CJuxValue* value) override;

 protected:
  explicit KernelValueDispatch(const CJuxValue& value) : value_(value) {}
  ~KernelValueDispatch() = default;

  CJuxValue GetValue();
  // Runs `change` on the value under the object lock.
  template <class Change>
  HRESULT ChangeValue(Change change) {
    auto lock = LockObject();
    return change(value_);
  }

 private:
  CJuxValue value_;
};

// The creators of the value classes, one file each.
HRESULT CreateObjectDispatch(const CJuxValue& object, ComPtr<IDispatch>& dispatch);
HRESULT CreateAggregateDispatch(const CJuxValue& aggregate, ComPtr<IDispatch>& dispatch);
HRESULT CreateDictionaryDispatch(const CJuxValue& dictionary, ComPtr<IDispatch>& dispatch);

}  // namespace JuxLib
