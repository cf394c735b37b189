/*
 * Turns a query text into a Query tree by recursive descent with one token of lookahead. Parser
 * reads head clauses, the body and tail clauses in that order; conditions descend from OR through
 * AND and NOT to single predicates, whose operands may contain calls with operands of their own.
 * Each parse method fills the node its caller hands in and answers false once a fault is recorded,
 * and callers return at once, so the first fault is the one that stays. The current token, the end
 * of the token before it and the nesting depth are the state the methods share.
 */
#include "juxlib/queryparser.h"

#include "juxlib/querylexer.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace JuxLib {

std::string QueryError::ToString() const { return fmt::format("{} at offset {}", message, offset); }

namespace {

// Works by position in QueryTokenKind: the six comparison kinds must stay adjacent, with kEqual
// first and kGreaterEqual last.
bool IsComparison(QueryTokenKind kind) {
  return kind >= QueryTokenKind::kEqual && kind <= QueryTokenKind::kGreaterEqual;
}

class Parser {
 public:
  // Reads the first token, so that every parse method can rely on token_ being the next unread
  // one.
  Parser(std::string_view text, QueryError& error) : text_(text), lexer_(text), error_(error) {
    Advance();
  }

  bool ParseQuery(Query& query);

 private:
  // Keeps nesting within kMaxQueryNesting for the lifetime of one level.
  class Nesting {
   public:
    // Counts the level before Ok is asked, and the destructor takes it back on every way out, so
    // siblings don't add up; only open levels count.
    explicit Nesting(Parser& parser) : parser_(parser) { ++parser_.depth_; }
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    // Level 128 still passes and level 129 is refused. The fault is placed at the token that would
    // have begun the refused level.
    bool Ok() {
      return parser_.depth_ <= kMaxQueryNesting ||
             parser_.Report(parser_.token_.offset, "conditions nested too deeply");
    }

   private:
    Parser& parser_;
  };

  void Advance() {
    // Has to run before token_ is replaced. ParseReference compares this end with the next offset
    // to see whether two tokens touch.
    previous_end_ = token_.offset + token_.length;
    token_ = lexer_.Next();
  }
  bool Is(QueryTokenKind kind) const { return token_.kind == kind; }
  bool Is(QueryKeyword keyword) const {
    return token_.kind == QueryTokenKind::kKeyword && token_.keyword == keyword;
  }
  template <typename What>
  bool Accept(What what) {
    // Consumes the token only on a match, so alternatives can be tried one after another without
    // stepping back. An error token is matched by none of them and stays current until Fail
    // reports it.
    if (!Is(what)) return false;
    Advance();
    return true;
  }
  template <typename What>
  bool Expect(What what, std::string_view expected) {
    return Accept(what) || Fail(expected);
  }
  bool Fail(std::string_view expected);
  bool Report(std::size_t offset, std::string message);
  std::string DescribeToken() const;

  bool ParseHeadClause(Query& query, bool& matched);
  bool ParseTailClause(Query& query, bool& matched);
  bool ParseNumberClause(std::optional<std::int64_t>& slot, std::string_view keyword);
  bool ParseBody(Query& query);
  bool ParseNames(std::vector<QueryName>& names);
  bool ParseName(QueryName& name, bool keywords_as_names = false);
  bool ParseReference(QueryName& name);

  bool ParseOr(QueryCondition& condition);
  bool ParseAnd(QueryCondition& condition);
  bool ParseJoined(QueryCondition& condition, QueryKeyword joiner, QueryCondition::Kind kind);
  bool ParseUnary(QueryCondition& condition);
  bool ParsePredicate(QueryCondition& condition);
  bool ParsePredicateTail(QueryCondition& condition);
  bool ParseRight(QueryCondition& condition, QueryPredicate predicate);
  bool ParseList(QueryCondition& condition, QueryPredicate predicate);
  bool ParseOperand(QueryOperand& operand);
  bool ReadLiteral(QueryLiteral& literal) const;
  bool ParseOperandList(std::vector<QueryOperand>& operands);
  bool ParseSteps(std::vector<QueryStep>& steps);
  bool ParseStep(QueryStep& step);

