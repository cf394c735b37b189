// The query of a view's page as the page carries it back: the object shown
// and the arguments of the request that shows it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string>

class APPControl;

// "ax=" and the address of `object`, then the request's stored argument
// text, with "&sp=1" when the request's sp flag is set (the stored text
// keeps no "&sp=1"). Read under the kernel lock
// "OVTZIRK@1.1001 (SerialContext)"; E_POINTER without a request control.
[[nodiscard]] HRESULT BuildViewRequestQuery(APPControl* adapter, const JuxLib::CJuxObject& object,
                                            std::string& out);
