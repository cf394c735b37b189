// ReadTextLines: the text of a form layout element as lines, the source of a
// behaviour expression or a field's get and set.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"
#include "wytxml/xmlnode.h"

#include <string_view>

// `lines` is cleared and receives one value per line of `text` (split at
// "\n", a "\r" before it dropped; a newline that ends the text opens no
// further line): a string for a non-empty line, a blank value for an empty
// one. S_OK or E_OUTOFMEMORY.
[[nodiscard]] HRESULT ReadTextLines(std::string_view text, JuxLib::CJuxValueArray& lines);
// The same over the text of `element`.
[[nodiscard]] HRESULT ReadTextLines(const WytOssXml::CXmlNode& element,
                                    JuxLib::CJuxValueArray& lines);
