/*
 * Walks the chain in the given transaction, beginning with the dispatcher itself. A null start, a
 * chain without files and a cycle all fall through to the default dispatcher.
 */
#include "state/resolvedispatcher.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

JuxLib::CJuxObject ResolveDispatcher(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxObject& dispatcher) {
  JuxLib::CJuxValueArray visited;
  for (JuxLib::CJuxObject current = dispatcher;
       JuxLib::HasValue(current) &&
       JuxLib::ValueArrayFindObject(visited, current, 0) == JuxLib::kNotFound;
       current = ObjectGetObject_dispatcherbase(current, transaction)) {
    if (current.HasAttributeValue(transaction, *JuxRef_lookfiles()).ToBoolean() ||
        current.HasAttributeValue(transaction, *JuxRef_lookscripts()).ToBoolean()) {
      return current;
    }
    // Without the visited list a cycle of bases would never end.
    if (const HRESULT hr = visited.Append(current); FAILED(hr)) {
      // A dispatcher that was not noted could come round again unnoticed, so the walk gives up.
      DropResult("noting a visited dispatcher", hr);
      break;
    }
  }
  return *JuxRef_DefaultDispatcher();
}
