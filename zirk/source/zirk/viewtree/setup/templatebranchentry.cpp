#include "viewtree/setup/branchtargets.h"
#include "viewtree/templatebranch.h"

HRESULT LoadTemplateBranchEntry(TemplateBranchEntry& entry, const JuxLib::CJuxValue& definition) {
  const HRESULT hr = LoadBranchTargets(entry.targets, entry.target_count, definition);
  entry.has_target_text = HasTargetText(entry.targets);
  return hr;
}
