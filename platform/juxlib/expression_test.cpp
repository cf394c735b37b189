/*
 * Runs expression texts through parsing and evaluation against a small committed model and
 * compares the outcome with short strings. SetUp loads the meta model, commits the test objects,
 * logs a user in, binds one action and fills the two scope dictionaries; TearDown resets the
 * action registry and the store, so tests don't see each other's data. The table tests go through
 * ExpectAll, which calls Eval for the round trip and the error text, and Eval calls Describe for
 * the value. The later tests call the parse, token and handle functions directly, where flags,
 * statuses and token ranges matter.
 */
#include "juxlib/expression.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/expreval.h"
#include "juxlib/exprparser.h"
#include "juxlib/exprtoken.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/runtime.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

// A short text of a value: 7, f:2.5, 'text', true, JUX.1.1.1.5, [a, b], empty.
std::string Describe(const CJuxValue& value) {
  // Comes before the look at arrays and tags, so NULL, [] and an entry without values share one
  // expected text.
  if (IsEmptyValue(value)) return "empty";
  // A list of one element is written as the element itself, so a table cannot tell [5] from 5.
  if (value.IsArray() && value.GetValueCount() != 1) {
    std::string out = "[";
    const CJuxValue* element = CJuxValueArray::GetData(value);
    for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) {
      out += (i ? ", " : "") + Describe(element[i]);
    }
    return out + "]";
  }
  const CJuxValue& scalar = value.Scalar();
  switch (scalar.GetTag()) {
    case JuxTag::kInteger:
      return std::to_string(scalar.ToInteger());
    case JuxTag::kFloat:
      // The prefix keeps floats and integers apart: fmt writes the float 3.0 as 3, so weight * 2
      // reads f:3 while an integer would read 3.
      return fmt::format("f:{}", ReadFloat(scalar));
    case JuxTag::kString:
      return fmt::format("'{}'", CJuxString::GetChars(scalar));
    case JuxTag::kBoolean:
      return scalar.ToBoolean() ? "true" : "false";
    case JuxTag::kObject:
      return Address::FromID(Store::KeyOf(scalar)->id).ToString();
    default:
      // A kind without a case shows its tag number, so an unexpected result still gives a readable
      // mismatch.
      return fmt::format("tag {}", static_cast<int>(scalar.GetTag()));
  }
}

// Ids of the test model lie in 500, so Id(100) reads JUX.1.500.1.100 in the expected texts.
constexpr ObjectId Id(std::uint32_t number) { return MakeId(500, number); }

// The tables spell these numbers out inside address texts: juxobj.JUX.1.500.1.11 reads kPages, for
// example. Whoever renumbers an object here must change those texts too.
constexpr ObjectId kComponent = Id(1);
constexpr ObjectId kTitle = Id(10);
constexpr ObjectId kPages = Id(11);
constexpr ObjectId kWeight = Id(12);
constexpr ObjectId kTags = Id(13);
constexpr ObjectId kOwner = Id(14);
constexpr ObjectId kDocument = Id(20);
constexpr ObjectId kSecret = Id(21);
constexpr ObjectId kTwice = Id(30);
constexpr ObjectId kLetter = Id(100);
constexpr ObjectId kMemo = Id(101);
constexpr ObjectId kHidden = Id(102);
constexpr ObjectId kAnna = Id(200);
constexpr ObjectId kStaff = Id(210);
constexpr ObjectId kBosses = Id(211);

CJuxObject ExprObject(ObjectId id) { return Store::Get().MakeObject(id); }

// The parameter 1 doubled into the last parameter.
HRESULT Twice(ActionContext& call) {
  // Parameters count from 1 and the last one takes the result. For juxobj.Twice(21) there are two:
  // the first holds 21, the second receives 42.
  const CJuxValue value = GetParameterValue(call.method, 1);
  // Gives the tables an action that fails by itself: Twice('x') must reach the caller with this
  // kernel error and not as an evaluation error.
  if (value.GetTag() != JuxTag::kInteger)
    return RaiseKernelError(Meta::kErrInvalidValue, {"Twice"});
  return SetParameter(call.method, GetParameterCount(call.method), CJuxObject(),
                      CJuxInteger::FromInt64(2 * value.ToInteger()));
}

