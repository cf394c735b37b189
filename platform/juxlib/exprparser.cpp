/*
 * Turns a token vector into an expression tree by recursive descent: each precedence level parses
 * its operands through the next tighter one, from OR down to single words and literals, where
 * brackets lead back to the top. All levels share one cursor, which never rests on a comment, and
 * one error slot. A null node means failure and is handed up unchanged, so a caller must test
 * every operand before using it. Depth is limited twice: the nesting count guards the parser's own
 * stack on the way down, and the depth stored in each node guards whoever walks the tree.
 */
#include "juxlib/exprparser.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace JuxLib {
namespace {

using Symbol = ExprParser::Symbol;

constexpr std::array<Symbol, 2> kDisjunctions = {{{"||", ExprOp::kOr}, {"OR", ExprOp::kOr}}};
constexpr std::array<Symbol, 2> kConjunctions = {{{"&&", ExprOp::kAnd}, {"AND", ExprOp::kAnd}}};
constexpr std::array<Symbol, 2> kNegations = {{{"!", ExprOp::kNot}, {"NOT", ExprOp::kNot}}};
// Entries may stand in any order, since the whole token text is compared: a "<=" token never
// matches "<".
constexpr std::array<Symbol, 8> kComparisons = {{
    {"=", ExprOp::kEqual},
    {"==", ExprOp::kEqual},
    {"!=", ExprOp::kNotEqual},
    {"<>", ExprOp::kNotEqual},
    {"<", ExprOp::kLess},
    {"<=", ExprOp::kLessEqual},
    {">", ExprOp::kGreater},
    {">=", ExprOp::kGreaterEqual},
}};
constexpr std::array<Symbol, 2> kSums = {{{"+", ExprOp::kAdd}, {"-", ExprOp::kSubtract}}};
constexpr std::array<Symbol, 3> kProducts = {
    {{"*", ExprOp::kMultiply}, {"/", ExprOp::kDivide}, {"%", ExprOp::kRemainder}}};
constexpr std::array<Symbol, 1> kSigns = {{{"-", ExprOp::kNegate}}};
// Looked up by ParseWord against the exact spelling of a word, not by FindSymbol, so "boolean(1)"
// is an unknown function.
constexpr std::array<Symbol, 3> kConversions = {
    {{"BOOLEAN", ExprOp::kBoolean}, {"STRING", ExprOp::kString}, {"INTEGER", ExprOp::kInteger}}};

bool IsComment(const ExprToken& token) {
  return token.type == JUXTT_LINECOMMENT || token.type == JUXTT_FULLCOMMENT;
}

// Counts the nesting of recursive descents for as long as it lives.
class NestingGuard {
 public:
  // The destructor gives the level back on every return path, failures included. A copy would give
  // it back twice, hence the deleted copy operations.
  explicit NestingGuard(std::uint32_t& nesting) : nesting_(nesting) { ++nesting_; }
  ~NestingGuard() { --nesting_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  std::uint32_t& nesting_;
};

}  // namespace

ExprParseResult ExprParser::Parse(const std::vector<ExprToken>& tokens,
                                  std::uint32_t end_position) {
  ExprParser parser(tokens, end_position);
  ExprParseResult result;
  NodePtr root = parser.ParseExpression();
  // A complete expression must use up all tokens. In "(1 + 2))" the tree is ready at the second
  // ")", and the assignment drops it in favour of the error at position 7.
  if (root && parser.Current() != nullptr) root = parser.FailUnexpected();
  if (root) {
    result.root = std::move(root);
  } else {
    result.error = std::move(parser.error_);
    result.position = parser.error_position_;
  }
  return result;
}

// Keeps a reference to the tokens, so the vector must outlive the parser. Skipping leading
// comments here and later ones in Next keeps the cursor off comments.
ExprParser::ExprParser(const std::vector<ExprToken>& tokens, std::uint32_t end_position)
    : tokens_(tokens), end_position_(end_position) {
  while (index_ < tokens_.size() && IsComment(tokens_[index_])) ++index_;
}

const ExprToken* ExprParser::Current() const {
  return index_ < tokens_.size() ? &tokens_[index_] : nullptr;
}

// The type is tested as well as the text, because a string literal '(' carries the same text as
// the operator.
bool ExprParser::IsOperator(std::string_view op) const {
  const ExprToken* token = Current();
  return token != nullptr && token->type == JUXTT_OPERATOR && token->text == op;
}

bool ExprParser::IsKeyword(std::string_view keyword) const {
  const ExprToken* token = Current();
  return token != nullptr && token->type == JUXTT_KEYWORD && token->text == keyword;
}

void ExprParser::Next() {
  ++index_;
  while (index_ < tokens_.size() && IsComment(tokens_[index_])) ++index_;
}

bool ExprParser::Accept(std::string_view op) {
  if (!IsOperator(op)) return false;
  Next();
  return true;
}

bool ExprParser::Expect(std::string_view op) {
  if (Accept(op)) return true;
  const ExprToken* token = Current();
  Fail(token == nullptr ? fmt::format("'{}' expected", op)
                        : fmt::format("'{}' expected instead of '{}'", op, token->text));
  return false;
}

ExprParser::NodePtr ExprParser::Fail(std::string message) {
  const ExprToken* token = Current();
  return FailAt(token != nullptr ? token->start : end_position_, std::move(message));
}

// An empty `error_` marks that nothing has failed yet, so messages must not be empty. Later
// failures leave the first one in place. The null result lets callers return the call directly.
ExprParser::NodePtr ExprParser::FailAt(std::uint32_t position, std::string message) {
  if (error_.empty()) {
    error_ = std::move(message);
    error_position_ = position;
  }
  return nullptr;
}

// An error token already carries its message as text, so it is passed on as it is: "'abc" gives
// "unterminated string", not "unexpected ...".
ExprParser::NodePtr ExprParser::FailUnexpected() {
  const ExprToken* token = Current();
  if (token == nullptr) return Fail("unexpected end of the expression");
  if (token->type == JUXTT_ERROR) return Fail(token->text);
  return Fail(fmt::format("unexpected '{}'", token->text));
}

// Reads the current token unchecked: one must exist, and the call must come before Next. The index
// counts comments too, as it refers to the full token vector.
ExprParser::NodePtr ExprParser::Leaf(ExprOp op) {
  auto node = std::make_unique<ExprNode>();
  node->op = op;
  node->token = static_cast<std::uint32_t>(index_);
  node->position = tokens_[index_].start;
  return node;
}

// Call it once operands are attached. Leaves have depth 1, so "1 + 2" gets 2; a depth of 200
// passes and 201 fails. The error position is where parsing has got to, not the node's own.
ExprParser::NodePtr ExprParser::Finish(NodePtr node) {
  for (const NodePtr& operand : node->operands) {
    node->depth = std::max(node->depth, operand->depth + 1);
  }
  if (node->depth > kMaxDepth) return Fail("expression nested too deeply");
  return node;
}

ExprParser::NodePtr ExprParser::Unary(ExprOp op, std::uint32_t token, NodePtr operand) {
  auto node = std::make_unique<ExprNode>();
  node->op = op;
  node->token = token;
  node->position = tokens_[token].start;
  node->operands.push_back(std::move(operand));
  return Finish(std::move(node));
}

// Finishing twice is harmless because the depth can only rise: the first pass measures the left
// operand, the second adds the right one.
ExprParser::NodePtr ExprParser::Binary(ExprOp op, std::uint32_t token, NodePtr left,
                                       NodePtr right) {
  NodePtr node = Unary(op, token, std::move(left));
  if (!node) return nullptr;
  node->operands.push_back(std::move(right));
  return Finish(std::move(node));
}

// The result points into one of the static tables, so it stays valid after Next moves the cursor.
const ExprParser::Symbol* ExprParser::FindSymbol(std::span<const Symbol> symbols) const {
  const auto found = std::find_if(symbols.begin(), symbols.end(), [&](const Symbol& symbol) {
    return IsOperator(symbol.text) || IsKeyword(symbol.text);
  });
  return found != symbols.end() ? &*found : nullptr;
}

// The tree so far becomes the left operand of each new operator: "1 - 2 - 3" first gives (1 - 2),
// then (1 - 2) - 3. The loop adds depth without recursion, so only Finish can stop it: 199
// additions of literals reach depth 200, and one more is refused.
ExprParser::NodePtr ExprParser::ParseChain(std::span<const Symbol> symbols, Level next) {
  NodePtr left = (this->*next)();
  while (left) {
    const Symbol* symbol = FindSymbol(symbols);
    if (!symbol) break;
    // The operator's index has to be taken before Next, since the node is built only after its
    // right operand is read.
    const auto token = static_cast<std::uint32_t>(index_);
    Next();
    NodePtr right = (this->*next)();
    if (!right) return nullptr;
    left = Binary(symbol->op, token, std::move(left), std::move(right));
  }
  return left;
}

ExprParser::NodePtr ExprParser::ParsePrefix(std::span<const Symbol> symbols, Level self,
                                            Level next) {
  const Symbol* symbol = FindSymbol(symbols);
  if (!symbol) return (this->*next)();
  // Counted before the recursion, as a run of signs would otherwise use up the stack before any
  // node exists for Finish to measure. Without a symbol no level is counted.
  NestingGuard guard(nesting_);
  if (nesting_ > kMaxDepth) return Fail("expression nested too deeply");
  const auto token = static_cast<std::uint32_t>(index_);
  Next();
  NodePtr operand = (this->*self)();
  return operand ? Unary(symbol->op, token, std::move(operand)) : nullptr;
}

// Parentheses make no node, so "((1))" has depth 1 and Finish cannot see them; this count is what
// limits them.
ExprParser::NodePtr ExprParser::ParseExpression() {
  NestingGuard guard(nesting_);
  if (nesting_ > kMaxDepth) return Fail("expression nested too deeply");
  return ParseDisjunction();
}

ExprParser::NodePtr ExprParser::ParseDisjunction() {
  return ParseChain(kDisjunctions, &ExprParser::ParseConjunction);
}

ExprParser::NodePtr ExprParser::ParseConjunction() {
  return ParseChain(kConjunctions, &ExprParser::ParseNegation);
}

// Binds more loosely than a comparison: "NOT c = 1" negates the whole of "c = 1". It follows that
// "1 = !a" is refused, as an operand of "=" cannot start with a negation.
ExprParser::NodePtr ExprParser::ParseNegation() {
  return ParsePrefix(kNegations, &ExprParser::ParseNegation, &ExprParser::ParseComparison);
}

ExprParser::NodePtr ExprParser::ParseComparison() {
  NodePtr left = ParseSum();
  const Symbol* symbol = left ? FindSymbol(kComparisons) : nullptr;
  // Also the way out when the left side failed: `left` is then null. After one comparison a second
  // operator is left unread, so "1 < 2 < 3" fails at position 6 in Parse.
  if (!symbol) return left;
  const auto token = static_cast<std::uint32_t>(index_);
  Next();
  NodePtr right = ParseSum();
  return right ? Binary(symbol->op, token, std::move(left), std::move(right)) : nullptr;
}

ExprParser::NodePtr ExprParser::ParseSum() { return ParseChain(kSums, &ExprParser::ParseProduct); }

ExprParser::NodePtr ExprParser::ParseProduct() {
  return ParseChain(kProducts, &ExprParser::ParseSign);
}

// Tighter than the products but looser than the postfixes: "-2 % 3" negates 2 first, while "-a.b"
// negates the attribute.
ExprParser::NodePtr ExprParser::ParseSign() {
  return ParsePrefix(kSigns, &ExprParser::ParseSign, &ExprParser::ParsePostfix);
}

// Each round wraps the node so far as the receiver or list of the next postfix, so "a.b[0]"
// indexes the attribute b of a.
ExprParser::NodePtr ExprParser::ParsePostfix() {
  NodePtr node = ParsePrimary();
  while (node) {
    if (IsOperator(".")) {
      Next();
      node = ParseMember(std::move(node));
    } else if (IsOperator("[")) {
      const auto token = static_cast<std::uint32_t>(index_);
      Next();
      NodePtr index = ParseExpression();
      if (!index || !Expect("]")) return nullptr;
      node = Binary(ExprOp::kIndex, token, std::move(node), std::move(index));
    } else {
      break;
    }
  }
  return node;
}

// The receiver is operand 0 and call arguments follow from 1. The node takes its token and
// position from the name, not from the dot.
ExprParser::NodePtr ExprParser::ParseMember(NodePtr receiver) {
  const ExprToken* token = Current();
  const bool is_name = token != nullptr && (token->lexeme == ExprLexeme::kIdentifier ||
                                            token->lexeme == ExprLexeme::kReference ||
                                            token->lexeme == ExprLexeme::kAddress);
  if (!is_name) return Fail("attribute or action expected after '.'");
  NodePtr member = Leaf(ExprOp::kMember);
  member->name = token->text;
  member->operands.push_back(std::move(receiver));
  Next();
  if (Accept("(")) {
    member->op = ExprOp::kCall;
    if (!ParseSequence(")", *member)) return nullptr;
  }
  // Comes after the arguments are read, so the depth covers them as well as the receiver.
  return Finish(std::move(member));
}

ExprParser::NodePtr ExprParser::ParsePrimary() {
  const ExprToken* token = Current();
  if (token == nullptr) return FailUnexpected();
  switch (token->lexeme) {
    case ExprLexeme::kInteger:
    case ExprLexeme::kFloat:
    case ExprLexeme::kDateTime:
    case ExprLexeme::kString:
    case ExprLexeme::kTrue:
    case ExprLexeme::kFalse: {
      NodePtr node = Leaf(ExprOp::kLiteral);
      Next();
      return node;
    }
    case ExprLexeme::kReference:
    case ExprLexeme::kAddress: {
      NodePtr node = Leaf(ExprOp::kObject);
      node->name = token->text;
      Next();
      return node;
    }
    case ExprLexeme::kIdentifier:
      return ParseWord();
    case ExprLexeme::kKeyword:
      if (token->text == "NULL") {
        NodePtr node = Leaf(ExprOp::kNull);
        Next();
        return node;
      }
      if (token->text == "LOCAL") return ParseScoped(ExprOp::kLocal);
      if (token->text == "GLOBAL") return ParseScoped(ExprOp::kGlobal);
      return FailUnexpected();
    default:
      break;
  }
  // Yields the inner node itself; the grouping survives only in the shape of the tree.
  if (IsOperator("(")) {
    Next();
    NodePtr node = ParseExpression();
    return node && Expect(")") ? std::move(node) : nullptr;
  }
  if (IsOperator("[")) {
    NodePtr node = Leaf(ExprOp::kList);
    Next();
    return ParseSequence("]", *node) ? Finish(std::move(node)) : nullptr;
  }
  return FailUnexpected();
}

ExprParser::NodePtr ExprParser::ParseWord() {
  NodePtr node = Leaf(ExprOp::kVariable);
  node->name = Current()->text;
  Next();
  // Only a following "(" tells a conversion from a variable, so a bare "STRING" is a variable of
  // that name.
  if (!IsOperator("(")) return node;
  const auto conversion =
      std::find_if(kConversions.begin(), kConversions.end(),
                   [&](const Symbol& entry) { return entry.text == node->name; });
  if (conversion == kConversions.end()) {
    // The cursor is already at "(", so the word's own position is given: "f(1)" fails at 0, not 1.
    return FailAt(node->position, fmt::format("unknown function '{}'", node->name));
  }
  Next();
  NodePtr operand = ParseExpression();
  if (!operand || !Expect(")")) return nullptr;
  // Takes over the word's token, so the conversion is placed at its name; the variable node is
  // dropped.
  return Unary(conversion->op, node->token, std::move(operand));
}

// Token and position are those of the scope keyword, the name that of the variable. Only a plain
// word is accepted after the dot, not a reference or address.
ExprParser::NodePtr ExprParser::ParseScoped(ExprOp op) {
  NodePtr node = Leaf(op);
  Next();
  if (!Expect(".")) return nullptr;
  const ExprToken* token = Current();
  if (token == nullptr || token->lexeme != ExprLexeme::kIdentifier) {
    return Fail("variable name expected");
  }
  node->name = token->text;
  Next();
  return node;
}

// Appends behind operands already present, which keeps a call's receiver first, and leaves the
// depth to the caller's Finish. The early test admits an empty sequence; after a comma an element
// is required, so "[1,]" fails at "]".
bool ExprParser::ParseSequence(std::string_view close, ExprNode& node) {
  if (Accept(close)) return true;
  do {
    NodePtr element = ParseExpression();
    if (!element) return false;
    node.operands.push_back(std::move(element));
  } while (Accept(","));
  return Expect(close);
}

}  // namespace JuxLib
