// The breadcrumb travels in the state as text ("bc"); a transaction
// restored without its breadcrumb entries gets them back from it.
#include "h/juxrefs.h"
#include "steps/breadcrumblist.h"
#include "steps/enginetxvariable.h"
#include "steps/engstack.h"

HRESULT EngineStack::RestoreBreadcrumb() {
  const JuxLib::CJuxValue entries =
      transaction.GetVariable(*JuxRef_TxVarEngine(), kTxSlotBreadcrumb, *JuxRef_BreadcrumbEntry());
  if (entries.GetValueCount() > 0) return S_OK;
  const JuxLib::CJuxValue text =
      JuxLib::CJuxDictionary::FromValue(global_dictionary).GetEntryValue("bc");
  if (text.GetTag() == JuxLib::JuxTag::kString) RestoreBreadcrumbText(transaction, text);
  return S_OK;
}
