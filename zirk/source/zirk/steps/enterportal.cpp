#include "steps/enterportal.h"

#include "h/juxvaluearray.h"
#include "steps/engstack.h"
#include "steps/scopedictionaries.h"

HRESULT EnterPortal(EngineStack& frame, const PortalTarget& /*target*/) {
  JuxLib::CJuxValueArray path;
  if (!JuxLib::IsEmptyValueList(frame.index_path)) path.Assign(frame.index_path);
  if (path.GetCount() > frame.path_depth) {
    if (HRESULT cut = path.Trunc(frame.path_depth); FAILED(cut)) return cut;
    frame.index_path = path;
  }
  JuxLib::CJuxDictionary global = JuxLib::CJuxDictionary::FromValue(frame.global_dictionary);
  const std::uint32_t kept = global.GetEntryValueCount("sys_scopes");
  return kept > frame.scope_depth ? TruncScopeDictionaries(global, frame.scope_depth) : S_OK;
}
