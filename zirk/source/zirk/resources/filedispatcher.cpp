#include "resources/filedispatcher.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

JuxLib::CJuxObject GetFileDispatcher(const JuxLib::CJuxObject& dispatcher,
                                     const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxValueArray visited;
  JuxLib::CJuxObject current = dispatcher;
  while (!JuxLib::IsNullValue(current) &&
         JuxLib::ValueArrayFindObject(visited, current, 0) == JuxLib::kNotFound) {
    if (current.GetAttributeValueCount(transaction, *JuxRef_lookfiles()) > 0 ||
        current.GetAttributeValueCount(transaction, *JuxRef_lookscripts()) > 0) {
      return current;
    }
    visited.Append(current);
    JuxLib::CJuxObject base;
    base.Assign(current.GetAttributeValue(transaction, *JuxRef_basedispatcher()));
    current = base;
  }
  return *JuxRef_DefaultDispatcher();
}
