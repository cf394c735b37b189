// The kernel's token sessions: a session a user holds by a secret only the
// kernel makes, checked, used to sign in and ended. The engine packs the
// secret with the user's id into the token it hands out; the kernel keeps
// only a SHA-256 digest of the secret, never the secret itself.
//
// Each action runs on the session's user; its first argument is the session
// aggregate (type kTokenSessionType) it answers, the others are inputs:
//   TokenSessionCreate (JUX.1.1.1.12641): 1 out; 2 to 7 what the engine
//       hands on; 8 the lifetime in seconds; 9 the idle time in seconds; 10
//       to 12 what the engine hands on. Makes 16 random bytes, answers them
//       in Base64 in kTokenSecret of the aggregate and keeps the session.
//   TokenSessionCheck (JUX.1.1.1.12642): 1 out; 2 the secret text; 3 not read;
//       4 the lifetime and 5 the idle time in seconds, as they stand now.
//   TokenSessionLogin (JUX.1.1.1.12643): as the check (3 and 4 not read, 5
//       and 6 the durations); the thread is then signed in as the user.
//   TokenSessionLogout (JUX.1.1.1.12430): 1 out; 2 the secret text; ends
//       the session.
// A session is expired once its lifetime has passed since it was made, or
// its idle time since it was last checked (a duration of 0: no limit); a
// check and a sign-in count as use. A secret of no session of the user, or
// of an expired or ended one, fails with kErrSessionUnknown. Secrets are
// compared by digest in constant time and appear in no trace.
//
// The engine's token use cases run only below the engine's own session
// actions, which the kernel offers as built-ins: each runs its use case's
// action (which the host binds to the engine's use case) with its own
// parameters, so the call chain holds the permitted caller:
//   CreateSessionToken     (JUX.1.1001.1.167892) -> kActionTokenCreateUseCase
//   SignInWithSessionToken (JUX.1.1001.1.214408) -> kActionTokenLoginUseCase
//   CheckSessionToken      (JUX.1.1001.1.271203) -> kActionTokenCheckUseCase
//   EndSessionToken        (JUX.1.1001.1.439288) -> kActionTokenLogoutUseCase
#pragma once

#include "juxlib/action.h"

#include <cstdint>

namespace JuxLib {

inline constexpr ObjectId kActionTokenSessionCreate = MakeId(1, 12641);
inline constexpr ObjectId kActionTokenSessionCheck = MakeId(1, 12642);
inline constexpr ObjectId kActionTokenSessionLogin = MakeId(1, 12643);
inline constexpr ObjectId kActionTokenSessionLogout = MakeId(1, 12430);

inline constexpr ObjectId kTokenSessionType = MakeId(1, 12419);
inline constexpr ObjectId kTokenSecret = MakeId(1, 18160);
inline constexpr ObjectId kErrSessionUnknown = MakeId(1, 13067);

inline constexpr ObjectId kActionCreateSessionToken = MakeId(1001, 167892);
inline constexpr ObjectId kActionSignInWithSessionToken = MakeId(1001, 214408);
inline constexpr ObjectId kActionCheckSessionToken = MakeId(1001, 271203);
inline constexpr ObjectId kActionEndSessionToken = MakeId(1001, 439288);

inline constexpr ObjectId kActionTokenCreateUseCase = MakeId(1, 12647);
inline constexpr ObjectId kActionTokenLoginUseCase = MakeId(1, 12648);
inline constexpr ObjectId kActionTokenCheckUseCase = MakeId(1, 12649);
inline constexpr ObjectId kActionTokenLogoutUseCase = MakeId(1, 12650);

void RegisterSessionTokenActions(ActionRegistry& registry);

// Seconds since the epoch as the sessions see them; a test moves time on.
using TokenSessionClock = std::int64_t (*)();
void SetTokenSessionClockForTesting(TokenSessionClock clock);

// Forgets every session (a test's fresh start).
void ClearTokenSessionsForTesting();

}  // namespace JuxLib
