// The condition of a reference search field over kernel objects, read back
// from its text:
//
//   «$ = 'JUX.1.1.1.445'», «$ <> ...»    Equal, NotEqual that object
//   «$ IS NULL», «$ IS NOT NULL»          NoValue, AnyValue
//   «$ IN (a, b)», «$ NOT IN (a, b)»      Equal, NotEqual; list IN, objects a and b
//   «$ INCLUDES (a)»                      Equal; list INCLUDES, object a
//   «$ IN (a.GetAttributeRecursive(x))»   Equal a, attribute x, no list
//
// Object addresses and references are no tokens of the search lexer: the
// text is parsed as a kernel expression and its tokens are walked. The
// reading is tolerant, for showing a condition again: what it does not
// understand it passes over, and it reports nothing.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/uictx.h"
#include "query/queryoperator.h"
#include "wytgui/ansistr.h"

struct QueryObjectCondition {
  QueryOperator op = kQueryEqual;  // 1 to 4
  // The object compared with; in a list the last one read.
  JuxLib::CJuxValue object;
  // "IN" or "INCLUDES" for a list; empty otherwise.
  WytGuiBase::AnsiStr list_keyword;
  // The first object named in a list element's attribute call; unset when
  // there is none.
  JuxLib::CJuxValue attribute;
  // The list's objects, each once, in the order of their first appearance.
  JuxLib::CJuxValueArray objects;
};

// Fills `cond` (object unset and objects empty) from `text`, parsed in the
// context's transaction; a text the kernel cannot parse leaves Equal and no
// objects. A list that holds one object with an attribute call is read as
// that object with its attribute. Always S_OK.
HRESULT ParseObjectCondition(QueryObjectCondition& cond, UICtx& context,
                             const WytGuiBase::AnsiStr& text);
