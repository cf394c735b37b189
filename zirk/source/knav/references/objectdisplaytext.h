// The text under which an object is offered in a field's drop-down. The
// kernel model words it: the field's attribute chooses what an object
// shows, the appearance of the field how much.
//
//   const JuxLib::CJuxValue text = GetObjectDisplayText(
//       context.GetContextNumber(), context.GetTransaction(), object, attribute,
//       JuxLib::CJuxValue(), appearance);
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <cstdint>

// The appearance under which the drop-down shows several lines per object.
inline constexpr std::int64_t kMultiLineAppearance = 2;

// With appearance 2 the lines of the object's display-lines action (its
// output 5, the attribute as parameter 1) joined by line feeds; otherwise
// the text of its option-text action (the attribute as parameter 1, the
// text out as 2), followed by a blank and `reference` when that is not
// empty. Blank when nothing results (a failing action gives nothing).
// `requester` is not used.
JuxLib::CJuxValue GetObjectDisplayText(const std::int32_t* requester,
                                       const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& object,
                                       const JuxLib::CJuxValue& attribute,
                                       const JuxLib::CJuxValue& reference,
                                       const JuxLib::CJuxValue& appearance);

// The enhanced text of an object shown in a pick list or a quick search's
// row: `name`, extended by one space and the option text the model
// computes for `attribute` (JUX.1.1.1.7861), or with `mode` 2 replaced by
// the lines it computes (JUX.1.1.1.12851) joined by line feeds when there
// are any. A set mode other than 1 and 2 leaves the name; so do failing
// actions. Also the result.
WytGuiBase::AnsiStr GetEnhancedObjectText(WytGuiBase::AnsiStr* text,
                                          const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxValue& object,
                                          const JuxLib::CJuxValue& attribute,
                                          const WytGuiBase::AnsiStr& name,
                                          const JuxLib::CJuxValue& mode);
