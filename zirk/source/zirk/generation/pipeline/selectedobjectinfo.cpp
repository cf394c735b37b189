#include "generation/pipeline/selectedobjectinfo.h"

HRESULT WriteSelectedObjectInfo(AppView&, ViewProcessContext&, const JuxLib::CJuxValue&,
                                const JuxLib::CJuxValue&) {
  return S_OK;
}
