/*
 * Sets the kernel's invalid-value error and returns its code, which ReadStringText passes on.
 */
#include "query/refusedinput.h"

#include "h/juxrefs.h"
#include "juxlib/result.h"

HRESULT RefusePostedText() { return JuxLib::CJuxResult().SetError(*JuxRef_ErrInvalidValue(), ""); }
