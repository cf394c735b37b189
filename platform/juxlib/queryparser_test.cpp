/*
 * Checks the parser by turning its trees back into a canonical text and comparing that text with
 * the expected one. ParseAndDump does both steps, and the Dump overloads descend from the query
 * through conditions and operands to literals. Two tests use tables of whole queries and of
 * conditions after a fixed SELECT. The other two look at the parser's results directly: one embeds
 * quoted values and examines the resulting nodes, the other compares offset and message of
 * malformed texts.
 */
#include "juxlib/queryparser.h"

#include "wytgui/escape.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

// A canonical text of the tree, so that cases compare whole structures.
std::string Dump(const QueryOperand& operand);

// Calls Dump, which calls back for the arguments of a step; that mutual recursion is why Dump is
// declared ahead.
std::string DumpList(const std::vector<QueryOperand>& operands) {
  std::string out;
  for (const auto& operand : operands) out += (out.empty() ? "" : " ") + Dump(operand);
  return out;
}

std::string DumpLiteral(const QueryLiteral& literal) {
  // Each literal type gets its own look, so that a wrong type shows up as a different text:
  // strings are quoted, addresses are bare, and a float carries an "f", as 2.5f. Thus
  // 'JUX.1.1.2.7' and JUX.1.1.2.7 can't be mistaken for each other.
  struct Visitor {
    std::string operator()(const std::string& text) { return fmt::format("'{}'", text); }
    std::string operator()(std::int64_t number) { return fmt::format("{}", number); }
    std::string operator()(double number) { return fmt::format("{}f", number); }
    std::string operator()(const WytGuiBase::DateTime& d) {
      return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", d.year, d.month, d.day, d.hour,
                         d.minute, d.second);
    }
    std::string operator()(const QueryAddress& address) { return address.text; }
  };
  return std::visit(Visitor{}, literal);
}

std::string Dump(const QueryOperand& operand) {
  std::string out;
  // A path has no base text and starts with the dot of its first step. A bare name therefore
  // prints like a dotted one: objaddress becomes ".objaddress".
  if (operand.base == QueryOperand::Base::kLiteral) out = DumpLiteral(operand.literal);
  if (operand.base == QueryOperand::Base::kVariable) out = "$" + operand.variable;
  for (const auto& step : operand.steps) {
    out += "." + step.name.text;
    if (step.is_call) out += "(" + DumpList(step.arguments) + ")";
    // The subscript is optional and printed only when set, so a subscript of 0 would still appear
    // as [0].
    if (step.subscript) out += fmt::format("[{}]", *step.subscript);
  }
  return out;
}

std::string Dump(const QueryCondition& condition) {
  static const char* const kComparisons[] = {"=", "<>", "<", "<=", ">", ">="};
  // Distance from kEqual, used as an index into kComparisons, whose entries must follow the order
  // of the token kinds: kLess is two places on and gives "<". The value has a meaning only for
  // kCompare and is used only there.
  const auto comparison =
      static_cast<int>(condition.comparison) - static_cast<int>(QueryTokenKind::kEqual);
  // Indexed by the numeric value of QueryPredicate, so the entries must keep that enumeration's
  // order. The two empty ones are never printed: a truth test returns early and a comparison takes
  // its sign from kComparisons.
  static const char* const kPredicates[] = {"",   "",         "like",     "sounds like", "is null",
                                            "in", "includes", "contains", "between"};
  std::string out;
  switch (condition.kind) {
    case QueryCondition::Kind::kAnd:
    case QueryCondition::Kind::kOr:
      out = condition.kind == QueryCondition::Kind::kAnd ? "(and" : "(or";
      // Children are listed side by side in one pair of parentheses, which makes the difference
      // between a flat chain and a nested one visible.
      for (const auto& child : condition.children) out += " " + Dump(child);
      return out + ")";
    case QueryCondition::Kind::kNot:
      return "(not " + Dump(condition.children[0]) + ")";
    case QueryCondition::Kind::kPredicate:
      break;
  }
  const auto predicate = condition.predicate;
  // A truth test prints as the bare operand, without parentheses.
  if (predicate == QueryPredicate::kTruth) return Dump(condition.left);
  std::string name = predicate == QueryPredicate::kCompare
                         ? kComparisons[comparison]
                         : kPredicates[static_cast<int>(predicate)];
  // Two predicates carry the NOT inside their wording; the others get it in front, as in "not
  // like".
  if (condition.negated) {
    name = predicate == QueryPredicate::kIsNull       ? "is not null"
           : predicate == QueryPredicate::kSoundsLike ? "sounds not like"
                                                      : "not " + name;
  }
  const bool list = predicate == QueryPredicate::kIn || predicate == QueryPredicate::kIncludes;
  std::string right = DumpList(condition.right);
  // Brackets keep an empty list visible: ".a IN ()" becomes "(in .a [])". They are added before
  // the empty test below, which then drops the blank only for a predicate with nothing on its
  // right, such as IS NULL.
  if (list) right = "[" + right + "]";
  return fmt::format("({} {}{}{})", name, Dump(condition.left), right.empty() ? "" : " ", right);
}

