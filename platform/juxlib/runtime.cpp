#include "juxlib/runtime.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/generationmemo.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/session.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"
#include "wytgui/env.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <type_traits>
#include <vector>

namespace JuxLib {
namespace {

struct Frame {
  CJuxObject action;
  CJuxMethod method;
};

// Plain data, never destroyed: the store may still ask for the session
// while the thread's held values are released at its end.
struct ThreadState {
  bool in_session = false;  // false: the kernel's own context
  ObjectId user = 0;
  ObjectId environment = 0;
  ObjectId language = 0;
  ObjectId locale = 0;
  ObjectId tenant = 0;
  ObjectId role_group = 0;
  ObjectId role_position = 0;
  ObjectId role_subst_user = 0;
  bool visitor = false;  // a visitor of the public pages
  ObjectId share = 0;    // the object whose token the visitor gave
  std::int32_t time_zone_bias = 0;
  DWORD flags = 0;
};
static_assert(std::is_trivially_destructible_v<ThreadState>);

// Request code asks for the user, its environment and the domain many times
// a request, and a handle from the store costs its lock: each thread keeps
// the handles it made, and the primary domain, for the store's generation
// (every commit moves it on).
using KeptHandles = GenerationMemo<ObjectId, CJuxObject, std::hash<ObjectId>, 16>;
using KeptComponents = GenerationMemo<ObjectId, ObjectId, std::hash<ObjectId>, 4>;

// What the thread holds references to; released when the thread ends.
struct ThreadHeld {
  CJuxTransaction transaction;
  std::vector<Frame> frames;
  KeptHandles handles;
  KeptComponents components;
};

thread_local ThreadState threadState;

ThreadState& State() { return threadState; }

ThreadHeld& Held() {
  thread_local ThreadHeld held;
  return held;
}

SessionView ProvideSession() {
  const ThreadState& state = State();
  return SessionView{state.user, state.language, !state.in_session, state.visitor, state.share};
}

// The generation is read before what is kept for it, so that a commit in
// between leaves that stale at once.
CJuxObject KeptObjectOrBlank(ObjectId id) {
  if (id == 0) return CJuxObject();
  KeptHandles& handles = Held().handles;
  handles.HoldFor(Store::Get().GetSchemaGeneration());
  return handles.FindOrKeep(id, [id] { return Store::Get().MakeObject(id); });
}

ObjectId IdOf(const CJuxValue& value) {
  const std::optional<ObjectKey> key = Store::KeyOf(value);
  return key ? key->id : 0;
}

// The first object of an attribute of the user, read as the kernel.
ObjectId UserAttribute(const CJuxTransaction& transaction, ObjectId user, ObjectId attribute) {
  const std::optional<ObjectKey> key =
      Store::Get().ReadUncheckedKey(transaction, ObjectKey{user, 0}, attribute);
  return key ? key->id : 0;
}

bool IsOfClass(const CJuxTransaction& transaction, ObjectId id, ObjectId base) {
  const Store& store = Store::Get();
  const ObjectId object_class = store.GetClass(transaction, ObjectKey{id, 0});
  return object_class != 0 && store.IsDerivedFrom(object_class, base);
}

HRESULT Refuse(ObjectId error, const CJuxValue& value) {
  return RaiseKernelError(error, {KernelText(value.GetScalarEx())});
}

// A session action's argument `index`: blank (0) or an existing object;
// false for anything else.
bool ReadObjectArgument(const ActionContext& call, std::uint32_t index, ObjectId& id) {
  const CJuxValue value = GetParameterValue(call.method, index);
  if (IsNullValue(value)) {
    id = 0;
    return true;
  }
  const std::optional<ObjectKey> key = Store::KeyOf(value);
  if (!key || !Store::Get().Exists(call.transaction, *key)) return false;
  id = key->id;
  return true;
}

// A session action whose one argument is blank or an object: `accept` gives
// the object to keep in the session, or nothing when the user may not have
// the argument.
template <class Accept>
HRESULT SetSessionObject(ActionContext& call, ObjectId error, ObjectId ThreadState::*field,
                         Accept accept) {
  ObjectId id = 0;
  if (ReadObjectArgument(call, 1, id)) {
    if (const std::optional<ObjectId> kept = accept(State(), id)) {
      State().*field = *kept;
      return S_OK;
    }
  }
  return Refuse(error, GetParameterValue(call.method, 1));
}

HRESULT SetTenant(ActionContext& call) {
  return SetSessionObject(
      call, kErrNotHeld, &ThreadState::tenant,
      [&](const ThreadState& state, ObjectId tenant) -> std::optional<ObjectId> {
        if (tenant == 0) return 0;
        if (state.user != 0 && Store::Get().SubjectHasRight(call.transaction, ObjectKey{tenant, 0},
                                                            Meta::kRightRead, state.user)) {
          return tenant;
        }
        return std::nullopt;
      });
}

HRESULT SetEnvironment(ActionContext& call) {
  return SetSessionObject(
      call, kErrNotHeld, &ThreadState::environment,
      [&](const ThreadState& state, ObjectId environment) -> std::optional<ObjectId> {
        const ObjectId own = state.user != 0 ? UserAttribute(call.transaction, state.user,
                                                             Meta::kUserEnvironmentAttr)
                                             : 0;
        if (environment != 0 && environment != own) return std::nullopt;
        return own;
      });
}

HRESULT SetRole(ActionContext& call) {
  ThreadState& state = State();
  ObjectId group = 0;
  ObjectId position = 0;
  ObjectId substitute = 0;
  const bool read = ReadObjectArgument(call, 1, group) && ReadObjectArgument(call, 2, position) &&
                    ReadObjectArgument(call, 3, substitute);
  bool held = read && (group == 0 || state.user != 0);
  if (held && group != 0) {
    const std::vector<ObjectId> roles = Store::Get().GetUserRoles(call.transaction, state.user);
    held = std::find(roles.begin(), roles.end(), group) != roles.end();
  }
  if (held && substitute != 0) held = IsOfClass(call.transaction, substitute, Meta::kUser);
  if (!held) return Refuse(kErrNotHeld, GetParameterValue(call.method, 1));
  state.role_group = group;
  state.role_position = group != 0 ? position : 0;
  state.role_subst_user = group != 0 ? substitute : 0;
  return S_OK;
}

HRESULT SetLanguage(ActionContext& call) {
  return SetSessionObject(
      call, Meta::kErrInvalidValue, &ThreadState::language,
      [&](const ThreadState& state, ObjectId language) -> std::optional<ObjectId> {
        if (language != 0) {
          if (!IsOfClass(call.transaction, language, Meta::kLanguage)) return std::nullopt;
          return language;
        }
        return state.user != 0 ? UserAttribute(call.transaction, state.user, Meta::kUserLanguage)
                               : 0;
      });
}

HRESULT SetLocale(ActionContext& call) {
  return SetSessionObject(
      call, Meta::kErrInvalidValue, &ThreadState::locale,
      [](const ThreadState&, ObjectId locale) -> std::optional<ObjectId> { return locale; });
}

// Until a thread logs in, the store's default (the kernel's own context) is
// what the runtime would answer too; from the first login on the store asks
// the runtime.
void StartSession(ThreadState& state) {
  SetSessionProvider(&ProvideSession);
  state.in_session = true;
  state.user = state.environment = state.language = state.locale = state.tenant = 0;
  state.role_group = state.role_position = state.role_subst_user = 0;
  state.visitor = false;
  state.share = 0;
}

CJuxMethod NoMethod() { return CJuxMethod(OLE_E_BLANK, nullptr); }

}  // namespace

void StartShareSession(ObjectId shared) {
  ThreadState& state = State();
  const ObjectId language = state.in_session ? state.language : 0;
  StartSession(state);
  state.language = language;
  state.visitor = true;
  state.share = shared;
}

void RegisterSessionActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionSetTenant, &SetTenant);
  registry.BindBuiltIn(kActionSetEnvironment, &SetEnvironment);
  registry.BindBuiltIn(kActionSetRole, &SetRole);
  registry.BindBuiltIn(kActionSetLanguage, &SetLanguage);
  registry.BindBuiltIn(kActionSetLocale, &SetLocale);
}

