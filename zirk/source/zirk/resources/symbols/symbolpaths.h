// Where the browser finds a symbol's file: the file name a variant of a
// symbol takes in a prepared theme's folder, the URL of that folder's files,
// and the use case through which the kernel asks for one symbol's URL.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string_view>

// The first variant (JUX.1.1.1.12930) of `symbol` whose kind
// (JUX.1.1.1.12928, as an integer) is `kind`; blank when none is.
JuxLib::CJuxValue FindSymbolVariant(const JuxLib::CJuxTransaction& transaction,
                                    const JuxLib::CJuxObject& symbol, std::int64_t kind);

// The folder of `kind` ("t/", "i/", "a/" or none), the symbol's address,
// ".", and the extension (JUX.1.1.1.81) of `content`, the variant's content
// aggregate; the dot stands also without an extension.
WytGuiBase::AnsiStr BuildSymbolFileName(const JuxLib::CJuxObject& symbol,
                                        const JuxLib::CJuxValue& content, std::int64_t kind);

// "../tmp/<theme ident>/<file name>"; an empty ident (a theme not prepared)
// leaves "../tmp//".
WytGuiBase::AnsiStr BuildThemeFileURL(std::string_view theme_ident, std::string_view file_name);

// Called on a symbol. 2 (in, enumeration): the kind; blank asks for 1010,
// 1010 and 1011 stand for themselves, anything else asks for 1006. 3 (in,
// boolean): the user's theme even inside a request. 1 (out, string): the URL
// of the symbol's file in the theme's folder; blank when the symbol has no
// variant of the kind. Inside a request whose control cannot be reached the
// failure "cannot access control", and parameter 1 is not set.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetSymbolPath(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);
