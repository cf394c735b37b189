/*
 * Gathers the load paths of a list's columns and passes them with the listed objects to
 * LoadListedAttributes. Unreadable columns or a path that cannot be added do not stop the load.
 */
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listedattributeload.h"
#include "juxlib/method.h"
#include "listsettings/appearanceusecases.h"

using JuxLib::CJuxValueArray;

OVT_MOSK_USE_CASE(OVTMOSKLoadColumnSpecificAttributes) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const JuxLib::CJuxValue objects = JuxLib::GetParameter(*method, 1);
  CJuxValueArray columns;
  DropResult("reading the list's columns", columns.AssignOrEmpty(JuxLib::GetParameter(*method, 2)));
  const bool paths_only = JuxLib::GetParameterFlag(*method, 3, false);
  CJuxValueArray paths;
  for (std::uint32_t i = 0; i < columns.GetCount(); ++i) {
    const CJuxValueArray path =
        AggregateGetObjectList_columnpath(JuxLib::CJuxAggregate::FromValue(columns[i]));
    // Columns without a path add nothing: path lengths 2, 0 and 1 give two load paths.
    if (path.GetCount() > 0)
      DropResult("listing a column's path", paths.Append(MakeLoadPath(path)));
  }
  LoadListedAttributes(*transaction, objects, paths, paths_only);
  return S_OK;
}
