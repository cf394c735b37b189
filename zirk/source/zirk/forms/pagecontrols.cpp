/*
 * Answers S_OK and writes nothing to the container, whatever the page holds.
 */
#include "forms/pagecontrols.h"

HRESULT WritePageControls(Page&, ViewProcessContext&, VCFlatViewWriter&, bool, bool) {
  return S_OK;
}
