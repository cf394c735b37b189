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

bool IsInplaceEditCommand(const ViewResult& result) {
  return std::string_view(JuxLib::CJuxString::GetChars(result.command)).starts_with("INPLACEEDIT");
}