// One table row; expected is written in the form Eval returns, which is a Describe text or an
// error text with its prefix.
struct EvalCase {
  const char* text;
  std::string expected;
};

// Documents (a secret one only bosses may read), the action Twice, and the
// scopes: local {x: 5, d: {inner: 1}, empty: no values}, global {x: 7, g: 'G'}.
class ExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the meta model the builder calls below have no classes to refer to, so a failure
    // here ends SetUp.
    ASSERT_NO_FATAL_FAILURE(Testing::LoadMetaModel());
    ModelBuilder b;
    b.Component(kComponent, "EXPRTEST", 1, 500);
    b.Attribute(kTitle, "title", Meta::kStringAttribute);
    b.Attribute(kPages, "pages", Meta::kIntegerAttribute);
    b.Attribute(kWeight, "weight", Meta::kFloatAttribute);
    b.Attribute(kTags, "tags", Meta::kStringAttribute, 0, true);
    b.Attribute(kOwner, "owner", Meta::kObjectAttribute);
    b.Class(kDocument, "Document", {Meta::kObject}, {kTitle, kPages, kWeight, kTags, kOwner});
    // Secret lists no attributes of its own; kHidden can still be given a title below because the
    // class derives from kDocument.
    b.Class(kSecret, "Secret", {kDocument});
    b.Object(kTwice, Meta::kObject, "Twice");
    b.Object(kLetter, kDocument, "letter");
    b.Object(kMemo, kDocument, "memo");
    b.Object(kHidden, kSecret, "hidden");
    b.Role(kStaff, "staff");
    b.Role(kBosses, "bosses");
    b.User(kAnna, "anna", {kStaff});
    // The read right on kSecret goes to kBosses, while kAnna is given kStaff alone. Reading
    // kHidden as kAnna must therefore be refused, which the attribute tests rely on.
    b.Grant(Id(220), {kBosses}, {kSecret}, {Meta::kRightRead});
    b.Set(kLetter, kTitle, CJuxString::FromCStr("To Anna"));
    b.Set(kLetter, kPages, CJuxInteger::FromInt64(3));
    // A text is stored in a float attribute on purpose: juxobj.weight * 2 expects f:3, so the
    // value has to come back as the number 1.5.
    b.Set(kLetter, kWeight, CJuxString::FromCStr("1.5"));
    b.Set(kLetter, kTags, Texts({"a", "b"}));
    // The owner is stored as a list of one object, so juxobj.owner.title also tests that such a
    // list works as a single receiver.
    b.Set(kLetter, kOwner, ModelBuilder::ObjectList({kMemo}));
    b.Set(kMemo, kTitle, CJuxString::FromCStr("Memo"));
    b.Set(kMemo, kPages, CJuxInteger::FromInt64(10));
    b.Set(kHidden, kTitle, CJuxString::FromCStr("Hidden"));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The login has to follow the commit, because the user object is part of the model just
    // written.
    ASSERT_EQ(CJuxRuntime::Login(ExprObject(kAnna)), S_OK);
    ActionRegistry::Get().BindBuiltIn(kTwice, Twice);

    CJuxDictionary inner = CJuxDictionary::Create();
    EXPECT_EQ(S_OK, inner.SetEntryValue("inner", CJuxInteger::FromInt64(1)));
    local_ = CJuxDictionary::Create();
    // x stands in both scopes with different values, 5 here and 7 in the global one, so a result
    // tells which scope answered.
    EXPECT_EQ(S_OK, local_.SetEntryValue("x", CJuxInteger::FromInt64(5)));
    EXPECT_EQ(S_OK, local_.SetEntryValue("d", inner));
    // This entry exists but holds no values. Reading it must give an empty value and not the
    // unknown variable error.
    EXPECT_EQ(S_OK, local_.SetEntry("empty", CJuxValueArray()));
    global_ = CJuxDictionary::Create();
    EXPECT_EQ(S_OK, global_.SetEntryValue("x", CJuxInteger::FromInt64(7)));
    EXPECT_EQ(S_OK, global_.SetEntryValue("g", CJuxString::FromCStr("G")));
  }

  void TearDown() override {
    ActionRegistry::Get().Reset();
    Store::Get().Reset();
  }

  static CJuxValue Texts(const std::vector<const char*>& texts) {
    CJuxValueArray list;
    for (const char* text : texts) EXPECT_EQ(S_OK, list.Append(CJuxString::FromCStr(text)));
    return list;
  }

  // The result as Describe writes it; failures as "error: <text>" for the
  // expression errors and "kernel error <error object>" for any other.
  std::string Eval(std::string_view text, ObjectId self = kLetter,
                   CJuxObject* result_type = nullptr) {
    // The kernel error belongs to the thread, so one left by an earlier case could otherwise be
    // taken for this one's.
    ClearKernelError();
    const CJuxExpression expression = CJuxRuntime::Parse(text, kParseCompile);
    // Each scope goes in as a value list of one dictionary. The parse status is not tested before,
    // since evaluating a failed expression answers that same status and syntax errors arrive below
    // with the others.
    const CJuxValue result = Evaluate(
        expression, CJuxTransaction(), CJuxValueArray::FromValues(&local_, 1),
        CJuxValueArray::FromValues(&global_, 1), 0, ExprObject(self), CJuxValue(), result_type);
    if (SUCCEEDED(result.GetResult())) return Describe(result);
    const KernelError& error = GetKernelError();
    // The status in the result and the thread's kernel error must tell of the same failure.
    EXPECT_EQ(result.GetResult(), error.code) << text;
    if (error.error != kErrExpressionEvaluation && error.error != kErrExpressionSyntax) {
      return "kernel error " + Address::FromID(error.error).ToString();
    }
    // Drops the fixed lead-in of the message up to the first colon and blank: "Syntax error in
    // expression: unexpected end of the expression at 4" leaves "unexpected end of the expression
    // at 4".
    return (error.error == kErrExpressionSyntax ? "syntax: " : "error: ") +
           error.text.substr(error.text.find(": ") + 2);
  }

  void ExpectAll(const std::vector<EvalCase>& cases, ObjectId self = kLetter) {
    // EXPECT lets the remaining rows run after a mismatch, and the text names the row that failed.
    for (const EvalCase& c : cases) EXPECT_EQ(Eval(c.text, self), c.expected) << c.text;
  }

  CJuxDictionary local_;
  CJuxDictionary global_;
};

