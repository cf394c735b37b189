// The grammar and the operators, on literals (a parser without dictionaries:
// every name reads as null and nothing is stored); the precedence of the
// levels over a parameter dictionary, where stores show.

#include "language/jse/jseparser.h"

#include "h/varianttrace.h"
#include "language/testing/jsefixture.h"
#include "language/testing/jsetest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;

// One row: a script and the text its result must produce. Several suites below share it, both the
// bare-parser ones and the precedence table.
struct ValueCase {
  const char* text;
  // Type tag, colon, value, so a row pins the result type as well as the number: "1 + 2" must stay
  // I8 and "7 / 2" must become R8. NULL and EMPTY stand alone, lists nest in square brackets, true
  // prints as BOOL:-1, and "failed" stands for an evaluation that returned an error.
  const char* value;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as ValueCase; otherwise a failing row is printed as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { PrintCaseText(c.text, os); }

class JseOperatorTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(JseOperatorTest, Evaluates) {
  // A fresh parser for each row keeps an error or leftover symbol of one row from reaching the
  // next.
  JseParser parser = MakeBareParser();
  EXPECT_EQ(Evaluate(parser, GetParam().text), GetParam().value) << GetParam().text;
}

// True counts as -1, hence "true + 1" is 0 and "-true" is 1. A numeric string next to a number is
// converted and gives R8, while two strings are joined. "10 - 4 - 3" gives 3 only when grouped
// from the left; from the right it would be 9. The remainder takes the sign of the dividend, so
// "-7 % 3" is -1.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, JseOperatorTest,
    ::testing::Values(ValueCase{"1 + 2", "I8:3"}, ValueCase{"1 + 2.5", "R8:3.5"},
                      ValueCase{"'a' + 'b'", "BSTR:ab"}, ValueCase{"'1' + 1", "R8:2"},
                      ValueCase{"'a' + 1", "failed"}, ValueCase{"'x' + null", "NULL"},
                      ValueCase{"true + 1", "I8:0"}, ValueCase{"10 - 4 - 3", "I8:3"},
                      ValueCase{"2 * 3 + 4 * 5", "I8:26"}, ValueCase{"2 + 3 * 4", "I8:14"},
                      ValueCase{"7 / 2", "R8:3.5"}, ValueCase{"7 % 3", "I8:1"},
                      ValueCase{"-7 % 3", "I8:-1"}, ValueCase{"1 / 0", "failed"},
                      ValueCase{"-5", "I8:-5"}, ValueCase{"-true", "I2:1"},
                      ValueCase{"- -5", "I8:5"}, ValueCase{"+'x'", "BSTR:x"},
                      ValueCase{"-'x'", "failed"}));

// Null equals only null, and ordering against it is false in either direction. Equality does not
// convert strings, so '1' and 1 differ although "+" would convert them. Strings compare
// case-sensitively by character code, which puts 'a' after 'B'. "1 == 1 != 0" shows left grouping:
// (true) != 0 is true, whereas 1 == (1 != 0) would compare 1 with -1 and be false.
INSTANTIATE_TEST_SUITE_P(
    Comparison, JseOperatorTest,
    ::testing::Values(ValueCase{"1 < 2", "BOOL:-1"}, ValueCase{"2 <= 1", "BOOL:0"},
                      ValueCase{"2 >= 2", "BOOL:-1"}, ValueCase{"3 > 2.5", "BOOL:-1"},
                      ValueCase{"'a' < 'b'", "BOOL:-1"}, ValueCase{"'b' < 'a'", "BOOL:0"},
                      ValueCase{"'a' < 'B'", "BOOL:0"}, ValueCase{"null < 1", "BOOL:0"},
                      ValueCase{"1 >= null", "BOOL:0"}, ValueCase{"null == null", "BOOL:-1"},
                      ValueCase{"null == 0", "BOOL:0"}, ValueCase{"null != ''", "BOOL:-1"},
                      ValueCase{"1 == 1.0", "BOOL:-1"}, ValueCase{"1 != 2", "BOOL:-1"},
                      ValueCase{"'1' == 1", "BOOL:0"}, ValueCase{"'abc' == 'abc'", "BOOL:-1"},
                      ValueCase{"true == -1", "BOOL:-1"}, ValueCase{"1 == 2 != false", "BOOL:0"},
                      ValueCase{"1 == 1 != 0", "BOOL:-1"}, ValueCase{"[1] == 1", "failed"}));

