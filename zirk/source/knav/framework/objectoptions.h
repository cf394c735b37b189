// The option entries of an object (value and icon), written as Option
// elements of the common schema into a control's current output. The page's
// object information, nested value options and the list controls share it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class UICtx;

// Writes one Option per aggregate of `options` (a single aggregate counts as
// a list of one; unset or an error value as none): "value" from its option
// text, "icon" from the address of its option icon, each only when set. An
// entry whose element cannot be opened is skipped; a failing attribute
// leaves the rest of that entry out. Always S_OK: the output records what
// could be written.
[[nodiscard]] HRESULT WriteObjectOptions(UICtx& context, const JuxLib::CJuxValue& options);
