// The entry points of the engine library: its COM server and its life cycle.
#include "entry/module/shutdownlibrary.h"
#include "h/contract/comserver.h"
#include "h/ovtexport.h"
#include "state/asyncjobpool.h"

#include <span>

namespace {

// The library's COM classes, in registration order.
constexpr std::span<const ComClassEntry> kClasses;

}  // namespace

OVT_COM_SERVER(kClasses);

// The engine runs no client-file preparation thread: the job pool is all
// that runs in the background.
OVT_EXPORT void ShutdownLibrary() { GetAsyncJobPool(true).Terminate(); }