// A true left side of "||" gives a plain BOOL, but a false one hands over the right operand
// unchanged: "0 || 2" is I8:2. That operand must still convert to bool, so "0 || 'x'" fails. The
// calls on x, y and o prove that the skipped side is not run, because calling a method on a null
// name is an error. In "1 ? 0 ? 1 : 2 : 3" the inner conditional picks 2.
INSTANTIATE_TEST_SUITE_P(
    Logic, JseOperatorTest,
    ::testing::Values(ValueCase{"0 || 2", "I8:2"}, ValueCase{"1 || x.f()", "BOOL:-1"},
                      ValueCase{"0 || 0 || 3", "I8:3"}, ValueCase{"2 || 'x' || y.f()", "BOOL:-1"},
                      ValueCase{"null || 0", "NULL"}, ValueCase{"null && true", "NULL"},
                      ValueCase{"false && x.f()", "BOOL:0"}, ValueCase{"true && 5", "I8:5"},
                      ValueCase{"true && true", "BOOL:-1"}, ValueCase{"0 && 1 || 7", "I8:7"},
                      ValueCase{"'x' || 1", "failed"}, ValueCase{"0 || 'x'", "failed"},
                      ValueCase{"!null", "EMPTY"}, ValueCase{"!0", "BOOL:-1"},
                      ValueCase{"!5", "BOOL:0"}, ValueCase{"!!'true'", "BOOL:-1"},
                      ValueCase{"!'x'", "failed"}, ValueCase{"1 ? 2 : 3", "I8:2"},
                      ValueCase{"0 ? 2 : 3", "I8:3"}, ValueCase{"'true' ? 1 : 2", "I8:1"},
                      ValueCase{"null ? 1 : 2", "failed"}, ValueCase{"0 ? o.f() : 3", "I8:3"},
                      ValueCase{"1 ? 0 ? 1 : 2 : 3", "I8:2"},
                      ValueCase{"0 ? 1 : 0 ? 2 : 3", "I8:3"}));

// "%" matches any run and "_" one character, not one byte: the accented letters take two UTF-8
// bytes each and still match a single "_". A null value just doesn't match, but a null pattern is
// an error. Matching is case-sensitive, and a number on the left is compared as text.
INSTANTIATE_TEST_SUITE_P(Like, JseOperatorTest,
                         ::testing::Values(ValueCase{"'abc' like 'a%'", "BOOL:-1"},
                                           ValueCase{"'abc' like 'a_c'", "BOOL:-1"},
                                           ValueCase{"'abc' like 'b%'", "BOOL:0"},
                                           ValueCase{"'abc' like 'A%'", "BOOL:0"},
                                           ValueCase{"'\xc3\xa9t\xc3\xa9' like '_t_'", "BOOL:-1"},
                                           ValueCase{"null like '%'", "BOOL:0"},
                                           ValueCase{"'abc' like null", "failed"},
                                           ValueCase{"5 like '5'", "BOOL:-1"},
                                           ValueCase{"'a' like 'a' == true", "BOOL:-1"}));

// Commas and semicolons both yield the last value, also inside an index: "[10, 20][1, 0]" reads
// element 0. Empty statements may stand between others, but a text without any expression fails. A
// single value acts as a list of one and null as a list of none, which explains both Count() and
// 'abc'[0]. An index past the end reads as null; a negative one is an error.
INSTANTIATE_TEST_SUITE_P(
    Lists, JseOperatorTest,
    ::testing::Values(ValueCase{"[]", "[]"}, ValueCase{"[1, 'a', [2]]", "[I8:1, BSTR:a, [I8:2]]"},
                      ValueCase{"[1,]", "failed"}, ValueCase{"[1 2]", "failed"},
                      ValueCase{"(1, 2)", "I8:2"}, ValueCase{"1; ; 2;", "I8:2"},
                      ValueCase{"1, 2; 3", "I8:3"}, ValueCase{"1, ;", "failed"},
                      ValueCase{"a b", "failed"}, ValueCase{"f(1)", "failed"},
                      ValueCase{";", "failed"}, ValueCase{"", "failed"},
                      ValueCase{"[10, 20][1]", "I8:20"}, ValueCase{"[10, 20][2]", "NULL"},
                      ValueCase{"[10, 20][1, 0]", "I8:10"}, ValueCase{"'abc'[0]", "BSTR:abc"},
                      ValueCase{"'abc'[1]", "NULL"}, ValueCase{"null[0]", "NULL"},
                      ValueCase{"[[1, 2], 3][0][1]", "I8:2"}, ValueCase{"[1][-1]", "failed"},
                      ValueCase{"[1, 2].Count()", "I4:2"}, ValueCase{"x.Count()", "I4:0"},
                      ValueCase{"(5).Count()", "I4:1"}, ValueCase{"[].Count()", "I4:0"}));

