/*
 * Lets scripts call the runtime and a transaction through IDispatch, driven by constant tables of
 * members. BuiltInDispatch looks a name up in its table, checks the kind of call and the argument
 * count, reads the arguments into kernel values and runs the entry's function. CJuxInterface's
 * factories wrap such an object in a value, and Assign does the same for values that have a
 * dispatch object of their own.
 */
#include "juxlib/juxinterface.h"

#include "juxlib/juxruntime.h"
#include "juxlib/kerneldispatch.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "juxlib/valuedispatch.h"

#include <array>
#include <span>
#include <utility>

namespace JuxLib {
namespace {

// Sizes the argument array in InvokeMember, whose loop runs to the member's own count: a table
// entry that takes more arguments needs this raised first.
constexpr UINT kMaxBuiltInArguments = 1;

// A member of the runtime or a transaction: its name, how many arguments it
// takes, and what it does with them; `result` is the member's value.
template <class Target>
struct BuiltInMember {
  std::string_view name;
  UINT arguments;
  HRESULT (*run)(Target& target, const CJuxValue* arguments, CJuxValue& result);
};

template <class Target>
class BuiltInDispatch : public KernelDispatch {
 public:
  using Interfaces = ComInterfaces<IDispatch, ISupportErrorInfo>;
  using Members = std::span<const BuiltInMember<Target>>;

  // The span does not own its table, so the table must outlive the dispatch object; the ones used
  // here are constants at namespace scope.
  BuiltInDispatch(Target target, Members members) : target_(std::move(target)), members_(members) {}

 protected:
  DISPID FindMember(std::string_view name) override {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      // A DISPID is the table position plus one, which keeps it positive: GetCurrentUser is 1 and
      // CreateDictionary, the seventh entry, is 7. Reordering a table renumbers its members.
      if (IsMemberName(name, members_[i].name)) return static_cast<DISPID>(i + 1);
    }
    return DISPID_UNKNOWN;
  }

  HRESULT InvokeMember(DISPID id, DispatchCall& call) override {
    // The ID comes from the caller, so it is checked against the table before it serves as an
    // index.
    if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    // A property put is refused even for a member that exists.
    if (!call.IsGet() && !call.IsMethod()) return DISP_E_MEMBERNOTFOUND;
    const BuiltInMember<Target>& member = members_[static_cast<std::size_t>(id) - 1];
    if (call.GetCount() != member.arguments) return DISP_E_BADPARAMCOUNT;
    std::array<CJuxValue, kMaxBuiltInArguments> arguments;
    for (UINT k = 0; k < member.arguments; ++k) {
      if (const HRESULT read = call.ReadArgument(k, arguments[k]); FAILED(read)) return read;
    }
    CJuxValue result;
    const HRESULT status = member.run(target_, arguments.data(), result);
    // A failure of the member itself goes through Fail, which makes it the exception of the call;
    // the lookup, count and argument errors above are returned as they are.
    return FAILED(status) ? call.Fail(status) : call.Return(result);
  }

