#include "generation/pipeline/taskpane.h"

HRESULT WriteTaskPane(AppView&, ViewProcessContext&, Page*, const JuxLib::CJuxValueArray&, bool,
                      bool) {
  return S_OK;
}
