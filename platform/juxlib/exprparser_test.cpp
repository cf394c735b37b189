/*
 * Checks the expression parser from source text to tree: each input is scanned by the real lexer,
 * parsed, and flattened into one string that is compared with the expected one. Failures become
 * strings too, with position and message, so trees and errors share the same helper and table
 * type. The last test checks that excessive depth is refused for nested input and for long flat
 * chains.
 */
#include "juxlib/exprparser.h"

#include "juxlib/exprlexer.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxLib {
namespace {

// Names the operation, not its spelling, so "=" and "==" both show as "==", and "||" and "OR" both
// as "or".
const char* OpName(ExprOp op) {
  switch (op) {
    case ExprOp::kLiteral:
      return "lit";
    case ExprOp::kNull:
      return "null";
    case ExprOp::kObject:
      return "obj";
    case ExprOp::kVariable:
      return "var";
    case ExprOp::kLocal:
      return "local";
    case ExprOp::kGlobal:
      return "global";
    case ExprOp::kList:
      return "list";
    case ExprOp::kMember:
      return "member";
    case ExprOp::kCall:
      return "call";
    case ExprOp::kIndex:
      return "index";
    case ExprOp::kBoolean:
      return "BOOLEAN";
    case ExprOp::kString:
      return "STRING";
    case ExprOp::kInteger:
      return "INTEGER";
    case ExprOp::kNegate:
      return "neg";
    case ExprOp::kNot:
      return "not";
    case ExprOp::kMultiply:
      return "*";
    case ExprOp::kDivide:
      return "/";
    case ExprOp::kRemainder:
      return "%";
    case ExprOp::kAdd:
      return "+";
    case ExprOp::kSubtract:
      return "-";
    case ExprOp::kEqual:
      return "==";
    case ExprOp::kNotEqual:
      return "!=";
    case ExprOp::kLess:
      return "<";
    case ExprOp::kLessEqual:
      return "<=";
    case ExprOp::kGreater:
      return ">";
    case ExprOp::kGreaterEqual:
      return ">=";
    case ExprOp::kAnd:
      return "and";
    case ExprOp::kOr:
      return "or";
  }
  return "?";
}

// The tree as "(op name operands...)"; literals as their source text.
std::string Dump(const ExprNode& node, const std::vector<ExprToken>& tokens,
                 std::string_view text) {
  // Source text keeps the quotes, so the string '1' and the number 1 stay distinct in the output.
  if (node.op == ExprOp::kLiteral) return std::string(tokens[node.token].Source(text));
  std::string out = std::string("(") + OpName(node.op);
  if (!node.name.empty()) out += " " + node.name;
  for (const auto& operand : node.operands) out += " " + Dump(*operand, tokens, text);
  return out + ")";
}

// The end position is meant in characters but is given here in bytes, which agree for ASCII text.
// The one case with other characters fails at a token and takes its position from there.
std::string ParseAndDump(std::string_view text) {
  const std::vector<ExprToken> tokens = ExprLexer::Scan(text);
  const ExprParseResult result = ExprParser::Parse(tokens, static_cast<std::uint32_t>(text.size()));
  if (!result.root) return "error " + std::to_string(result.position) + ": " + result.error;
  return Dump(*result.root, tokens, text);
}

// In the error test `tree` holds the expected error line instead.
struct ParseCase {
  const char* text;
  const char* tree;
};

// Covers precedence, grouping, word and symbol spellings, conversions, lists, scopes, member
// chains and comments. For "a OR b AND NOT c = 1" the nesting shows the order of binding:
// comparison, NOT, AND, OR.
TEST(ExprParserTest, Trees) {
  const ParseCase cases[] = {
      {"1 + 2 * 3", "(+ 1 (* 2 3))"},
      {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
      {"1 - 2 - 3", "(- (- 1 2) 3)"},
      {"-2 % 3 / 4", "(/ (% (neg 2) 3) 4)"},
      {"a || b && !c", "(or (var a) (and (var b) (not (var c))))"},
      {"a OR b AND NOT c = 1", "(or (var a) (and (var b) (not (== (var c) 1))))"},
      {"BOOLEAN(1 = 1)", "(BOOLEAN (== 1 1))"},
      {"STRING(x) + 'y' <> \"z\"", "(!= (+ (STRING (var x)) 'y') \"z\")"},
      {"INTEGER(2.5) >= 2", "(>= (INTEGER 2.5) 2)"},
      {"[1, 'a', [true], []]", "(list 1 'a' (list true) (list))"},
      {"[1, 2][0]", "(index (list 1 2) 0)"},
      {"null == NULL", "(== (null) (null))"},
      {"LOCAL.x < GLOBAL.y", "(< (local x) (global y))"},
      {"true || zirkoptbranch == JUX.1.1001.1.5",
       "(or true (== (var zirkoptbranch) (obj JUX.1.1001.1.5)))"},
      {"juxobj.JUXSYSTEM@1.1:objname", "(member JUXSYSTEM@1.1:objname (var juxobj))"},
      {"juxobj.JUX.1.1.1.84.name", "(member name (member JUX.1.1.1.84 (var juxobj)))"},
      {"juxobj.OVTMOSKUI@1.1001:CPGetCellEditApplication(JUX.1.1.1.5,JUX.1.1.1.6,"
       "[JUX.1.1.1.7])",
       "(call OVTMOSKUI@1.1001:CPGetCellEditApplication (var juxobj) (obj JUX.1.1.1.5) "
       "(obj JUX.1.1.1.6) (list (obj JUX.1.1.1.7)))"},
      {"juxuser.OVTMOSK@1.1001:CondExecLoggedInCallback()",
       "(call OVTMOSK@1.1001:CondExecLoggedInCallback (var juxuser))"},
      {"a /* note */ + // rest\n 1", "(+ (var a) 1)"},
  };
  for (const ParseCase& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and the streamed text tells which row
    // failed.
    EXPECT_EQ(ParseAndDump(c.text), c.tree) << c.text;
  }
}

// Errors at a token carry its start, errors at the end the text length: "(1 + 2" gives 6.
// Positions count characters: the two umlauts and the space before "#" make 3, though they take 5
// bytes.
TEST(ExprParserTest, ErrorsWithPositions) {
  const ParseCase cases[] = {
      {"", "error 0: unexpected end of the expression"},
      {"/* only */", "error 10: unexpected end of the expression"},
      {"'abc", "error 0: unterminated string"},
      {"1 + 'abc", "error 4: unterminated string"},
      {"(1 + 2", "error 6: ')' expected"},
      {"(1 + 2))", "error 7: unexpected ')'"},
      {"f(1)", "error 0: unknown function 'f'"},
      {"1 + boolean(1)", "error 4: unknown function 'boolean'"},
      {"[1, 2", "error 5: ']' expected"},
      {"[1 2]", "error 3: ']' expected instead of '2'"},
      {"a.", "error 2: attribute or action expected after '.'"},
      {"a.(1)", "error 2: attribute or action expected after '.'"},
      {"1 < 2 < 3", "error 6: unexpected '<'"},
      {"1 +", "error 3: unexpected end of the expression"},
      {"LOCAL x", "error 6: '.' expected instead of 'x'"},
      {"GLOBAL.1", "error 7: variable name expected"},
      {"$ IN (1)", "error 2: unexpected 'IN'"},
      {"SELECT * FROM x", "error 14: unexpected 'x'"},
      {"\xC3\xA4\xC3\xB6 # 1", "error 3: unexpected character"},
      {"x = 12ab", "error 4: malformed number"},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseAndDump(c.text), c.tree) << c.text;
  }
}

TEST(ExprParserTest, DepthIsCapped) {
  const std::uint32_t depth = ExprParser::kMaxDepth;
  // Both texts are flat: they nest no brackets, yet each "+1" or ".b()" puts the tree so far one
  // level deeper.
  std::string chain = "1";
  std::string calls = "a";
  for (int i = 0; i < 3000; ++i) {
    chain += "+1";
    calls += ".b()";
  }
  struct DeepCase {
    std::string text;
    bool parses;
  };
  // The first row sits exactly on the limit: 199 parentheses plus the outermost expression make
  // 200 levels. Brackets are stopped in ParseExpression, runs of "-" and "!" in ParsePrefix, and
  // the two flat texts in Finish. The unclosed row meets the depth limit before the missing ")"
  // can matter.
  const DeepCase cases[] = {
      {std::string(depth - 1, '(') + "1" + std::string(depth - 1, ')'), true},
      {std::string(3000, '(') + "1" + std::string(3000, ')'), false},
      {std::string(3000, '('), false},
      {std::string(3000, '-') + "1", false},
      {std::string(3000, '!') + "true", false},
      {std::string(3000, '[') + std::string(3000, ']'), false},
      {chain, false},
      {calls, false},
  };
  for (const DeepCase& c : cases) {
    const std::string dump = ParseAndDump(c.text);
    // Output is cut short because the inputs run to thousands of characters.
    EXPECT_EQ(dump.find("nested too deeply") == std::string::npos, c.parses)
        << c.text.substr(0, 20) << ": " << dump.substr(0, 60);
  }
}

}  // namespace
}  // namespace JuxLib
