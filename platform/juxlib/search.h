// The rules of CJuxRuntime's searches (juxlib/juxruntime.h): query texts
// (grammar in queryparser.h) run over the store with the rules of
// queryeval.h.
//
//   SearchObjects(transaction, query, scope)
//       the objects `query` finds in `transaction`, as an object list (empty
//       when none). `scope` holds the entries "$name" refers to ("objects"
//       for "EVALUATE $objects"). A query that does not parse or names
//       nothing fitting gives the status value E_INVALIDARG.
//   SearchObjectsAsync(transaction, query, scope)
//       the same search behind a result handle; its GetErrors tells a
//       query's fault with its offset.
//   SearchLocalObjects(transaction, class)
//       the objects of a class and of its derived classes that the user may
//       read, in id order. The stand-in knows one domain, so every object is
//       local. E_INVALIDARG (as a status value) when `class` is no class.
#pragma once

#include "juxlib/juxruntime.h"
#include "juxlib/searchresult.h"
