/*
 * Filters the column entries stored for the current user: reads the whole list, keeps the complete
 * entries of other keys and writes the kept ones back as a new list. ClearColumnInfoEntries does
 * the work and returns without writing when the read or the filtering fails; the exported function
 * wraps it and reports just null pointers as errors.
 */
#include "generation/objectusecases/columnsettings.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"

#include <cstring>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

bool IsSetText(const CJuxValue& text) {
  const char* chars = JuxLib::CJuxString::GetChars(text);
  return chars != nullptr && chars[0] != '\0';
}

}  // namespace

void ClearColumnInfoEntries(const CJuxTransaction& transaction, const CJuxValue& key) {
  if (!JuxLib::HasValue(key)) return;
  const JuxLib::CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  CJuxValue stored;
  if (FAILED(ObjectCallAction_ReadColumnInfo(environment, transaction, *JuxRef_ColumnInfo(),
                                             stored))) {
    return;
  }
  const char* cleared = JuxLib::CJuxString::GetChars(key);
  CJuxValueArray kept;
  for (std::uint32_t i = 0; i < stored.GetValueCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(stored, i));
    const JuxLib::CJuxString entry_key = AggregateGetString_columninfokey(entry);
    // This test must come before the comparison: it drops entries without a key, so strcmp below
    // gets real characters from entry_key.
    if (!IsSetText(AggregateGetString_columninfoview(entry)) || !IsSetText(entry_key) ||
        !IsSetText(AggregateGetString_columninfodata(entry))) {
      continue;
    }
    // A key that yields no characters matches no entry; the incomplete ones are dropped all the
    // same.
    if (cleared != nullptr && std::strcmp(entry_key.GetChars(), cleared) == 0) continue;
    // A list that lost an entry is not written back: the entry would be
    // cleared with the others.
    if (const HRESULT added = kept.Append(entry); FAILED(added)) {
      DropResult("keeping the column entries", added);
      return;
    }
  }
  // The write happens even when no entry was dropped, and with an empty list when none was kept.
  ObjectCallAction_WriteColumnInfo(environment, transaction, *JuxRef_ColumnInfo(), kept);
}

OVT_EXPORT HRESULT OVTZIRKClearColumnInfo(JuxLib::CJuxObject*, CJuxTransaction* transaction,
                                          JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  ClearColumnInfoEntries(*transaction, JuxLib::GetParameterValue(*method, 1));
  return S_OK;
}
