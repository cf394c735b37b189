// The breadcrumb travels in the state as text ("bc"); a transaction
// restored without its breadcrumb entries gets them back from it.
#include "steps/stack/engstack.h"
#include "steps/viewsteps/breadcrumblist.h"
#include "viewtree/history/breadcrumbentry.h"

HRESULT EngineStack::RestoreBreadcrumb() {
  if (LoadBreadcrumbTrail(transaction).GetCount() > 0) return S_OK;
  const JuxLib::CJuxValue text =
      JuxLib::CJuxDictionary::FromValue(global_dictionary).GetEntryValue("bc");
  if (text.GetTag() == JuxLib::JuxTag::kString) RestoreBreadcrumbText(transaction, text);
  return S_OK;
}
