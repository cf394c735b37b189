#include "public/publicchannel.h"

HRESULT ReadPublicChannel(const JuxLib::CJuxMethod& method, ComPtr<IWSInOut>& channel,
                          JuxLib::CJuxValue& value) {
  value = JuxLib::GetParameterValue(method, 1);
  if (const HRESULT error = value.GetResult(); FAILED(error)) return error;
  if (!JuxLib::HasValue(value)) return OLE_E_BLANK;
  if (value.GetTag() != JuxLib::JuxTag::kInterface) return E_UNEXPECTED;
  JuxLib::CJuxInterface held;
  if (FAILED(held.Assign(value))) return E_UNEXPECTED;
  IUnknown* object = held.GetInterface();
  if (object == nullptr) return OLE_E_BLANK;
  if (FAILED(object->QueryInterface(IWSInOut::kIid, channel.PutVoid()))) return E_UNEXPECTED;
  return S_OK;
}
