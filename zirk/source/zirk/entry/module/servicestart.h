// What the engine does once the web service runs: it warms the kernel's
// object cache with the active users and the workstations, each preload
// limited by a setting (decimal, default 5000; 0 or a text that is no
// number turns it off): OVTPLOM_PRELOADUSERS, OVTPLOM_PRELOADWORKSTATIONS.
// A preload that loaded objects traces "OVTPLOM - Startup: Loaded %u users"
// (or workstations); one whose query fails traces the failure and counts 0.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string_view>

// The use case the host runs once it listens; always S_OK.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKServiceStarted(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);

// Runs `query` through the kernel's search action on `object` and fetches
// what it found in batches of 100 until a batch comes short; the number of
// objects fetched, 0 on a failure (traced).
std::uint32_t PreloadByQuery(const JuxLib::CJuxObject& object,
                             const JuxLib::CJuxTransaction& transaction, std::string_view query);
