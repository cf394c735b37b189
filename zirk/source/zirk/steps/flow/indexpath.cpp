/*
 * Shortens index paths, by depth in TruncPathIndex and by the value of the last entries in
 * TrimOverlayPath. Both cut a separate array and assign it to the caller's path only after the cut
 * has succeeded.
 */
#include "steps/flow/indexpath.h"

#include "h/engineerror.h"
#include "h/juxvaluearray.h"

#include <fmt/format.h>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The entries of a path; no value is the empty path, a scalar one entry.
HRESULT PathEntries(const CJuxValue& path, JuxLib::CJuxType type, CJuxValueArray& entries) {
  if (JuxLib::IsEmptyValueList(path)) return S_OK;
  return entries.Assign(path, type);
}

}  // namespace

HRESULT TruncPathIndex(CJuxValue& index_path, std::uint32_t depth) {
  CJuxValueArray path;
  if (HRESULT hr = PathEntries(index_path, JuxLib::CJuxType::EMPTY, path); FAILED(hr)) return hr;
  const std::uint32_t count = path.GetCount();
  if (count < depth) {
    return ReportEngineErrorText(
        fmt::format("Cannot trunc inconsistenten index: count {} pathdepth {}", count, depth)
            .c_str());
  }
  // Returns before the assignment, so a path that already fits keeps its form, even a scalar.
  if (count == depth) return S_OK;
  const HRESULT result = path.Trunc(depth);
  if (SUCCEEDED(result)) index_path = path;
  return result;
}

HRESULT TrimOverlayPath(CJuxValue& overlay_path, const CJuxValue& state, std::int64_t depth) {
  CJuxValueArray path;
  HRESULT hr = PathEntries(overlay_path, JuxLib::CJuxType::INTEGER, path);
  if (FAILED(hr)) return hr;
  // Scans from the end and stops at the first entry that fits: {1, 5, 2, 4} at depth 2 becomes {1,
  // 5, 2}.
  std::uint32_t keep = path.GetCount();
  while (keep > 0 && path[keep - 1].ToInteger() > depth) --keep;
  if (hr = path.Trunc(keep); FAILED(hr)) return hr;
  overlay_path = path;
  return JuxLib::CJuxDictionary::FromValue(state).SetEntry("sys_overlaypath", path);
}