HRESULT CJuxRuntime::BootStatic() {
  Held();
  return S_OK;
}

HRESULT CJuxRuntime::Login() {
  StartSession(State());
  return S_OK;
}

HRESULT CJuxRuntime::LoginVisitor() {
  ThreadState& state = State();
  StartSession(state);
  state.visitor = true;
  return S_OK;
}

HRESULT CJuxRuntime::Login(const CJuxObject& user, const char* /*text*/) {
  // What a login reads of its user is committed data: each thread keeps it
  // for the store's generation, since a server signs the same user in
  // request after request. A refusal is not kept.
  struct UserReads {
    ObjectId environment = 0;
    ObjectId language = 0;
  };
  thread_local GenerationMemo<ObjectId, UserReads, std::hash<ObjectId>, 16> kept;
  kept.HoldFor(Store::Get().GetSchemaGeneration());
  const ObjectId id = IdOf(user);
  const UserReads* reads = id != 0 ? kept.Find(id) : nullptr;
  if (reads == nullptr) {
    const CJuxTransaction committed;
    if (id == 0 || !IsOfClass(committed, id, Meta::kUser)) {
      return Refuse(Meta::kErrNoObject, user);
    }
    reads = &kept.Keep(id, UserReads{UserAttribute(committed, id, Meta::kUserEnvironmentAttr),
                                     UserAttribute(committed, id, Meta::kUserLanguage)});
  }
  ThreadState& state = State();
  StartSession(state);
  state.user = id;
  state.environment = reads->environment;
  state.language = reads->language;
  return S_OK;
}

