/*
 * Answers S_OK and leaves the set as it is; no argument is read.
 */
#include "viewtree/objectexplanations.h"

HRESULT CollectObjectExplanations(ExplanationSet&, ViewProcessContext&, const JuxLib::CJuxValue&,
                                  const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                                  const JuxLib::CJuxValue&, bool) {
  return S_OK;
}
