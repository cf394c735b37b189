/*
 * Puts edited columns into one element of a settings list and then lets the context's current
 * object adjust that element.
 */
#include "lists/owncolumns.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "lists/columnsettingsstore.h"

void KeepOwnColumns(UICtx& context, JuxLib::CJuxValueArray& settings_list, std::uint32_t own,
                    const JuxLib::CJuxValueArray& columns) {
  // `own` is unsigned, so this test covers the whole range; an index equal to the count is already
  // past the end.
  if (own >= settings_list.GetCount()) return;
  auto own_settings = JuxLib::CJuxAggregate::FromValue(settings_list[own]);
  DropResult("the columns of the list's settings",
             own_settings.SetAttribute(*JuxRef_viewcolumns(), columns));
  HRESULT status = S_OK;
  // Stored before the object is asked, so the edited columns stay in the list when there is no
  // current object or its action fails.
  SetColumnAt(settings_list, status, own, own_settings);
  const auto current = JuxLib::CJuxObject::FromValue(context.GetCurrentObject());
  if (!JuxLib::HasValue(current)) return;
  JuxLib::CJuxValue adjusted = own_settings;
  if (SUCCEEDED(ObjectCallAction_ColumnSettingAction(current, context.GetTransaction(), adjusted,
                                                     context.attribute_definition,
                                                     JuxLib::CJuxInteger::FromInt64(0)))) {
    SetColumnAt(settings_list, status, own, adjusted.Scalar());
  }
}
