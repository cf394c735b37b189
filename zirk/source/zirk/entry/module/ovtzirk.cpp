// The entry points of the engine library: its COM server and its life cycle.
#include "entry/module/shutdownlibrary.h"
#include "h/contract/comserver.h"
#include "h/ovtexport.h"
#include "resources/clientfiles/preparethread.h"
#include "state/asyncjobpool.h"
#include "wytgui/trace.h"

#include <span>

namespace {

// The library's COM classes, in registration order.
constexpr std::span<const ComClassEntry> kClasses;

}  // namespace

OVT_COM_SERVER(kClasses);

OVT_EXPORT void ShutdownLibrary() {
  if (!GetAsyncJobPool(true).Terminate()) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 4, "etctp",
                          "ShutdownLibrary: a job worker could not be waited for");
  }
  StopPreparationThread();
}
