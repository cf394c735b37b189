// The "text" children of a form layout element: each adds to, or replaces,
// that element's multilingual text list.
#pragma once

#include "com/hresult.h"
#include "forms/languagebycode.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytxml/xmlnode.h"

// A child naming an object ("obj", an address or a component reference)
// replaces `texts` by that object's display names when it resolves and
// changes nothing when it does not; otherwise the child's text is appended
// as an entry in the language its "lang" code names (none when empty).
// The languages are looked up through `record`, once per record. S_OK.
[[nodiscard]] HRESULT ReadLayoutTextEntry(LanguageListHolder& record,
                                          const JuxLib::CJuxTransaction& transaction,
                                          const WytOssXml::CXmlNode& element,
                                          JuxLib::CJuxValueArray& texts);
