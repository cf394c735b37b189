// The syntax tree of a compiled kernel expression. Nodes refer to their
// token by index: literal and object values, the position in error texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace JuxLib {

enum class ExprOp : std::uint8_t {
  // Leaves.
  kLiteral,   // number, string, boolean: the token's value
  kNull,      // NULL: the blank value
  kObject,    // an address or reference: the object it names
  kVariable,  // a word: juxobj, juxuser, else a scope entry, else the object it names
  kLocal,     // LOCAL.name: an entry of the local scope only
  kGlobal,    // GLOBAL.name: an entry of the global scope only
  // Operands in `operands`.
  kList,
  kMember,  // receiver.attribute; the member token names the attribute
  kCall,    // receiver.action(arguments...); the member token names the action
  kIndex,   // list[index]
  kBoolean,
  kString,
  kInteger,
  kNegate,
  kNot,
  kMultiply,
  kDivide,
  kRemainder,
  kAdd,
  kSubtract,
  kEqual,
  kNotEqual,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kAnd,
  kOr,
};

struct ExprNode {
  ExprOp op = ExprOp::kNull;
  std::uint32_t token = 0;     // the node's own token: literal, word, member or operator
  std::uint32_t position = 0;  // character position of that token
  std::uint32_t depth = 1;     // 1 + the largest depth of the operands
  std::string name;            // words: the variable or member name as written
  std::vector<std::unique_ptr<ExprNode>> operands;
};

}  // namespace JuxLib
