// The access keys of one view: the keys its branches hold and the keys the
// web configuration assigns to branch captions.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <vector>

struct AccessKeys {
  // Every key handed out so far, one after the other.
  WytGuiBase::AnsiStr used;
  // The configured keys and, at the same positions, the captions they
  // belong to.
  std::vector<WytGuiBase::AnsiStr> keys;
  std::vector<WytGuiBase::AnsiStr> names;
  // The configured keys that branches hold.
  std::vector<WytGuiBase::AnsiStr> in_use;
};

// The configured key of `caption` (its first "&" removed, compared exactly
// with the configured names), which then counts as in use; empty when none
// is configured. (viewtree/branches/accesskeys.cpp)
WytGuiBase::AnsiStr FindConfiguredAccessKey(const WytGuiBase::AnsiStr& caption, AccessKeys& keys);

// Reads the keys the web configuration assigns (the object its setting
// JUX.1.1001.1.88043 names, with one aggregate per key in JUX.1.1001.1.88042)
// for the captions of the view's branches: a key whose caption is among
// `captions` and that is not used yet is configured and counts as used.
// Empty `captions` are filled from the branch `definitions` first
// (CollectBranchCaptions). The result of the configuration read.
[[nodiscard]] HRESULT CollectConfiguredAccessKeys(const JuxLib::CJuxTransaction& transaction,
                                                  AccessKeys& keys,
                                                  const JuxLib::CJuxValue& definitions,
                                                  JuxLib::CJuxValueArray& captions);
