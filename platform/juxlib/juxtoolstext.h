// The kernel tools' texts: error texts, errors with substitutions, and the
// display strings of templates.
//
//   GetErrorText(code)            the text of a failure code: the thread's
//                                 kernel error text when it explains the
//                                 code, else the system's message of the
//                                 code; blank for success codes
//   ErrorSub(error, texts...)     sets the thread's kernel error to the error
//                                 object, its "%s" placeholders filled with
//                                 the texts in order, and returns its code
//   GetDisplayString(tx, format, values, objects)
//                                 the format with its placeholders replaced:
//                                   %Name       display name of the first object
//                                   %Reference  its model reference
//                                   %Address    its address
//                                   %1 ... %9   the kernel text of that element
//                                               of the values (from 1)
//                                   %%          a percent sign
//                                 Without an object, or past the values, a
//                                 placeholder gives the empty text; a "%"
//                                 before anything else stays as it is.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <initializer_list>
#include <string_view>

namespace JuxTools {

JuxLib::CJuxString GetErrorText(HRESULT code);

HRESULT ErrorSub(const JuxLib::CJuxObject& error, std::initializer_list<std::string_view> texts);
template <class... Texts>
HRESULT ErrorSub(const JuxLib::CJuxObject& error, const Texts&... texts) {
  return ErrorSub(error, {std::string_view(texts)...});
}

JuxLib::CJuxString GetDisplayString(const JuxLib::CJuxTransaction& transaction,
                                    std::string_view format, const JuxLib::CJuxValue& values,
                                    const JuxLib::CJuxValue& objects);

}  // namespace JuxTools
