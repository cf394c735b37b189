// The text of a control option that may hold a multilingual string object.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

// The option `name`; when it holds an object of the multilingual-string
// class, that object's text (its names, read in the context's transaction)
// instead.
void GetControlParameterText(UICtx& context, JuxLib::CJuxValue* value, const char* name);
