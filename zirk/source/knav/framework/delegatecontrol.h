// A control that writes its field through a second control, its delegate:
// the engine makes the delegate from the kernel control definition
// JUX.1.1.1.9020 for the attribute the wrapping control is bound to, and
// the wrapper hands its operations on to it.
//
//   ComPtr<IUnknown> made;
//   HRESULT hr = CreateDelegateControl(*this, parameters, made);
//   if (const ComPtr<IEditValue> edit = DelegateInterface<IEditValue>(made)) ...
#pragma once

#include "com/comptr.h"
#include "h/droppedresult.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"

// Has the site's container service make the delegate of `context`'s bound
// attribute with `parameters` (a dictionary of one-element lists, or blank)
// into `made`, which is emptied first. E_NOINTERFACE without container
// service; else the service's result.
[[nodiscard]] HRESULT CreateDelegateControl(UICtx& context, const JuxLib::CJuxValue& parameters,
                                            ComPtr<IUnknown>& made);

// The delegate's interface `Interface`; null without a delegate or when it
// has none.
template <class Interface>
ComPtr<Interface> DelegateInterface(const ComPtr<IUnknown>& delegate) {
  ComPtr<Interface> found;
  if (delegate) {
    DropResult("asking the delegate", delegate->QueryInterface(Interface::kIid, found.PutVoid()));
  }
  return found;
}