// Error positions are those of the operator: in 1 / 0 the slash stands at 2. Integer division cuts
// toward zero, so -7 / 2 is -3 and -7 % 3 is -1. The smallest integer is built as
// -9223372036854775807 - 1, as its digits without the sign exceed the range. In the product of
// three, 9000000000000000000 still fits, so the overflow is reported at the second star, at 24.
TEST_F(ExpressionTest, LiteralsAndArithmetic) {
  ExpectAll({
      {"42", "42"},
      {"-7", "-7"},
      {"2.5", "f:2.5"},
      {"'a' + \"b\"", "'ab'"},
      {"TRUE", "true"},
      {"false", "false"},
      {"NULL", "empty"},
      {"[]", "empty"},
      {"[1, 'x', [true, 2]]", "[1, 'x', [true, 2]]"},
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"7 / 2", "3"},
      {"-7 / 2", "-3"},
      {"-7 % 3", "-1"},
      {"1 + 0.5", "f:1.5"},
      {"7 / 2.0", "f:3.5"},
      {"5.5 % 2", "f:1.5"},
      {"-(2.5)", "f:-2.5"},
      {"'a' + 1", "error: arithmetic on a string and an integer at 4"},
      {"true + 1", "error: arithmetic on a boolean and an integer at 5"},
      {"1 / 0", "error: division by zero at 2"},
      {"1 % 0", "error: division by zero at 2"},
      {"1.5 / 0", "error: division by zero at 4"},
      {"9223372036854775807 + 1", "error: integer overflow at 20"},
      {"-(-9223372036854775807 - 1)", "error: integer overflow at 0"},
      {"(-9223372036854775807 - 1) / -1", "error: integer overflow at 27"},
      {"3000000000 * 3000000000 * 3000000000", "error: integer overflow at 24"},
      {"1e308 * 10", "error: number out of range at 6"},
  });
}

