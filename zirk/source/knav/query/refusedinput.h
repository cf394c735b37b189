// How a value control refuses a posted text it cannot read: the kernel
// error of an invalid value without a text, the value left as it was.
#pragma once

#include "com/hresult.h"

// Sets the thread's kernel error JUX.1.1.1.1058 (no text) and returns its
// code.
HRESULT RefusePostedText();
