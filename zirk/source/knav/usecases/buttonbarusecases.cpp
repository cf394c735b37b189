// The button-bar switch of an object, one per key the object names.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "usecases/libraryusecases.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Where a key's switch is kept on an object: the current key, the call's
// result, and the object's settings.
struct ButtonBarSettings {
  HRESULT status = S_OK;
  std::int64_t key = 0;
  CJuxValueArray settings;

  // The position of the first setting made for the key; the count when none.
  std::uint32_t ForKey() const {
    std::uint32_t i = 0;
    while (i < settings.GetCount() && CJuxAggregate::FromValue(settings[i])
                                              .GetAttributeValue(*JuxRef_buttonbarkey(), 0)
                                              .ToInteger() != key) {
      ++i;
    }
    return i;
  }
};

ButtonBarSettings ReadSettings(const CJuxObject& object, const CJuxTransaction& transaction) {
  ButtonBarSettings read;
  CJuxValue key;
  read.status = ObjectCallAction_ButtonBarKey(object, transaction, key);
  read.key = key.ToInteger();
  DropResult("taking the list into read settings",
             read.settings.Assign(object.GetAttribute(transaction, *JuxRef_buttonbarsettings())));
  return read;
}

}  // namespace

OVT_EXPORT HRESULT OVTKNAVGetButtonBarMode(CJuxObject* object, CJuxTransaction* transaction,
                                           JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const ButtonBarSettings read = ReadSettings(*object, *transaction);
  if (FAILED(read.status)) return read.status;
  // The default switch is on for key 2 only; a setting's switch wins as stored.
  const std::uint32_t at = read.ForKey();
  const CJuxValue shown = at < read.settings.GetCount()
                              ? CJuxAggregate::FromValue(read.settings[at])
                                    .GetAttributeValue(*JuxRef_buttonbarswitch(), 0)
                              : CJuxValue(JuxLib::CJuxBoolean::FromBool(read.key == 2));
  return JuxLib::SetParameter(*method, 1, *JuxRef_Boolean(), shown);
}

OVT_EXPORT HRESULT OVTKNAVSetButtonBarMode(CJuxObject* object, CJuxTransaction* transaction,
                                           JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue on = JuxLib::CJuxBoolean::FromBool(
      JuxLib::GetParameterValue(*method, 1, *JuxRef_Boolean()).ToBoolean());
  ButtonBarSettings read = ReadSettings(*object, *transaction);
  HRESULT status = read.status;
  if (FAILED(status)) return status;
  const std::uint32_t at = read.ForKey();
  const bool found = at < read.settings.GetCount();
  // A setting is a value of the list: the changed one takes its place.
  CJuxAggregate setting = found ? CJuxAggregate::FromValue(read.settings[at]).Copy()
                                : JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_ButtonBarSetting());
  if (!found) {
    const CJuxValue key = JuxLib::CJuxEnum::FromInt64(read.key);
    status = setting.SetAttribute(*JuxRef_buttonbarkey(), CJuxValueArray::FromValues(&key, 1));
  }
  if (SUCCEEDED(status)) {
    status = setting.SetAttribute(*JuxRef_buttonbarswitch(), CJuxValueArray::FromValues(&on, 1));
  }
  if (SUCCEEDED(status) && found) status = read.settings.Delete(at);
  if (SUCCEEDED(status)) status = read.settings.Insert(at, setting);
  if (FAILED(status)) return status;
  return object->SetAttribute(*transaction, *JuxRef_buttonbarsettings(), read.settings);
}
