#include "envshared/kernelvalues.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "listsettings/appearanceusecases.h"
#include "listsettings/defaultview.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

OVT_MOSK_USE_CASE(OVTMOSKSaveDisplayColumns) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const JuxLib::CJuxAggregate view =
      JuxLib::CJuxAggregate::FromValue(JuxLib::GetParameterValue(*method, 1));
  const CJuxValue target = JuxLib::GetParameterValue(*method, 2);
  const CJuxObject list_attribute = CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 3));
  const CJuxValue column_template = JuxLib::GetParameterValue(*method, 4);
  switch (EnvShared::ReadNumber(target)) {
    case 2:
      return MoskListSettings::SaveDefaultView(*transaction, *object, *JuxRef_objectviews(),
                                               list_attribute, view);
    case 3:
      return MoskListSettings::SaveDefaultView(*transaction, object->GetClass(),
                                               *JuxRef_classviews(), list_attribute, view);
    case 4:
      if (column_template.GetTag() != JuxLib::JuxTag::kObject) return E_INVALIDARG;
      return MoskListSettings::SaveDefaultView(*transaction, CJuxObject::FromValue(column_template),
                                               *JuxRef_templatecolumns(), list_attribute, view);
    default:
      return S_OK;
  }
}
