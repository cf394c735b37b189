// The reading of a posted string, boolean or enumeration search field: its
// operator entry (a name beginning "1") and its value entry (a name
// beginning "2"), then the condition text (textconditionbuilder.h). A
// value posted under the field's own name (an entry without a name, from a
// client that shows no operator list) is the value, compared with Equal
// unless an operator entry says otherwise.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"
#include "query/querytextcondition.h"
#include "wytgui/ansistr.h"

#include <functional>
#include <string_view>

// Reads one posted value text into a value of the field's kind.
using PostedValueReader = std::function<HRESULT(const char* text, JuxLib::CJuxValue* value)>;

// Fetches the control's posted entries and reads them in order, a later
// entry of a role replacing an earlier one; after the first failure the
// rest are not read. On success `out` becomes the condition over `src`
// (empty for none) and the result is S_OK; a failure (of the fetch, an
// operator, a value) is returned with `out` as it was.
[[nodiscard]] HRESULT ReadTextQuery(UICtx& context, QueryValueKind kind,
                                    const PostedValueReader& read_value, WytGuiBase::AnsiStr& out,
                                    std::string_view src);
