// The key under which a list or tree control keeps its settings.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

// The engine variable "sys_settingskey", else the address of the request's
// "sys_object", else that of its "sys_container"; blank when none is set.
[[nodiscard]] HRESULT GetSettingsKey(JuxLib::CJuxValue* key, UICtx& context,
                                     const JuxLib::CJuxDictionary& request);
