// Script literals of kernel values: what is written, what node makes of it,
// and what posted texts read back.
#include "pages/scriptliterals.h"

#include "framework/valueoperations.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "wytgui/datetime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kBoolean = MakeId(500, 9301);
constexpr ObjectId kInteger = MakeId(500, 9302);
constexpr ObjectId kFloat = MakeId(500, 9303);
constexpr ObjectId kDateTime = MakeId(500, 9304);
constexpr ObjectId kDate = MakeId(500, 9305);
constexpr ObjectId kObject = MakeId(500, 9306);
constexpr ObjectId kText = MakeId(500, 9307);
constexpr ObjectId kRowType = MakeId(500, 9308);
constexpr ObjectId kRows = MakeId(500, 9309);
// The number is part of the address JUX.1.500.1.9310 that the tests expect, so the two must change
// together.
constexpr ObjectId kTarget = MakeId(500, 9310);
constexpr ObjectId kEmptyRowType = MakeId(500, 9311);
constexpr ObjectId kEmptyRows = MakeId(500, 9312);

// Gives UICtx a constructor without arguments, so that the fixture can hold one as a plain member.
struct Context : UICtx {
  Context() : UICtx(0, nullptr, nullptr) {}
};

// Adds attributes for the literal forms to the engine model and offers helpers that build values
// and bind an attribute. The helpers share one context, so a binding lasts until the next call of
// Bound.
class ScriptLiteralsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    // A fatal failure inside the loader returns only from the loader, so it is checked here before
    // the model is extended.
    ASSERT_FALSE(HasFatalFailure());
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(Meta::kDateTimeAttribute, {JuxId_dateonly});
    b.Attribute(kBoolean, "litboolean", Meta::kBooleanAttribute, Meta::Sys(17), true);
    b.Attribute(kInteger, "litinteger", Meta::kIntegerAttribute, Meta::Sys(14), true);
    b.Attribute(kFloat, "litfloat", Meta::kFloatAttribute, Meta::Sys(16), true);
    b.Attribute(kDateTime, "litdatetime", Meta::kDateTimeAttribute, Meta::Sys(19), true);
    b.Attribute(kDate, "litdate", Meta::kDateTimeAttribute, Meta::Sys(19), true);
    // Only kDate sets the flag; kDateTime leaves it unset and so covers the form with a time.
    b.Set(kDate, JuxId_dateonly, CJuxValueArray::FromValues(&True(), 1));
    b.Attribute(kObject, "litobject", Meta::kObjectAttribute, Meta::Sys(38), true);
    b.Attribute(kText, "littext", Meta::kStringAttribute, Meta::Sys(11), true);
    // The order of the fields is the order of the cells in a row: the number first, then the text.
    b.AggregateType(kRowType, "LitRow", {kInteger, kText});
    b.Attribute(kRows, "litrows", Meta::kAggregateAttribute, kRowType, true);
    // A row type without fields, for the case where FormatScriptValue has no cell to write.
    b.AggregateType(kEmptyRowType, "LitNoFields", {});
    b.Attribute(kEmptyRows, "litnofields", Meta::kAggregateAttribute, kEmptyRowType, true);
    b.Object(kTarget, Meta::kComponentObject, "littarget");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Returns a reference to a static, because FromValues takes a pointer and needs a value with an
  // address.
  static const CJuxValue& True() {
    static const CJuxValue value = JuxLib::CJuxBoolean::FromBool(1);
    return value;
  }
  Context& Bound(ObjectId attribute) {
    context_.attribute_definition = JuxLib::Store::Get().MakeObject(attribute);
    return context_;
  }
  std::string Format(ObjectId attribute, const CJuxValue& value) {
    return FormatScriptValue(Bound(attribute), value);
  }
  static CJuxValue List(std::vector<CJuxValue> values) {
    return CJuxValueArray::FromValues(values.data(), static_cast<std::uint32_t>(values.size()));
  }
  static CJuxValue Int(std::int64_t n) { return JuxLib::CJuxInteger::FromInt64(n); }
  static CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }
  static CJuxValue Date(int y, int m, int d, int h, int mi, int s) {
    return JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{y, m, d, h, mi, s});
  }
  static CJuxValue Float(double number) {
    CJuxValue value;
    SetFloatValue(value, number);
    return value;
  }
  // Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
  // that returns one.
  CJuxValue Row(std::int64_t number, const char* text) {
    CJuxAggregate row =
        JuxLib::CJuxRuntime::CreateAggregate(JuxLib::Store::Get().MakeObject(kRowType));
    EXPECT_EQ(S_OK,
              row.SetAttribute(JuxLib::Store::Get().MakeObject(kInteger), List({Int(number)})));
    EXPECT_EQ(S_OK, row.SetAttribute(JuxLib::Store::Get().MakeObject(kText), List({Text(text)})));
    return row;
  }

  Context context_;
};

