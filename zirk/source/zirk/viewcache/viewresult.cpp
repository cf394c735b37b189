/*
 * Resets a view result and tells which client command it carries.
 */
#include "viewcache/viewresult.h"

#include "h/juxvaluearray.h"

#include <string_view>

void InitViewResult(ViewResult& result) {
  result = ViewResult{};
  // The fresh result holds blank values here, so these five are replaced by empty lists.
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

std::string_view CommandText(const ViewResult& result) {
  // A command that is no text matches no prefix, though IsRefreshCommand can still hold through
  // the code.
  if (result.command.GetTag() != JuxLib::JuxTag::kString) return {};
  const char* chars = JuxLib::CJuxString::GetChars(result.command);
  // A string_view must not be built from a null pointer.
  return chars != nullptr ? chars : "";
}

bool IsInplaceEditCommand(const ViewResult& result) {
  return CommandText(result).starts_with("INPLACEEDIT");
}

bool IsInplaceMenuCommand(const ViewResult& result) {
  return CommandText(result).starts_with("INPLACE_MENU");
}

bool IsRefreshCommand(const ViewResult& result) {
  // The code alone can decide: 5000 is below 5001 and counts as a refresh whatever the text says.
  return CommandText(result).starts_with("REFRESH") || result.code.ToInteger() < kCommandFocusRow;
}

bool IsChangeCommand(const ViewResult& result) { return CommandText(result) == "CHANGE"; }

bool IsHelpCommand(const ViewResult& result) { return CommandText(result).starts_with("HELP"); }
