// Syntax tree of a kernel query text, as QueryParser builds it. Names stay
// texts here; the evaluator resolves them against the store.
#pragma once

#include "juxlib/querylexer.h"
#include "wytgui/datetime.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace JuxLib {

// A name of the model as written: a simple name ("objname"), a reference
// ("JUXSYSTEM@1.1:objname") or an address ("JUX.1.1.1.84", quoted or not).
struct QueryName {
  std::string text;
  std::size_t offset = 0;

  friend bool operator==(const QueryName&, const QueryName&) = default;
};

// An unquoted JUX.a.b.c.d in a condition.
struct QueryAddress {
  std::string text;

  friend bool operator==(const QueryAddress&, const QueryAddress&) = default;
};

using QueryLiteral =
    std::variant<std::string, std::int64_t, double, WytGuiBase::DateTime, QueryAddress>;

struct QueryOperand;

// One step after a base: ".attr" or ".Method(arguments)[subscript]".
struct QueryStep {
  QueryName name;
  bool is_call = false;
  std::vector<QueryOperand> arguments;
  std::optional<std::int64_t> subscript;
};

// What a condition compares: a literal, the object under test (a path that
// starts with "." or with a bare attribute name) or a scope variable, each
// followed by steps.
struct QueryOperand {
  enum class Base : std::uint8_t { kThisObject, kLiteral, kVariable };

  Base base = Base::kThisObject;
  QueryLiteral literal;
  std::string variable;  // name without "$"
  std::vector<QueryStep> steps;
  std::size_t offset = 0;
};

// The form of a predicate and the operands it reads from `right`.
enum class QueryPredicate : std::uint8_t {
  kTruth,       // operand alone: set and not false
  kCompare,     // operand op right[0]
  kLike,        // [NOT] LIKE right[0]
  kSoundsLike,  // SOUNDS [NOT] LIKE right[0]
  kIsNull,      // IS [NOT] NULL
  kIn,          // [NOT] IN (right...)
  kIncludes,    // INCLUDES (right...)
  kContains,    // CONTAINS right[0]
  kBetween,     // [NOT] BETWEEN right[0] AND right[1]
};

struct QueryCondition {
  enum class Kind : std::uint8_t { kAnd, kOr, kNot, kPredicate };

  Kind kind = Kind::kPredicate;
  std::vector<QueryCondition> children;  // kAnd, kOr: two or more; kNot: one

  QueryPredicate predicate = QueryPredicate::kTruth;
  // kCompare: the operator's token, kEqual to kGreaterEqual.
  QueryTokenKind comparison = QueryTokenKind::kEqual;
  bool negated = false;  // NOT LIKE, SOUNDS NOT LIKE, IS NOT NULL, NOT IN, NOT BETWEEN
  QueryOperand left;
  std::vector<QueryOperand> right;
  std::size_t offset = 0;
};

struct Query {
  enum class Kind : std::uint8_t { kSelect, kEvaluate };

  // Head clauses, in any order in front of SELECT; LIMIT and TIMEOUT may also
  // follow the query, and the smallest limit given counts.
  bool no_check = false;
  bool cache = false;
  std::vector<QueryName> domains;
  std::optional<QueryName> scope;
  std::optional<std::int64_t> limit;
  std::optional<std::int64_t> timeout;

  Kind kind = Kind::kSelect;
  std::vector<QueryName> selected;  // empty for "*"
  std::vector<QueryName> classes;   // SELECT ... FROM
  QueryName source;                 // EVALUATE $source, without "$"
  std::optional<QueryCondition> where;
};

}  // namespace JuxLib
