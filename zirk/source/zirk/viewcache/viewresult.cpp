#include "viewcache/viewresult.h"

#include "h/juxvaluearray.h"

#include <string_view>

void InitViewResult(ViewResult& result) {
  result = ViewResult{};
  for (JuxLib::CJuxValue* list :
       {&result.branch_index, &result.branch_attributes, &result.branch_value,
        &result.selected_objects, &result.selected_indices}) {
    *list = JuxLib::CJuxValueArray();
  }
}

void ClearViewResult(ViewResult& result) {
  for (JuxLib::CJuxValue* value :
       {&result.container, &result.selected_column, &result.selected_indices,
        &result.selected_objects, &result.view, &result.object}) {
    *value = JuxLib::CJuxValue();
  }
  InitViewResult(result);
}

bool IsInplaceEditCommand(const ViewResult& result) {
  return std::string_view(JuxLib::CJuxString::GetChars(result.command)).starts_with("INPLACEEDIT");
}