  std::string_view text_;
  QueryLexer lexer_;
  QueryError& error_;
  QueryToken token_;
  std::size_t previous_end_ = 0;
  int depth_ = 0;
};

std::string Parser::DescribeToken() const {
  if (Is(QueryTokenKind::kEof)) return "end of text";
  constexpr std::size_t kShown = 24;
  // Cuts from the source text, so a string appears with its own quotes: for 'x' the message reads
  // "found ''x''". Tokens of more than 24 bytes are cut there and marked with dots.
  std::string_view shown = text_.substr(token_.offset, std::min(token_.length, kShown));
  return fmt::format("'{}'{}", shown, token_.length > kShown ? "..." : "");
}

// A lexical error is reported as itself rather than as what was expected.
bool Parser::Fail(std::string_view expected) {
  if (Is(QueryTokenKind::kError)) return Report(token_.offset, token_.text);
  return Report(token_.offset, fmt::format("{} expected, found {}", expected, DescribeToken()));
}

// Answers false in every case, so that callers can record a fault and leave in one return
// expression. Nothing else writes error_, which therefore keeps its former content when parsing
// succeeds.
bool Parser::Report(std::size_t offset, std::string message) {
  error_.offset = offset;
  error_.message = std::move(message);
  return false;
}

bool Parser::ParseQuery(Query& query) {
  // A clause method answers true with matched false when it found no clause and consumed nothing;
  // that ends the loop without an error.
  for (bool matched = true; matched;) {
    if (!ParseHeadClause(query, matched)) return false;
  }
  if (!ParseBody(query)) return false;
  for (bool matched = true; matched;) {
    if (!ParseTailClause(query, matched)) return false;
  }
  // Without this check a leftover would be ignored: in ".a = 1 2" the condition ends after 1, and
  // the 2 is reported here.
  return Is(QueryTokenKind::kEof) || Fail("end of query");
}

// Head clauses may come in any order and be repeated, except SCOPE. Names of a second DOMAINS
// clause are added to those of the first.
bool Parser::ParseHeadClause(Query& query, bool& matched) {
  matched = true;
  if (Accept(QueryKeyword::kNocheck)) {
    query.no_check = true;
    return true;
  }
  if (Accept(QueryKeyword::kCache)) {
    query.cache = true;
    return true;
  }
  if (Accept(QueryKeyword::kDomains)) {
    return Expect(QueryTokenKind::kLeftParen, "'('") && ParseNames(query.domains) &&
           Expect(QueryTokenKind::kRightParen, "')'");
  }
  if (Is(QueryKeyword::kScope)) {
    // Tested before the keyword is consumed, so the fault points at the second SCOPE itself.
    if (query.scope) return Fail("one SCOPE clause");
    Advance();
    query.scope.emplace();
    return Expect(QueryTokenKind::kLeftParen, "'('") && ParseName(*query.scope) &&
           Expect(QueryTokenKind::kRightParen, "')'");
  }
  return ParseTailClause(query, matched);
}

bool Parser::ParseTailClause(Query& query, bool& matched) {
  matched = true;
  if (Accept(QueryKeyword::kLimit)) return ParseNumberClause(query.limit, "LIMIT");
  if (Accept(QueryKeyword::kTimeout)) return ParseNumberClause(query.timeout, "TIMEOUT");
  matched = false;
  return true;
}

// The smallest of several numbers counts.
bool Parser::ParseNumberClause(std::optional<std::int64_t>& slot, std::string_view keyword) {
  if (!Is(QueryTokenKind::kInteger)) return Fail(fmt::format("number after {}", keyword));
  // Head and tail share the slot, so "LIMIT 100 SELECT x FROM y LIMIT 5" ends with 5, and a later
  // larger number changes nothing.
  if (!slot || token_.integer < *slot) slot = token_.integer;
  Advance();
  return true;
}

bool Parser::ParseBody(Query& query) {
  if (Accept(QueryKeyword::kEvaluate)) {
    query.kind = Query::Kind::kEvaluate;
    if (!Is(QueryTokenKind::kVariable)) return Fail("$variable after EVALUATE");
    // The token's text must be taken before Advance overwrites it; the same order holds wherever a
    // token's value is kept.
    query.source = QueryName{token_.text, token_.offset};
    Advance();
  } else {
    if (!Expect(QueryKeyword::kSelect, "SELECT or EVALUATE")) return false;
    // "*" leaves the selected list empty. ParseNames succeeds only with at least one name, so an
    // empty list can't mean anything else.
    if (!Accept(QueryTokenKind::kStar) && !ParseNames(query.selected)) return false;
    if (!Expect(QueryKeyword::kFrom, "FROM") || !ParseNames(query.classes)) return false;
  }
  if (!Accept(QueryKeyword::kWhere)) return true;
  // The condition exists only if WHERE was written; a query without one keeps where unset.
  query.where.emplace();
  return ParseOr(*query.where);
}

bool Parser::ParseNames(std::vector<QueryName>& names) {
  do {
    if (!ParseName(names.emplace_back())) return false;
  } while (Accept(QueryTokenKind::kComma));
  return true;
}

bool Parser::ParseName(QueryName& name, bool keywords_as_names) {
  name.offset = token_.offset;
  // A quoted name or an address is complete in itself; no domain or ":" part is read after it.
  if (Is(QueryTokenKind::kString) || Is(QueryTokenKind::kAddress)) {
    name.text = token_.text;
    Advance();
    return true;
  }
  if (Is(QueryTokenKind::kIdentifier) || (keywords_as_names && Is(QueryTokenKind::kKeyword))) {
    return ParseReference(name);
  }
  return Fail("name");
}

// identifier [@n.m] [:identifier]; keywords count as identifiers after ":".
bool Parser::ParseReference(QueryName& name) {
  name.offset = token_.offset;
  name.text = token_.text;
  Advance();
  if (Is(QueryTokenKind::kDomain) && token_.offset == previous_end_) {
    name.text += fmt::format("@{}.{}", token_.domain_major, token_.domain_minor);
    Advance();
  }
  if (!Accept(QueryTokenKind::kColon)) return true;
  if (!Is(QueryTokenKind::kIdentifier) && !Is(QueryTokenKind::kKeyword)) {
    return Fail("name after ':'");
  }
  name.text += ':';
  name.text += token_.text;
  Advance();
  return true;
}

bool Parser::ParseOr(QueryCondition& condition) {
  return ParseJoined(condition, QueryKeyword::kOr, QueryCondition::Kind::kOr);
}

bool Parser::ParseAnd(QueryCondition& condition) {
  return ParseJoined(condition, QueryKeyword::kAnd, QueryCondition::Kind::kAnd);
}

// Serves both levels: the parts of an OR are AND chains and the parts of an AND are unary
// conditions, which is what makes AND bind tighter. ".a = 1 OR .b = 2 AND .c = 3" gives an OR of
// the first comparison and an AND of the other two.
bool Parser::ParseJoined(QueryCondition& condition, QueryKeyword joiner,
                         QueryCondition::Kind kind) {
  auto parse_part = [&](QueryCondition& part) {
    return kind == QueryCondition::Kind::kOr ? ParseAnd(part) : ParseUnary(part);
  };
  if (!parse_part(condition)) return false;
  // A single part stays as it is, so a lone predicate gets no AND or OR node around it.
  if (!Is(joiner)) return true;
  QueryCondition joined;
  joined.kind = kind;
  joined.offset = condition.offset;
  // The part already parsed becomes the first child of a new node, and later parts join it there.
  // A chain of three ANDs' worth of parts is thus one flat node, not a nested pair.
  joined.children.push_back(std::move(condition));
  while (Accept(joiner)) {
    if (!parse_part(joined.children.emplace_back())) return false;
  }
  condition = std::move(joined);
  return true;
}

bool Parser::ParseUnary(QueryCondition& condition) {
  Nesting nesting(*this);
  if (!nesting.Ok()) return false;
  condition.offset = token_.offset;
  if (Accept(QueryKeyword::kNot)) {
    condition.kind = QueryCondition::Kind::kNot;
    // NOT takes just the next unary condition, so "NOT .a AND .b" negates .a alone.
    return ParseUnary(condition.children.emplace_back());
  }
  if (Accept(QueryTokenKind::kLeftParen)) {
    // The group is parsed into the same node: parentheses leave no trace but the tree's shape, and
    // the offset becomes that of the first condition inside.
    return ParseOr(condition) && Expect(QueryTokenKind::kRightParen, "')'");
  }
  return ParsePredicate(condition);
}

bool Parser::ParsePredicate(QueryCondition& condition) {
  condition.kind = QueryCondition::Kind::kPredicate;
  if (!ParseOperand(condition.left) || !ParsePredicateTail(condition)) return false;
  // Can be decided only after the tail: "5 <= .a" may begin with a literal, while 'abc' on its own
  // may not.
  if (condition.predicate == QueryPredicate::kTruth &&
      condition.left.base == QueryOperand::Base::kLiteral) {
    return Report(condition.left.offset, "a literal is no condition: comparison expected");
  }
  return true;
}

bool Parser::ParsePredicateTail(QueryCondition& condition) {
  if (IsComparison(token_.kind)) {
    condition.comparison = token_.kind;
    Advance();
    return ParseRight(condition, QueryPredicate::kCompare);
  }
  if (Accept(QueryKeyword::kNot)) {
    // Set before the predicate is known; a NOT that none of the four keywords follows is a fault,
    // so the flag can't stay on a truth test.
    condition.negated = true;
    if (Accept(QueryKeyword::kLike)) return ParseRight(condition, QueryPredicate::kLike);
    if (Accept(QueryKeyword::kIn)) return ParseList(condition, QueryPredicate::kIn);
    if (Accept(QueryKeyword::kIncludes)) return ParseList(condition, QueryPredicate::kIncludes);
    if (Accept(QueryKeyword::kBetween)) return ParseRight(condition, QueryPredicate::kBetween);
    return Fail("LIKE, IN, INCLUDES or BETWEEN");
  }
  if (Accept(QueryKeyword::kSounds)) {
    condition.negated = Accept(QueryKeyword::kNot);
    return Expect(QueryKeyword::kLike, "LIKE") &&
           ParseRight(condition, QueryPredicate::kSoundsLike);
  }
  if (Accept(QueryKeyword::kIs)) {
    condition.predicate = QueryPredicate::kIsNull;
    condition.negated = Accept(QueryKeyword::kNot);
    return Expect(QueryKeyword::kNull, "NULL");
  }
  if (Accept(QueryKeyword::kLike)) return ParseRight(condition, QueryPredicate::kLike);
  if (Accept(QueryKeyword::kIn)) return ParseList(condition, QueryPredicate::kIn);
  if (Accept(QueryKeyword::kContains)) return ParseRight(condition, QueryPredicate::kContains);
  if (Accept(QueryKeyword::kBetween)) return ParseRight(condition, QueryPredicate::kBetween);
  if (Accept(QueryKeyword::kIncludes)) return ParseList(condition, QueryPredicate::kIncludes);
  // Nothing was consumed. The token that ended the operand, such as AND or a closing parenthesis,
  // is left to the callers.
  condition.predicate = QueryPredicate::kTruth;
  return true;
}

// One operand, or two joined by AND for BETWEEN.
bool Parser::ParseRight(QueryCondition& condition, QueryPredicate predicate) {
  condition.predicate = predicate;
  if (!ParseOperand(condition.right.emplace_back())) return false;
  if (predicate != QueryPredicate::kBetween) return true;
  // Consumes the AND of BETWEEN before ParseJoined can take it for a joiner. In ".a BETWEEN 1 AND
  // 5 AND .b < -2" the first AND separates the bounds, the second joins two conditions.
  return Expect(QueryKeyword::kAnd, "AND") && ParseOperand(condition.right.emplace_back());
}

bool Parser::ParseList(QueryCondition& condition, QueryPredicate predicate) {
  condition.predicate = predicate;
  if (!Expect(QueryTokenKind::kLeftParen, "'('")) return false;
  // An empty list is allowed and has to be caught here, since ParseOperandList demands at least
  // one operand.
  if (Accept(QueryTokenKind::kRightParen)) return true;
  return ParseOperandList(condition.right) && Expect(QueryTokenKind::kRightParen, "')'");
}

bool Parser::ParseOperandList(std::vector<QueryOperand>& operands) {
  do {
    if (!ParseOperand(operands.emplace_back())) return false;
  } while (Accept(QueryTokenKind::kComma));
  return true;
}

bool Parser::ParseOperand(QueryOperand& operand) {
  // Operands count towards the same depth as conditions, because call arguments lead back here
  // through ParseStep.
  Nesting nesting(*this);
  if (!nesting.Ok()) return false;
  operand.offset = token_.offset;
  if (Is(QueryTokenKind::kIdentifier)) {
    // A bare name becomes the first step, so objaddress and .objaddress give the same tree.
    if (!ParseStep(operand.steps.emplace_back())) return false;
  } else if (Is(QueryTokenKind::kVariable)) {
    operand.base = QueryOperand::Base::kVariable;
    operand.variable = token_.text;
    Advance();
  } else if (!Is(QueryTokenKind::kDot)) {
    if (!ReadLiteral(operand.literal)) return Fail("operand");
    operand.base = QueryOperand::Base::kLiteral;
    Advance();
  }
  return ParseSteps(operand.steps);
}

bool Parser::ReadLiteral(QueryLiteral& literal) const {
  switch (token_.kind) {
    case QueryTokenKind::kString:
      literal = token_.text;
      return true;
    case QueryTokenKind::kInteger:
      literal = token_.integer;
      return true;
    case QueryTokenKind::kFloat:
      literal = token_.number;
      return true;
    case QueryTokenKind::kDateTime:
      literal = token_.date_time;
      return true;
    case QueryTokenKind::kAddress:
      literal = QueryAddress{token_.text};
      // Wrapped in a type of its own so that an unquoted address stays distinct from a string with
      // the same characters.
      return true;
    default:
      return false;
  }
}

bool Parser::ParseSteps(std::vector<QueryStep>& steps) {
  // Steps are read in a loop, so a long path costs no nesting; only call arguments do.
  while (Accept(QueryTokenKind::kDot)) {
    if (!ParseStep(steps.emplace_back())) return false;
  }
  return true;
}

bool Parser::ParseStep(QueryStep& step) {
  // Passing true lets keywords serve as names here, as in ".x.limit".
  if (!ParseName(step.name, true)) return false;
  // Leaves before the bracket is looked at, so a subscript can follow only a call.
  if (!Accept(QueryTokenKind::kLeftParen)) return true;
  step.is_call = true;
  if (!Accept(QueryTokenKind::kRightParen)) {
    if (!ParseOperandList(step.arguments) || !Expect(QueryTokenKind::kRightParen, "')'")) {
      return false;
    }
  }
  if (!Accept(QueryTokenKind::kLeftBracket)) return true;
  if (!Is(QueryTokenKind::kInteger)) return Fail("subscript number");
  step.subscript = token_.integer;
  Advance();
  return Expect(QueryTokenKind::kRightBracket, "']'");
}

}  // namespace

bool ParseQuery(std::string_view text, Query& query, QueryError& error) {
  // Clears whatever an earlier parse left in the object. After a failure the query holds the parts
  // read up to the fault.
  query = Query();
  return Parser(text, error).ParseQuery(query);
}

}  // namespace JuxLib