CJuxObject CJuxRuntime::GetCurrentUser() { return KeptObjectOrBlank(State().user); }
CJuxObject CJuxRuntime::GetCurrentUserEnvironment() {
  return KeptObjectOrBlank(State().environment);
}
CJuxObject CJuxRuntime::GetCurrentUserLanguage() { return KeptObjectOrBlank(State().language); }
CJuxObject CJuxRuntime::GetCurrentUserLocale() { return KeptObjectOrBlank(State().locale); }
CJuxObject CJuxRuntime::GetCurrentTenant() { return KeptObjectOrBlank(State().tenant); }
CJuxObject CJuxRuntime::GetCurrentUserRoleGroup() { return KeptObjectOrBlank(State().role_group); }
CJuxObject CJuxRuntime::GetCurrentUserRolePosition() {
  return KeptObjectOrBlank(State().role_position);
}
CJuxObject CJuxRuntime::GetCurrentUserRoleSubstUser() {
  return KeptObjectOrBlank(State().role_subst_user);
}

CJuxObject CJuxRuntime::GetCurrentUserHome() { return CJuxObject(); }
CJuxObject CJuxRuntime::GetCurrentWorkstation() { return CJuxObject(); }

CJuxObject CJuxRuntime::GetPrimaryDomain() {
  KeptComponents& components = Held().components;
  components.HoldFor(Store::Get().GetSchemaGeneration());
  return KeptObjectOrBlank(components.FindOrKeep(Meta::kSystemComponent, [] {
    return Store::Get().GetComponentObject(Meta::kSystemComponent);
  }));
}

CJuxObject CJuxRuntime::GetCurrentDomain() {
  const ObjectId tenant = State().tenant;
  return tenant != 0 ? KeptObjectOrBlank(tenant) : GetPrimaryDomain();
}

CJuxDateTime CJuxRuntime::GetCurrentDateTime(const CJuxValue& /*userOrSettings*/) {
  using namespace std::chrono;
  std::int32_t zone = State().time_zone_bias;
  // A bias the packed zone cannot carry gives the same instant in UTC.
  if (zone < -720 || zone > 720 || zone % 15 != 0) zone = 0;
  const auto now = system_clock::now() + minutes(zone);
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  PackedDateTime packed;
  CJuxDateTime result;
  if (PackKernelDateTime(packed, fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                         fields.tm_hour, fields.tm_min, fields.tm_sec,
                         static_cast<std::int32_t>(millisecond), zone)) {
    MakeDateTimeValue(result, packed);
  }
  return result;
}

CJuxString CJuxRuntime::GetDirectory(std::uint32_t kind) {
  if (kind != 1) return CJuxString();
  return CJuxString::FromCStr(WytGuiBase::GetEnv("OVT_RUNTIME_DIR").c_str());
}

bool CJuxRuntime::IsDebugMode() { return WytGuiBase::GetEnv("OVT_KERNEL_DEBUG") == "1"; }

HRESULT CJuxRuntime::SetThreadTimeZoneBias(std::int32_t minutes) {
  if (minutes < kMinTimeZoneBias || minutes > kMaxTimeZoneBias) return E_INVALIDARG;
  State().time_zone_bias = minutes;
  return S_OK;
}

void CJuxRuntime::ResetThreadTimeZoneBias() { State().time_zone_bias = 0; }
std::int32_t CJuxRuntime::GetThreadTimeZoneBias() { return State().time_zone_bias; }

CJuxTransaction CJuxRuntime::GetThreadTransaction() { return Held().transaction; }
void CJuxRuntime::SetThreadTransaction(const CJuxTransaction& transaction) {
  Held().transaction = transaction;
}

DWORD CJuxRuntime::GetThreadFlags() { return State().flags; }
void CJuxRuntime::SetThreadFlags(DWORD flags) { State().flags = flags; }

std::uint32_t CJuxRuntime::GetThreadCallCount() {
  return static_cast<std::uint32_t>(Held().frames.size());
}

CJuxObject CJuxRuntime::GetThreadAction(std::uint32_t index) {
  const std::vector<Frame>& frames = Held().frames;
  return index < frames.size() ? frames[frames.size() - 1 - index].action : CJuxObject();
}

CJuxMethod CJuxRuntime::GetCurrentMethod() {
  const std::vector<Frame>& frames = Held().frames;
  return frames.empty() ? NoMethod() : CopyMethod(frames.back().method);
}

CJuxMethod CJuxRuntime::GetCallerMethod() {
  const std::vector<Frame>& frames = Held().frames;
  return frames.size() < 2 ? NoMethod() : CopyMethod(frames[frames.size() - 2].method);
}

HRESULT CJuxRuntime::SetError(const CJuxObject& error, const char* message) {
  const ObjectId id = IdOf(error);
  if (id == 0) return E_INVALIDARG;
  return RaiseKernelError(id, {message != nullptr ? message : ""});
}

ActionFrame::ActionFrame(const CJuxObject& action, const CJuxMethod& method) {
  Held().frames.push_back(Frame{action, CopyMethod(method)});
}

ActionFrame::~ActionFrame() { Held().frames.pop_back(); }

}  // namespace JuxLib
