#include "steps/flow/indexpath.h"

#include "h/engineerror.h"
#include "h/juxvaluearray.h"

#include <fmt/format.h>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The entries of a path; no value is the empty path, a scalar one entry.
CJuxValueArray PathEntries(const CJuxValue& path, JuxLib::CJuxType type) {
  CJuxValueArray entries;
  if (!JuxLib::IsEmptyValueList(path)) entries.Assign(path, type);
  return entries;
}

}  // namespace

HRESULT TruncPathIndex(CJuxValue& index_path, std::uint32_t depth) {
  CJuxValueArray path = PathEntries(index_path, JuxLib::CJuxType::EMPTY);
  const std::uint32_t count = path.GetCount();
  if (count < depth) {
    return ReportEngineErrorText(
        fmt::format("Cannot trunc inconsistenten index: count {} pathdepth {}", count, depth)
            .c_str());
  }
  if (count == depth) return S_OK;
  const HRESULT result = path.Trunc(depth);
  if (SUCCEEDED(result)) index_path = path;
  return result;
}

HRESULT TrimOverlayPath(CJuxValue& overlay_path, const CJuxValue& state, std::int64_t depth) {
  CJuxValueArray path = PathEntries(overlay_path, JuxLib::CJuxType::INTEGER);
  std::uint32_t keep = path.GetCount();
  while (keep > 0 && path[keep - 1].ToInteger() > depth) --keep;
  path.Trunc(keep);
  overlay_path = path;
  JuxLib::CJuxDictionary::FromValue(state).SetEntry("sys_overlaypath", path);
  return S_OK;
}