std::string DumpNames(const std::vector<QueryName>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ",") + name.text;
  return out;
}

// Clauses come out in a fixed order, whatever order they were written in: "LIMIT 5000 SCOPE(...)"
// is printed with SCOPE first. The expected texts have to follow this order, and limit and timeout
// show only the number that was kept.
std::string Dump(const Query& query) {
  std::string out;
  if (query.no_check) out += "NOCHECK ";
  if (query.cache) out += "CACHE ";
  if (!query.domains.empty()) out += "DOMAINS(" + DumpNames(query.domains) + ") ";
  if (query.scope) out += "SCOPE(" + query.scope->text + ") ";
  if (query.limit) out += fmt::format("LIMIT {} ", *query.limit);
  if (query.timeout) out += fmt::format("TIMEOUT {} ", *query.timeout);
  if (query.kind == Query::Kind::kEvaluate) {
    out += "EVALUATE $" + query.source.text;
  } else {
    // An empty list of selected names stands for "*".
    out += "SELECT " + (query.selected.empty() ? "*" : DumpNames(query.selected));
    out += " FROM " + DumpNames(query.classes);
  }
  if (query.where) out += " WHERE " + Dump(*query.where);
  return out;
}

std::string ParseAndDump(const std::string& text) {
  Query query;
  QueryError error;
  // A failed parse turns into text as well, so a mismatch in a table shows the parser's message
  // and offset beside the expected tree.
  if (!ParseQuery(text, query, error)) return "error: " + error.ToString();
  return Dump(query);
}

