// The host's own part of the kernel model (component OVTHOST@1.3000): the
// password credentials of web users, the actions through which the kernel
// runs the request use cases, and the object they run on.
//
// A credential names its user and holds the user's salted password hash
// (passwordhash.h). No user holds a right on credentials: only the kernel
// itself reads them, so no request can learn a hash.
//
//   {"address": "JUX.1.2000.1.900", "class": "OVTHOST:Credential",
//    "values": {"OVTHOST:credentialuser": "OVTDEMO:anna",
//               "OVTHOST:passwordhash": "pbkdf2-sha256$..."}}
#pragma once

#include "juxlib/address.h"

#include <string_view>

namespace HostModel {

inline constexpr JuxLib::ObjectId kCredentialUser = JuxLib::MakeId(3000, 10);
inline constexpr JuxLib::ObjectId kPasswordHash = JuxLib::MakeId(3000, 11);
inline constexpr JuxLib::ObjectId kCredential = JuxLib::MakeId(3000, 20);
// Run with the host's request object as parameter 1 (an interface value).
inline constexpr JuxLib::ObjectId kProcessRequest = JuxLib::MakeId(3000, 30);
inline constexpr JuxLib::ObjectId kProcessPublicRequest = JuxLib::MakeId(3000, 31);
// Run at boot with the state-service parameters (an aggregate) when the
// host names a state service.
inline constexpr JuxLib::ObjectId kConfigure = JuxLib::MakeId(3000, 32);
// Run once the server listens (the engine's service start).
inline constexpr JuxLib::ObjectId kServiceStarted = JuxLib::MakeId(3000, 33);
// Called by a model's steps on the web object: 1 the application that
// answers the running request's next failure, 2 its arguments (a dictionary).
inline constexpr JuxLib::ObjectId kSetErrorApplication = JuxLib::MakeId(3000, 34);
// The engine's cache clear (OVTZIRKCacheClear): 1 hand the resource
// directory over only, 2 prepare every client file again.
inline constexpr JuxLib::ObjectId kCacheClear = JuxLib::MakeId(3000, 35);
// The engine's preparation of one object's client files, with the root
// folder as parameter 1: a dispatcher's, a theme's, a client library's, a
// symbol's.
inline constexpr JuxLib::ObjectId kPrepareDispatcher = JuxLib::MakeId(3000, 36);
inline constexpr JuxLib::ObjectId kPrepareTheme = JuxLib::MakeId(3000, 37);
inline constexpr JuxLib::ObjectId kPrepareClientLibrary = JuxLib::MakeId(3000, 38);
inline constexpr JuxLib::ObjectId kPrepareSymbol = JuxLib::MakeId(3000, 39);
// The object the request actions run on.
inline constexpr JuxLib::ObjectId kWeb = JuxLib::MakeId(3000, 40);

// The kernel's parameter types the bound use cases take.
inline constexpr JuxLib::ObjectId kStringType = JuxLib::MakeId(1, 11);
inline constexpr JuxLib::ObjectId kIntegerType = JuxLib::MakeId(1, 13);
inline constexpr JuxLib::ObjectId kFlagType = JuxLib::MakeId(1, 17);
inline constexpr JuxLib::ObjectId kObjectType = JuxLib::MakeId(1, 38);
inline constexpr JuxLib::ObjectId kDictionaryType = JuxLib::MakeId(1, 5438);

// The model file's text.
extern const std::string_view kText;

}  // namespace HostModel
