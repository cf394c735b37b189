// Kernel objects through IDispatch: attributes and actions of the class.
#include "juxlib/action.h"
#include "juxlib/juxobject.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valuedispatch.h"

#include <algorithm>
#include <array>
#include <deque>

namespace JuxLib {
namespace {

// What a dispatch id stands for: the attribute or action, and which of the two it is, since
// InvokeMember treats them differently.
struct ObjectMember {
  ObjectId id = 0;
  bool action = false;

  friend bool operator==(const ObjectMember&, const ObjectMember&) = default;
};

// The attributes that `classId` and its base classes define, nearest first.
std::vector<ObjectId> ClassAttributes(ObjectId class_id) {
  std::vector<ObjectId> attributes;
  std::vector<ObjectId> seen;
  // A queue gives breadth-first order. For a class A with bases B and C that share a base D, the
  // order is A, B, C, D; D is queued twice and skipped the second time, which also ends any cycle.
  std::deque<ObjectId> pending{class_id};
  while (!pending.empty()) {
    const ObjectId current = pending.front();
    pending.pop_front();
    if (std::find(seen.begin(), seen.end(), current) != seen.end()) continue;
    seen.push_back(current);
    const std::vector<ObjectId> defined = ReadModelObjects(current, Meta::kClassAttributes);
    attributes.insert(attributes.end(), defined.begin(), defined.end());
    for (ObjectId base : Store::Get().GetBaseClasses(current)) pending.push_back(base);
  }
  return attributes;
}

// The action the model reference `name` names, when it is bound for
// objects of `classId`.
ObjectId FindAction(ObjectId class_id, std::string_view name) {
  const ObjectId action = Store::Get().FindByReference(name);
  ActionBinding binding;
  // The binding itself is not used here; what counts is that one exists for the class.
  // CallActionEx is given the action and not this binding.
  return action != 0 && ActionRegistry::Get().Find(action, class_id, binding) ? action : 0;
}

class ObjectDispatch : public KernelValueDispatch {
 public:
  explicit ObjectDispatch(const CJuxValue& object) : KernelValueDispatch(object) {}

 protected:
  DISPID FindMember(std::string_view name) override {
    const auto key = Store::KeyOf(GetValue());
    const ObjectId class_id =
        key ? Store::Get().GetClass(CJuxRuntime::GetThreadTransaction(), *key) : 0;
    // A value without a key or class has no members.
    if (class_id == 0) return DISPID_UNKNOWN;
    // Attributes are tried before actions, so an attribute hides an action that the same name
    // would find.
    if (const ObjectId attribute = FindAttributeByName(ClassAttributes(class_id), name)) {
      return members_.Add({attribute, false});
    }
    if (const ObjectId action = FindAction(class_id, name)) return members_.Add({action, true});
    return DISPID_UNKNOWN;
  }

  HRESULT InvokeMember(DISPID id, DispatchCall& call) override {
    const std::optional<ObjectMember> member = members_.Find(id);
    if (!member) return DISP_E_MEMBERNOTFOUND;
    const CJuxObject object = CJuxObject::FromValue(GetValue());
    const CJuxObject definition = Store::Get().MakeObject(member->id);
    // Read anew at every call, so one dispatch object follows whatever transaction the thread has
    // at the time.
    const CJuxTransaction transaction = CJuxRuntime::GetThreadTransaction();
    if (member->action) return CallAction(object, transaction, definition, call);
    if (call.IsPut()) return Put(object, transaction, definition, call);
    if (call.IsGet()) {
      return ReturnAttribute(call, member->id, object.GetAttribute(transaction, definition));
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  static HRESULT Put(const CJuxObject& object, const CJuxTransaction& transaction,
                     const CJuxObject& attribute, DispatchCall& call) {
    CJuxValue list;
    if (const HRESULT read = call.ReadPutList(list); FAILED(read)) return read;
    const HRESULT result = object.SetAttribute(transaction, attribute, list);
    return FAILED(result) ? call.Fail(result) : S_OK;
  }

  static HRESULT CallAction(const CJuxObject& object, const CJuxTransaction& transaction,
                            const CJuxObject& action, DispatchCall& call) {
    // Actions answer to method calls alone; a plain get or put of an action's name finds no
    // member.
    if (!call.IsMethod()) return DISP_E_MEMBERNOTFOUND;
    const UINT count = call.GetCount();
    std::array<CJuxValue, kMaxDispatchArguments> values;
    // Starts as all nulls, and an omitted argument stays null. With three arguments, the first and
    // last by reference and the middle one omitted, the action gets {&values[0], nullptr,
    // &values[2]} and the out mask 0b101.
    std::array<CJuxValue*, kMaxDispatchArguments> arguments{};
    std::uint32_t out_mask = 0;
    for (UINT k = 0; k < count; ++k) {
      if (call.IsOmitted(k)) continue;
      if (const HRESULT read = call.ReadArgument(k, values[k]); FAILED(read)) return read;
      arguments[k] = &values[k];
      if (call.IsByReference(k)) out_mask |= 1u << k;
    }
    // The values as they were before the call, to tell afterwards which ones the action changed.
    const std::array<CJuxValue, kMaxDispatchArguments> before = values;
    const HRESULT result =
        object.CallActionEx(transaction, action, count, out_mask, arguments.data());
    if (FAILED(result)) return call.Fail(result);
    for (UINT k = 0; k < count; ++k) {
      // Skips arguments passed by value and those the action left equal, so the caller's variable
      // is written just when there is something new.
      if ((out_mask & (1u << k)) == 0 || values[k] == before[k]) continue;
      if (const HRESULT written = call.WriteBack(k, values[k]); FAILED(written)) return written;
    }
    // The call itself returns an empty value; results travel through the by-reference arguments.
    return call.Return(CJuxValue());
  }

  MemberTable<ObjectMember> members_;
};

}  // namespace

HRESULT CreateObjectDispatch(const CJuxValue& object, ComPtr<IDispatch>& dispatch) {
  return CreateDispatch<ObjectDispatch>(dispatch, object);
}

}  // namespace JuxLib
