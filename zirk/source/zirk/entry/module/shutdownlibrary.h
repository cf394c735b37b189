// What the host calls before it unloads the engine library: the job pool
// stops (it is created without workers when no job came yet), its workers
// end after their current job, and the jobs still queued fail with E_ABORT.
// Then no preparation thread starts any more, and a running one is asked
// for no further pass and joined once its current pass ended, so that no
// code of the library runs after the call. A second call finds both stopped
// and returns at once.
#pragma once

#include "h/ovtexport.h"

OVT_EXPORT void ShutdownLibrary();
