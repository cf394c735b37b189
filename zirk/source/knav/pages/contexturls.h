// Addresses a control's context reads from the engine and keeps until its
// next site: the theme's resource URL and the dispatcher's URL.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

// The request theme's resource URL (IColorService), kept as cached value
// kThemeResource; unset while the service cannot answer.
const JuxLib::CJuxValue& GetThemeResourceURL(UICtx& context);
// The engine's base URL, "?dx=" and the current dispatcher's address
// (IContextService), kept in the context; unset while the service cannot
// answer.
const JuxLib::CJuxValue& GetDispatcherURL(UICtx& context);
