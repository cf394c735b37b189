// The objects a client names in a list or tree request: an address text of
// at least four characters beginning "JUX.", taken only where the user
// holds the right the request needs on it. A refusal leaves a trace line.
//
//   const JuxLib::CJuxObject chosen = ClientNamedObject(*this, argument);
//   if (!ClientMayUse(*this, chosen, *JuxRef_AccessRead(), "a filter object")) return S_OK;
//   const JuxLib::CJuxObject node = ClientReadableObject(*this, field, "a node object");
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <string_view>

// The object `text` names by its address; blank for any other text and for
// an address that names no object.
JuxLib::CJuxObject ClientNamedObject(UICtx& context, std::string_view text);

// The user holds `right` on `object` (false for a blank one); a refusal is
// traced with `what`.
bool ClientMayUse(UICtx& context, const JuxLib::CJuxObject& object, const JuxLib::CJuxObject& right,
                  const char* what);

// The object `text` names when the user may read it; blank for any other
// text, for an address that names no object and for one the user may not
// read (traced with `what`).
JuxLib::CJuxObject ClientReadableObject(UICtx& context, std::string_view text, const char* what);
