// The state of a list cell: the enumeration setting of the cell's value
// (the user's customisation of the column, else the column's rule) as the
// text the theme gives it, else as the setting's own text.
#include "forms/listoutput/listoutput.h"
#include "viewtree/setup/enumerationsetting.h"
#include "viewtree/tree/columnitem.h"

WytGuiBase::AnsiStr EvaluateCellState(ViewProcessContext& context, ColumnItem& column,
                                      const JuxLib::CJuxValue& cell) {
  EnumerationSetting setting;
  ReadItemEnumerationSetting(setting, context, column, cell);
  for (const JuxLib::CJuxValue* text : {&setting.configured_text, &setting.enumeration_text}) {
    const char* chars = JuxLib::CJuxString::GetChars(text->Scalar());
    if (chars != nullptr && *chars != '\0') return WytGuiBase::AnsiStr(chars);
  }
  return WytGuiBase::AnsiStr();
}
