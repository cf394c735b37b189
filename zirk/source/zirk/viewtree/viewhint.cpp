/*
 * Reports success without touching its arguments, so the hint stays as passed.
 */
#include "viewtree/viewhint.h"

HRESULT EvaluateViewHint(ViewHint&, ViewProcessContext&, const JuxLib::CJuxValue&, const Item*) {
  return S_OK;
}