// An assignment still yields its value when nothing is stored, and so does Append, which treats
// the null name as an empty list. Parentheses turn a name into a plain value, so "(a)" can be
// neither assigned nor incremented.
INSTANTIATE_TEST_SUITE_P(NamesWithoutDictionaries, JseOperatorTest,
                         ::testing::Values(ValueCase{"x", "NULL"}, ValueCase{"a = b = 1", "I8:1"},
                                           ValueCase{"x++", "NULL"}, ValueCase{"--x", "NULL"},
                                           ValueCase{"juxrcversion", "BSTR:26,6,0,251"},
                                           ValueCase{"juxrowvalue", "NULL"},
                                           ValueCase{"(a) = 1", "failed"},
                                           ValueCase{"(x)++", "failed"}, ValueCase{"++5", "failed"},
                                           ValueCase{"x.Append(1)", "[I8:1]"}));

// One row per pair of adjacent levels of the grammar, loosest first; each
// row reads differently when its two levels trade places.
class JsePrecedenceTest : public JseFixture, public ::testing::WithParamInterface<ValueCase> {};

// Run comes from the fixture with the parameter dictionary, so a later statement such as "; a" can
// read back what the first one stored.
TEST_P(JsePrecedenceTest, TheTighterLevelBindsFirst) {
  EXPECT_EQ(Run(GetParam().text), GetParam().value) << GetParam().text;
}

// Swapping the levels changes the result. "a = 1, 2; a" would store 2 instead of 1. "1 || 0 ? 0 :
// 2" is (1 || 0) ? 0 : 2, so 0; the other way it would be 1 || 2, a BOOL. "2 > 1 == 1" compares -1
// with 1 and is false, while 2 > (1 == 1) would be 2 > -1, true. "!0 * 2" is -1 * 2, and not !(0 *
// 2), which is -1. "-x++" negates the old value 5.
INSTANTIATE_TEST_SUITE_P(
    AdjacentLevels, JsePrecedenceTest,
    ::testing::Values(ValueCase{"a = 1, 2; a", "I8:1"},                // list, assignment
                      ValueCase{"a = 0 ? 2 : 3; a", "I8:3"},           // assignment, conditional
                      ValueCase{"1 || 0 ? 0 : 2", "I8:0"},             // conditional, "||"
                      ValueCase{"1 || 0 && 0", "BOOL:-1"},             // "||", "&&"
                      ValueCase{"false && false == false", "BOOL:0"},  // "&&", equality
                      ValueCase{"2 > 1 == 1", "BOOL:0"},               // equality, relational
                      ValueCase{"1 + 1 < 1", "BOOL:0"},                // relational, additive
                      ValueCase{"2 + 3 * 4", "I8:14"},                 // additive, multiplicative
                      ValueCase{"!0 * 2", "I8:-2"},                    // multiplicative, unary
                      ValueCase{"x = 5; -x++", "I8:-5"},               // unary, postfix
                      // postfix, path: no path goes on after "++"
                      ValueCase{"x = 5; x++[0]", "failed"}));

