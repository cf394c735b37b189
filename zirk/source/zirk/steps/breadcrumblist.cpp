/*
 * Brings breadcrumbs back from the state dictionary's "bc" text through a kernel action.
 * FillBcList decides whether a restore is needed, and RestoreBreadcrumbText makes the call and
 * drops its result.
 */
#include "steps/breadcrumblist.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "steps/enginetxvariable.h"
#include "steps/engstack.h"

#include <string_view>

using JuxLib::CJuxValue;

void RestoreBreadcrumbText(const JuxLib::CJuxTransaction& transaction, const CJuxValue& text) {
  CJuxValue in = text;
  CJuxValue entries = JuxLib::CJuxValueArray();
  CJuxValue answer;
  // Mask 6 is binary 110, which marks the second and third pointers, `entries` and `answer`.
  CJuxValue* const arguments[] = {&in, &entries, &answer};
  // Arguments 2 and 3 come back (out-mask 6) but are not used.
  JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(transaction, *JuxRef_RestoreBreadcrumb(), 3, 6,
                                                     arguments);
}

HRESULT FillBcList(const EngineStack& frame) {
  // Entries already in the transaction win, so the older text cannot replace them.
  if (!JuxLib::IsEmptyValueList(frame.transaction.GetVariable(
          *JuxRef_TxVarEngine(), kTxSlotBreadcrumb, *JuxRef_BreadcrumbEntry()))) {
    return S_OK;
  }
  const CJuxValue text =
      JuxLib::CJuxDictionary::FromValue(frame.global_dictionary).GetEntryValue("bc");
  // The tag is tested first, so characters are read from a string value only.
  if (text.GetTag() != JuxLib::JuxTag::kString ||
      std::string_view(JuxLib::CJuxString::GetChars(text)).empty()) {
    return S_OK;
  }
  RestoreBreadcrumbText(frame.transaction, text);
  return S_OK;
}