// Equality accepts operands of different kinds and answers false, as for '1' = 1, while ordering
// them is an error. The unknown name nosuch shows which operands are evaluated: it does no harm
// after true || or false AND, but fails when it comes first. A bad truth value is reported at the
// operand, hence 5 and not 2 for 1 && 'x'.
TEST_F(ExpressionTest, ComparisonsAndLogic) {
  ExpectAll({
      {"1 = 1", "true"},
      {"1 == 1.0", "true"},
      {"2 > 1.5", "true"},
      {"'a' < 'b'", "true"},
      {"'b' <= 'a'", "false"},
      {"1 <> 2", "true"},
      {"'1' = 1", "false"},
      {"NULL = NULL", "true"},
      {"NULL == 0", "false"},
      {"'' = NULL", "true"},
      {"true != false", "true"},
      {"[1, 2] = [1, 2]", "true"},
      {"[1, 2] = [2, 1]", "false"},
      {"2023-05-01 < 2023-05-01 10:00", "true"},
      {"2023-05-01 = 2023-05-01 00:00:00", "true"},
      {"2023-05 + 1", "error: arithmetic on a date-time and an integer at 8"},
      {"'a' < 1", "error: a string and an integer are not ordered at 4"},
      {"true < false", "error: a boolean and a boolean are not ordered at 5"},
      {"true && false", "false"},
      {"true || nosuch", "true"},
      {"false AND nosuch", "false"},
      {"nosuch && true", "error: unknown variable 'nosuch' at 0"},
      {"NOT 0", "true"},
      {"!'true'", "false"},
      {"1 && 'x'", "error: a string is no truth value at 5"},
  });
}

// A failed conversion is reported at the conversion word, at 0 here, and a failed index at the
// bracket. Indexes count from 0, and a single value acts as a list of one, so 5[0] is 5.
TEST_F(ExpressionTest, ConversionsAndIndexes) {
  ExpectAll({
      {"BOOLEAN(1 = 1)", "true"},
      {"BOOLEAN(NULL)", "false"},
      {"BOOLEAN(2)", "true"},
      {"BOOLEAN(0.0)", "false"},
      {"BOOLEAN('yes')", "error: a string is no truth value at 0"},
      {"STRING(12) + 'x'", "'12x'"},
      {"STRING(1.5)", "'1.5'"},
      {"STRING(true)", "'true'"},
      {"STRING(2024-02-29 10:30)", "'2024-02-29 10:30:00'"},
      {"STRING(juxobj)", "'JUX.1.500.1.100'"},
      {"STRING(NULL)", "empty"},
      {"INTEGER('42') + 1", "43"},
      {"INTEGER(2.0)", "2"},
      {"INTEGER(true)", "1"},
      {"INTEGER('x')", "error: a string is no integer at 0"},
      {"INTEGER(2.5)", "error: a float is no integer at 0"},
      {"[10, 20, 30][1]", "20"},
      {"[1][1]", "error: index 1 out of range at 3"},
      {"5[0]", "5"},
      {"[1]['a']", "error: index is a string at 3"},
  });
}

// A bare name looks in the local scope and then in the global one, but LOCAL.g must not fall
// through to the global g. A key missing from a dictionary reads as empty, whereas a missing
// variable is an error.
TEST_F(ExpressionTest, ScopesAndPredefinedNames) {
  ExpectAll({
      {"x", "5"},
      {"LOCAL.x", "5"},
      {"GLOBAL.x", "7"},
      {"g", "'G'"},
      {"LOCAL.g", "error: unknown variable 'g' at 0"},
      {"d.inner + 1", "2"},
      {"d.missing", "empty"},
      {"empty = NULL", "true"},
      {"nosuch", "error: unknown variable 'nosuch' at 0"},
      {"juxobj", "JUX.1.500.1.100"},
      {"juxuser", "JUX.1.500.1.200"},
  });
}

