#include "steps/engineutilities/classappcall.h"

#include "state/classappcache.h"

HRESULT ClassAppCall(const JuxLib::CJuxTransaction& transaction,
                     const JuxLib::CJuxValue& class_object, const JuxLib::CJuxValue& key,
                     JuxLib::CJuxValue& application, JuxLib::CJuxValue* flag) {
  const ClassAppEntry* entry = GetClassAppCache()->Find(transaction, class_object);
  if (entry == nullptr) {
    application = JuxLib::CJuxValue();
    if (flag != nullptr) *flag = JuxLib::CJuxValue();
    return E_FAIL;
  }
  return entry->Lookup(transaction, key, application, flag);
}
