/*
 * Writes the selection of a posted list into a dictionary. StoreListSelection checks the field
 * name, then StoreObjects handles the selected objects and StoreColumn the column. Nothing is
 * rolled back, so a failure in the second step leaves the entries of the first changed.
 */
#include "viewcache/listselection.h"

#include "h/juxvaluearray.h"
#include "viewcache/viewresult.h"

#include <string>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

HRESULT StoreObjects(const ViewResult& result, JuxLib::CJuxDictionary& dictionary,
                     const std::string& field, bool force) {
  const std::string key = field + "_selection";
  if (result.selected_objects.GetValueCount() == 0) {
    if (result.selected_indices.GetValueCount() != 0) return S_OK;
    return dictionary.ClearEntry(key.c_str());
  }
  HRESULT hr = dictionary.SetEntry(key.c_str(), result.selected_objects);
  // For field f3_1 this adds f3_1_selectionforce holding [true]. A call without `force` leaves an
  // older force entry as it is.
  if (SUCCEEDED(hr) && force) {
    const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
    hr = dictionary.SetEntry((key + "force").c_str(), CJuxValueArray::FromValues(&yes, 1));
  }
  return hr;
}

HRESULT StoreColumn(const ViewResult& result, JuxLib::CJuxDictionary& dictionary,
                    const std::string& field) {
  const std::string key = field + "_selectioncolumn";
  const char* column = JuxLib::CJuxString::GetChars(result.selected_column.Scalar());
  // Only a text can be blank by its content; a column of another type counts whenever HasValue
  // accepts it, whatever GetChars gave for it.
  const bool blank = !JuxLib::HasValue(result.selected_column) ||
                     (result.selected_column.Scalar().GetTag() == JuxLib::JuxTag::kString &&
                      (column == nullptr || *column == '\0'));
  if (blank) return dictionary.ClearEntry(key.c_str());
  return dictionary.SetEntry(key.c_str(), CJuxValueArray::FromValues(&result.selected_column, 1));
}

}  // namespace

HRESULT StoreListSelection(const ViewResult& result, JuxLib::CJuxDictionary& dictionary,
                           bool force) {
  const char* field = JuxLib::CJuxString::GetChars(result.branch_field);
  if (field == nullptr || *field == '\0') return S_OK;
  const HRESULT stored = StoreObjects(result, dictionary, field, force);
  if (FAILED(stored)) return stored;
  return StoreColumn(result, dictionary, field);
}
