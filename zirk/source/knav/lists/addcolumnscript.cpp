#include "lists/addcolumnscript.h"

#include "wytgui/escape.h"

std::string AddColumnScript(std::string_view column_key) {
  return "return zirklist.addCol(event, '" + WytGuiBase::Escape(column_key) + "')";
}
