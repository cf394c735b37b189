// The condition text of an object search field, from the operator, chosen
// objects, list keyword and attribute its reader took from the post (A, A2
// and B object addresses):
//
//   Equal A                    $ = "A"
//   NotEqual A, attribute B    $ NOT IN (A,A.GetAttributeRecursive(B)[2])
//   IN, NotEqual, A and A2     $ NOT IN (A,A2)
//   INCLUDES, A, A2, B         $ INCLUDES
//   (A,A.GetAttributeRecursive(B)[2],A2,A2.GetAttributeRecursive(B)[2])
//   INCLUDES, NotEqual, A      $ NOT INCLUDES (A)
//   NoValue                    $ IS NULL
//
// The object grammar (queryobjectcondition.h) reads every such text back.
#pragma once

#include "com/hresult.h"
#include "query/queryobjectcondition.h"
#include "wytgui/ansistr.h"

#include <string_view>

// Writes the condition of `cond` over `src` into `out`, empty when there is
// none. A list keyword with one chosen object compares that object alone,
// with none it is dropped; NotEqual puts "NOT" before the keyword, which
// stays as typed ("IN" becomes "NOT IN", "includes" "NOT includes").
// Always S_OK.
HRESULT BuildObjectCondition(QueryObjectCondition& cond, WytGuiBase::AnsiStr& out,
                             std::string_view src);
