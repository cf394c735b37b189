// The dispatcher's URL, which a control's context reads from the engine and
// keeps until its next site.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

// The engine's base URL, "?dx=" and the current dispatcher's address
// (IContextService), kept in the context; unset while the service cannot
// answer.
const JuxLib::CJuxValue& GetDispatcherURL(UICtx& context);
