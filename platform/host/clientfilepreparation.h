// The host's side of the client-file preparation, the kernel actions that
// the engine's cache clear reaches:
//
//   cache clear ─► SetResourceDirectory (JUX.1.1001.1.20531): the folder is
//                  kept as the root
//              └─► preparation thread ─► PrepareClientFiles
//                  (JUX.1.1001.1.32589): every dispatcher, then every theme,
//                  client library and symbol of the store, each through the
//                  engine's use case, below the root
//
// The root is the folder last handed over, else the server folder. The
// engine's use cases are reached through the host model's actions
// (hostmodel.h), so that they run as any kernel call does.
#pragma once

#include "com/hresult.h"
#include "juxlib/address.h"

#include <string>

// The two kernel actions of the host's handlers.
inline constexpr JuxLib::ObjectId kSetResourceDirectory = JuxLib::MakeId(1001, 20531);
inline constexpr JuxLib::ObjectId kPrepareClientFiles = JuxLib::MakeId(1001, 32589);

// Binds the host model's preparation and cache-clear actions to the
// engine's use cases, and the two kernel actions to the host's handlers;
// `server_directory` is the root until a folder is handed over.
void BindClientFilePreparation(std::string server_directory);

// Signs the calling thread in as the active user named `user_name` and runs
// the engine's cache clear, which prepares every client file on the
// engine's preparation thread. The failure, with *error saying why, when
// there is no such user or the clear fails.
[[nodiscard]] HRESULT ClearCachesAs(const std::string& user_name, std::string* error);

// The root the next preparation writes below.
std::string PreparationRoot();
