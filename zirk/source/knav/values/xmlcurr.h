// CXMLCurr ("RIDUZI.XMLCurr"): the currency control. So far its group key:
// currency values are grouped by the amounts and currencies the rows show,
// not by a key of the control's own.
#pragma once

#include "framework/controlclasses.h"

class CXMLCurr : public CXMLCurrBase {
 public:
  // The key becomes the blank value (left as it is when it is one); S_OK.
  [[nodiscard]] HRESULT GetGroupKey(JuxLib::CJuxValue* key) override;

 protected:
  ~CXMLCurr() override = default;
};