// Runs node on the literals; per literal two lines: the value as JSON with
// dates as ["Date", y, m, d, h, mi, s], and JSON.stringify of the value.
std::vector<std::string> EvaluateInNode(const std::vector<std::string>& literals) {
  // An empty result stands for no usable node, and the calling test skips on it.
  if (std::system("command -v node >/dev/null 2>&1") != 0) return {};
  // A writable array, because mkdtemp puts the final name over the X characters.
  char directory[] = "/tmp/ovtliteralsXXXXXX";
  if (mkdtemp(directory) == nullptr) return {};
  const std::string base(directory);
  {
    std::ofstream list(base + "/literals.txt");
    // One literal per line, so a literal must not hold a raw line break. The block around the two
    // streams closes both files before node reads them.
    for (const std::string& literal : literals) list << literal << '\n';
    std::ofstream script(base + "/check.js");
    // The piece after the final line break is empty, and pop removes it. The parentheses make eval
    // read an expression, and getMonth() + 1 undoes the zero-based month.
    script << "const fs = require('fs');\n"
              "const norm = v => v instanceof Date ? ['Date', v.getFullYear(), v.getMonth() + 1,\n"
              "  v.getDate(), v.getHours(), v.getMinutes(), v.getSeconds()]\n"
              "  : Array.isArray(v) ? v.map(norm) : v;\n"
              "const lines = fs.readFileSync(process.argv[2], 'utf8').split('\\n');\n"
              "lines.pop();\n"
              "for (const l of lines) {\n"
              "  const v = (0, eval)('(' + l + ')');\n"
              "  console.log(JSON.stringify(norm(v)));\n"
              "  console.log(JSON.stringify(v));\n"
              "}\n";
  }
  const std::string command = "node " + base + "/check.js " + base + "/literals.txt";
  std::vector<std::string> lines;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string line;
    // An int keeps EOF apart from a byte of value 255.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    pclose(pipe);
  }
  // rmdir removes only an empty directory, so the two files go first.
  std::remove((base + "/literals.txt").c_str());
  std::remove((base + "/check.js").c_str());
  rmdir(directory);
  return lines;
}

