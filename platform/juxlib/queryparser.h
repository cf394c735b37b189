// Parser of kernel query texts.
//
//   query      := head* body tail* EOF
//   head       := NOCHECK | CACHE | DOMAINS "(" name {"," name} ")"
//               | SCOPE "(" name ")" | LIMIT integer | TIMEOUT integer
//   tail       := LIMIT integer | TIMEOUT integer
//   body       := SELECT ("*" | name {"," name}) FROM name {"," name} [WHERE or]
//               | EVALUATE variable [WHERE or]
//   or         := and {OR and}
//   and        := unary {AND unary}
//   unary      := NOT unary | "(" or ")" | predicate
//   predicate  := operand [ comparison operand
//                         | [NOT] LIKE operand | SOUNDS [NOT] LIKE operand
//                         | IS [NOT] NULL | [NOT] IN list | [NOT] INCLUDES list
//                         | CONTAINS operand | [NOT] BETWEEN operand AND operand ]
//   list       := "(" [operand {"," operand}] ")"
//   operand    := (path | literal | variable) {step}
//   path       := "." step | name (a bare attribute name)
//   step       := "." name ["(" [operand {"," operand}] ")" ["[" integer "]"]]
//   name       := identifier [domain] [":" identifier] | address | string
//   comparison := "=" | "<>" | "<" | "<=" | ">" | ">="
// Keywords are case-insensitive and may stand as names after "." and ":".
// An operand alone is a truth test and must not be a literal.
#pragma once

#include "juxlib/queryast.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace JuxLib {

struct QueryError {
  std::size_t offset = 0;  // byte offset in the query text
  std::string message;

  // "<message> at offset <n>"
  std::string ToString() const;
};

// Deeper nesting of conditions and operands than this is refused, so that
// a posted query text can't exhaust the stack.
inline constexpr int kMaxQueryNesting = 128;

// Parses `text` into `query`; on failure answers false and fills `error`
// with the first fault.
bool ParseQuery(std::string_view text, Query& query, QueryError& error);

}  // namespace JuxLib
