// The engine's side of the kernel's token sessions: the token is unpacked,
// its user found and the kernel's token action called on that user with the
// secret, which the kernel alone judges. Create makes a session for the
// current user and packs its token. Each failure is reported as
// tokenerror.h says; a failed operation hands nothing out.
//
// The kernel actions also get two durations in seconds from the user's
// cookie settings: the cookie lifetime and the session minutes, times 60.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "public/sessiontoken.h"

// The inputs of a session's creation (parameters 1 to 6 and 9 to 11 of the
// create use case), as read.
struct SessionCreateInputs {
  JuxLib::CJuxValue kinds[2];  // parameters 1 and 2, enumerations
  JuxLib::CJuxValue texts[4];  // parameters 3 to 6, strings
  std::string text9;           // empty: passed on as blank
  bool flag10 = false;
  std::string text11;
};

// The token's parts, or the reported failure ("TokenDecode").
[[nodiscard]] HRESULT DecodeTokenReporting(const JuxLib::CJuxValue& token,
                                           SessionTokenParts& parts);

// The user object the id names, or the reported failure ("GetUser"): the
// id resolves to no object, or to one that is no user.
[[nodiscard]] HRESULT GetTokenUser(JuxLib::ObjectId id, JuxLib::CJuxObject& user);

// A session of the current user; `token` is blank when the kernel's session
// holds no secret.
[[nodiscard]] HRESULT SessionCreate(const JuxLib::CJuxTransaction& transaction,
                                    const SessionCreateInputs& inputs, JuxLib::CJuxValue& session,
                                    JuxLib::CJuxValue& token);

// The token's session, checked; its user and the kernel's session aggregate.
[[nodiscard]] HRESULT SessionCheck(const JuxLib::CJuxTransaction& transaction,
                                   const JuxLib::CJuxValue& token, const JuxLib::CJuxValue& text2,
                                   JuxLib::CJuxValue& user, JuxLib::CJuxValue& session);

// The token's session used for a sign-in, or ended.
[[nodiscard]] HRESULT SessionLogin(const JuxLib::CJuxTransaction& transaction,
                                   const JuxLib::CJuxValue& token, const JuxLib::CJuxValue& text2,
                                   const JuxLib::CJuxValue& text3, JuxLib::CJuxValue& session);
[[nodiscard]] HRESULT SessionLogout(const JuxLib::CJuxTransaction& transaction,
                                    const JuxLib::CJuxValue& token, const JuxLib::CJuxValue& text2,
                                    const JuxLib::CJuxValue& text3, JuxLib::CJuxValue& session);
