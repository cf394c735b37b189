// The rules of CJuxRuntime's thread runtime (juxlib/juxruntime.h): who is
// logged in and in which session (tenant, user environment, role, language,
// locale), the thread's transaction, flags and time-zone bias, and the chain
// of actions running on the thread. Every thread has its own runtime;
// nothing here is shared.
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
//   LoginVisitor() starts the session of a visitor of the public pages: no
//   user, read rights on what no grant guards, no change right; the
//   public-token check of shareactions.h turns it into a share session
//   (StartShareSession), which also reads the shared object and what lies
//   below it.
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
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "juxlib/juxruntime.h"

namespace JuxLib {

// Refusal of a tenant, environment or role the user does not hold.
inline constexpr ObjectId kErrNotHeld = MakeId(1, 577);

// The kernel actions that change the session.
inline constexpr ObjectId kActionSetTenant = MakeId(1, 5208);
inline constexpr ObjectId kActionSetEnvironment = MakeId(1, 399);
inline constexpr ObjectId kActionSetRole = MakeId(1, 400);
inline constexpr ObjectId kActionSetLanguage = MakeId(1, 5459);
inline constexpr ObjectId kActionSetLocale = MakeId(1, 12466);

// Turns the thread's session into a visitor's share session over `shared`
// (session.h): no user, read rights on the shared tree and on what no grant
// guards, no change right; the language chosen in the session before stays.
// The next Login ends it.
void StartShareSession(ObjectId shared);

// One call on the thread's chain, for as long as it lives.
class ActionFrame {
 public:
  ActionFrame(const CJuxObject& action, const CJuxMethod& method);
  ~ActionFrame();
  ActionFrame(const ActionFrame&) = delete;
  ActionFrame& operator=(const ActionFrame&) = delete;
};

}  // namespace JuxLib
