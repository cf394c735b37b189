/*
 * Decides from the thread's kernel call stack whether a token use case may run. Only the nearest
 * action that is set counts, so a permitted action further up does not help when another one
 * stands in between.
 */
#include "public/tokencaller.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"

#include <algorithm>
#include <array>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;

constexpr std::array<JuxLib::ObjectId, 4> kPermittedCallers = {
    JuxId_CreateSessionToken, JuxId_SignInWithSessionToken, JuxId_CheckSessionToken,
    JuxId_EndSessionToken};

// The nearest calling action that is set; blank when there is none.
CJuxObject NearestCaller() {
  const std::uint32_t count = CJuxRuntime::GetThreadCallCount();
  // Index 0 is the action being checked. With a count of 0 or 1 the loop does not run, and the
  // blank result leads to the refusal.
  for (std::uint32_t index = 1; index < count; ++index) {
    const CJuxObject action = CJuxRuntime::GetThreadAction(index);
    if (JuxLib::HasValue(action)) return action;
  }
  return CJuxObject();
}

}  // namespace

HRESULT CheckTokenCaller(const JuxLib::CJuxMethod& method) {
  const CJuxObject caller = NearestCaller();
  if (JuxLib::HasValue(caller) && std::find(kPermittedCallers.begin(), kPermittedCallers.end(),
                                            caller.GetID()) != kPermittedCallers.end()) {
    return S_OK;
  }
  const JuxLib::CJuxString own = JuxLib::GetMethodAction(method).GetReference(false);
  return CJuxRuntime::SetError(*JuxRef_ErrCallerNotPermitted(), JuxLib::CJuxString::GetChars(own));
}
