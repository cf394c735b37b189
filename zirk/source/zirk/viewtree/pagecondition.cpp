/*
 * Answers S_OK for page and row conditions without reading an argument; the byte behind the
 * pointer keeps the value the caller gave it.
 */
#include "viewtree/pagecondition.h"

#include "viewtree/page.h"

HRESULT Page::EvaluateConditionAndTexts(ViewProcessContext&, const JuxLib::CJuxValue&,
                                        std::uint8_t*) {
  return S_OK;
}

HRESULT Page::EvaluateRowCondition(ViewProcessContext&, const JuxLib::CJuxValue&,
                                   const JuxLib::CJuxValue&) {
  return S_OK;
}

HRESULT EvaluateListRowCondition(Item&, ViewProcessContext&, const JuxLib::CJuxValue&) {
  return S_OK;
}
