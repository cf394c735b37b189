#include "state/dispatcherentry.h"

DispatcherEntry::DispatcherEntry(const JuxLib::CJuxTransaction&,
                                 const JuxLib::CJuxObject& dispatcher)
    : dispatcher_(dispatcher) {}
