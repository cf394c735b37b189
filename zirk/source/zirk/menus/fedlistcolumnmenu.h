// The head menu of one column of a fed list, a list whose rows the
// kernel's caller supplies: the kernel keeps the list's parameters under a
// key, and the menu is the column menu (h/listcolumnmenu.h) in fed-list
// mode, built from the list settings the kernel reads for the list's
// attribute and object, answered as JSON text.
//
// The parameters (kernel dictionary): "colkey" the column key (the simple
// references of its attribute path joined by ","), "object" and "attrdef"
// the object and the list attribute whose settings apply, "hidesortmenu",
// "hidegroupmenu", "clientsort" (the browser sorts) and "clientsortmode"
// (its direction, which then stands for the column's own). An unknown key
// reads as no parameters, a key of no column as a column without state.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>

// The fed list's settings as the use case hands them to the builder.
struct FedListColumn {
  JuxLib::CJuxObject attribute;  // the list attribute ("attrdef")
  JuxLib::CJuxObject object;
  std::string column_key;
  bool hide_sort_menu = false;
  bool hide_group_menu = false;
  bool client_sort = false;
  std::int64_t client_direction = 0;
};

// The index of the first of `columns` (column aggregates) whose attribute
// path (JUX.1.1.1.675) is the path `column_key` names, piece by piece; the
// number of columns when none is. A piece naming no attribute definition
// stands as a blank in the path.
std::uint32_t FindColumnByKey(const JuxLib::CJuxValue& columns, const std::string& column_key,
                              const JuxLib::CJuxTransaction& transaction);

// Writes the menu into `text` as JSON: S_OK, or the failure of building or
// serialising it (`text` then unchanged).
[[nodiscard]] HRESULT BuildFedListColumnMenu(const JuxLib::CJuxTransaction& transaction,
                                             const FedListColumn& list, std::string& text);

// 1 (in, string): the fed list's key. 2 (out, string): the menu as JSON
// text, set only when the menu was built. The failure of building the menu,
// else the result of setting 2.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetFeededListColumnMenu(JuxLib::CJuxObject* object,
                                                            JuxLib::CJuxTransaction* transaction,
                                                            JuxLib::CJuxMethod* method);
