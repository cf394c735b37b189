/*
 * Moves a list's columns and column settings between the settings dictionary of the list and the
 * commands that change them. Loading works out a key and a branch name and hands both to the
 * shared column preparation, which fills the caller's array; lookup and replacement then work on
 * such arrays. A changed array belongs in the element that FindOrAddColumnSettings picks, and
 * MarkUserColumns follows once that element is back in the dictionary. Saving the dictionary is
 * left to the callers, as their last step.
 */
#include "lists/columnsettingsstore.h"

#include "framework/controlclasses.h"
#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/sortentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "lists/columnsettings.h"
#include "lists/settingskey.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// An array counts as a key whatever its scalar is; any other value must be present and must not
// carry an error.
bool IsSetKey(const CJuxValue& key) {
  const CJuxValue scalar = key.Scalar();
  return key.IsArray() || (JuxLib::HasValue(scalar) && SUCCEEDED(scalar.GetResult()));
}

// An entry that is missing or holds something other than an object, such as text, comes back
// blank, so the caller can pass the result on without testing its type.
CJuxValue StoreRequestObject(const CJuxDictionary& request, const char* entry) {
  const CJuxValue value = request.GetEntryValue(entry);
  return value.GetTag() == JuxLib::JuxTag::kObject ? value : CJuxValue();
}

// Settings without an owner match no attribute, which is settled before the comparison so that a
// blank owner and a blank attribute do not count as equal.
bool OwnsListSettings(const CJuxAggregate& settings, const CJuxValue& attribute,
                      const JuxLib::CJuxTransaction& transaction) {
  const CJuxObject owner =
      CJuxObject::FromValue(settings.GetAttributeValue(*JuxRef_viewattribute(), 0));
  if (!JuxLib::HasValue(owner)) return false;
  return owner == *JuxRef_viewattributes() ||
         JuxLib::ObjectsEqual(owner, CJuxObject::FromValue(attribute.Scalar()), transaction);
}

}  // namespace

HRESULT LoadListColumns(CXMLListViewBase& list_view, const CJuxDictionary& request,
                        CJuxDictionary& list_settings, const CJuxValue& object,
                        CJuxValueArray& columns) {
  const CJuxValue container = StoreRequestObject(request, "sys_container");
  const std::string branch =
      JuxLib::CJuxString::ConvertToString(request.GetEntryValue("sys_branchfield"));
  CJuxValue key;
  HRESULT hr = S_OK;
  // The object's address is only the fallback key. A value that is no object leaves the key unset
  // and the status at S_OK.
  if (object.Scalar().GetTag() == JuxLib::JuxTag::kObject) {
    key = CJuxObject::FromValue(object.Scalar()).GetAddress();
    hr = key.GetResult();
  }
  CJuxValue configured;
  // A key from GetSettingsKey replaces the fallback. Its failure is not reported: the address
  // stays in use and `hr` keeps the status of reading it.
  if (SUCCEEDED(GetSettingsKey(&configured, list_view, request)) && IsSetKey(configured)) {
    key = configured;
  }
  if (!IsSetKey(key) || branch.empty()) return hr;
  ListColumnRequest list;
  list.owner = CJuxObject::FromValue(object.Scalar());
  list.attribute = list_view.attribute_definition;
  list.list_name = branch;
  list.settings_key = key;
  list.other = container;
  CJuxValue column_source;
  if (JuxLib::HasValue(list_settings)) {
    const CJuxValue stored_template = list_settings.GetEntryValue("columntempl");
    // A stored template that is no object is passed over, so the request keeps its default one.
    if (stored_template.GetTag() == JuxLib::JuxTag::kObject) list.column_template = stored_template;
    column_source = list_settings.GetEntryValue("columnsource");
  }
  CJuxValue fuzzy_columns;
  DropResult("preparing a list's columns",
             GetPreparedColumns(list_view.GetTransaction(), list, list_settings, column_source,
                                columns, fuzzy_columns, list_view.is_object_list != 0));
  return hr;
}

std::uint32_t FindColumnIndex(UICtx& context, const CJuxValue& columns,
                              std::string_view path_text) {
  context.GetContextNumber();  // binds the kernel runtime for the lookups
  // A value that is no array has no columns, and the answer 0 then equals the count, which is how
  // callers recognise "not found".
  const std::uint32_t count = columns.IsArray() ? columns.GetValueCount() : 0;
  CJuxValueArray path;
  if (FAILED(ResolveColumnText(path_text, path))) return count;
  for (std::uint32_t i = 0; i < count; ++i) {
    const CJuxAggregate column = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i));
    if (SameAttributePath(column.GetAttribute(*JuxRef_columnpath()), path,
                          context.GetTransaction())) {
      return i;
    }
  }
  return count;
}

HRESULT FindOrAddColumnSettings(UICtx& context, CJuxValueArray& settings_list,
                                std::int64_t& index) {
  for (std::uint32_t i = 0, count = settings_list.GetCount(); i < count; ++i) {
    if (OwnsListSettings(CJuxAggregate::FromValue(settings_list[i]), context.attribute_definition,
                         context.GetTransaction())) {
      index = i;
      return S_OK;
    }
  }
  context.GetContextNumber();
  DropResult("adding a list's own column settings",
             settings_list.Append(CreateColumnSettings(context.attribute_definition)));
  // The new settings stand last: appended to a list of two, they make the count 3 and the index 2.
  index = static_cast<std::int64_t>(settings_list.GetCount()) - 1;
  return S_OK;
}

HRESULT MarkUserColumns(CJuxDictionary& list_settings) {
  return list_settings.SetEntry("columnsource",
                                CJuxValueArray::FromInteger(JuxLib::CJuxInteger::FromInt64(0)));
}

void SetColumnAt(CJuxValueArray& list, HRESULT& status, std::uint32_t index,
                 const CJuxValue& value) {
  if (index >= list.GetCount()) {
    status = DISP_E_BADINDEX;
    return;
  }
  status = list[index].GetResult();
  // Setting an element to itself is skipped. After a real write the status is read again, because
  // the new value may itself be blank or an error even though the write succeeded.
  if (SUCCEEDED(status) && &list[index] != &value) {
    status = list.Set(index, value);
    if (SUCCEEDED(status)) status = list[index].GetResult();
  }
}