// juxobj.memo names an existing object that is no attribute of the class, so the name resolves and
// the refusal comes from the store. A name that resolves to nothing is refused by the evaluator,
// with its position.
TEST_F(ExpressionTest, AttributesOfTheThisObject) {
  ExpectAll({
      {"juxobj.EXPRTEST@1.500:title", "'To Anna'"},
      {"juxobj.title", "'To Anna'"},
      {"juxobj.JUX.1.500.1.11 + 1", "4"},
      {"juxobj.weight * 2", "f:3"},
      {"juxobj.tags", "['a', 'b']"},
      {"juxobj.tags[1]", "'b'"},
      {"juxobj.owner.title", "'Memo'"},
      {"juxobj.owner = JUX.1.500.1.101", "true"},
      {"EXPRTEST@1.500:memo.pages", "10"},
      {"BOOLEAN(juxobj.pages > 2 && juxobj.title = 'To Anna')", "true"},
      {"juxobj.EXPRTEST@1.500:nosuch",
       "error: unknown attribute or action 'EXPRTEST@1.500:nosuch' at 7"},
      {"JUX.1.500.1.999.title", "error: unknown object 'JUX.1.500.1.999' at 0"},
      {"NULL.title", "error: attribute 'title' of an empty value at 5"},
      {"1 .title", "error: attribute 'title' of an integer at 3"},
      // The store's own refusals come through with their error objects.
      {"juxobj.memo", "kernel error JUX.1.1.1.74"},
      {"JUX.1.500.1.102.title", "kernel error JUX.1.1.1.71"},
  });
  // The hidden object may serve as the this-object; the refusal comes when its title is read.
  EXPECT_EQ(Eval("juxobj.title", kHidden), "kernel error JUX.1.1.1.71");
}

// Covers the places a call can fail: in an argument before the action runs (1 / 0, reported at
// 15), at a receiver that is no object, at a member that is no action, and inside the action. With
// pages at 3 the nested call gives 2 * 3 + 1 = 7.
TEST_F(ExpressionTest, ActionCalls) {
  ExpectAll({
      {"juxobj.Twice(21)", "42"},
      {"juxobj.EXPRTEST@1.500:Twice(juxobj.pages) + 1", "7"},
      {"juxobj.Twice('x')", "kernel error JUX.1.1.1.1058"},
      {"juxobj.Twice(1 / 0)", "error: division by zero at 15"},
      {"'x'.Twice()", "error: action 'Twice' called on a string at 4"},
      {"juxobj.title()", "kernel error JUX.1.1.1.13100"},
  });
}

// An attribute read last gives the attribute's definition. Any further operation, even + '', falls
// back to the type of the result's kind.
TEST_F(ExpressionTest, ResultTypes) {
  const struct {
    const char* text;
    ObjectId type;
  } cases[] = {
      {"juxobj.title", kTitle},
      {"juxobj.tags", kTags},
      {"juxobj.title + ''", MakeId(1, 11)},
      {"1 = 1", MakeId(1, 17)},
      {"'x'", MakeId(1, 11)},
      {"[1, 2]", MakeId(1, 14)},
      {"juxobj", MakeId(1, 38)},
      {"NULL", 0},
  };
  for (const auto& c : cases) {
    // Starts with an unrelated object, so the NULL row passes only if the evaluation clears the
    // output.
    CJuxObject type = ExprObject(kMemo);
    Eval(c.text, kLetter, &type);
    // A blank type object has no key and is compared as 0.
    EXPECT_EQ(Store::KeyOf(type) ? Store::KeyOf(type)->id : 0, c.type) << c.text;
  }
}

TEST_F(ExpressionTest, CompileFailuresKeepTheirStatus) {
  // The text ends at character 4, where the parser still expects an operand, so the position
  // equals the length of the text.
  const CJuxExpression expression = CJuxRuntime::Parse("(1 +", kParseCompile);
  EXPECT_TRUE(FAILED(expression.GetStatus()));
  EXPECT_EQ(GetKernelError().error, kErrExpressionSyntax);
  EXPECT_EQ(GetKernelError().text,
            "Syntax error in expression: unexpected end of the expression at 4");
  EXPECT_EQ(GetTokenCount(expression), 0u);
  const CJuxValue result = Evaluate(expression, CJuxTransaction(), CJuxValue(), CJuxValue(), 0,
                                    CJuxValue(), CJuxValue());
  // Evaluating a failed expression must answer the parse's own status, even with blank scopes and
  // no this-object.
  EXPECT_EQ(result.GetResult(), expression.GetStatus());

  // Scanned only: tokens but no evaluation.
  const CJuxExpression scanned =
      CJuxRuntime::Parse("(1 +", kParseScanOnly | kParseCompile | kParseKeepTokens);
  EXPECT_EQ(scanned.GetStatus(), S_OK);
  // The three tokens are the parenthesis, the number and the plus sign; the missing operand is no
  // concern of a scan.
  EXPECT_EQ(GetTokenCount(scanned), 3u);
  EXPECT_TRUE(FAILED(
      Evaluate(scanned, CJuxTransaction(), CJuxValue(), CJuxValue(), 0, CJuxValue(), CJuxValue())
          .GetResult()));
  // The text scanned without fault, so the refusal counts as an evaluation error and not as a
  // syntax error.
  EXPECT_EQ(GetKernelError().error, kErrExpressionEvaluation);

  EXPECT_EQ(Eval("f(1)"), "syntax: unknown function 'f' at 0");
  EXPECT_EQ(Eval("'abc"), "syntax: unterminated string at 0");
  EXPECT_EQ(Eval("(1 + 2))"), "syntax: unexpected ')' at 7");
}

