// ItemSetup::ReadLabelText: the "text" children of a form layout label, each
// adding to, or replacing, the label's multilingual text list.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytxml/xmlnode.h"

// A child naming an object ("obj", an address or a component reference)
// replaces `texts` by that object's display names when it resolves and
// changes nothing when it does not; otherwise the child's text is appended
// as an entry in the language its "lang" code names (none when empty).
// `languages` caches the language objects for the record being read. S_OK,
// or the failure of building the entry.
[[nodiscard]] HRESULT ReadLabelText(JuxLib::CJuxValueArray& languages,
                                    const JuxLib::CJuxTransaction& transaction,
                                    const WytOssXml::CXmlNode& element,
                                    JuxLib::CJuxValueArray& texts);
