// The texts by which the engine names objects in traces, messages and
// pages.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "language/texts/objectdisplaytext.h"

#include <string>
#include <string_view>

// A text longer than 75 characters as "'<its first 25>...'"; shorter texts
// as they are.
std::string ShortenText(std::string_view text);

// "y" for the default dispatcher JUX.1.1001.1.380502 when `short_default`,
// else the object's simple reference.
std::string GetDispatcherReferenceText(const JuxLib::CJuxObject& dispatcher, bool short_default);

// The object's address; for an empty value that of JUX.1.1.1.16330.
std::string GetObjectAddressText(const JuxLib::CJuxValue& object);
