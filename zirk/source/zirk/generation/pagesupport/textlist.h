// TextList: the texts of a view's property value lists (properties 45 and
// 46) as one list of strings: objects give their name or their
// multilingual text in the user's language, aggregates and contents their
// content text. Engine text is UTF-8: a content's byte-order mark is
// dropped and its bytes are kept as they are.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewProcessContext;

namespace TextList {

// A list of strings becomes `list` unchanged (S_OK); otherwise each object
// and content of `value` (a scalar counts as one) is added in order while
// the result is a success; other values are skipped. The last result.
[[nodiscard]] HRESULT AddValues(JuxLib::CJuxValueArray& list, ViewProcessContext& context,
                                const JuxLib::CJuxValue& value);
// An object not of class JUX.1.1.1.3456 adds its aggregate JUX.1.1.1.332;
// one of that class adds, by its kind JUX.1.1.1.3451, its name (1) or the
// aggregate JUX.1.1.1.4567 of its language entry (JUX.1.1.1.7099) for the
// user's language (4); any other kind adds nothing.
[[nodiscard]] HRESULT AddObject(JuxLib::CJuxValueArray& list, ViewProcessContext& context,
                                const JuxLib::CJuxValue& object);
// The content JUX.1.1.1.77 of `aggregate` when it is a value.
[[nodiscard]] HRESULT AddAggregate(JuxLib::CJuxValueArray& list, ViewProcessContext& context,
                                   const JuxLib::CJuxValue& aggregate);
// The text of `content`: without its leading byte-order mark (EF BB BF)
// when the text is longer than two bytes and begins with one, else as read.
[[nodiscard]] HRESULT AddContent(JuxLib::CJuxValueArray& list, ViewProcessContext& context,
                                 const JuxLib::CJuxValue& content);

}  // namespace TextList
