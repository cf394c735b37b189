/*
 * Gives fixed answers: loading sets the count to zero and returns E_NOTIMPL, and the three tests
 * return false without touching the flags, the name count or the names.
 */
#include "viewtree/branchtargets.h"

HRESULT LoadBranchTargets(JuxLib::CJuxValueArray&, std::uint32_t& count, const JuxLib::CJuxValue&) {
  count = 0;
  return E_NOTIMPL;
}

bool HasTargetText(const JuxLib::CJuxValueArray&) { return false; }

bool IsBranchEntryApplicable(const JuxLib::CJuxValueArray&, const JuxLib::CJuxValue&, const char*,
                             const char*, std::uint32_t*, std::uint32_t*, WytGuiBase::Queue&) {
  return false;
}

bool IsBranchTargetApplicable(const JuxLib::CJuxValueArray&, const JuxLib::CJuxValue&, const char*,
                              const char*) {
  return false;
}