 private:
  Target target_;
  Members members_;
};

// Fits a static getter to the table's signature. The getter is a template argument, so each entry
// remains a plain function pointer; the target is not needed.
template <CJuxObject (*kAnswer)()>
HRESULT Answer(CJuxRuntime&, const CJuxValue*, CJuxValue& result) {
  result = kAnswer();
  return S_OK;
}

constexpr BuiltInMember<CJuxRuntime> kRuntimeMembers[] = {
    {"GetCurrentUser", 0, Answer<&CJuxRuntime::GetCurrentUser>},
    {"GetCurrentUserEnvironment", 0, Answer<&CJuxRuntime::GetCurrentUserEnvironment>},
    {"GetCurrentUserLanguage", 0, Answer<&CJuxRuntime::GetCurrentUserLanguage>},
    {"GetCurrentDomain", 0, Answer<&CJuxRuntime::GetCurrentDomain>},
    {"GetCurrentDateTime", 0,
     [](CJuxRuntime&, const CJuxValue*, CJuxValue& result) {
       result = CJuxRuntime::GetCurrentDateTime(CJuxValue());
       return S_OK;
     }},
    {"GetObject", 1,
     [](CJuxRuntime&, const CJuxValue* arguments, CJuxValue& result) {
       result = CJuxRuntime::GetObjectA(CJuxString::GetChars(arguments[0]), true);
       return S_OK;
     }},
    {"CreateDictionary", 0,
     [](CJuxRuntime&, const CJuxValue*, CJuxValue& result) {
       result = CJuxRuntime::CreateDictionary();
       return S_OK;
     }},
};

// Leaves the result empty: only the step's status matters to the caller.
template <HRESULT (CJuxTransaction::*kStep)()>
HRESULT Step(CJuxTransaction& transaction, const CJuxValue*, CJuxValue&) {
  return (transaction.*kStep)();
}

template <HRESULT (CJuxTransaction::*kChange)(const CJuxObject&)>
HRESULT Change(CJuxTransaction& transaction, const CJuxValue* arguments, CJuxValue&) {
  // InvokeMember has already matched the count, so the first argument is there. Whether it holds
  // an object is left to the transaction's own call.
  return (transaction.*kChange)(CJuxObject::FromValue(arguments[0]));
}

constexpr BuiltInMember<CJuxTransaction> kTransactionMembers[] = {
    {"Commit", 0,
     [](CJuxTransaction& transaction, const CJuxValue*, CJuxValue&) {
       return transaction.Commit();
     }},
    {"Abort", 0, Step<&CJuxTransaction::Abort>},
    {"IsModified", 0,
     [](CJuxTransaction& transaction, const CJuxValue*, CJuxValue& result) {
       result = CJuxBoolean::FromBool(transaction.IsModified());
       return S_OK;
     }},
    {"CreateObject", 1,
     [](CJuxTransaction& transaction, const CJuxValue* arguments, CJuxValue& result) {
       result = transaction.CreateObject(CJuxObject::FromValue(arguments[0]));
       return S_OK;
     }},
    {"DeleteObject", 1, Change<&CJuxTransaction::DeleteObject>},
    {"Persist", 1, Change<&CJuxTransaction::Persist>},
};

// The value holding `dispatch`, or the failure that kept it from being made.
CJuxInterface Holding(HRESULT made, const ComPtr<IDispatch>& dispatch) {
  // The factories return a value and no HRESULT, so a failure travels as the status of that value.
  if (SUCCEEDED(made)) return CJuxInterface::FromPointer(dispatch.Get());
  CJuxInterface failed;
  SetStatusValue(failed, made);
  return failed;
}

template <class Target>
CJuxInterface MakeBuiltIn(const Target& target, std::span<const BuiltInMember<Target>> members) {
  ComPtr<IDispatch> dispatch;
  const HRESULT made = CreateDispatch<BuiltInDispatch<Target>>(dispatch, target, members);
  return Holding(made, dispatch);
}

}  // namespace

CJuxInterface CJuxInterface::FromRuntime(const CJuxRuntime& runtime) {
  return MakeBuiltIn<CJuxRuntime>(runtime, kRuntimeMembers);
}

CJuxInterface CJuxInterface::FromTransaction(const CJuxTransaction& transaction) {
  return MakeBuiltIn<CJuxTransaction>(transaction, kTransactionMembers);
}

// Tries to wrap the value in a dispatch object first. E_INVALIDARG alone leads on to the typed
// conversion; any other failure ends the call and is both returned and stored here as a status.
HRESULT CJuxInterface::Assign(const CJuxValue& value) {
  ComPtr<IDispatch> dispatch;
  const HRESULT made =
      CreateValueDispatch(value.IsArray() ? GetListElement(value, 0) : value, dispatch);
  if (made != E_INVALIDARG) {
    *this = Holding(made, dispatch);
    return made;
  }
  CJuxValue converted;
  const HRESULT result = ConvertValue(CJuxType::INTERFACE, value, converted);
  // Goes through the base class because the conversion yields a plain value. It runs on failure
  // too, so the former content does not stay behind.
  static_cast<CJuxValue&>(*this) = std::move(converted);
  return result;
}

}  // namespace JuxLib
