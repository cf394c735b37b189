// The text by which a page names an object.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string>

// The object's names (JUX.1.1.1.147) when it is a string object
// (JUX.1.1.1.406); else, `with_menu` given, a menu's (JUX.1.1.1.690)
// description JUX.1.1.1.657; else its caption JUX.1.1.1.127.
// (language/texts/objectdisplaytext.cpp)
std::string GetObjectDisplayText(const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxObject& object, bool with_menu);
