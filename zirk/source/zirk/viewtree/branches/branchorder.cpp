#include "viewtree/branches/branchorder.h"

#include "h/juxrefs.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The index of the first definition named `name`; the count when none is.
std::uint32_t FindNamed(const CJuxValueArray& definitions, const std::string& name) {
  const std::uint32_t count = definitions.GetCount();
  for (std::uint32_t j = 0; j < count; ++j) {
    if (name == AggregateGetString_stepname(CJuxAggregate::FromValue(definitions[j])).GetChars()) {
      return j;
    }
  }
  return count;
}

}  // namespace

HRESULT OrderBranchDefinitions(CJuxValueArray& definitions) {
  const std::uint32_t count = definitions.GetCount();
  // Moves made at the current position; a chain of anchors needs fewer
  // than `count` there, a cycle would move for ever.
  std::uint32_t moves = 0;
  for (std::uint32_t i = 0; i < count;) {
    const std::string anchor =
        AggregateGetString_branchanchor(CJuxAggregate::FromValue(definitions[i])).GetChars();
    const std::uint32_t j = anchor.empty() ? count : FindNamed(definitions, anchor);
    if (j == count || j == i || moves == count) {
      ++i;
      moves = 0;
      continue;
    }
    const CJuxValue moved = definitions[i];
    if (const HRESULT hr = definitions.Delete(i); FAILED(hr)) return hr;
    if (const HRESULT hr = definitions.Insert(j, moved); FAILED(hr)) return hr;
    ++moves;
  }
  return S_OK;
}

HRESULT OrderedViewBranches(const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxObject& view, CJuxValueArray& ordered) {
  const HRESULT assigned =
      ordered.AssignOrEmpty(view.GetAttribute(transaction, *JuxRef_viewbranches()));
  if (FAILED(assigned)) return assigned;
  return OrderBranchDefinitions(ordered);
}