// Kind, character range and value of each token, as a token reader sees them.
std::vector<std::string> DescribeTokens(const CJuxExpression& expression) {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < GetTokenCount(expression); ++i) {
    int kind = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    EXPECT_EQ(GetToken(expression, i, kind, start, end), S_OK);
    const CJuxValue value = GetTokenValue(expression, i);
    // The blank value is a failed status too, so a token without a value and a reference that
    // names nothing both show a dash.
    out.push_back(fmt::format("{} {}-{} {}", kind, start, end,
                              FAILED(value.GetResult()) ? "-" : Describe(value)));
  }
  return out;
}

TEST_F(ExpressionTest, TokensForReaders) {
  // 10 is the scan and compile bits, as token readers pass them; with the token bit the flags are
  // 11.
  const std::uint32_t flags = 10 | kParseKeepTokens;
  const CJuxExpression query =
      CJuxRuntime::Parse("$ IN ('JUX.1.500.1.100', x.title, Twice(''), 2.5) /* c */", flags);
  ASSERT_EQ(query.GetStatus(), S_OK);
  // A quoted address stays a string, and its range includes the quotes: 6 to 23 is 17 characters
  // for a text of 15. The words title and Twice name objects and carry them, x names none, and the
  // comment at the end is a token as well.
  EXPECT_EQ(
      DescribeTokens(query),
      (std::vector<std::string>{
          "4 0-1 -", "7 2-4 -", "3 5-6 -", "6 6-23 'JUX.1.500.1.100'", "3 23-24 -", "4 25-26 -",
          "3 26-27 -", "5 27-32 JUX.1.500.1.10", "3 32-33 -", "5 34-39 JUX.1.500.1.30", "3 39-40 -",
          "6 40-42 -", "3 42-43 -", "3 43-44 -", "6 45-48 f:2.5", "3 48-49 -", "9 50-57 -"}));
  // The empty string constant reads as the blank value.
  EXPECT_EQ(GetTokenValue(query, 11).GetResult(), OLE_E_BLANK);

  // Characters, not bytes; objects by reference and address; words and
  // lexical faults of query texts.
  const CJuxExpression text = CJuxRuntime::Parse(
      "'\xC3\xA4\xC3\xB6\xE2\x82\xAC' = EXPRTEST@1.500:title OR JUX.1.500.1.101 # "
      "EXPRTEST@1.500:nothing JUX.1.500.1.999 WHERE",
      flags);
  ASSERT_EQ(text.GetStatus(), S_OK);
  // The first literal has three characters in seven bytes, and its range 0-5 counts the characters
  // and the two quotes. The sign # becomes an error token. The reference and the address that name
  // nothing keep their token kinds and have no value.
  EXPECT_EQ(
      DescribeTokens(text),
      (std::vector<std::string>{"6 0-5 '\xC3\xA4\xC3\xB6\xE2\x82\xAC'", "3 6-7 -",
                                "5 8-28 JUX.1.500.1.10", "7 29-31 -", "6 32-47 JUX.1.500.1.101",
                                "2 48-49 -", "5 50-72 -", "6 73-88 -", "4 89-94 -"}));
  EXPECT_TRUE(FAILED(GetTokenValue(text, 6).GetResult()));

  int kind = 0;
  std::uint32_t start = 7;
  std::uint32_t end = 7;
  // The nine tokens have the indexes 0 to 8, so 9 is the first one past the end; start must keep
  // the 7 set above.
  EXPECT_EQ(GetToken(text, 9, kind, start, end), DISP_E_BADINDEX);
  EXPECT_EQ(start, 7u);
  EXPECT_EQ(GetTokenValue(text, 9).GetResult(), OLE_E_BLANK);
  // Without the keep-tokens bit a successful parse holds no token table, and an empty handle has
  // none either.
  EXPECT_EQ(GetTokenCount(CJuxRuntime::Parse("1 + 2", kParseCompile)), 0u);
  EXPECT_EQ(GetTokenCount(CJuxExpression()), 0u);
}

