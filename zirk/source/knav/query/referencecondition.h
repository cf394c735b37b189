// The condition of a reference field in a search form, read back into a
// query record: the field stands for "$" and is compared with kernel
// objects, named by address or reference.
//
//   $ = 'JUX.1.1.1.445'          operation 1, operand the object
//   $ <> JUX.1.1.1.445           operation 2
//   $ IS NOT NULL / $ IS NULL    operation 3 / 4, no operand
//   $ IN ('a', 'b')              operation 1, text "IN", values a and b
//   $ NOT INCLUDES ('a')         operation 2, negated, text "INCLUDES"
//
// Keywords are read in any case; objects are string constants or bare
// addresses.
//
// The quick search and the hierarchy request read here the text the client
// sends: that text is checked strictly (its form and the user's right to
// read each object it names), then read by the object grammar that shows a
// stored condition again (queryobjectcondition.h), which is tolerant of
// what it does not understand and checks no rights.
#pragma once

#include "com/hresult.h"
#include "framework/queryrecord.h"
#include "juxlib/uictx.h"
#include "query/queryoperator.h"
#include "wytgui/ansistr.h"

// Parses `text` into `record`: the operation (QueryOperator 1 to 4); the operand (for a list its
// first object); for a list, the keyword as the record's text, its objects,
// each once, as the record's values, and NOT as the negation. The status
// holds the result as a status word. Bad input (no "$", an unknown
// operator, a name that gives no object, anything after the condition)
// fails with the kernel's expression-syntax error, which says what was
// expected and where; an object the user may not read (in the context's
// transaction) with the kernel's no-read-access error. The record's fields
// may then be partly filled.
[[nodiscard]] HRESULT ParseReferenceCondition(QueryRecord& record, UICtx& context,
                                              const WytGuiBase::AnsiStr& text);
