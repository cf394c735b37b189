// A list view's column settings between its customisation dictionary and
// its requests: the list's prepared columns, a column named by the client,
// the list view's own settings among those under the columns key, and the
// mark that the columns are now the user's. The dictionary is the one the
// engine keeps for the list during a request (UICtx::GetCustomization);
// SaveListSettings stores it for the user after a change.
//
// A client names a column by its attribute path as text: the references of
// the path's attribute definitions joined by ",", each as the kernel's
// lookup of an attribute definition by text takes it.
//
//   std::int64_t index = 0;
//   HRESULT hr = FindOrAddColumnSettings(list_view, settings_list, index);
//   ... change settings_list[index] ...
//   if (SUCCEEDED(hr)) hr = list_settings.SetEntry(column_key, settings_list);
//   if (SUCCEEDED(hr)) hr = MarkUserColumns(list_settings);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string_view>

class CXMLListViewBase;
class UICtx;

// The list's prepared columns (ListColumn aggregates) into `columns`, under
// the key GetSettingsKey gives, else the address of `object` (the caller's
// object, which may be another than "sys_object"), for the request's
// "sys_branchfield" and with the request's "sys_container" and the
// dictionary's "columntempl" and "columnsource"; PrepareColumnSettings
// writes the dictionary. Without a key or a branch field `columns` stays as
// it is. The status of reading `object`'s address (S_OK when it is blank);
// a failure of the preparation is not answered.
[[nodiscard]] HRESULT LoadListColumns(CXMLListViewBase& list_view,
                                      const JuxLib::CJuxDictionary& request,
                                      JuxLib::CJuxDictionary& list_settings,
                                      const JuxLib::CJuxValue& object,
                                      JuxLib::CJuxValueArray& columns);

// The position of the first of `columns` whose attribute path (JUX.1.1.1.675)
// is the path `path_text` names; the number of columns when none is (also
// when a piece names no attribute definition).
std::uint32_t FindColumnIndex(UICtx& context, const JuxLib::CJuxValue& columns,
                              std::string_view path_text);

// The position in `settings_list` of the first settings owned (JUX.1.1.1.674)
// by the control's bound attribute or by the generic owner JUX.1.1.1.5893,
// whichever comes first; without one, new settings of the bound attribute
// are appended and `index` is their position. S_OK.
[[nodiscard]] HRESULT FindOrAddColumnSettings(UICtx& context, JuxLib::CJuxValueArray& settings_list,
                                              std::int64_t& index);

// "columnsource" becomes 0: the list's columns are the user's own. The
// kernel's result.
[[nodiscard]] HRESULT MarkUserColumns(JuxLib::CJuxDictionary& list_settings);

// Element `index` of `list` becomes `value` when the element's status
// (CJuxValue::GetResult: OLE_E_BLANK for a blank or unset one, an error
// value's result) is a success; `status` is the element's status
// afterwards. An index past the end is DISP_E_BADINDEX and changes nothing.
void SetColumnAt(JuxLib::CJuxValueArray& list, HRESULT& status, std::uint32_t index,
                 const JuxLib::CJuxValue& value);
