/*
 * Refills the transaction's breadcrumb trail from the state's text, and only when the trail is
 * empty, so entries already there win over the state.
 */
#include "steps/viewsteps/breadcrumblist.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "steps/stack/engstack.h"
#include "viewtree/history/breadcrumbentry.h"

#include <string_view>

using JuxLib::CJuxValue;

void RestoreBreadcrumbText(const JuxLib::CJuxTransaction& transaction, const CJuxValue& text) {
  // The kernel writes the entries into the transaction itself.
  JuxLib::CJuxValueArray entries;
  // Like entries, only filled because the call asks for it; neither is read.
  bool cut = false;
  DropResult("restoring the posted breadcrumbs",
             DecodePostedBreadcrumb(transaction, text, entries, cut));
}

HRESULT FillBcList(const EngineStack& frame) {
  if (LoadBreadcrumbTrail(frame.transaction).GetCount() > 0) return S_OK;
  const CJuxValue text =
      JuxLib::CJuxDictionary::FromValue(frame.global_dictionary).GetEntryValue("bc");
  // The tag is tested first, so only a string reaches GetChars.
  if (text.GetTag() != JuxLib::JuxTag::kString ||
      std::string_view(JuxLib::CJuxString::GetChars(text)).empty()) {
    return S_OK;
  }
  RestoreBreadcrumbText(frame.transaction, text);
  return S_OK;
}
