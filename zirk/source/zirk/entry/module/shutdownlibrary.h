// What the host calls before it unloads the engine library: the job pool
// stops (it is created without workers when no job came yet), its workers
// end after their current job, and the jobs still queued fail with E_ABORT.
// A second call finds the pool stopped and returns at once.
#pragma once

#include "h/ovtexport.h"

OVT_EXPORT void ShutdownLibrary();
