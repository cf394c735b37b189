// Control options that name kernel objects, and the text of an option that
// may hold a multilingual string object.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

// The option `name` as an object of `class_object`: an object value, "#"
// and a component reference, or an address beginning "JUX.". An object of
// another class, or a text that names none, gives the option converted to
// an object (blank for a text).
JuxLib::CJuxObject GetObjectControlParameter(UICtx& context, const char* name,
                                             const JuxLib::CJuxObject& class_object);

// The option `name` as text; when it names a multilingual string object (as
// GetObjectControlParameter reads it), that object's text in the user's
// language instead.
void GetControlParameterText(UICtx& context, JuxLib::CJuxValue* value, const char* name);