// Runs each value through the whole circle: written as a literal, evaluated by node, posted back
// as a client would, parsed, and written again.
TEST_F(ScriptLiteralsTest, WrittenLiteralsEvaluateToTheValueAndPostBack) {
  struct Case {
    const char* what;
    ObjectId attribute;
    CJuxValue value;
    std::string evaluated;  // node's JSON of the evaluated literal
    bool posts_back;        // JSON.stringify reads back to the same value
  };
  const CJuxValue target = JuxLib::Store::Get().MakeObject(kTarget);
  // Both date cases carry the time 14:07:09, which the date-only form leaves out, so node sees
  // zeros there. Dates do not post back through JSON.stringify, because it turns a Date into a
  // quoted ISO text that ParseDate refuses.
  const std::vector<Case> cases = {
      {"integers", kInteger, List({Int(5), Int(-2)}), "[5,-2]", true},
      {"beyond 32 bits", kInteger, List({Int(1099511627776), Int(-4294967297)}),
       "[1099511627776,-4294967297]", true},
      {"single value", kInteger, Int(7), "[7]", true},
      {"empty list", kInteger, CJuxValueArray(), "[]", true},
      {"booleans", kBoolean, List({True(), JuxLib::CJuxBoolean::FromBool(0)}), "[true,false]",
       true},
      {"floats", kFloat, List({Float(0.1), Float(-2.5e300), Float(3)}), "[0.1,-2.5e+300,3]", true},
      {"date-time", kDateTime, Date(2024, 3, 5, 14, 7, 9), "[[\"Date\",2024,3,5,14,7,9]]", false},
      {"date", kDate, Date(2024, 3, 5, 14, 7, 9), "[[\"Date\",2024,3,5,0,0,0]]", false},
      {"object", kObject, target, "[\"JUX.1.500.1.9310\"]", true},
      {"quotes and script end", kText, Text("say \"hi\" </script> 'x' \\"),
       "[\"say \\\"hi\\\" </script> 'x' \\\\\"]", true},
      {"non-BMP", kText, Text("\xF0\x9F\x98\x80 \xE2\x80\xA8"),
       "[\"\xF0\x9F\x98\x80 \xE2\x80\xA8\"]", true},
      {"rows", kRows, List({Row(1, "a,b"), Row(-3, "]")}), "[[1,\"a,b\"],[-3,\"]\"]]", true},
  };
  std::vector<std::string> literals;
  for (const Case& c : cases) literals.push_back(Format(c.attribute, c.value));
  const std::vector<std::string> node = EvaluateInNode(literals);
  // The skip has to come before the size check, which an empty result would fail.
  if (node.empty()) GTEST_SKIP() << "node is not installed";
  ASSERT_EQ(node.size(), 2 * cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Each literal owns two lines of output: the normalised value at 2 * i and the plain JSON
    // right after it.
    EXPECT_EQ(node[2 * i], c.evaluated) << c.what << ": " << literals[i];
    // What the client writes back reads as the value again.
    CJuxValue read = Int(99);
    const std::string& posted = c.posts_back ? node[2 * i + 1] : literals[i];
    // read starts as 99, a value in none of the cases, so a parse that returned S_OK without
    // writing would show in the comparison below.
    EXPECT_EQ(ParseScriptValue(Bound(c.attribute), posted.c_str(), c.value, &read), S_OK)
        << c.what << ": " << posted;
    EXPECT_EQ(Format(c.attribute, read), literals[i]) << c.what;
  }
}

// Each text breaks one rule of the readers, and the value passed in must come out untouched, also
// when earlier items had already been read.
TEST_F(ScriptLiteralsTest, UnreadableTextsFailAndChangeNothing) {
  struct Case {
    ObjectId attribute;
    const char* posted;
  };
  // Among the reasons: a blank after a comma, text behind the bracket, a number beyond 64 bits, an
  // unclosed quote, a date without its time for kDateTime, 30 February, and rows whose outer
  // bracket is missing.
  const Case cases[] = {
      {kInteger, "[1, 2]"},
      {kInteger, "[1,2]x"},
      {kInteger, "1,2"},
      {kInteger, "[1,x]"},
      {kInteger, "[1.5]"},
      {kInteger, "[99999999999999999999]"},
      {kFloat, "[1,5e]"},
      {kText, "[\"open]"},
      {kText, "[abc]"},
      {kDateTime, "[new Date(2024,2,5)]"},
      {kDateTime, "[new Date(2024,1,30,0,0,0)]"},
      {kRows, "[[1,\"a\"],[2,\"b\"]"},
      {kRows, "[[x,\"a\"]]"},
      {kInteger, "garbage"},
  };
  const CJuxValue before = List({Int(4)});
  for (const Case& c : cases) {
    CJuxValue value = before;
    EXPECT_EQ(ParseScriptValue(Bound(c.attribute), c.posted, before, &value), OLE_E_CANTCONVERT)
        << c.posted;
    EXPECT_EQ(value.GetWord(), before.GetWord()) << c.posted;
  }
  CJuxValue value = before;
  // An empty or null text is no error but means that nothing was posted.
  EXPECT_EQ(ParseScriptValue(Bound(kInteger), "", before, &value), S_OK);
  EXPECT_EQ(ParseScriptValue(Bound(kInteger), nullptr, before, &value), S_OK);
  EXPECT_EQ(value.GetWord(), before.GetWord());
}

