// The kernel's side of shares: the check of a public link's token and
// password, and the methods a public request runs after it.
//
//   CheckPublicToken (JUX.1.1.1.12599), on any object:
//       1 the token value: the token, then, after "/", the addresses of the
//         objects below the share that the link names, joined with "/";
//       2 the password (empty when none was given);
//       3 the method to run once the check passes;
//       4 in/out a dictionary, the method's parameters.
//     Finds the share (Meta::kShare) whose token is the token value's
//     first piece; refuses
//       Meta::kErrShareUnknown      no share has it (an empty token neither);
//       Meta::kErrShareExpired      its valid-until has passed;
//       Meta::kErrNotPermitted      a named address does not lie in the
//                                   shared tree (session.h), or the method
//                                   is none of the four below;
//       Meta::kErrPasswordRequired  the share has a password hash and the
//                                   password is empty or does not give it
//                                   (checked in constant time,
//                                   wytsec/passwordhash.h).
//     On success the thread's session becomes a share session over the
//     shared object (runtime.h), the share record goes into transaction
//     variable Meta::kShareRecordVariable of the call's transaction, and the
//     method runs:
//       PublicTokenCheck (JUX.1.1.1.12604), HiddenControl (JUX.1.1.1.395):
//         nothing more, the check alone;
//       PublicPageMethod (JUX.1.1001.1.439272): ShowPublicPage on the last
//         named object (the shared object when none is named) with the
//         dictionary's "context", "basepath", "tokenpath" and
//         "showfeedbackbranch" as its parameters 1 to 4;
//       PublicSegmentMethod (JUX.1.1001.1.20570): a further piece of the
//         link; the stand-in serves none and refuses with
//         Meta::kErrNotPermitted.
//     Shares are read as the kernel: no session holds a right on them.
//     Each check traces "CheckPublicToken: method <its address>" (the
//     token and the password stay out), which tests count.
//
//   ShowPublicPage (JUX.1.1.1.12605): the public page of an object, which
//     the host binds to the engine's public page use case.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionCheckPublicToken = MakeId(1, 12599);
inline constexpr ObjectId kMethodPublicTokenCheck = MakeId(1, 12604);
inline constexpr ObjectId kMethodPublicCheckWithSession = MakeId(1, 395);
inline constexpr ObjectId kMethodPublicPage = MakeId(1001, 439272);
inline constexpr ObjectId kMethodPublicSegment = MakeId(1001, 20570);
inline constexpr ObjectId kActionShowPublicPage = MakeId(1, 12605);

void RegisterShareActions(ActionRegistry& registry);

}  // namespace JuxLib
