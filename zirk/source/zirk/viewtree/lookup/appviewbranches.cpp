#include "h/droppedresult.h"
#include "viewtree/tree/appview.h"

std::int32_t AppView::GetBranchId(std::string_view name) const {
  for (const ViewBranch& branch : branch_list) {
    if (branch.name.View() == name) return branch.id;
  }
  return 0;
}

JuxLib::CJuxValueArray& AppView::GetBranchValues(JuxLib::CJuxValueArray& out) const {
  out = JuxLib::CJuxValueArray();
  for (const ViewBranch& branch : branch_list) {
    DropResult("listing a branch value", out.Append(branch.value));
  }
  return out;
}
