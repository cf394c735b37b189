// The list's parameter step: whether the icon column and the column header
// are written.
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "input/webconfig.h"
#include "lists/context/controloption.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"

using JuxLib::CJuxValue;

HRESULT ValueListContext::PrepareParameters(ViewProcessContext& view_context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareParameters>();
  if (item == nullptr) return S_OK;
  if (timed.Wanted()) timed.BeginObjects({item->definition.GetID()});
  // A list shown in a view mode of its own keeps both.
  if (*GetValueKindAbbreviation(item->value_kind) != '\0') return S_OK;
  const CJuxValue icon = GetControlOption(*item, view_context, "ShowIcon");
  if (!JuxLib::IsEmptyValue(icon)) {
    show_icon = ReadOptionSwitch(icon);
  } else {
    // The settings name no icon column: the web configuration may.
    show_icon = false;
    const CJuxValue configured = ReadWebConfigValue(*JuxRef_listobjecticons());
    if (!JuxLib::IsEmptyValue(configured)) show_icon = ReadOptionSwitch(configured);
  }
  const CJuxValue header = GetControlOption(*item, view_context, "ShowListHeader");
  show_list_header = JuxLib::IsEmptyValue(header) || ReadOptionSwitch(header);
  return S_OK;
}
