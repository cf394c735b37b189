// The structured argument of a list request ("STREAMING_LOAD", "ITEM_MOVE",
// "RESIZE_COLUMN", "SEARCHRESULT_ADD"), decoded by the kernel
// (JuxId_DecodeClientText on the current user, in the control's
// transaction): the argument text as a string, blank when empty.
//
//   JuxLib::CJuxValue decoded;
//   DropResult("decoding the column widths", DecodeArgument(*this, argument, &decoded));
//
// leaves `decoded` blank when the text does not decode; the kernel's result
// is returned for the caller to keep or drop by name.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <string_view>

[[nodiscard]] HRESULT DecodeArgument(UICtx& context, std::string_view argument,
                                     JuxLib::CJuxValue* decoded);