// A stack overflow would end the whole test process rather than fail one test, so the parser has
// to stop by itself and report an ordinary error.
TEST(JseNesting, CapsTheDepthWithAnErrorInsteadOfTheStack) {
  TelemetryJournal journal;
  JseParser parser = MakeBareParser();
  // The parentheses balance, so the depth is the only reason for this text to fail.
  const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_EQ(Evaluate(parser, deep.c_str()), "failed");
  // Checks the reason too, as "failed" alone would also fit any syntax error.
  EXPECT_NE(LastError(journal).find("parser error: expression too deeply nested"),
            std::string::npos);
  std::string calls;
  // Nests through call arguments, another way to go deeper than parentheses.
  for (int i = 0; i < 3000; ++i) calls += "x.f(";
  calls += "1" + std::string(3000, ')');
  // Nesting through unary operators, lists, the right side of an assignment and calls. Some of
  // these texts would fail at a small depth too, such as the unclosed brackets; what counts here
  // is that the evaluation returns at all.
  for (const std::string& text : {std::string(5000, '!') + "1", std::string(5000, '[') + "1",
                                  "a = " + std::string(3000, '-') + "1", calls}) {
    // Only the first characters are printed, as the full texts run to thousands.
    EXPECT_EQ(Evaluate(parser, text.c_str()), "failed") << text.substr(0, 10);
  }
  // The other bound: forty levels must still work, so the limit cannot be lowered below that.
  const std::string fine = std::string(40, '(') + "1" + std::string(40, ')');
  EXPECT_EQ(Evaluate(parser, fine.c_str()), "I8:1");
}

// A null text is refused at each of the three entry points; BeginParse answers with a bool, the
// others with the HRESULT.
TEST(JseEntryPoints, RefuseANullText) {
  JseParser parser = MakeBareParser();
  CJuxValue value;
  EXPECT_EQ(parser.EvaluateText(nullptr, value), E_POINTER);
  // The error is also kept in the parser, not only returned.
  EXPECT_EQ(parser.Result(), E_POINTER);
  EXPECT_EQ(parser.RunStatements(nullptr), E_POINTER);
  EXPECT_FALSE(parser.BeginParse(nullptr));
}

// A failure stays readable through Result() until the next parse, which must reset it; otherwise
// the valid "1" would inherit the error of "(".
TEST(JseEntryPoints, AReusedParserStartsEachParseAfresh) {
  JseParser parser = MakeBareParser();
  EXPECT_EQ(Evaluate(parser, "("), "failed");
  EXPECT_TRUE(FAILED(parser.Result()));
  EXPECT_EQ(Evaluate(parser, "1"), "I8:1");
  EXPECT_EQ(parser.Result(), S_OK);
}

// A failed expectation does not consume the symbol, so both reports name the same identifier. A
// successful one moves on, which the "()" part relies on.
TEST(JseExpectParens, ReportWhatIsMissing) {
  TelemetryJournal journal;
  JseParser parser = MakeBareParser();
  // Already reads the first symbol. Nothing follows the "x", so the position, which is the unread
  // rest of the text, is empty.
  parser.BeginParse("x");
  EXPECT_FALSE(parser.ExpectLeftParen());
  EXPECT_FALSE(parser.ExpectRightParen());
  EXPECT_EQ(
      ReportedErrors(journal),
      (std::vector<std::string>{
          "parser error: \"(\" expected, position ><, symbol \"SYM_JSEIDENT\", source \"x\"",
          "parser error: \")\" expected, position ><, symbol \"SYM_JSEIDENT\", source \"x\""}));
  // Starting again on the same parser clears the two failures above. The checks must run in this
  // order, since each consumes the symbol the next one looks past.
  parser.BeginParse("()");
  EXPECT_TRUE(parser.ExpectLeftParen() && parser.ExpectRightParen() && parser.ExpectEnd());
}

// --- Error texts: the full report of the first failure ---

std::string Trace(const VARIANT& value) { return VariantToTraceText(&value); }
// Expected texts take the wording for a code from this helper instead of spelling it out in the
// table.
std::string Message(HRESULT code) { return HResultMessage(code); }

// Owns its strings, unlike ValueCase, because some texts are built at run time and a pointer to
// them would dangle once ErrorCases returns.
struct ParserErrorCase {
  std::string text;
  std::string error;
};

void PrintTo(const ParserErrorCase& c, std::ostream* os) { PrintCaseText(c.text, os); }

class JseErrorTextTest : public ::testing::TestWithParam<ParserErrorCase> {};

