// The client string script of a dispatcher and a language: the texts of the
// user's language that the browser-side script shows, as one inline script.
// Least form so far: the script is empty.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

namespace LangScript {

// The script for `language` and `dispatcher`, valid for the life of the
// process.
const WytGuiBase::AnsiStr& GetScript(const JuxLib::CJuxValue& language,
                                     const JuxLib::CJuxValue& dispatcher);

}  // namespace LangScript
