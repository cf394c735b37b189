/*
 * Has the column source cascade find the view for the owner and attribute, then picks the display
 * mode among that view's modes.
 */
#include "listsettings/currentlistview.h"

#include "h/juxrefs.h"
#include "h/listcolumnsource.h"
#include "h/viewkind.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

CJuxAggregate GetCurrentListViewSetting(const JuxLib::CJuxTransaction& transaction,
                                        const CJuxObject& owner, const CJuxValue& attribute,
                                        JuxLib::CJuxDictionary& list_settings,
                                        const CJuxValue& other) {
  ListColumnRequest request;
  request.owner = owner;
  request.attribute = attribute;
  request.other = other;
  // The cascade reports its source here; this caller needs only the view.
  CJuxValue column_source;
  // A blank owner is not asked for its class; the start class stays blank too.
  const CJuxObject start = JuxLib::HasValue(owner) ? owner.GetClass() : CJuxObject();
  const CJuxAggregate view = GetListColumnSetting(transaction, request, list_settings,
                                                  column_source, "", start, true, false);
  if (!JuxLib::HasValue(view)) return CJuxAggregate();
  return SelectDisplayMode(AggregateGetAggregateList_displaymodes(view), nullptr);
}
