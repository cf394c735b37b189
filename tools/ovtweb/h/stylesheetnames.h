// The ";"-separated URL list of client files that a page names: style sheets
// under the theme's prepared files, client libraries ("lib...") under the
// prepared-files root and every other script under the dispatcher's.
#pragma once

#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"

#include <string_view>

// The names joined by ";", each behind its prefix by its extension (the text
// after the last "."): one beginning "scss" takes `style_base` with its
// ".scss" written ".css", one beginning "css" takes `style_base`; else a name
// beginning "lib" takes `library_prefix` and any other `script_base`. A value
// that is no string counts as an empty name.
WytGuiBase::AnsiStr JoinStyleSheetNames(const JuxLib::CJuxValueArray& names,
                                        std::string_view library_prefix,
                                        std::string_view script_base, std::string_view style_base);