TEST_F(ExpressionTest, HandleMembers) {
  CJuxExpression expression =
      CJuxExpression::Parse("juxobj.title", kParseCompile | kParseKeepTokens);
  ASSERT_EQ(expression.GetStatus(), S_OK);
  // juxobj, the point and title make three tokens.
  EXPECT_EQ(expression.GetTokenCount(), 3u);
  int kind = 0;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  ASSERT_EQ(expression.GetToken(2, kind, start, end), S_OK);
  EXPECT_EQ(kind, JUXTT_IDENTOBJECT);
  EXPECT_EQ(Describe(expression.GetTokenValue(2)), "JUX.1.500.1.10");
  CJuxObject type;
  const CJuxValue none;
  EXPECT_EQ(Describe(expression.Evaluate(CJuxTransaction(), none, none, 0, ExprObject(kMemo), none,
                                         &type)),
            "'Memo'");
  // The title attribute was read last, so the result type is its definition.
  EXPECT_TRUE(type == ExprObject(kTitle));

  // Recreate replaces what the handle held, a failure included.
  EXPECT_EQ(expression.Recreate("juxobj.pages + 1", kParseCompile), S_OK);
  // The new parse did not ask for tokens, so the table of the first text must be gone.
  EXPECT_EQ(expression.GetTokenCount(), 0u);
  // Pages of kMemo is 10, so the replaced expression gives 11 and no longer the title.
  EXPECT_EQ(
      Describe(expression.Evaluate(CJuxTransaction(), none, none, 0, ExprObject(kMemo), none)),
      "11");
  EXPECT_TRUE(FAILED(expression.Recreate("(1", kParseCompile)));
  EXPECT_EQ(expression.GetStatus(), GetErrorCode(kErrExpressionSyntax));

  // The failed status moves along with the handle, and the source is left with E_POINTER and no
  // parsed form.
  CJuxExpression moved(std::move(expression));
  EXPECT_EQ(expression.GetStatus(), E_POINTER);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(expression.GetImp(), nullptr);
  EXPECT_TRUE(FAILED(moved.GetStatus()));
}

TEST_F(ExpressionTest, HostileInputs) {
  // Taken from the parser, so the boundary cases below follow when the limit changes.
  const std::uint32_t depth = ExprParser::kMaxDepth;
  // As deep as allowed evaluates; deeper is refused before any recursion
  // could run the stack out.
  EXPECT_EQ(Eval(std::string(depth - 1, '(') + "1" + std::string(depth - 1, ')')), "1");
  const std::string deep[] = {
      std::string(10000, '(') + "1" + std::string(10000, ')'),
      std::string(10000, '-') + "1",
      std::string(10000, '[') + std::string(10000, ']'),
  };
  for (const std::string& text : deep) {
    // The first 36 characters are exactly this message; the position behind it is left out.
    EXPECT_EQ(Eval(text).substr(0, 36), "syntax: expression nested too deeply");
  }
  std::string sum = "0";
  std::string wide = "[0";
  for (int i = 0; i < 5000; ++i) {
    wide += ",1";
    // The loop adds depth - 1 terms, as each + puts the sum one level deeper in the tree. The list
    // next to it grows to 5001 elements but stays flat, so its length must not count as depth.
    if (i + 1 < static_cast<int>(depth)) sum += "+1";
  }
  EXPECT_EQ(Eval(sum), std::to_string(depth - 1));
  EXPECT_EQ(Eval("INTEGER(STRING(" + wide + "][4999]))"), "1");
  // A string of 1048576 characters has to pass the tokenizer and the comparison.
  EXPECT_EQ(Eval("'" + std::string(1 << 20, 'x') + "' = ''"), "false");
  // The length 5 keeps the zero character inside the literal. If the text were cut there, it would
  // compare equal to 'a'.
  EXPECT_EQ(Eval(std::string("'a\0b'", 5) + " = 'a'"), "false");
}

}  // namespace
}  // namespace JuxLib
