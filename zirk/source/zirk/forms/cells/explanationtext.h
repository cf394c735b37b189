// The explanation of a form field: a file the model holds per language,
// shown as HTML. A file in UTF-8 says so by its byte order mark; one that
// begins with the XML declaration is markup and is shown as it stands
// (model content: the model's authors write it); any other text is plain
// text in the system's ANSI code page, turned into UTF-8 and escaped.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <string>
#include <string_view>

// The HTML of the bytes of an explanation file, by the rule above.
std::string ExplanationHtml(std::string_view bytes);

// The explanation of `entries` (language aggregates, FindLanguageEntryIndex
// of `languages` choosing one) into `text`, emptied first: the content
// JUX.1.1.1.77 of the aggregate JUX.1.1.1.4567 of the chosen entry, read as
// a local file. The list's own error; E_FAIL when no entry is in a language
// of the list; OLE_E_BLANK for an unset entry, aggregate or content, an error
// value's code; the failure of getting the file; the engine error "cannot
// open file "<path>": <code>" for a file that cannot be read.
[[nodiscard]] HRESULT ReadExplanationText(const JuxLib::CJuxValue& languages,
                                          const JuxLib::CJuxTransaction& transaction,
                                          WytGuiBase::AnsiStr& text,
                                          const JuxLib::CJuxValue& entries);
