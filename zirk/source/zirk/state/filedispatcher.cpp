/*
 * Follows the links to base dispatchers until one has files or scripts, and falls back to the
 * default dispatcher.
 */
#include "state/filedispatcher.h"

#include "h/juxrefs.h"

#include <unordered_set>

JuxLib::CJuxObject GetFileDispatcher(const JuxLib::CJuxObject& dispatcher,
                                     const JuxLib::CJuxTransaction& transaction) {
  std::unordered_set<std::int64_t> met;
  JuxLib::CJuxObject current = dispatcher;
  // The insert fails for an id already met, so a chain A, B, A ends at the second A.
  while (!JuxLib::IsEmptyValue(current) && met.insert(current.GetID()).second) {
    if (current.GetAttributeValueCount(transaction, *JuxRef_lookfiles()) > 0 ||
        current.GetAttributeValueCount(transaction, *JuxRef_lookscripts()) > 0) {
      return current;
    }
    current = ObjectGetObject_dispatcherbase(current, transaction);
  }
  return *JuxRef_DefaultDispatcher();
}