TEST_P(JseErrorTextTest, ReportsTheExactText) {
  TelemetryJournal journal;
  JseParser parser = MakeBareParser();
  EXPECT_EQ(Evaluate(parser, GetParam().text.c_str()), "failed");
  std::vector<std::string> errors = ReportedErrors(journal);
  // ASSERT rather than EXPECT: front() on an empty vector is undefined, so the test has to stop
  // here.
  ASSERT_FALSE(errors.empty()) << GetParam().text;
  // Only the first report is compared; further ones may follow it.
  EXPECT_EQ(errors.front(), GetParam().error);
}

// The part between "position >" and "<" is what remains after the current symbol: "(a) = 1" stops
// at "=" and leaves " 1". An operator is applied once its operands are read, by which time the
// parser has moved to the next symbol, so 'a' + 1 reports the end of the text. A condition is
// converted before its branches are read, which is why "null ? 1 : 2" still shows " 1 : 2".
std::vector<ParserErrorCase> ErrorCases() {
  const Variant null = Variant::Null();
  const Variant text = Variant::Text("a");
  const Variant one = Variant::I8(1);
  const Variant minus_one = Variant::I8(-1);
  const Variant five = Variant::I8(5);
  const Variant x = Variant::Text("x");
  // For "0 || 'x'": the report shows the left side already converted to bool, not the I8 zero of
  // the source.
  const Variant no = Variant::Bool(false);
  // Starts with one argument and the loop adds 32 more. The error comes at the comma after the
  // 32nd, leaving "1)" unread, so 32 arguments are accepted. It is also reported ahead of the null
  // object o, since the arguments are parsed before the call is made.
  std::string thirty_three = "o.f(1";
  for (int i = 1; i < 33; ++i) thirty_three += ",1";
  thirty_three += ")";
  return {
      {")", "parser error: expression expected, position ><, symbol \"SYM_JSERPAR\", source \")\""},
      {"(a) = 1",
       "parser error: left side too complex, position > 1<, symbol \"SYM_JSEASSIGN\", source "
       "\"(a) = 1\""},
      {"a.1",
       "parser error: identifier expected, position ><, symbol \"SYM_JSENUMBER\", source \"a.1\""},
      {thirty_three, fmt::format("parser error: too many arguments, position >1)<, symbol "
                                 "\"SYM_JSECOMMA\", source \"{}\"",
                                 thirty_three)},
      {"x.f()",
       "parser error: object required, got null, position ><, symbol \"SYM_JSEEOF\", source "
       "\"x.f()\""},
      {"(5).f(1)",
       "parser error: object required, got vartype 20, position ><, symbol \"SYM_JSEEOF\", "
       "source \"(5).f(1)\""},
      {"1 ? 2",
       "parser error: \":\" expected, position ><, symbol \"SYM_JSEEOF\", source \"1 ? 2\""},
      {"(1", "parser error: \")\" expected, position ><, symbol \"SYM_JSEEOF\", source \"(1\""},
      {"[1 2]",
       "parser error: \"]\" expected, position >]<, symbol \"SYM_JSENUMBER\", source \"[1 2]\""},
      {"[1][0",
       "parser error: \"]\" expected, position ><, symbol \"SYM_JSEEOF\", source \"[1][0\""},
      {"a b", "parser error: <EOF> expected, position ><, symbol \"SYM_JSEIDENT\", source \"a b\""},
      {"++5",
       "expression too complex: ++/-- expression, position ><, symbol \"SYM_JSEEOF\", source "
       "\"++5\""},
      {"(x)++",
       "expression too complex: expression ++/--, position ><, symbol \"SYM_JSEPLUSPLUS\", "
       "source \"(x)++\""},
      {"x.Append(1).Insert(0, 2)",
       "expression too complex: left side of .Insert(), position ><, symbol \"SYM_JSEEOF\", "
       "source \"x.Append(1).Insert(0, 2)\""},
      {"(x).Append(1)",
       "expression too complex: left side of .Append(), position ><, symbol \"SYM_JSEEOF\", "
       "source \"(x).Append(1)\""},
      {"[1].Delete(0)",
       "expression too complex: left side of .Delete(), position ><, symbol \"SYM_JSEEOF\", "
       "source \"[1].Delete(0)\""},
      {"null ? 1 : 2",
       fmt::format("conversion error: cannot convert to bool, value = {}, error = {}, position "
                   "> 1 : 2<, symbol \"SYM_JSEQUESTION\", source \"null ? 1 : 2\"",
                   Trace(*null), Message(DISP_E_TYPEMISMATCH))},
      {"'a' like null",
       fmt::format("conversion error: cannot convert to String, value = {}, error = {}, position "
                   "><, symbol \"SYM_JSEEOF\", source \"'a' like null\"",
                   Trace(*null), Message(DISP_E_TYPEMISMATCH))},
      {"(5).x",
       fmt::format("conversion error: cannot convert to IDispatch, value = {}, error = {}, "
                   "position ><, symbol \"SYM_JSEEOF\", source \"(5).x\"",
                   Trace(*five), Message(E_FAIL))},
      {"[1][-1]",
       fmt::format("conversion error: cannot convert to arrayindex, value = {}, error = {}, "
                   "position ><, symbol \"SYM_JSEEOF\", source \"[1][-1]\"",
                   Trace(*minus_one), Message(DISP_E_OVERFLOW))},
      {"x.Insert('a', 1)",
       fmt::format("conversion error: cannot convert to arrayindex, value = {}, error = {}, "
                   "position ><, symbol \"SYM_JSEEOF\", source \"x.Insert('a', 1)\"",
                   Trace(*text), Message(DISP_E_TYPEMISMATCH))},
      {"'a' + 1",
       fmt::format("operation error: at +, v1 = {}, v2 = {} error = {}, position ><, symbol "
                   "\"SYM_JSEEOF\", source \"'a' + 1\"",
                   Trace(*text), Trace(*one), Message(DISP_E_TYPEMISMATCH))},
      {"-'x'", fmt::format("operation error: at -, value = {}, error = {}, position ><, symbol "
                           "\"SYM_JSEEOF\", source \"-'x'\"",
                           Trace(*x), Message(DISP_E_TYPEMISMATCH))},
      {"0 || 'x'",
       fmt::format("operation error: at ||, v1 = {}, v2 = {} error = {}, position ><, symbol "
                   "\"SYM_JSEEOF\", source \"0 || 'x'\"",
                   Trace(*no), Trace(*x), Message(DISP_E_TYPEMISMATCH))},
  };
}

