// The breadcrumb travels in the state as text ("bc"); a transaction
// restored without its breadcrumb entries gets them back from it.
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "steps/enginetxvariable.h"
#include "steps/engstack.h"

HRESULT EngineStack::RestoreBreadcrumb() {
  const JuxLib::CJuxValue entries =
      transaction.GetVariable(*JuxRef_TxVarEngine(), kTxSlotBreadcrumb, *JuxRef_BreadcrumbEntry());
  if (entries.GetValueCount() > 0) return S_OK;
  const JuxLib::CJuxValue text =
      JuxLib::CJuxDictionary::FromValue(global_dictionary).GetEntryValue("bc");
  if (text.GetTag() != JuxLib::JuxTag::kString) return S_OK;
  JuxLib::CJuxValue in = text;
  JuxLib::CJuxValue made = JuxLib::CJuxValueArray();
  JuxLib::CJuxValue answer;
  JuxLib::CJuxValue* const arguments[] = {&in, &made, &answer};
  // Arguments 2 and 3 come back (out-mask 6) but are not used.
  JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(transaction, *JuxRef_RestoreBreadcrumb(), 3, 6,
                                                     arguments);
  return S_OK;
}
