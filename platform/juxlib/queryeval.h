// Runs a parsed query (queryparser.h) over the store in a transaction.
//
// Candidates
//   SELECT ... FROM c1, c2   the objects of the classes and of every class
//                            derived from them, in id order, each once
//   EVALUATE $v              the objects of the scope entry v, in its order,
//                            each once (entries that are no object are skipped)
//   Objects the current session may not read are never candidates; NOCHECK
//   does not lift that. DOMAINS (d, ...) keeps the objects whose address
//   holds the domain ids (Meta::kDomainMajor, Meta::kDomainMinor) of one of
//   the domains. LIMIT n (n > 0) keeps the first n results. CACHE and
//   TIMEOUT change nothing: the search reads the transaction in memory.
//
// Names
//   Classes, attributes and domains are named by reference, bare name or
//   address. A bare name is looked up in the component of the SCOPE object
//   first, then as the store looks up bare names. An attribute step that
//   names an object which is no attribute definition (such as the class
//   Object) stands for the full text of each object: its names and the
//   string values of the attributes its class defines. Names that resolve to
//   nothing fitting fail the query; the SELECT list is not looked at.
//
// Values
//   An operand gives a list of values: a literal one value, "$v" the values
//   of scope entry v, a path the values reached step by step (objects through
//   the attributes their class defines and the user may read, aggregates
//   through their fields; lists are flattened, unset values dropped).
//   o.GetAttributeRecursive(a)[2] gives the objects reached from o by
//   following a again and again (o itself left out); [1] gives o.
//
// Predicates hold when some value of the left side and some value of the
// right side satisfy them; "<>", NOT LIKE, SOUNDS NOT LIKE, NOT IN, NOT
// INCLUDES and NOT BETWEEN are the negation of their positive form, so they also hold for an
// attribute without values. Values compare by kind: texts byte by byte
// (equality exactly, LIKE and CONTAINS see querytext.h); numbers, booleans
// (0 and 1) and enumerations as numbers; date-times in time; objects by
// identity. A text meets a number, a date-time or an object by being read as
// one (a decimal number, YYYY-MM-DD[ hh:mm:ss], an address or a reference);
// other pairings never hold. IN and INCLUDES hold when a value is among the
// listed ones. A lone operand holds when it has a value that is not false
// or 0. IS NULL holds for an operand without values.
#pragma once

#include "juxlib/address.h"
#include "juxlib/queryast.h"
#include "juxlib/queryparser.h"

#include <vector>

namespace JuxLib {

class CJuxDictionary;
class CJuxTransaction;

// The objects `query` finds, in result order. `scope` (may be null) holds
// the entries "$name" refers to. False, with `error`, for a name that
// resolves to nothing fitting or a variable without a scope dictionary.
bool RunQuery(const CJuxTransaction& transaction, const Query& query, const CJuxDictionary* scope,
              std::vector<ObjectId>& objects, QueryError& error);

}  // namespace JuxLib
