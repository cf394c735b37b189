// The portal library: the COM entry points over its class table.
#include "h/contract/comserver.h"

#include <span>

namespace {

// The library's COM classes, in registration order.
constexpr std::span<const ComClassEntry> kClasses;

}  // namespace

OVT_COM_SERVER(kClasses);
