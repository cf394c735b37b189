/*
 * Finds what implements an action for a target and runs it. The registry maps an action and a
 * class to a binding; CallActionEx, CallMethod and CallEmbeddedAction look one up through a memo
 * of the thread where they can, else through the registry's shared answers, and last by a walk up
 * the target's classes. Run executes the binding and turns exceptions into a kernel error;
 * CallActionEx then copies the requested outputs to its caller. What is remembered holds for one
 * schema generation, and a second counter tells the threads of changed bindings.
 */
#include "juxlib/action.h"

#include "h/juxvaluearray.h"
#include "juxlib/accessactions.h"
#include "juxlib/celleditoraction.h"
#include "juxlib/cleantransaction.h"
#include "juxlib/configactions.h"
#include "juxlib/currencyactions.h"
#include "juxlib/dumpactions.h"
#include "juxlib/expression.h"
#include "juxlib/generationmemo.h"
#include "juxlib/juxtools.h"
#include "juxlib/kernelerror.h"
#include "juxlib/listsettingsactions.h"
#include "juxlib/mainroadactions.h"
#include "juxlib/menuactions.h"
#include "juxlib/messageactions.h"
#include "juxlib/method.h"
#include "juxlib/nodeactions.h"
#include "juxlib/objectactions.h"
#include "juxlib/publicpageactions.h"
#include "juxlib/readmostlymutex.h"
#include "juxlib/resultapplicationactions.h"
#include "juxlib/runtime.h"
#include "juxlib/searchaction.h"
#include "juxlib/selectionactions.h"
#include "juxlib/session.h"
#include "juxlib/sessiontokens.h"
#include "juxlib/shareactions.h"
#include "juxlib/stepmethod.h"
#include "juxlib/store.h"
#include "juxlib/taskbubbleaction.h"
#include "juxlib/txstate.h"
#include "juxlib/usecase.h"
#include "juxlib/usersettingsactions.h"
#include "juxlib/valueconvert.h"
#include "juxlib/versionactions.h"

#include <array>
#include <atomic>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <shared_mutex>
#include <unordered_map>

namespace JuxLib {

namespace {

using KeptBinding = const ActionBinding*;

struct ActionClass {
  ObjectId action;
  ObjectId object_class;
  friend bool operator==(const ActionClass&, const ActionClass&) = default;
};

// The factor keeps swapped pairs apart: were ids their own hashes, (1, 2) would give 33 and (2, 1)
// would give 63.
struct ActionClassHash {
  std::size_t operator()(const ActionClass& key) const {
    return std::hash<ObjectId>()(key.action) * 31 + std::hash<ObjectId>()(key.object_class);
  }
};

}  // namespace

// State behind the registry. Callers run bindings through plain pointers with no lock held, so a
// binding must not be freed or altered once handed out; `kept` therefore grows with each Bind and
// Script, and Reset leaves it alone.
struct ActionRegistry::Data {
  // Every call reads the bindings; only set-up writes them.
  mutable ReadMostlyMutex mutex;
  // action -> class (0: every object) -> binding
  std::map<ObjectId, std::map<ObjectId, KeptBinding>> bindings;
  // Every binding ever made: those replaced may still be running.
  std::deque<std::unique_ptr<const ActionBinding>> kept;
  // Calls of recorded bindings, added as they end. Unbinding or rebinding an action leaves them
  // here; Reset drops them.
  std::map<ObjectId, std::vector<RecordedCall>> calls;
  // Answers of Resolve (null: none) for the store's schema generation
  // `resolved_schema`; emptied whenever a binding changes.
  mutable std::unordered_map<ActionClass, KeptBinding, ActionClassHash> resolved;
  mutable std::uint64_t resolved_schema = 0;
  // Raised whenever a binding changes, so that threads drop what they kept.
  std::atomic<std::uint64_t> generation{0};

