// Script literals of kernel values: the text a browser-side widget gets for
// an attribute's value and reads back when it posts. The class of the
// attribute definition decides the form of one value: booleans "true" or
// "false", numbers unquoted (integers in 64 bits, floats with "." whatever
// the locale), date-times "new Date(y,m-1,d[,h,mi,s])", object addresses in
// double quotes, texts as JSON strings, and the model's own form for the
// client-coded class. A whole value is a list "[a,b]" without blanks, or for
// an aggregate type a list of rows "[[1,\"x\"],[2,\"y\"]]".
//
//   const std::string text = FormatScriptValue(context, value);
//   if (FAILED(ParseScriptValue(context, posted, value, &value))) ...
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <cstddef>
#include <string>
#include <string_view>

// The whole value for the context's bound attribute definition; empty for an
// unset, blank or null value and when the definition has no type.
std::string FormatScriptValue(UICtx& context, const JuxLib::CJuxValue& value);
// One value in the form of `definition`'s class; empty when it gives none.
std::string FormatScriptScalar(UICtx& context, const JuxLib::CJuxValue& value,
                               const JuxLib::CJuxObject& definition);
// One literal back into a value: blank for an empty text or "null", the
// error value OLE_E_CANTCONVERT for a literal of the wrong form (or the
// model action's error for the client-coded class).
JuxLib::CJuxValue ParseScriptScalar(UICtx& context, std::string_view text,
                                    const JuxLib::CJuxObject& definition);
// The posted text back into a value list (rows for an aggregate type) in
// `result`. An empty text, or a definition without type, is S_OK with
// `result` unchanged; a text that is not one whole list, or holds a literal
// that does not read, is OLE_E_CANTCONVERT (or that literal's error) with
// `result` unchanged. Blank items of a flat list are dropped; each row starts
// as its own copy of the current value's first aggregate.
[[nodiscard]] HRESULT ParseScriptValue(UICtx& context, const char* posted,
                                       const JuxLib::CJuxValue& current, JuxLib::CJuxValue* result);

// Advances `cursor` over one literal of `text`: a quoted string, a list, an
// object, a "new Date(...)" call or a bare token.
void SkipScriptLiteral(std::string_view text, std::size_t& cursor);
