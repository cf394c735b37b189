/*
 * Looks a key up in the thread's class applications and turns a missing entry or a failed lookup
 * into an error value, so that the value and the returned code agree.
 */
#include "state/classappvalue.h"

#include "state/classappcache.h"

HRESULT GetClassAppValue(JuxLib::CJuxValue& application, const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxValue& class_object, const JuxLib::CJuxValue& key) {
  application = JuxLib::CJuxValue();
  const ClassAppEntry* entry = GetClassAppCache()->Find(transaction, class_object);
  if (entry == nullptr) {
    JuxLib::SetStatusValue(application, E_FAIL);
    return application.GetResult();
  }
  // The lookup writes to a value of its own, and `application` changes only once the outcome is
  // known.
  JuxLib::CJuxValue found;
  if (const HRESULT looked_up = entry->Lookup(transaction, key, found, nullptr);
      FAILED(looked_up)) {
    JuxLib::SetStatusValue(application, looked_up);
    return looked_up;
  }
  application = found;
  return application.GetResult();
}