  // The nearest class of the object's class chain, breadth first; else the
  // binding for every object.
  KeptBinding Search(ObjectId action, ObjectId object_class) const;
  // Call with the lock held exclusively. The pointer stays valid as the deque grows, since the
  // binding itself sits on the heap.
  KeptBinding Keep(ActionBinding binding) {
    return kept.emplace_back(std::make_unique<const ActionBinding>(std::move(binding))).get();
  }
};

ActionRegistry& ActionRegistry::Get() {
  static ActionRegistry registry;
  return registry;
}

ActionRegistry::ActionRegistry() : data_(std::make_unique<Data>()) { RegisterBuiltIns(); }

// Hands *this on instead of letting the callees ask Get(): the constructor runs this while Get()
// may still be initializing its static, and entering that again is undefined. Reset runs it too,
// so a registration has to bear being repeated.
void ActionRegistry::RegisterBuiltIns() {
  RegisterSessionActions(*this);
  RegisterConfigurationActions(*this);
  RegisterObjectActions(*this);
  RegisterDumpActions(*this);
  RegisterSelectionActions(*this);
  RegisterAccessActions(*this);
  RegisterStepMethod(*this);
  JuxTools::RegisterToolActions(*this);
  RegisterMainRoadActions(*this);
  RegisterResultApplicationActions(*this);
  RegisterVersionActions(*this);
  RegisterSearchAction(*this);
  RegisterCurrencyActions(*this);
  RegisterUserSettingsActions(*this);
  RegisterListSettingsActions(*this);
  RegisterMenuActions(*this);
  RegisterMessageActions(*this);
  RegisterNodeActions(*this);
  RegisterCellEditorAction(*this);
  RegisterTaskBubbleAction(*this);
  RegisterShareActions(*this);
  RegisterSessionTokenActions(*this);
  RegisterPublicPageActions(*this);
}

ActionRegistry::~ActionRegistry() = default;

// Replaces the binding of exactly this action and class; those for other classes stay. The counter
// goes up under the lock, after the new binding is in place, so a thread that sees the new
// generation also finds the new binding.
void ActionRegistry::Bind(ObjectId action, ActionBinding binding, ObjectId class_id) {
  std::unique_lock lock(data_->mutex);
  data_->bindings[action][class_id] = data_->Keep(std::move(binding));
  data_->resolved.clear();
  data_->generation.fetch_add(1, std::memory_order_release);
}

void ActionRegistry::BindUseCase(ObjectId action, std::string library, std::string symbol,
                                 std::vector<ObjectId> parameter_types) {
  Bind(action, ActionBinding{UseCaseBinding{std::move(library), std::move(symbol)},
                             std::move(parameter_types), false});
}

void ActionRegistry::BindBuiltIn(ObjectId action, ActionHandler handler) {
  Bind(action, ActionBinding{std::move(handler), {}, false});
}

// The last field marks the binding repeatable: CallActionEx may then answer from a kept result
// without running the handler. Bind only handlers whose outcome follows from what CallKey holds
// and whose side effects may be skipped.
void ActionRegistry::BindRepeatable(ObjectId action, ActionHandler handler) {
  Bind(action, ActionBinding{std::move(handler), {}, false, true});
}

void ActionRegistry::BindExpression(ObjectId action, std::string text) {
  Bind(action, ActionBinding{ExpressionBinding{std::move(text)}, {}, false});
}

// Takes the action over for every target: a class binding would win over the one for class 0 in
// Search, so all are cleared first. The binding is recorded, which makes Run store each call for
// GetCalls.
void ActionRegistry::Script(ObjectId action, ActionHandler handler) {
  std::unique_lock lock(data_->mutex);
  auto& classes = data_->bindings[action];
  classes.clear();
  classes[0] = data_->Keep(ActionBinding{std::move(handler), {}, true});
  data_->resolved.clear();
  data_->generation.fetch_add(1, std::memory_order_release);
}

// Drops the action's bindings for all classes, built-in ones included; Reset brings the latter
// back.
void ActionRegistry::Unbind(ObjectId action) {
  std::unique_lock lock(data_->mutex);
  data_->bindings.erase(action);
  data_->resolved.clear();
  data_->generation.fetch_add(1, std::memory_order_release);
}

std::vector<RecordedCall> ActionRegistry::GetCalls(ObjectId action) const {
  std::shared_lock lock(data_->mutex);
  const auto it = data_->calls.find(action);
  return it != data_->calls.end() ? it->second : std::vector<RecordedCall>{};
}

void ActionRegistry::Record(ObjectId action, RecordedCall call) {
  std::unique_lock lock(data_->mutex);
  data_->calls[action].push_back(std::move(call));
}

// Call with the lock held. For a class C with bases A and B the order is C, A, B, then the bases
// of A, then those of B; the first with a binding wins. `object_class` 0 skips the walk and leaves
// just the binding for every object.
KeptBinding ActionRegistry::Data::Search(ObjectId action, ObjectId object_class) const {
  const auto it = bindings.find(action);
  if (it == bindings.end()) return nullptr;
  const auto& classes = it->second;
  std::deque<ObjectId> pending{object_class};
  std::set<ObjectId> seen;
  while (object_class != 0 && !pending.empty()) {
    const ObjectId current = pending.front();
    pending.pop_front();
    // A base reached over two paths, or a cycle, is looked at once.
    if (!seen.insert(current).second) continue;
    if (const auto bound = classes.find(current); bound != classes.end()) return bound->second;
    for (ObjectId base : Store::Get().GetBaseClasses(current)) pending.push_back(base);
  }
  const auto any = classes.find(0);
  return any != classes.end() ? any->second : nullptr;
}

// Looks under the shared lock first, so that repeated questions do not hold each other up, and
// takes the exclusive lock only to search and store. Another thread may store the same key between
// the two locks; emplace then changes nothing.
KeptBinding ActionRegistry::Resolve(ObjectId action, ObjectId object_class) const {
  const ActionClass key{action, object_class};
  {
    std::shared_lock lock(data_->mutex);
    if (data_->resolved_schema == Store::Get().GetSchemaGeneration()) {
      if (const auto it = data_->resolved.find(key); it != data_->resolved.end()) {
        return it->second;
      }
    }
  }
  std::unique_lock lock(data_->mutex);
  // Read before the search: a schema changed during it makes the next call
  // search again.
  const std::uint64_t schema = Store::Get().GetSchemaGeneration();
  if (data_->resolved_schema != schema) {
    data_->resolved.clear();
    data_->resolved_schema = schema;
  }
  // Null is stored too, so an action nobody implements is not searched for again on every call.
  KeptBinding found = data_->Search(action, object_class);
  data_->resolved.emplace(key, found);
  return found;
}

std::uint64_t ActionRegistry::GetGeneration() const {
  return data_->generation.load(std::memory_order_acquire);
}

// Copies the binding out, so later rebinding does not reach the caller's copy; when none is found,
// `binding` keeps its old content.
bool ActionRegistry::Find(ObjectId action, ObjectId object_class, ActionBinding& binding) const {
  const KeptBinding found = Resolve(action, object_class);
  if (found) binding = *found;
  return found != nullptr;
}

void ActionRegistry::Reset() {
  {
    std::unique_lock lock(data_->mutex);
    data_->bindings.clear();
    data_->calls.clear();
    data_->resolved.clear();
    data_->generation.fetch_add(1, std::memory_order_release);
  }
  // Outside the block above because each Bind in there takes the lock itself.
  RegisterBuiltIns();
}

HRESULT AcceptCall(ActionContext& /*call*/) { return S_OK; }

namespace {

std::string AddressOf(const CJuxObject& object) {
  const std::optional<ObjectKey> key = Store::KeyOf(object);
  return key ? Address::FromID(key->id).ToString() : std::string();
}

// Gives 0 for a target without a key, which leaves it the bindings for every object. The class is
// read in `transaction`, since an object may be new or changed there.
ObjectId ClassOf(const CJuxObject& target, const CJuxTransaction& transaction) {
  const std::optional<ObjectKey> key = Store::KeyOf(target);
  return key ? Store::Get().GetClass(transaction, *key) : 0;
}

// The entry point takes pointers to non-const, so it gets copies: what it assigns to target or
// transaction stays out of the caller's objects, whereas results in `method` come through.
HRESULT RunUseCase(const UseCaseBinding& binding, ActionContext& call) {
  UseCaseEntry entry = nullptr;
  if (HRESULT hr = FindUseCase(binding.library, binding.symbol, entry); FAILED(hr)) return hr;
  CJuxObject target = call.target;
  CJuxTransaction transaction = call.transaction;
  return entry(&target, &transaction, &call.method);
}

// Evaluates the text on the target and stores the value in the last parameter: with three
// parameters it goes to parameter 3. With none the value is dropped and the call still succeeds. A
// failed parse or evaluation returns before any parameter is set here.
HRESULT RunExpression(const ExpressionBinding& binding, ActionContext& call) {
  const CJuxExpression expression = CJuxRuntime::Parse(binding.text, kParseCompile);
  if (FAILED(expression.GetStatus())) return expression.GetStatus();
  const CJuxValue none;
  const CJuxValue value = Evaluate(expression, call.transaction, none, none, 0, call.target, none);
  if (HRESULT status = value.GetResult(); FAILED(status)) return status;
  const std::uint32_t count = GetParameterCount(call.method);
  return count > 0 ? SetParameter(call.method, count, CJuxObject(), value) : S_OK;
}

HRESULT RunBinding(const ActionBinding& binding, ActionContext& call) {
  struct Visitor {
    ActionContext& call;
    HRESULT operator()(const UseCaseBinding& use_case) const { return RunUseCase(use_case, call); }
    HRESULT operator()(const ActionHandler& handler) const { return handler(call); }
    HRESULT operator()(const ExpressionBinding& expression) const {
      return RunExpression(expression, call);
    }
  };
  return std::visit(Visitor{call}, binding.implementation);
}

// Runs `action` with the parameters of `method`, on the thread's chain. No
// exception leaves a call: it becomes the kernel error kErrActionException.
HRESULT Run(const CJuxObject& target, const CJuxTransaction& transaction, const CJuxObject& action,
            const ActionBinding& binding, CJuxMethod& method) {
  std::vector<CJuxValue> received;
  // Copied before the run because the handler writes its results into the same parameters.
  if (binding.recorded) received = method.GetImp()->parameters;
  HRESULT result;
  try {
    // The frame lives inside the try block, so it is gone before a catch clause raises the error.
    ActionFrame frame(action, method);
    ActionContext call{target, transaction, method};
    result = RunBinding(binding, call);
  } catch (const std::exception& e) {
    result = RaiseKernelError(kErrActionException, {AddressOf(action), e.what()});
  } catch (...) {
    result = RaiseKernelError(kErrActionException, {AddressOf(action), "unknown exception"});
  }
  if (binding.recorded) {
    // The action has a key here, as FindBinding finds nothing for one without. Calls that failed
    // or threw are recorded too, with their error as `result`.
    ActionRegistry::Get().Record(Store::KeyOf(action)->id,
                                 RecordedCall{target, std::move(received), result});
  }
  return result;
}

// The kernel's own bookkeeping may run out of memory; that ends the call,
// never the process.
template <class Result, class Body>
Result OrOutOfMemory(Result failure, Body body) {
  // Only bad_alloc becomes `failure`; other exceptions pass on. What an action throws has already
  // become a kernel error in Run.
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

// Each thread's bindings by action and target, for one schema and binding
// generation: most calls of a request go to the same few objects.
struct BindingKey {
  ObjectId action;
  ObjectKey target;
  friend bool operator==(const BindingKey&, const BindingKey&) = default;
};

struct BindingKeyHash {
  std::size_t operator()(const BindingKey& key) const {
    return std::hash<ObjectId>()(key.action) * 31 + ObjectKeyHash()(key.target);
  }
};

using ThreadBindings = GenerationMemo<BindingKey, KeptBinding, BindingKeyHash, 1024,
                                      std::pair<std::uint64_t, std::uint64_t>>;

// The memo of the current schema and binding generations.
ThreadBindings& CurrentBindings() {
  // One memo per thread, so no other thread can touch it. The pointers in it outlast a rebinding
  // because the registry keeps replaced bindings.
  thread_local ThreadBindings memo;
  memo.HoldFor({Store::Get().GetSchemaGeneration(), ActionRegistry::Get().GetGeneration()});
  return memo;
}

KeptBinding FindBinding(const CJuxObject& target, const CJuxTransaction& transaction,
                        ObjectId action) {
  // The class lookup sits inside `resolve`, so an answer from the memo spares both it and the
  // registry's lock.
  auto resolve = [&] {
    return ActionRegistry::Get().Resolve(action, ClassOf(target, transaction));
  };
  // A transaction's own objects may have another class (or none) than the
  // committed state gives them.
  const std::optional<ObjectKey> target_key = Store::KeyOf(target);
  if (!target_key || !ShowsCommittedState(transaction)) return resolve();
  return CurrentBindings().FindOrKeep({action, *target_key}, resolve);
}

KeptBinding FindBinding(const CJuxObject& target, const CJuxTransaction& transaction,
                        const CJuxObject& action) {
  const std::optional<ObjectKey> key = Store::KeyOf(action);
  // An action without a key counts as unbound; NoImplementation then raises its error with an
  // empty text.
  if (!key) return nullptr;
  return FindBinding(target, transaction, key->id);
}

HRESULT NoImplementation(const CJuxObject& action) {
  const std::optional<ObjectKey> key = Store::KeyOf(action);
  if (!key) return RaiseKernelError(kErrNoImplementation, {""});
  return RaiseKernelErrorAddressing(kErrNoImplementation, key->id);
}

// Calls whose answers a thread keeps, by what they were given: the target,
// each argument as its plain word or its object's key, the output mask and
// the session, for one schema and binding generation.
struct CallInput {
  // True selects `key`, false `word`; the one not used stays at its default, since equality
  // compares all three fields.
  bool object = false;
  std::uint64_t word = 0;  // a word holding no reference
  ObjectKey key;           // an object's
  friend bool operator==(const CallInput&, const CallInput&) = default;
};

inline constexpr std::uint32_t kKeptArguments = 6;

// Two calls share an answer only when all of this is equal. `user` and `system` keep one session's
// answer from reaching another user's, and the mask counts because an answer holds just the
// outputs that were asked for.
struct CallKey {
  ObjectId action = 0;
  ObjectKey target;
  ObjectId user = 0;
  bool system = false;
  std::uint32_t count = 0;
  std::uint32_t out_mask = 0;
  // Entries from `count` on stay at their default, as equality covers the whole array.
  std::array<CallInput, kKeptArguments> inputs{};
  friend bool operator==(const CallKey&, const CallKey&) = default;
};

struct CallKeyHash {
  std::size_t operator()(const CallKey& key) const {
    std::size_t hash = std::hash<ObjectId>()(key.action) * 31 + ObjectKeyHash()(key.target);
    // Doubling frees the lowest bit for `system`: a user hash of 5 adds 10, or 11 for a system
    // session.
    hash = hash * 31 + std::hash<ObjectId>()(key.user) * 2 + (key.system ? 1 : 0);
    for (std::uint32_t k = 0; k < key.count; ++k) {
      const CallInput& input = key.inputs[k];
      hash = hash * 31 + (input.object ? ObjectKeyHash()(input.key) : input.word);
    }
    return hash * 31 + key.out_mask;
  }
};

// Outcome of a call that succeeded. `result` is kept as well because success has more than one
// code: an S_FALSE has to come back as S_FALSE.
struct CallAnswer {
  HRESULT result = S_OK;
  std::array<CJuxValue, kKeptArguments> outputs;
};

using Generations = std::pair<std::uint64_t, std::uint64_t>;
using ThreadCallAnswers = GenerationMemo<CallKey, CallAnswer, CallKeyHash, 256, Generations>;

Generations CurrentGenerations() {
  return {Store::Get().GetSchemaGeneration(), ActionRegistry::Get().GetGeneration()};
}

// Takes the generations from the caller, so that an answer can be filed under those read before
// its call ran.
ThreadCallAnswers& CallAnswersFor(const Generations& generations) {
  thread_local ThreadCallAnswers answers;
  answers.HoldFor(generations);
  return answers;
}

// nullopt means the argument cannot be compared: a value that owns a reference but is no object,
// or an object without a key, forces the call to run.
std::optional<CallInput> InputOf(const CJuxValue* argument) {
  if (argument == nullptr || !argument->OwnsReference()) {
    return CallInput{false, argument != nullptr ? argument->GetWord() : 0, {}};
  }
  if (argument->GetTag() != JuxTag::kObject) return std::nullopt;
  const std::optional<ObjectKey> key = Store::KeyOf(*argument);
  if (!key) return std::nullopt;
  return CallInput{true, 0, *key};
}

// The key of a call whose answer may be kept; nullopt when it has to run.
std::optional<CallKey> KeepableCall(const CJuxObject& target, const CJuxTransaction& transaction,
                                    const CJuxObject& action, std::uint32_t count,
                                    std::uint32_t out_mask, CJuxValue* const* arguments) {
  // Checked first, as the loop below fills a fixed array without a bound of its own.
  if (count > kKeptArguments) return std::nullopt;
  const std::optional<ObjectKey> action_key = Store::KeyOf(action);
  const std::optional<ObjectKey> target_key = Store::KeyOf(target);
  // What only this transaction sees must not end up in answers given to others.
  if (!action_key || !target_key || !ShowsCommittedState(transaction)) return std::nullopt;
  const SessionView session = CurrentSession();
  // What a visitor may read depends on the object, not on a user.
  if (session.visitor) return std::nullopt;
  CallKey key{action_key->id, *target_key, session.user, session.system, count, out_mask, {}};
  // Output arguments take part as well, since a parameter may be both in and out. A leftover value
  // in an output variable thus makes a different key, or none.
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::optional<CallInput> input = InputOf(arguments[k]);
    if (!input) return std::nullopt;
    key.inputs[k] = *input;
  }
  return key;
}

// Calls `visit(k, argument)` for each output argument the caller asked for.
template <class Visit>
void ForEachOutput(std::uint32_t count, std::uint32_t out_mask, CJuxValue* const* arguments,
                   Visit&& visit) {
  // Bit k belongs to arguments[k]: for count 3 and mask 0b100 only the third is visited. Bits at
  // or beyond `count` are ignored. The bound of 32 keeps the shift within the mask's width, so
  // arguments past the 32nd are never outputs.
  for (std::uint32_t k = 0; k < count && k < 32; ++k) {
    if ((out_mask & (1u << k)) != 0 && arguments[k] != nullptr) visit(k, *arguments[k]);
  }
}

void WriteBack(const CallAnswer& answer, std::uint32_t count, std::uint32_t out_mask,
               CJuxValue* const* arguments) {
  ForEachOutput(count, out_mask, arguments,
                [&](std::uint32_t k, CJuxValue& argument) { argument = answer.outputs[k]; });
}

// Reads the outputs from the caller's arguments, so it must run after CallBinding has written
// them.
CallAnswer AnswerOf(HRESULT result, std::uint32_t count, std::uint32_t out_mask,
                    CJuxValue* const* arguments) {
  CallAnswer answer{result, {}};
  ForEachOutput(count, out_mask, arguments,
                [&](std::uint32_t k, const CJuxValue& argument) { answer.outputs[k] = argument; });
  return answer;
}

// Runs the call of `binding` and writes back the outputs it asked for.
HRESULT CallBinding(const CJuxObject& target, const CJuxTransaction& transaction,
                    const CJuxObject& action, const ActionBinding& binding, std::uint32_t count,
                    std::uint32_t out_mask, CJuxValue* const* arguments) {
  CJuxMethod method = MakeCallMethod(action, target, binding.parameter_types, count, arguments);
  const HRESULT result = Run(target, transaction, action, binding, method);
  // A failed call leaves the caller's arguments as they were.
  if (FAILED(result)) return result;
  ForEachOutput(count, out_mask, arguments, [&](std::uint32_t k, CJuxValue& argument) {
    // Arguments count from 0, parameters from 1.
    argument = GetParameterWord(method, k + 1);
  });
  return result;
}

// A repeatable call: answered from the thread's kept answers when it met the
// same call since the last change, else run and kept when it succeeds.
HRESULT CallRepeatable(const CJuxObject& target, const CJuxTransaction& transaction,
                       const CJuxObject& action, const ActionBinding& binding, std::uint32_t count,
                       std::uint32_t out_mask, CJuxValue* const* arguments) {
  // Taken first: a change during the call leaves its answer stale at once.
  const Generations generations = CurrentGenerations();
  // Built before the call, which overwrites output arguments that are part of the key.
  const std::optional<CallKey> key =
      KeepableCall(target, transaction, action, count, out_mask, arguments);
  if (!key) return CallBinding(target, transaction, action, binding, count, out_mask, arguments);
  if (const CallAnswer* kept = CallAnswersFor(generations).Find(*key)) {
    WriteBack(*kept, count, out_mask, arguments);
    return kept->result;
  }
  const HRESULT result =
      CallBinding(target, transaction, action, binding, count, out_mask, arguments);
  if (SUCCEEDED(result)) {
    // The memo is asked for again because calls nested in this one may have moved it to newer
    // generations.
    CallAnswersFor(generations).Keep(*key, AnswerOf(result, count, out_mask, arguments));
  }
  return result;
}

}  // namespace

HRESULT CallActionEx(const CJuxObject& target, const CJuxTransaction& transaction,
                     const CJuxObject& action, std::uint32_t count, std::uint32_t out_mask,
                     CJuxValue* const* arguments) {
  if (count > kMaxParameters) return E_INVALIDARG;
  // A null array is accepted only for a call without arguments.
  if (count > 0 && arguments == nullptr) return E_POINTER;
  return OrOutOfMemory(E_OUTOFMEMORY, [&] {
    const KeptBinding binding = FindBinding(target, transaction, action);
    if (!binding) return NoImplementation(action);
    if (binding->repeatable) {
      return CallRepeatable(target, transaction, action, *binding, count, out_mask, arguments);
    }
    return CallBinding(target, transaction, action, *binding, count, out_mask, arguments);
  });
}

bool HasImplementation(const CJuxObject& target, const CJuxTransaction& transaction,
                       ObjectId action) {
  // Out of memory, the call itself is left to tell.
  return OrOutOfMemory(true, [&] { return FindBinding(target, transaction, action) != nullptr; });
}

CJuxMethod GetMethod(const CJuxObject& target, const CJuxTransaction& transaction,
                     const CJuxObject& method) {
  // Builds the method without arguments, for the caller to fill in before CallMethod. An action
  // without a binding raises no kernel error here, unlike in CallActionEx; the method carries
  // OLE_E_BLANK instead.
  return OrOutOfMemory(CJuxMethod(E_OUTOFMEMORY, nullptr), [&] {
    const KeptBinding binding = FindBinding(target, transaction, method);
    if (!binding) return CJuxMethod(OLE_E_BLANK, nullptr);
    return MakeCallMethod(method, target, binding->parameter_types, 0, nullptr);
  });
}

HRESULT CallMethod(const CJuxObject& target, const CJuxTransaction& transaction,
                   CJuxMethod& method) {
  // A method that GetMethod could not build brings its failure along, so its OLE_E_BLANK is
  // returned here. E_POINTER is left for an empty method whose status is no failure.
  if (method.GetImp() == nullptr) {
    return FAILED(method.GetStatus()) ? method.GetStatus() : E_POINTER;
  }
  return CallEmbeddedAction(target, transaction, GetMethodAction(method), method);
}

// Runs `action` on the method's own parameters, so results stay there and no arguments are written
// back. The binding is looked up anew, which lets a change since GetMethod take effect, and a
// repeatable action runs each time here.
HRESULT CallEmbeddedAction(const CJuxObject& target, const CJuxTransaction& transaction,
                           const CJuxObject& action, CJuxMethod& method) {
  if (method.GetImp() == nullptr) return E_POINTER;
  return OrOutOfMemory(E_OUTOFMEMORY, [&] {
    const KeptBinding binding = FindBinding(target, transaction, action);
    if (!binding) return NoImplementation(action);
    return Run(target, transaction, action, *binding, method);
  });
}

HRESULT CJuxObject::CallActionEx(const CJuxTransaction& transaction, const CJuxObject& action,
                                 std::uint32_t count, std::uint32_t out_mask,
                                 CJuxValue* const* arguments) const {
  // Qualified because inside the class the member hides the free function of the same name.
  return JuxLib::CallActionEx(*this, transaction, action, count, out_mask, arguments);
}

}  // namespace JuxLib
