// How a public page goes out: one "Content-Type" header, the status line
// and the body, after the kernel's end of the use case (JUX.1.1.1.10341)
// on the object it ran for. The start page of a page load is "text/html;
// charset=utf-8", the page data of a script request "application/json;
// charset=utf-8": a browser that opens page data on its own shows it as
// data, never as markup.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "host/wsinout.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <string_view>

struct PublicUI;

// The first failure of the three steps, else the answer's result.
[[nodiscard]] HRESULT SendPublicAnswer(const PublicUI& page, const JuxLib::CJuxObject& object,
                                       IWSInOut& channel, std::string_view status_line,
                                       const WytGuiBase::AnsiStr& body);
