// The engine's own process-wide critical section, for short sections of the
// language lookups and the temporary directory.
#pragma once

#include "h/csguard.h"
#include "wytgui/namedcritsec.h"

// Created on first use with the name "Unknown"; deleted at unload.
WytGuiBase::NamedCriticalSection& GetZIrkCS();

// Enters it as CriticalSectionGuard::Enter does.
[[nodiscard]] CriticalSectionGuard EnterZIrkCS(const char* site);