TEST_F(ScriptLiteralsTest, PostedListsReadByTheirItems) {
  struct Case {
    ObjectId attribute;
    const char* posted;
    std::string formatted;  // the value read, written again
  };
  // Blanks are allowed between the numbers of a date, though not between the items of a list. The
  // largest 64-bit integer still reads, and null, an empty string and an empty place all vanish
  // from the list.
  const Case cases[] = {
      {kBoolean, "[true,false,TRUE]", "[true,false,false]"},
      {kInteger, "[,5]", "[5]"},
      {kInteger, "[null,9223372036854775807]", "[9223372036854775807]"},
      {kText, "[\"\",null,\"x\"]", "[\"x\"]"},
      {kDateTime, "[new Date(2024, 2, 5, 14, 7, 9)]", "[new Date(2024,2,5,14,7,9)]"},
      {kDate, "[new Date(2024,2,5),new Date(2024,11,31)]",
       "[new Date(2024,2,5),new Date(2024,11,31)]"},
      {kObject, "[\"JUX.1.500.1.9310\"]", "[\"JUX.1.500.1.9310\"]"},
  };
  for (const Case& c : cases) {
    CJuxValue value;
    EXPECT_EQ(ParseScriptValue(Bound(c.attribute), c.posted, CJuxValue(), &value), S_OK)
        << c.posted;
    EXPECT_EQ(Format(c.attribute, value), c.formatted) << c.posted;
  }
  // An unset value gives empty text, whereas an empty list gives "[]".
  EXPECT_EQ(Format(kInteger, CJuxValue()), "");
  // The field count of the bound type decides, so the row passed in is never looked at.
  EXPECT_EQ(Format(kEmptyRows, List({Row(1, "a")})), "");
}

TEST_F(ScriptLiteralsTest, EachRowIsAnAggregateOfItsOwnOverTheFirstCurrentRow) {
  const CJuxValue current = List({Row(1, "kept")});
  CJuxValue value;
  // The first row posts only its number and takes "kept" from the current row. The third cell of
  // the second row has no field and is ignored.
  ASSERT_EQ(ParseScriptValue(Bound(kRows), "[[7],[8,\"new\",\"extra\"]]", current, &value), S_OK);
  // Two rows, two aggregates: the second's cells do not show in the first.
  EXPECT_EQ(Format(kRows, value), "[[7,\"kept\"],[8,\"new\"]]");
  EXPECT_EQ(Format(kRows, current), "[[1,\"kept\"]]") << "the current value stays";
}

// Needs no fixture, since skipping works on the text alone and asks no model.
TEST(SkipScriptLiteralTest, StopsAfterOneLiteral) {
  struct Case {
    std::string_view text;
    std::size_t stop;
  };
  // Stops are byte offsets: two euro signs of three bytes each give 6. A doubled quote is no
  // escape, so 'it''s' ends after four bytes, and an unclosed date runs to the end of the text.
  const Case cases[] = {
      {"abc,d", 3},
      {"\"a\\\"b\",x", 6},
      {"'it''s'", 4},
      {"[1, [2], \"]\"] x", 13},
      {"{a: 1, b = 'x'}y", 15},
      {"new Date(2024, 2, 5),1", 20},
      {"new Date(2024", 13},
      {"\xE2\x82\xAC\xE2\x82\xAC;", 6},
      {"", 0},
  };
  for (const Case& c : cases) {
    std::size_t cursor = 0;
    SkipScriptLiteral(c.text, cursor);
    EXPECT_EQ(cursor, c.stop) << c.text;
  }
}

}  // namespace
