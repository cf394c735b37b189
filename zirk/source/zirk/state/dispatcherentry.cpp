#include "state/dispatcherentry.h"

#include "h/juxrefs.h"

DispatcherEntry::DispatcherEntry(const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxObject& dispatcher)
    : options_(ObjectGetEnumList_dispatcheroptions(dispatcher, transaction)),
      dispatcher_(dispatcher) {}
