// Kernel actions and methods: what runs when an action is called on an
// object, and the calls themselves.
//
// An action (or method) object is bound to an implementation, for every
// object or for the objects of one class and its derived classes:
//   - a use case of a system library, by library and symbol name
//     (usecase.h), called as (object, transaction, method);
//   - a built-in kernel action written in C++ (an ActionHandler);
//   - a kernel expression (expression.h), evaluated with the object as
//     juxobj; its value is written to the last parameter and its status is
//     the call's result;
//   - a scripted handler that a test installs; the calls of a scripted
//     action are recorded with the arguments they were given.
// A class binding wins over the bindings of its base classes, which win
// over a binding for every object. The registry starts with the kernel's
// built-in actions: the runtime's session actions (runtime.h), the
// configuration actions (configactions.h), the object actions
// (objectactions.h), the step method (stepmethod.h),
// the kernel tools' (juxtools.h), the main road's (mainroadactions.h) and
// the search action (searchaction.h).
//
// A call makes a method (method.h) holding the arguments, pushes a frame on
// the thread's chain of calls (runtime.h) for as long as the implementation
// runs, and turns any exception into the kernel error kErrActionException
// (E_FAIL unless the model gives it another code). Calls nest freely on one
// thread. A thread keeps what a repeatable call (a configuration read)
// answered to arguments that are objects or plain words, and answers the
// same call again from it until the next commit or binding.
//
//   CallActionEx(tx, action, count, outMask, args)
//       runs `action` on the object with `count` arguments; argument k is
//       written back when bit k-1 of the mask is set, and only when the call
//       succeeds. A null argument pointer passes an absent parameter. An
//       action without implementation fails with kErrNoImplementation.
//   HasImplementation(tx, action)
//       false exactly when CallActionEx of the action with id `action` on
//       the object would fail with kErrNoImplementation; answered without
//       raising it, so that a caller that would drop that error can skip
//       the call.
//   GetMethod(tx, method)
//       a method call prepared for the object: parameters are set on it and
//       it runs with CallMethod. {OLE_E_BLANK, null} when the object's class
//       has no implementation of it.
//   CallMethod(tx, method)
//       runs a prepared method; its parameters hold the results.
//   CallEmbeddedAction(tx, action, method)
//       runs `action` with the parameters of an existing method (the use
//       case hands its own parameters on).
//
// Coordination note (the lead may drop it once wired): CJuxObject's members
// GetMethod, CallMethod and CallEmbeddedAction forward to the functions
// below, as CallActionEx does already in action.cpp.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace JuxLib {

// The error objects of failed calls; their texts take the action's address
// and, for an exception, its message.
inline constexpr ObjectId kErrNoImplementation = MakeId(1, 13100);
inline constexpr ObjectId kErrActionException = MakeId(1, 13101);

struct ActionContext {
  const CJuxObject& target;
  const CJuxTransaction& transaction;
  CJuxMethod& method;
};

using ActionHandler = std::function<HRESULT(ActionContext& call)>;

struct UseCaseBinding {
  std::string library;
  std::string symbol;
};

struct ExpressionBinding {
  std::string text;
};

struct ActionBinding {
  std::variant<UseCaseBinding, ActionHandler, ExpressionBinding> implementation;
  // Declared types of the parameters, by index from 1 (method.h).
  std::vector<ObjectId> parameter_types;
  bool recorded = false;
  // The call answers the same for the same target and arguments, for one
  // session in the committed state, until the store or the bindings change;
  // so its answers may be kept.
  bool repeatable = false;
  // The browser may call it directly (clientcall.h).
  bool client_callable = false;
};

struct RecordedCall {
  CJuxObject target;
  std::vector<CJuxValue> arguments;  // as the call received them
  HRESULT result = S_OK;
};

class ActionRegistry {
 public:
  static ActionRegistry& Get();

  // `classId` 0 binds for every object.
  void Bind(ObjectId action, ActionBinding binding, ObjectId class_id = 0);
  void BindUseCase(ObjectId action, std::string library, std::string symbol,
                   std::vector<ObjectId> parameter_types = {});
  void BindBuiltIn(ObjectId action, ActionHandler handler);
  // A built-in read whose answers may be kept (ActionBinding::repeatable).
  void BindRepeatable(ObjectId action, ActionHandler handler);
  void BindExpression(ObjectId action, std::string text);
  // A recorded handler for every object, replacing the action's bindings.
  void Script(ObjectId action, ActionHandler handler);
  // Drops every binding of the action, built-in ones too, until Reset: a
  // kernel that does not offer it.
  void Unbind(ObjectId action);
  // The recorded calls of a scripted action, oldest first.
  std::vector<RecordedCall> GetCalls(ObjectId action) const;

  // The binding for objects of `objectClass` (0: no class); false when none.
  bool Find(ObjectId action, ObjectId object_class, ActionBinding& binding) const;
  // The same binding; null when none. Answers are kept per action and class
  // until a binding or the schema changes. A binding lives as long as the
  // registry, replaced or not, so that a call in progress keeps its own
  // without the calls on every thread counting references to it.
  const ActionBinding* Resolve(ObjectId action, ObjectId object_class) const;
  // Changes whenever a binding changes (Bind, Script, Reset), so that
  // answers of Resolve kept elsewhere can tell they are stale.
  std::uint64_t GetGeneration() const;
  // Adds a call to the record of a scripted action.
  void Record(ObjectId action, RecordedCall call);

  // Back to the built-in bindings only, without recorded calls.
  void Reset();

  ActionRegistry(const ActionRegistry&) = delete;
  ActionRegistry& operator=(const ActionRegistry&) = delete;

 private:
  ActionRegistry();
  ~ActionRegistry();
  void RegisterBuiltIns();
  struct Data;
  std::unique_ptr<Data> data_;
};

// Binds the runtime's built-in session actions (defined in runtime.cpp).
void RegisterSessionActions(ActionRegistry& registry);

// The built-in action that accepts any call and changes nothing: for kernel
// actions whose effect the stand-in has no need of.
HRESULT AcceptCall(ActionContext& call);

HRESULT CallActionEx(const CJuxObject& target, const CJuxTransaction& transaction,
                     const CJuxObject& action, std::uint32_t count, std::uint32_t out_mask,
                     CJuxValue* const* arguments);
bool HasImplementation(const CJuxObject& target, const CJuxTransaction& transaction,
                       ObjectId action);
CJuxMethod GetMethod(const CJuxObject& target, const CJuxTransaction& transaction,
                     const CJuxObject& method);
HRESULT CallMethod(const CJuxObject& target, const CJuxTransaction& transaction,
                   CJuxMethod& method);
HRESULT CallEmbeddedAction(const CJuxObject& target, const CJuxTransaction& transaction,
                           const CJuxObject& action, CJuxMethod& method);

}  // namespace JuxLib
