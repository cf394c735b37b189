// The grammar of kernel expressions, compiled from the tokens of ExprLexer
// into an ExprNode tree. Comments are passed over; the first error token,
// and any text the grammar does not accept, fails the parse with a message
// and the character position where it was found.
//
// expression  = disjunction ;
// disjunction = conjunction { ( "||" | "OR" ) conjunction } ;
// conjunction = negation { ( "&&" | "AND" ) negation } ;
// negation    = ( "!" | "NOT" ) negation | comparison ;
// comparison  = sum [ ( "=" | "==" | "!=" | "<>" | "<" | "<=" | ">" | ">=" ) sum ] ;
// sum         = product { ( "+" | "-" ) product } ;
// product     = sign { ( "*" | "/" | "%" ) sign } ;
// sign        = "-" sign | postfix ;
// postfix     = primary { "." member | "[" expression "]" } ;
// member      = ( reference | address | word ) [ arguments ] ;
// primary     = literal | list | "(" expression ")" | conversion
//             | ( "LOCAL" | "GLOBAL" ) "." word | word | reference | address ;
// conversion  = ( "BOOLEAN" | "STRING" | "INTEGER" ) "(" expression ")" ;
// list        = "[" [ expression { "," expression } ] "]" ;
// arguments   = "(" [ expression { "," expression } ] ")" ;
// literal     = integer | float | date-time | string | "TRUE" | "FALSE" | "NULL" ;
//
// Keywords, TRUE and FALSE are read in any case; conversion names are upper
// case. Trees deeper than kMaxDepth (nesting and operator chains alike) are
// refused, so that neither the parser nor the evaluator can run the stack out.
#pragma once

#include "juxlib/exprnode.h"
#include "juxlib/exprtoken.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace JuxLib {

struct ExprParseResult {
  std::unique_ptr<ExprNode> root;  // null on failure
  std::string error;               // what is wrong, when root is null
  std::uint32_t position = 0;      // character position of the error
};

class ExprParser {
 public:
  static constexpr std::uint32_t kMaxDepth = 200;

  // `end_position` is the character length of the text, the position of
  // errors at its end.
  static ExprParseResult Parse(const std::vector<ExprToken>& tokens, std::uint32_t end_position);

  // An operator or keyword and the node it makes.
  struct Symbol {
    std::string_view text;
    ExprOp op;
  };

 private:
  using NodePtr = std::unique_ptr<ExprNode>;
  using Level = NodePtr (ExprParser::*)();

  ExprParser(const std::vector<ExprToken>& tokens, std::uint32_t end_position);

  // next { symbol next }, grouped from the left.
  NodePtr ParseChain(std::span<const Symbol> symbols, Level next);
  // symbol self | next.
  NodePtr ParsePrefix(std::span<const Symbol> symbols, Level self, Level next);
  NodePtr ParseExpression();
  NodePtr ParseDisjunction();
  NodePtr ParseConjunction();
  NodePtr ParseNegation();
  NodePtr ParseComparison();
  NodePtr ParseSum();
  NodePtr ParseProduct();
  NodePtr ParseSign();
  NodePtr ParsePostfix();
  NodePtr ParseMember(NodePtr receiver);
  NodePtr ParsePrimary();
  NodePtr ParseWord();
  NodePtr ParseScoped(ExprOp op);
  // Expressions up to `close`, separated by ","; `open` is already read.
  bool ParseSequence(std::string_view close, ExprNode& node);

  const ExprToken* Current() const;
  // The symbol the current token is; null when none.
  const Symbol* FindSymbol(std::span<const Symbol> symbols) const;
  bool IsOperator(std::string_view op) const;
  bool IsKeyword(std::string_view keyword) const;
  bool Accept(std::string_view op);
  bool Expect(std::string_view op);
  void Next();
  NodePtr Leaf(ExprOp op);
  NodePtr Unary(ExprOp op, std::uint32_t token, NodePtr operand);
  NodePtr Binary(ExprOp op, std::uint32_t token, NodePtr left, NodePtr right);
  // Sets the node's depth from its operands; fails when it is too deep.
  NodePtr Finish(NodePtr node);
  // Records the first error: at the current token, or at `position`.
  NodePtr Fail(std::string message);
  NodePtr FailAt(std::uint32_t position, std::string message);
  NodePtr FailUnexpected();

  const std::vector<ExprToken>& tokens_;
  std::uint32_t end_position_;
  std::size_t index_ = 0;  // the current token, comments skipped
  std::uint32_t nesting_ = 0;
  std::string error_;
  std::uint32_t error_position_ = 0;
};

}  // namespace JuxLib
