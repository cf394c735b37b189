/*
 * Turns an object and its attribute into a column request and runs the column source cascade on
 * it, lending the cascade a private copy of the settings.
 */
#include "forms/listsettingsaggregate.h"

#include "h/juxvaluearray.h"
#include "h/listcolumnsource.h"

HRESULT GetListSettingsAggregate(JuxLib::CJuxAggregate& settings,
                                 const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxValue&, const JuxLib::CJuxValue& object,
                                 const JuxLib::CJuxObject& attribute,
                                 const JuxLib::CJuxValue& state) {
  ListColumnRequest request;
  request.owner = JuxLib::CJuxObject::FromValue(object.Scalar());
  request.attribute = attribute;
  // A copy: the cascade notes what it found in the dictionary it is given.
  const JuxLib::CJuxDictionary stored = JuxLib::CJuxDictionary::FromValue(state.Scalar());
  JuxLib::CJuxDictionary list_settings =
      JuxLib::HasValue(stored) ? stored.Copy() : JuxLib::CJuxDictionary();
  // The cascade call takes this value, but nothing here reads it afterwards.
  JuxLib::CJuxValue column_source;
  // The class is asked only of an owner that has a value; otherwise the class walk starts from a
  // blank object.
  const JuxLib::CJuxObject start =
      JuxLib::HasValue(request.owner) ? request.owner.GetClass() : JuxLib::CJuxObject();
  settings = GetListColumnSetting(transaction, request, list_settings, column_source, "", start,
                                  false, false);
  return S_OK;
}
