// The base path of the public pages: the path part of the site's address,
// below which the public pages and their cookies live.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

// The address that `object` answers for its server address
// (JUX.1.1001.1.154329) without its scheme and host: "https://host/a/b"
// gives "/a/b", an address without a path the empty text. An answer that is
// no string counts as empty.
WytGuiBase::AnsiStr GetPublicBasePath(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxObject& object);
