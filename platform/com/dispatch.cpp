/*
 * Reads an object's default property through Invoke, passing no arguments and requesting no error
 * details.
 */
#include "com/dispatch.h"

HRESULT DispatchDefaultValue(IDispatch* object, LCID lcid, VARIANT* value) {
  if (!object) return E_POINTER;
  DISPPARAMS no_arguments{};
  return object->Invoke(DISPID_VALUE, IID_NULL, lcid, DISPATCH_PROPERTYGET, &no_arguments, value,
                        nullptr, nullptr);
}
