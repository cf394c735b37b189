// The entry points of the engine library: its COM server and its life cycle.
#include "h/comserver.h"
#include "h/ovtexport.h"

#include <span>

namespace {

// The library's COM classes, in registration order.
constexpr std::span<const ComClassEntry> kClasses;

}  // namespace

OVT_COM_SERVER(kClasses);

// Called by the host before it unloads the library, to stop what runs in the
// background. The engine starts no background work yet.
OVT_EXPORT void ShutdownLibrary() {}