// ErrorCases runs while the tests are being registered, before any test body, so it cannot depend
// on anything a test sets up.
INSTANTIATE_TEST_SUITE_P(Table, JseErrorTextTest, ::testing::ValuesIn(ErrorCases()));

// Calls the reporters directly to pin their formats. Each returns false.
TEST(JseReporters, WriteTheirTexts) {
  TelemetryJournal journal;
  JseParser parser = MakeBareParser();
  // Gives the reports a source, symbol and position to quote.
  parser.BeginParse("v");
  const Variant one = Variant::I4(1);
  const Variant two = Variant::Text("2");
  // A null pointer is written as the word null, here for the target and in the next call for the
  // value.
  EXPECT_FALSE(parser.ReportMoveError(one.Get(), nullptr, E_OUTOFMEMORY));
  EXPECT_FALSE(parser.ReportConversionError("int", nullptr, DISP_E_OVERFLOW));
  EXPECT_FALSE(parser.ReportBinaryOperationError("store path", one.Get(), two.Get(), E_INVALIDARG));
  EXPECT_FALSE(parser.ReportError("message", "kind"));
  // Shared by all four reports, as no symbol is consumed between them.
  const std::string tail = ", position ><, symbol \"SYM_JSEIDENT\", source \"v\"";
  // Compared in the order of the calls and character by character: the binary form has no comma
  // before "error", unlike the conversion form.
  EXPECT_EQ(ReportedErrors(journal),
            (std::vector<std::string>{
                fmt::format("move error: cannot move {} to null, error = {}", Trace(*one),
                            Message(E_OUTOFMEMORY)) +
                    tail,
                fmt::format("conversion error: cannot convert to int, value = null, error = {}",
                            Message(DISP_E_OVERFLOW)) +
                    tail,
                fmt::format("operation error: at store path, v1 = {}, v2 = {} error = {}",
                            Trace(*one), Trace(*two), Message(E_INVALIDARG)) +
                    tail,
                "kind: message" + tail}));
}

}  // namespace
