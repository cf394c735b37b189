// Configuration reads: the values an object holds under a key attribute, as
// the configuration actions (and the domain's active state id) answer them.
//
// Request threads read the same few keys on every request, so each thread
// keeps what it read: only for a read of the committed state alone (the
// transaction changed nothing), and for the session that read it (rights
// differ by user). Every commit moves the store to a new generation, which
// drops what a thread kept, so a change to the configuration shows at the
// next read. A refused read is never kept: it fails again with its error.
// Internal to the kernel.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

namespace JuxLib {

// The values (a list) `target` holds under `key`; an empty list when `key`
// is no object or the target's class does not define it. Fails as the read
// of the attribute fails (refused access).
HRESULT ReadConfigurationKey(const CJuxTransaction& transaction, const CJuxObject& target,
                             const CJuxObject& key, CJuxValue& values);

}  // namespace JuxLib
