#include "request/zirkcontrol.h"

// The objects' versions as of a date come with time travel; until then the
// dictionary's objects stay as they are.
HRESULT CZIRKControl::ApplyVersionEntries(const JuxLib::CJuxTransaction&, HRESULT,
                                          const JuxLib::CJuxValue&) {
  return S_OK;
}
