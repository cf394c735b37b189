// The one reader of request text as a value. Text that a request carries is
// data: it is read as a single literal and never evaluated. The reader knows
//
//   numbers       -?digits, optionally "." and digits: an integer (64-bit)
//                 or, with a fraction, a float
//   keywords      true, false (booleans) and null (blank)
//   strings       in double or single quotes, with the step language's
//                 escapes: \" \\ \b \f \n \r \t \v; a backslash before any
//                 other character stays with it
//   objects       JUX.a.b.c.d or jux.a.b.c.d, optionally with a time stamp
//                 "@yyyy-mm-ddThh:mm:ss": an existing object that the user
//                 may read
//
// with white space around it, and nothing else: no member access, no
// indexing, no calls, no operators. Whatever else the text holds makes it no
// literal.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

// E_INVALIDARG for a text that is no literal; for an object address the
// failure of its lookup or of the user's read check (the kernel error
// says which). `value` is set only on success.
[[nodiscard]] HRESULT ReadLiteral(std::string_view text, const JuxLib::CJuxTransaction& transaction,
                                  JuxLib::CJuxValue& value);
