// The head's add-column branch runs a script that names the column by its
// key; the key comes from the user's settings and is written as the body of
// a single-quoted script string, so no key can end the string or the script
// element around it.
#pragma once

#include <string>
#include <string_view>

// "return zirklist.addCol(event, '<key>')" with the key escaped.
std::string AddColumnScript(std::string_view column_key);
