#include "steps/breadcrumblist.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "steps/enginetxvariable.h"
#include "steps/engstack.h"

#include <string_view>

using JuxLib::CJuxValue;

HRESULT FillBcList(const EngineStack& frame) {
  if (!JuxLib::IsEmptyValueList(frame.transaction.GetVariable(
          *JuxRef_TxVarEngine(), kTxSlotBreadcrumbs, *JuxRef_BreadcrumbEntry()))) {
    return S_OK;
  }
  CJuxValue text = JuxLib::CJuxDictionary::FromValue(frame.global_dictionary).GetEntryValue("bc");
  if (text.GetTag() != JuxLib::JuxTag::kString ||
      std::string_view(JuxLib::CJuxString::GetChars(text)).empty()) {
    return S_OK;
  }
  CJuxValue entries = JuxLib::CJuxValueArray();
  CJuxValue answer;
  CJuxValue* const arguments[] = {&text, &entries, &answer};
  JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(frame.transaction, *JuxRef_RestoreBreadcrumb(),
                                                     3, 6, arguments);
  return S_OK;
}