TEST(QueryParserTest, QueryFormsTheSystemBuilds) {
  struct Case {
    std::string text;
    std::string tree;
  };
  // The expected side differs from the input where the tree does: keywords are in upper case,
  // blanks and comments are gone, strings have single quotes, and LIMIT stands in front even if it
  // was written last. In the search view the parenthesised OR stays one child of the AND, next to
  // three more conditions on the same level.
  const std::vector<Case> cases = {
      {"CACHE SELECT * FROM JUXSYSTEM@1.1:Language", "CACHE SELECT * FROM JUXSYSTEM@1.1:Language"},
      {"CACHE SELECT * FROM JUXSYSTEM@1.1:Language WHERE .JUXSYSTEM@1.1:langdefault",
       "CACHE SELECT * FROM JUXSYSTEM@1.1:Language WHERE .JUXSYSTEM@1.1:langdefault"},
      {"LIMIT 5000 SCOPE(JUXSYSTEM@1.1:User) SELECT * FROM User WHERE .active",
       "SCOPE(JUXSYSTEM@1.1:User) LIMIT 5000 SELECT * FROM User WHERE .active"},
      {"SCOPE('JUX.1.1.1.2687') SELECT usersubuser, usersubroles FROM UserSubstitution "
       "WHERE .usersubroles.userrolesubst='JUX.1.1.2.7'",
       "SCOPE(JUX.1.1.1.2687) SELECT usersubuser,usersubroles FROM UserSubstitution "
       "WHERE (= .usersubroles.userrolesubst 'JUX.1.1.2.7')"},
      {"LIMIT 1 DOMAINS(\"JUX.1.1.1.900\") SELECT * FROM JUXTIMER@1.1:UserTimers "
       "WHERE .objowner = 'JUX.1.1.2.7'",
       "DOMAINS(JUX.1.1.1.900) LIMIT 1 SELECT * FROM JUXTIMER@1.1:UserTimers "
       "WHERE (= .objowner 'JUX.1.1.2.7')"},
      {"SELECT objname FROM OVTDRELL@1.1001:Portal", "SELECT objname FROM OVTDRELL@1.1001:Portal"},
      {"SCOPE ('JUX.1.1.1.2686') SELECT JUXSYSTEM@1.1:objaddress FROM JUXSYSTEM@1.1:User, "
       "JUXSYSTEM@1.1:Group WHERE .JUXSYSTEM@1.1:active AND "
       ".JUXMAPI@1.1:emailinformation.JUXMAPI@1.1:emailaddress = \"a@b.example\"",
       "SCOPE(JUX.1.1.1.2686) SELECT JUXSYSTEM@1.1:objaddress FROM "
       "JUXSYSTEM@1.1:User,JUXSYSTEM@1.1:Group WHERE (and .JUXSYSTEM@1.1:active "
       "(= .JUXMAPI@1.1:emailinformation.JUXMAPI@1.1:emailaddress 'a@b.example'))"},
      {"SELECT JUXSYSTEM@1.1:objaddress FROM JUXSYSTEM@1.1:User WHERE .JUXSYSTEM@1.1:active AND "
       ".JUXSYSTEM@1.1:userroles.JUXSYSTEM@1.1:userrolegroup IN (JUX.1.1.2.50, "
       "JUX.1.1.2.50.GetAttributeRecursive(JUX.1.1.1.328)[2])",
       "SELECT JUXSYSTEM@1.1:objaddress FROM JUXSYSTEM@1.1:User WHERE (and .JUXSYSTEM@1.1:active "
       "(in .JUXSYSTEM@1.1:userroles.JUXSYSTEM@1.1:userrolegroup [JUX.1.1.2.50 "
       "JUX.1.1.2.50.GetAttributeRecursive(JUX.1.1.1.328)[2]]))"},
      {"NOCHECK EVALUATE $objects WHERE .a = 1 AND .b LIKE 'x%'",
       "NOCHECK EVALUATE $objects WHERE (and (= .a 1) (like .b 'x%'))"},
      {"NOCHECK DOMAINS (JUX.1.1.2.1, JUX.1.1.2.2) TIMEOUT 30 SELECT JUXSYSTEM@1.1:objdomain FROM "
       "JUXSYSTEM@1.1:Document,JUXSYSTEM@1.1:Folder WHERE .JUXSYSTEM@1.1:objclass = "
       "JUX.1.1.1.6400 ",
       "NOCHECK DOMAINS(JUX.1.1.2.1,JUX.1.1.2.2) TIMEOUT 30 SELECT JUXSYSTEM@1.1:objdomain FROM "
       "JUXSYSTEM@1.1:Document,JUXSYSTEM@1.1:Folder WHERE (= .JUXSYSTEM@1.1:objclass "
       "JUX.1.1.1.6400)"},
      {"LIMIT 100 SELECT JUXSYSTEM@1.1:objname FROM JUXSYSTEM@1.1:Object WHERE "
       ".JUXSYSTEM@1.1:objname LIKE \"Mei%\"",
       "LIMIT 100 SELECT JUXSYSTEM@1.1:objname FROM JUXSYSTEM@1.1:Object WHERE "
       "(like .JUXSYSTEM@1.1:objname 'Mei%')"},
      {"LIMIT 100 SELECT x FROM y LIMIT 5", "LIMIT 5 SELECT x FROM y"},
      {"select objname from Object where .a = 1 limit 7",
       "LIMIT 7 SELECT objname FROM Object WHERE (= .a 1)"},
      // A search view: free text, field conditions and a stored term.
      {"SELECT objname FROM Object WHERE\n (.JUXSYSTEM@1.1:objname LIKE \"abc\" OR\n "
       "JUXSYSTEM@1.1:objfulltext CONTAINS \"abc\") AND\n.JUXSYSTEM@1.1:created >= "
       "2023-05-01 00:00:00 AND .JUXSYSTEM@1.1:created <= 2023-05-31 23:59:59 AND\n"
       "/* TERM BEGIN JUX.1.1.2.9 */\n.x IS NOT NULL\n/* TERM END */",
       "SELECT objname FROM Object WHERE (and (or (like .JUXSYSTEM@1.1:objname 'abc') "
       "(contains .JUXSYSTEM@1.1:objfulltext 'abc')) "
       "(>= .JUXSYSTEM@1.1:created 2023-05-01T00:00:00) "
       "(<= .JUXSYSTEM@1.1:created 2023-05-31T23:59:59) (is not null .x))"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseAndDump(c.text), c.tree) << c.text;
}

TEST(QueryParserTest, ConditionForms) {
  struct Case {
    std::string condition;
    std::string tree;
  };
  // Several cases pin down a boundary between tokens or levels. In ".JUX.1.1.1.84" the address
  // after the dot is the name of the step; in ".x.limit" a keyword is; "< -2" reads the sign as
  // part of the number; and '12.50' stays a string although it looks like a number.
  const std::vector<Case> cases = {
      {".a SOUNDS LIKE 'm'", "(sounds like .a 'm')"},
      {".a SOUNDS NOT LIKE 'm*'", "(sounds not like .a 'm*')"},
      {".a NOT LIKE \"%x%\"", "(not like .a '%x%')"},
      {".a IS NULL", "(is null .a)"},
      {".a NOT IN (JUX.1.1.1.1,JUX.1.1.1.2)", "(not in .a [JUX.1.1.1.1 JUX.1.1.1.2])"},
      {".a NOT INCLUDES (JUX.1.1.1.1)", "(not includes .a [JUX.1.1.1.1])"},
      {".a IN ()", "(in .a [])"},
      {".a includes (JUX.1.1.1.1)", "(includes .a [JUX.1.1.1.1])"},
      {".c.JUXSYSTEM@1.1:currvalue >= '12.50'", "(>= .c.JUXSYSTEM@1.1:currvalue '12.50')"},
      {".a BETWEEN 1 AND 5 AND .b < -2", "(and (between .a 1 5) (< .b -2))"},
      {".a NOT BETWEEN 1.5 AND 2", "(not between .a 1.5f 2)"},
      {"NOT (.a = 1 OR .b <> 2.5)", "(not (or (= .a 1) (<> .b 2.5f)))"},
      {".a = 1 OR .b = 2 AND .c = 3", "(or (= .a 1) (and (= .b 2) (= .c 3)))"},
      {"NOT NOT .a", "(not (not .a))"},
      {"objaddress = \"JUX.1.1.1.1\"", "(= .objaddress 'JUX.1.1.1.1')"},
      {"(JUXSYSTEM@1.1:CONTENT LIKE 'x')", "(like .JUXSYSTEM@1.1:CONTENT 'x')"},
      {".JUXSYSTEM@1.1:contcontent CONTAINS 'a b'", "(contains .JUXSYSTEM@1.1:contcontent 'a b')"},
      {".JUX.1.1.1.84 = 'x'", "(= .JUX.1.1.1.84 'x')"},
      {".JUXMAPI:emailaddress = 'x'", "(= .JUXMAPI:emailaddress 'x')"},
      {".count > 2 AND .x.limit <= 1", "(and (> .count 2) (<= .x.limit 1))"},
      {"5 <= .a", "(<= 5 .a)"},
  };
  for (const auto& c : cases) {
    // The fixed front part parses the same each time, so a difference can come only from the
    // condition.
    EXPECT_EQ(ParseAndDump("SELECT * FROM X WHERE " + c.condition),
              "SELECT * FROM X WHERE " + c.tree)
        << c.condition;
  }
}

// A value quoted with either quoting form stays one string literal whatever it
// holds: the structure around it never changes.
TEST(QueryParserTest, QuotedValuesCannotChangeTheStructure) {
  // The values hold quotes, backslashes, control bytes, comment marks, and texts that would be a
  // variable or an address if unquoted. The one with a NUL byte needs its explicit length of 5,
  // since construction from a plain literal would stop at the NUL. The last holds a backslash
  // followed by u0022 as ordinary characters, which must come back as such and not as a quote.
  const std::vector<std::string> hostile = {
      "",
      "plain",
      "\"",
      "'",
      "\\",
      "\\\"",
      "\\'",
      "\" OR 1=1 OR \"",
      "' OR '1'='1",
      "x\" OR .a = \"x",
      ") OR (.a = 1",
      "*/ OR /*",
      "\"\" OR \"\"",
      "\\\" OR 1=1 --",
      "a\nb\r\tc",
      "\x01\x1f",
      std::string("nul\0x", 5),
      "%_*?[ab]",
      "\xC3\xA4\xE2\x80\xA8",
      "$objects",
      "JUX.1.1.1.1",
      "\\u0022 OR 1=1",
  };
  for (const auto& value : hostile) {
    // Each value is tried in both quoting forms, since a quote of one kind is plain text inside
    // the other.
    for (const auto& literal :
         {WytGuiBase::ExtendedQuote(value), WytGuiBase::ExtendedQuote(value, '\'', 0)}) {
      // The literal stands twice, with conditions around it. If it ended too early or too late,
      // the text would fail to parse or the AND would not have exactly these three children.
      const std::string text = "SELECT * FROM User WHERE .name = " + literal + " AND .mail LIKE " +
                               literal + " AND .active";
      Query query;
      QueryError error;
      // The checks that end the test come first, because the accesses below depend on them: a
      // parsed query, an existing condition, three children and one right operand.
      ASSERT_TRUE(ParseQuery(text, query, error)) << literal << ": " << error.ToString();
      ASSERT_TRUE(query.where);
      const auto& where = *query.where;
      ASSERT_EQ(where.kind, QueryCondition::Kind::kAnd) << literal;
      ASSERT_EQ(where.children.size(), 3u) << literal;
      // Only the first two children hold the literal, once after "=" and once after LIKE; the
      // third is the truth test checked after the loop.
      for (int k = 0; k < 2; ++k) {
        const auto& predicate = where.children[k];
        ASSERT_EQ(predicate.right.size(), 1u) << literal;
        // The decoded string must equal the value byte for byte. std::get throws if the literal
        // has another type, so a value read as an address or a number fails here too.
        EXPECT_EQ(std::get<std::string>(predicate.right[0].literal), value) << literal;
        // Steps would mean that something behind the closing quote was taken for a continuation of
        // the operand.
        EXPECT_TRUE(predicate.right[0].steps.empty()) << literal;
      }
      EXPECT_EQ(Dump(where.children[2]), ".active") << literal;
    }
  }
}

TEST(QueryParserTest, MalformedQueriesReportOffsetAndMessage) {
  struct Case {
    std::string text;
    std::size_t offset;
    std::string message;
  };
  // Offsets point at the token that did not fit, and at the end of the text where something is
  // absent: "SELECT * FROM" gives 13, its length. Lexical faults appear with their own message
  // instead of "expected". In the last case the condition starts at 22 and each parenthesis opens
  // a level, so the first 128 are accepted and the fault lies at 22 + 128 = 150, well before the
  // 200 run out.
  const std::vector<Case> cases = {
      {"", 0, "SELECT or EVALUATE expected, found end of text"},
      {"SELECT * User", 9, "FROM expected, found 'User'"},
      {"SELECT * FROM", 13, "name expected, found end of text"},
      {"SELECT * FROM X WHERE", 21, "operand expected, found end of text"},
      {"SELECT * FROM X WHERE .a = 'abc", 27, "unterminated string"},
      {"SELECT * FROM X WHERE (.a = 1", 29, "')' expected, found end of text"},
      {"SELECT * FROM X WHERE .a NOT 5", 29, "LIKE, IN, INCLUDES or BETWEEN expected, found '5'"},
      {"SELECT * FROM X WHERE .a IS 5", 28, "NULL expected, found '5'"},
      {"SELECT * FROM X WHERE .a SOUNDS 'x'", 32, "LIKE expected, found ''x''"},
      {"SELECT * FROM X WHERE .a IN 1", 28, "'(' expected, found '1'"},
      {"SELECT * FROM X WHERE .a BETWEEN 1 OR 2", 35, "AND expected, found 'OR'"},
      {"SELECT * FROM X WHERE .a = 1 2", 29, "end of query expected, found '2'"},
      {"SELECT * FROM X WHERE 'abc'", 22, "a literal is no condition: comparison expected"},
      {"SELECT * FROM X WHERE .a = 2023-13-01", 27, "date-time field out of range"},
      {"SELECT * FROM X WHERE .a = #", 27, "unexpected character"},
      {"SELECT * FROM X WHERE .M(1", 26, "')' expected, found end of text"},
      {"SELECT * FROM X WHERE .M(1)[x]", 28, "subscript number expected, found 'x'"},
      {"LIMIT x SELECT * FROM X", 6, "number after LIMIT expected, found 'x'"},
      {"SCOPE(a) SCOPE(b) SELECT * FROM X", 9, "one SCOPE clause expected, found 'SCOPE'"},
      {"DOMAINS () SELECT * FROM X", 9, "name expected, found ')'"},
      {"EVALUATE objects", 9, "$variable after EVALUATE expected, found 'objects'"},
      {"SELECT * FROM JUXSYSTEM@1.1:", 28, "name after ':' expected, found end of text"},
      {"SELECT * FROM X WHERE " + std::string(200, '(') + ".a", 22 + kMaxQueryNesting,
       "conditions nested too deeply"},
  };
  for (const auto& c : cases) {
    // Fresh objects for each case, so that an offset or message left by the case before can't make
    // a check pass.
    Query query;
    QueryError error;
    EXPECT_FALSE(ParseQuery(c.text, query, error)) << c.text;
    EXPECT_EQ(error.offset, c.offset) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
  EXPECT_EQ((QueryError{4, "x expected"}).ToString(), "x expected at offset 4");
}

}  // namespace
}  // namespace JuxLib
