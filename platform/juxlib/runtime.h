// The kernel runtime of the calling thread: who is logged in and in which
// session (tenant, user environment, role, language, locale), the thread's
// transaction, flags and time-zone bias, and the chain of actions running
// on the thread. Every thread has its own runtime; nothing here is shared.
//
// Session
//   A thread starts in the kernel's own context: no user, every right held
//   (session.h), as boot and model loading need. Login() starts a user
//   session without a user (no rights); Login(user) logs the thread in as
//   that user (a job worker or the preparation thread acting for the user
//   who queued the work): the user's environment (Meta::kUserEnvironmentAttr)
//   and language (Meta::kUserLanguage) come into force, no role and no
//   tenant.
//   The kernel actions below change the session of the thread's user; they
//   refuse a tenant, environment or role the user does not hold with the
//   kernel error kErrNotHeld, anything else with Meta::kErrInvalidValue:
//     1.5208  (tenant)  an object the user may read; blank: no tenant
//     1.399   (environment)  the user's own environment; blank: the same
//     1.400   (group, position, substitute)  a role the user holds
//             (Meta::kUserRoles); blank group: no role. The substitute is
//             a user or blank
//     1.5459  (language)  a language object; blank: the user's language
//     1.12466 (locale)  any object or blank
//   "All roles" adds nothing: access checks always see exactly the roles
//   the user holds.
//
// The model gives users no home object and the stand-in's threads run on no
// workstation: GetCurrentUserHome and GetCurrentWorkstation are blank.
//
// Domains: the primary domain is the component object of the system
// component; the current domain is the tenant when one is set, else the
// primary domain. Both carry their ids in Meta::kDomainMajor/kDomainMinor.
//
// Time: GetCurrentDateTime is the current time shifted by the thread's
// time-zone bias (minutes, -720..840, 0 after ResetThreadTimeZoneBias),
// carrying the bias as its zone when the packed form can hold it.
//
// Calls: every action or method call pushes a frame (ActionFrame) while it
// runs. GetThreadCallCount is the depth; GetThreadAction(0) is the running
// action, 1 its caller and so on; GetCurrentMethod and GetCallerMethod give
// the methods of the two innermost frames.
//
// Settings (read once per process): OVT_RUNTIME_DIR the runtime directory
// (GetDirectory(1)); OVT_KERNEL_DEBUG "1" for debug mode.
//
// Coordination note (the lead may drop it once wired): CJuxRuntime is
// declared in h/juxvalue.h with two members so far. runtime.cpp defines each
// further member as a one-line forward to the function of the same name
// below once it is declared there, e.g.
//   static HRESULT BootStatic();
//   static HRESULT Login();
//   static HRESULT Login(const CJuxObject& user, const char* text = nullptr);
//   static CJuxObject GetCurrentUser();  (and ...Language, ...RoleGroup,
//     ...RolePosition, ...RoleSubstUser, GetCurrentDomain, GetPrimaryDomain)
//   static CJuxDateTime GetCurrentDateTime(const CJuxValue& userOrSettings);
//   static CJuxString GetDirectory(std::uint32_t kind);
//   static HRESULT SetThreadTimeZoneBias(std::int32_t minutes);
//   static CJuxTransaction GetThreadTransaction();
//   static void SetThreadTransaction(const CJuxTransaction& transaction);
//   static DWORD GetThreadFlags();  static void SetThreadFlags(DWORD flags);
//   static std::uint32_t GetThreadCallCount();
//   static CJuxObject GetThreadAction(std::uint32_t index);
//   static HRESULT SetError(const CJuxObject& error, const char* message);
//   static HRESULT ReportEventA(...)  (eventlog.h)
#pragma once

#include "com/types.h"
#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace JuxLib {

// Refusal of a tenant, environment or role the user does not hold.
inline constexpr ObjectId kErrNotHeld = MakeId(1, 577);

// The kernel actions that change the session.
inline constexpr ObjectId kActionSetTenant = MakeId(1, 5208);
inline constexpr ObjectId kActionSetEnvironment = MakeId(1, 399);
inline constexpr ObjectId kActionSetRole = MakeId(1, 400);
inline constexpr ObjectId kActionSetLanguage = MakeId(1, 5459);
inline constexpr ObjectId kActionSetLocale = MakeId(1, 12466);

namespace Runtime {

inline constexpr std::int32_t kMinTimeZoneBias = -720;
inline constexpr std::int32_t kMaxTimeZoneBias = 840;

// Starts the runtime on the thread; idempotent; 0.
HRESULT BootStatic();
HRESULT Login();
// `text` is accepted as callers pass it (none) and not used. Fails with
// Meta::kErrNoObject for anything but an existing user.
HRESULT Login(const CJuxObject& user, const char* text = nullptr);

// Blank when there is none.
CJuxObject GetCurrentUser();
CJuxObject GetCurrentUserEnvironment();
CJuxObject GetCurrentUserLanguage();
CJuxObject GetCurrentUserLocale();
CJuxObject GetCurrentTenant();
CJuxObject GetCurrentUserRoleGroup();
CJuxObject GetCurrentUserRolePosition();
CJuxObject GetCurrentUserRoleSubstUser();
CJuxObject GetCurrentUserHome();
CJuxObject GetCurrentWorkstation();
CJuxObject GetCurrentDomain();
CJuxObject GetPrimaryDomain();

CJuxDateTime GetCurrentDateTime();
// Kind 1: the runtime directory (blank when not configured); blank for any
// other kind.
CJuxString GetDirectory(std::uint32_t kind);
bool IsDebugMode();

// E_INVALIDARG (bias unchanged) outside kMinTimeZoneBias..kMaxTimeZoneBias.
HRESULT SetThreadTimeZoneBias(std::int32_t minutes);
void ResetThreadTimeZoneBias();
std::int32_t GetThreadTimeZoneBias();

CJuxTransaction GetThreadTransaction();
void SetThreadTransaction(const CJuxTransaction& transaction);
DWORD GetThreadFlags();
void SetThreadFlags(DWORD flags);

std::uint32_t GetThreadCallCount();
// Blank past the chain.
CJuxObject GetThreadAction(std::uint32_t index);
// {OLE_E_BLANK, null} when there is none.
CJuxMethod GetCurrentMethod();
CJuxMethod GetCallerMethod();

// Sets the thread's kernel error to `error`, `message` filling its text's
// placeholder, and returns the error's code; E_INVALIDARG for a value that
// holds no object.
HRESULT SetError(const CJuxObject& error, const char* message);

}  // namespace Runtime

// One call on the thread's chain, for as long as it lives.
class ActionFrame {
 public:
  ActionFrame(const CJuxObject& action, const CJuxMethod& method);
  ~ActionFrame();
  ActionFrame(const ActionFrame&) = delete;
  ActionFrame& operator=(const ActionFrame&) = delete;
};

}  // namespace JuxLib
