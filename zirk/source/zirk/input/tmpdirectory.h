// The engine's temporary directory: the host's server variable
// "REPLICATIONDIRECTORY", read on the first request that can give it and
// kept for the process.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string>

// Reads the directory from `request` (a kernel value holding the request
// object) unless a request did before: 0, the request value's own failure
// when it is blank or an error, "cannot access control" when it is no
// request channel, or the host's failure. Only a successful read counts: a
// failed one is tried again with the next request.
HRESULT InitTmpDirectory(const JuxLib::CJuxValue& request);

// The directory read; empty until then.
std::string GetTmpDirectory();

// Forgets the directory, so that the next request reads it again.
void ResetTmpDirectoryForTesting();
