/*
 * Finds the display view of a list by trying the user's stored setting first and building a new
 * view when there is none. A stored view can be checked against the value type, and a view left
 * without columns gets a label column unless the request forbids it. The lookup itself is done by
 * the functions of listcolumnsettings.
 */
#include "generation/objectusecases/listcolumnsource.h"

#include "generation/objectusecases/columnsettings.h"
#include "generation/objectusecases/listcolumnsettings.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

std::string TextOf(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

// A non-empty settings key takes the place of the identification as the second dictionary level;
// the two are not tried in turn.
CJuxAggregate StoredSetting(const ListColumnRequest& request, const CJuxValue& settings) {
  const std::string key = TextOf(request.settings_key.Scalar());
  const CJuxDictionary list = LoadListSettingsDictionary(
      settings, request.list_name, key.empty() ? request.identification : key, "ox");
  if (!JuxLib::HasValue(list)) return CJuxAggregate();
  const char* column_key =
      JuxLib::HasValue(list.GetEntryValue("usesimplecolumns")) ? "columnssimple" : "columns";
  // Passing true accepts a lone setting made for another attribute. No key is passed, so the
  // selection goes straight to the settings without one.
  return SelectColumnSetting(list.GetEntry(column_key), request.attribute, true);
}

HRESULT AddLabelColumn(CJuxAggregate& display_view) {
  CJuxAggregate column = CJuxAggregate::Create(*JuxRef_ColumnSetting());
  HRESULT hr =
      column.SetAttribute(*JuxRef_columnpath(), CJuxValueArray::FromObject(*JuxRef_objlabel()));
  if (SUCCEEDED(hr))
    hr = display_view.SetAttribute(*JuxRef_viewcolumns(), CJuxValueArray::FromValues(&column, 1));
  return hr;
}

}  // namespace

void PrepareListSource(const JuxLib::CJuxTransaction&, const JuxLib::CJuxObject&, const CJuxValue&,
                       CJuxValue& settings_key, CJuxValue& other) {
  settings_key = CJuxValue();
  other = CJuxValue();
}

HRESULT ReadListColumnSettings(const JuxLib::CJuxTransaction& transaction,
                               const ListColumnRequest& request, const CJuxValue& settings,
                               CJuxAggregate& display_view) {
  // Switching personal settings off gives the same blank view as having none stored, so both cases
  // continue with a new view.
  display_view = request.personal_off ? CJuxAggregate() : StoredSetting(request, settings);
  const bool stored = JuxLib::HasValue(display_view);
  if (!stored) {
    display_view = CJuxAggregate::Create(*JuxRef_DisplayView());
    if (!JuxLib::HasValue(display_view)) return E_OUTOFMEMORY;
    if (const HRESULT hr = display_view.SetAttribute(
            *JuxRef_viewattribute(), CJuxValueArray::FromValues(&request.attribute, 1));
        FAILED(hr)) {
      return hr;
    }
  }
  // Only a stored view can name columns that no longer fit; a new one has had none set at this
  // point.
  if (stored && request.validate) {
    const JuxLib::CJuxObject value_type =
        JuxLib::CJuxObject::FromValue(JuxLib::CJuxObject::FromValue(request.attribute.Scalar())
                                          .GetAttributeValue(transaction, *JuxRef_attrtype(), 0));
    if (const HRESULT hr = ValidateColumnSettings(transaction, value_type, display_view);
        FAILED(hr)) {
      return hr;
    }
  }
  // Counted after the check, so the label column depends on the columns the view has then.
  if (!request.default_off && AggregateGetAggregateList_viewcolumns(display_view).GetCount() == 0) {
    return AddLabelColumn(display_view);
  }
  return S_OK;
}
