#include "envshared/kernelvalues.h"
#include "h/displayviewlist.h"
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "juxlib/method.h"
#include "listsettings/appearanceusecases.h"
#include "listsettings/liststates.h"
#include "listsettings/settingslevels.h"

#include <array>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using MoskListSettings::ListState;

namespace {

bool Found(const CJuxAggregate& setting) { return JuxLib::HasValue(setting); }

// The stored choice's entry written anew: a given value replaces it, a
// missing one clears it only when `clear` says so.
HRESULT ChooseEntryValue(CJuxAggregate& entry, const CJuxObject& attribute, const CJuxValue& value,
                         bool clear) {
  if (EnvShared::IsPresent(value)) return entry.SetAttributeValue(attribute, value);
  return clear ? entry.SetAttribute(attribute, JuxLib::CJuxValueArray()) : S_OK;
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKGetFeededColumnLoadStates) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue attribute = JuxLib::GetParameterValue(*method, 1);
  const CJuxValue exclude = JuxLib::GetParameterValue(*method, 7);
  CJuxValue in_use;
  CJuxValue column_template;
  GetDisplayViewColumnSource(*transaction, *object, attribute, in_use, column_template);
  const CJuxObject class_object = object->GetClass();
  const CJuxObject list_attribute = CJuxObject::FromValue(attribute);
  std::array<ListState, 5> states;
  if (Found(SelectDisplayViewColumnSetting(*transaction, *object, attribute))) states[0] = true;
  if (Found(SelectDisplayViewColumnSetting(*transaction, class_object, CJuxValue()))) {
    states[1] = true;
  }
  if (Found(SelectColumnSettingFromAttribute(*transaction, *object, *JuxRef_objectviews(),
                                             attribute))) {
    states[2] = true;
  }
  if (Found(FindClassColumnSetting(*transaction, *object, class_object, attribute, false))) {
    states[3] = true;
  }
  const CJuxObject template_object = CJuxObject::FromValue(column_template);
  if (JuxLib::HasValue(template_object) &&
      Found(SelectColumnSettingFromAttribute(*transaction, template_object,
                                             *JuxRef_templatecolumns(), list_attribute))) {
    states[4] = true;
  }
  if (EnvShared::IsPresent(exclude) && !EnvShared::IsTrue(exclude)) {
    const JuxLib::JuxTag tag = in_use.GetTag();
    const bool numbered = tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kEnum;
    const std::int64_t source = numbered ? EnvShared::ReadNumber(in_use) : 0;
    if (source >= 0 && source < static_cast<std::int64_t>(states.size())) {
      states[static_cast<std::size_t>(source)] = false;
    }
  }
  HRESULT written = MoskListSettings::WriteStates(*method, 2, states);
  return written;
}

OVT_MOSK_USE_CASE(OVTMOSKSaveFeededAppearanceSource) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue attribute = JuxLib::GetParameterValue(*method, 1);
  const CJuxValue source = JuxLib::GetParameterValue(*method, 2);
  const CJuxValue column_template = JuxLib::GetParameterValue(*method, 3);
  const bool clear_source = JuxLib::GetParameterFlag(*method, 4, false);
  const bool clear_template = JuxLib::GetParameterFlag(*method, 5, false);
  if (HRESULT hr = MoskListSettings::CheckColumnSource(source, column_template); FAILED(hr)) {
    return hr;
  }
  if (!JuxLib::HasValue(*object) || !JuxLib::HasValue(CJuxObject::FromValue(attribute))) {
    return S_OK;
  }
  std::int64_t index = -1;
  CJuxAggregate entry = FindDisplayViewEntry(*transaction, *object, attribute, index).Copy();
  HRESULT hr = ChooseEntryValue(entry, *JuxRef_entrycolumnsource(), source, clear_source);
  if (SUCCEEDED(hr)) {
    hr = ChooseEntryValue(entry, *JuxRef_entrytemplate(), column_template, clear_template);
  }
  if (SUCCEEDED(hr)) hr = JuxLib::UpdateDisplayViewList(*transaction, entry);
  return hr;
}
