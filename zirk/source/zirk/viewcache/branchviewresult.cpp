/*
 * Fills a view result from a command code and a scope dictionary, led by a table that pairs scope
 * entries with fields. The result is initialised first, so a field without a scope entry keeps its
 * initial value.
 */
#include "viewcache/branchviewresult.h"

using JuxLib::CJuxValue;

namespace {

// A field of the view result and the scope entry it comes from.
struct BranchEntry {
  const char* key;
  // A pointer to member lets one loop assign every field, so a further field needs only a row in
  // the table.
  CJuxValue ViewResult::*field;
  // The whole list rather than its first value.
  bool list;
};

constexpr BranchEntry kBranchEntries[] = {
    {"sys_branchpage", &ViewResult::branch_page, false},
    {"sys_branchexpr", &ViewResult::command, false},
    {"sys_branchattr", &ViewResult::branch_attributes, true},
    {"sys_branchfield", &ViewResult::branch_field, false},
    {"sys_branchindex", &ViewResult::branch_index, true},
    {"sys_branchvalue", &ViewResult::branch_value, true},
    {"sys_container", &ViewResult::container, false},
    {"sys_object", &ViewResult::object, false},
    {"sys_query", &ViewResult::query, false},
    {"sys_selcolumn", &ViewResult::selected_column, false},
    {"sys_selindices", &ViewResult::selected_indices, true},
    {"sys_selobjects", &ViewResult::selected_objects, true},
    {"sys_value", &ViewResult::value, false},
    {"sys_view", &ViewResult::view, false},
};

}  // namespace

HRESULT BuildBranchViewResult(ViewResult& result, std::int64_t command, const CJuxValue& scope) {
  InitViewResult(result);
  result.code = JuxLib::CJuxInteger::FromInt64(command);
  const JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::FromValue(scope);
  for (const BranchEntry& entry : kBranchEntries) {
    if (!dictionary.HasEntry(entry.key)) continue;
    // sys_selobjects, for example, is taken as a whole list, but sys_object only as its first
    // value.
    result.*entry.field =
        entry.list ? dictionary.GetEntry(entry.key) : dictionary.GetEntryValue(entry.key);
  }
  return S_OK;
}
