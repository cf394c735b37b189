// The compiled road against the parse: every input of the fuzz corpus,
// every string of every test and every text of the models runs through
// both, as a value, a condition and a statement list, in literal mode and
// not, over the same parameters and values of every kind; the parse takes
// no shortcut on plain values, so that it checks the run's. Results,
// values, error texts and the parameters afterwards must agree. Then the
// program cache itself.

#include "h/juxvaluearray.h"
#include "language/jse/jseparser.h"
#include "language/jse/jseprogram.h"
#include "language/jse/jseprogramcache.h"
#include "language/testing/allocationcount.h"
#include "language/testing/harvestedtexts.h"
#include "language/testing/jsefixture.h"
#include "language/testing/jsetest.h"
#include "language/testing/scriptobject.h"
#include "state/enginecacheregistry.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

// Texts that the suites may not hold: every operation on a skipped branch,
// runtime failures in the middle of a text, calls with each kind of argument.
constexpr const char* kTexts[] = {
    "false ? 1.2.3 : 2",
    "true ? 2 : 1.2.3",
    "1.2.3",
    "a = 1, 1.2.3",
    "a || b && c",
    "c || a",
    "c && a",
    "n || s || a",
    "s && (a = 5)",
    "e || (b = 7); b",
    "a ? b : c ? 1 : 2",
    "flag ? s : t",
    "-s",
    "!s",
    "!e",
    "!list",
    "s + a",
    "a / c",
    "list[1] + list[0]",
    "list[9]",
    "s[0]",
    "list[-1]",
    "a++ + ++a; a",
    "s++",
    "o.p",
    "o.q",
    "o.f(a)",
    "o.f(a + 1)",
    "o.f(, a)",
    "o.f(a, s, o.p); a",
    "o.fail()",
    "list.Count()",
    "list.Append([4, 5])",
    "list.Insert(1, 9)",
    "list.Delete(0); list",
    "o.Count()",
    "a.b.Append(1)",
    "t like 'Dear%'",
    "kind in ['letter', 'memo']",
    "null in list",
    "list in list",
    "[a, s, flag]",
    "total = a + b",
    "juxparameters.x",
    "juxparameters + 1",
    "juxrcversion",
    "juxrowvalue",
    "JUX.1.1.1.1 == a",
    "x = 1; y = x * 2; y",
    "a; ; b;",
    "1 < 2 == true",
    "(a, b)",
    "[(a, 1), 2]",
    "(c ? 1 : 2) + 3",
    "[1, 2][1]",
    "[] == null",
    "a + [1]",
    "[s, 'x'] in [1]",
    "kind in []",
    "x = ['a', ['b']]; x",
    // Texts kept as the kernel's on the stack, joined, compared and matched
    // on their bytes, and a last array literal made as the kernel's list.
    "t + ' (' + kind + ')'",
    "s + t + s + t",
    "x = s + t; x + s",
    "kind == 'letter' && kind != 'memo'",
    "s < t == t > s",
    "'abc' == s ? s <= 'abd' : s >= 'abb'",
    "u + s",
    "u == 'Gr\xC3\xBC\xC3\x9F"
    "e \xF0\x9F\x98\x80'",
    "u < 'Gr\xC3\xBC\xC3\x9F"
    "e \xEF\xBF\xBF'",
    "u like 'Gr%'",
    "s + '\xED\xA0\x80' + s",
    "'\xC3' + s == '\xC3' + s",
    "s + 1 + s",
    "e + s",
    "s + e",
    "t like s",
    "s in ['abc', 1]",
    "u in ['x', 'Gr\xC3\xBC\xC3\x9F"
    "e \xF0\x9F\x98\x80']",
    "flag ? 'yes' : 'no'",
    "flag ? [s] : [t, n]",
    "c ? [s] : []",
    "[u, e, s, list]",
    "x = u; x",
    "a * 2 + b % 3 - 1 > c",
    "w",
    "x = w; x",
    "[w, s]",
    "w + s",
    "w == 'x\xC3y'",
    // Other bytes that read as the same text: «w» holds U+FFFD where its
    // bytes are no UTF-8.
    "w == 'x\xEF\xBF\xBDy'",
    "w != 'x\xEF\xBF\xBDy' || w < 'x\xEF\xBF\xBDy'",
    "w like 'x%'",
    "w in ['x\xC3y']",
    "lead + tail",
    "x = lead + tail; x == 'x\xC3\xA9y'",
    // Texts of other orders in UTF-8 and UTF-16, or with letters that only
    // a text's own case rules fold: none works on bytes.
    "'\xEF\xBC\xA1' < '\xF0\x9F\x98\x80'",
    "'\xC3\x84' like '\xC3\xA4'",
    "'\xEF\xBC\xA1' + t < '\xF0\x9F\x98\x80'",
    // Operands of every width and kind, as the operators widen them.
    "o.h + o.h",
    "o.h * o.h",
    "o.w2 + o.w2",
    "o.h + o.k",
    "o.k * o.k",
    "o.k + a",
    "o.h - a",
    "a * o.k + o.h",
    "o.h + big",
    "big * o.k",
    "o.h % 7",
    "o.k / o.h",
    "-o.h",
    "o.h + 1",
    "o.f4 + o.h",
    "o.f4 * n",
    "o.f4 + 1",
    "o.h < o.k",
    "o.k == 70000",
    "o.f4 == 0.5",
    "o.h > n",
    "o.h + z",
    "z + a",
    "z == null",
    "o.h + s",
    "o.k + list",
    "x = o.h; x * x",
    "[o.h, o.k, o.f4]",
};

std::set<std::string> AllTexts() {
  std::set<std::string> texts = HarvestedTexts::All(OVT_MODEL_DIR);
  texts.insert(std::begin(kTexts), std::end(kTexts));
  const std::filesystem::path engine = OVT_ENGINE_DIR;
  for (const auto& entry : std::filesystem::directory_iterator(engine / "language/fuzz/corpus")) {
    std::ifstream in(entry.path(), std::ios::binary);
    texts.emplace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return texts;
}

enum class Entry { kValue, kCondition, kStatements };

// The bytes of the kernel's texts in a value or list, which its VARIANT
// does not show: bytes that are no UTF-8 read alike there.
std::string KernelBytes(const CJuxValue& value) {
  std::string bytes;
  const CJuxValue* data = JuxLib::CJuxValueArray::GetData(value);
  for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) {
    if (data[i].GetTag() != JuxLib::JuxTag::kString) continue;
    bytes += '<';
    for (const char c : std::string_view(JuxLib::CJuxString::GetChars(data[i]))) {
      bytes += fmt::format("{:02x}", static_cast<unsigned char>(c));
    }
    bytes += '>';
  }
  return bytes;
}

class JseCompiledTest : public JseFixture {
 protected:
  JseCompiledTest() {
    object_->SetMethod("f", [](std::vector<VARIANT*>& arguments, VARIANT* result, EXCEPINFO*) {
      if (!arguments.empty() && arguments[0]->vt == (VT_BYREF | VT_VARIANT)) {
        VariantClear(arguments[0]->pvarVal);
        *arguments[0]->pvarVal = Variant::I4(42).Detach();
      }
      *result = Variant::I4(static_cast<LONG>(arguments.size())).Detach();
      return S_OK;
    });
    object_->SetMethod("fail", [](std::vector<VARIANT*>&, VARIANT*, EXCEPINFO*) { return E_FAIL; });
  }

  static Variant Typed(VARTYPE type, void (*fill)(VARIANT&)) {
    Variant value;
    value.Get()->vt = type;
    fill(*value.Get());
    return value;
  }

  // Fresh parameters for one road, and the object as it was.
  void Reset() {
    parameters_ = JuxLib::CJuxDictionary::Create();
    // Every kind of value a text meets: the parameters hold 64-bit
    // integers, numbers with a fraction, texts, lists, an object and
    // nothing; short and 32-bit integers and single floats come from the
    // object's properties.
    Put("a", Variant::I8(1));
    Put("b", Variant::I8(2));
    Put("c", Variant::I8(0));
    Put("big", Variant::I8(std::int64_t{1} << 40));
    Put("n", Variant::R8(-2.5));
    Put("z", Variant());
    Put("s", Variant::Text("abc"));
    Put("t", Variant::Text("Dear Anna"));
    Put("kind", Variant::Text("letter"));
    Put("e", Variant::Text(""));
    Put("u", Variant::Text("Gr\xC3\xBC\xC3\x9F"
                           "e \xF0\x9F\x98\x80"));
    // Bytes that are no UTF-8: only the kernel holds such a text.
    Put("w", JuxLib::CJuxString::FromCStr("x\xC3y"));
    Put("lead", JuxLib::CJuxString::FromCStr("x\xC3"));
    Put("tail", JuxLib::CJuxString::FromCStr("\xA9y"));
    Put("flag", Variant::Bool(true));
    Variant one = Variant::I8(1);
    Variant two = Variant::Text("x");
    Variant list;
    list.Get()->vt = VT_ARRAY | VT_VARIANT;
    list.Get()->parray = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    auto* slots = static_cast<VARIANT*>(list.Get()->parray->pvData);
    slots[0] = one.Detach();
    slots[1] = two.Detach();
    Put("list", list);
    Put("o", DispatchValue(object_.Get()));
    object_->Set("p", Variant::I8(1));
    object_->Set("h", Typed(VT_I2, [](VARIANT& v) { v.iVal = -300; }));
    object_->Set("w2", Typed(VT_I2, [](VARIANT& v) { v.iVal = 32000; }));
    object_->Set("k", Typed(VT_I4, [](VARIANT& v) { v.lVal = 70000; }));
    object_->Set("f4", Typed(VT_R4, [](VARIANT& v) { v.fltVal = 0.5f; }));
    object_->Set("length", Variant::I4(2));
    object_->Set("0", Variant::I8(7));
    object_->Set("1", Variant::Text("y"));
    JuxLib::ClearKernelError();
  }

  // The parameters that `text` may name, as a script reads them.
  std::string State(const std::string& text) {
    static const std::regex kWord("[A-Za-z_$][A-Za-z0-9_$]*");
    std::set<std::string> names = {"a", "b", "c", "big",  "n",    "z",
                                   "s", "t", "e", "kind", "flag", "list"};
    for (std::sregex_iterator it(text.begin(), text.end(), kWord), end; it != end; ++it) {
      names.insert(it->str());
    }
    std::string state;
    const auto entries = JuxLib::CJuxDictionary::FromValue(parameters_);
    for (const std::string& name : names) {
      state += name + "=" + Get(name.c_str()) + KernelBytes(entries.GetEntry(name.c_str())) + " ";
    }
    return state + "o.p=" + Describe(object_->Get("p")) +
           " o.length=" + Describe(object_->Get("length"));
  }

  // One road's whole outcome of `text`.
  std::string Outcome(const std::string& text, Entry entry, bool literal, bool compiled) {
    Reset();
    JseParser parser = MakeParser();
    parser.SetLiteralMode(literal);
    // The parse checks the run's shortcuts on plain values too.
    parser.SetWordOperators(compiled);
    std::string outcome;
    if (entry == Entry::kValue) {
      CJuxValue value = JuxLib::CJuxString::FromCStr("untouched");
      HRESULT hr = compiled ? parser.EvaluateText(text.c_str(), value)
                            : ReferenceEvaluateText(parser, text.c_str(), value);
      Variant described;
      outcome = fmt::format(
          "{:08X} {}", static_cast<std::uint32_t>(hr),
          SUCCEEDED(value.CopyTo(described.Get())) ? DescribeValue(*described) : "unreadable");
      outcome += KernelBytes(value);
    } else {
      Variant value;
      bool done;
      if (entry == Entry::kCondition) {
        done = compiled ? parser.EvaluateList(text.c_str(), value.Get())
                        : parser.BeginParse(text.c_str()) &&
                              parser.ParseArgumentList(value.Get()) && parser.ExpectEnd();
      } else if (compiled) {
        done = SUCCEEDED(parser.RunStatements(text.c_str()));
      } else {
        if (parser.BeginParse(text.c_str()) && parser.ParseStatementList(value.Get())) {
          parser.ExpectEnd();
        }
        done = SUCCEEDED(parser.Result());
        value = Variant();
      }
      // A failed list leaves nothing of use in its value.
      outcome = fmt::format("{} {}", done, done ? DescribeValue(*value) : "-");
    }
    outcome += fmt::format(" result {:08X} token {}", static_cast<std::uint32_t>(parser.Result()),
                           static_cast<int>(parser.Token()));
    for (const std::string& error : errors_.Take()) outcome += "\n  " + error;
    return outcome + "\n  " + State(text);
  }

  // EvaluateText as the parse gives it.
  static HRESULT ReferenceEvaluateText(JseParser& parser, const char* text, CJuxValue& value) {
    if (!parser.BeginParse(text) || parser.Token() == SYM_JSEEOF) return parser.Result();
    Variant last;
    if (!parser.ParseArgumentList(last.Get()) || !parser.ExpectEnd()) return parser.Result();
    CJuxValue converted;
    const HRESULT hr = converted.Init(*last, (last.Type() & VT_ARRAY) != 0);
    if (FAILED(hr)) return hr;
    value = std::move(converted);
    return parser.Result();
  }

  TelemetryJournal journal_;
  ErrorTexts errors_;
  ComPtr<ComObject<TestScriptObject>> object_ = TestScriptObject::Create();
};

// What a run of `program` does, apart from the texts of its constants
// and the names of what the fixture does not hold: texts of one shape run
// alike, and one of them stands for all.
std::string Shape(const JseProgram& program) {
  static const std::set<std::string> kHeld = {
      "a", "b", "c", "big",  "n",    "z", "s", "t", "e", "kind", "flag", "list",
      "o", "u", "w", "lead", "tail", "p", "q", "f", "h", "w2",   "k",    "f4"};
  std::string shape =
      fmt::format("{} {} ", static_cast<int>(program.ReadAs()), program.LiteralMode());
  for (const JseInstruction& instruction : program.Instructions()) {
    shape += fmt::format("{}.{}.{}", static_cast<int>(instruction.code), instruction.b,
                         static_cast<int>(instruction.symbol));
    switch (instruction.code) {
      case JseOpCode::kConstant:
      case JseOpCode::kBinaryConstant:
        shape += fmt::format(":{}", static_cast<int>(program.ConstantAt(instruction.a).Type()));
        break;
      case JseOpCode::kReadName:
      case JseOpCode::kStore:
      case JseOpCode::kProperty:
      case JseOpCode::kPrefixStep:
      case JseOpCode::kPostfixStep: {
        const std::string& name = program.NameAt(instruction.a);
        shape += ":" + (kHeld.count(name) ? name : std::string("?"));
        break;
      }
      default:
        shape += fmt::format(":{}", instruction.a);
    }
    shape += ' ';
  }
  return shape;
}

TEST_F(JseCompiledTest, AgreesWithTheParseOnEveryText) {
  const std::set<std::string> texts = AllTexts();
  ASSERT_GT(texts.size(), 500u);
  std::size_t compiled = 0;
  std::set<std::string> shapes;
  for (const std::string& text : texts) {
    compiled += FindJseProgram(text.c_str(), JseProgram::Form::kStatements, false)->Compiled();
    for (Entry entry : {Entry::kValue, Entry::kCondition, Entry::kStatements}) {
      for (bool literal : {false, true}) {
        // A text without a program is parsed on both roads.
        const auto form =
            entry == Entry::kStatements ? JseProgram::Form::kStatements : JseProgram::Form::kList;
        const auto program = FindJseProgram(text.c_str(), form, literal);
        const std::string shape = fmt::format("{} {}", static_cast<int>(entry), Shape(*program));
        if (!program->Compiled() || !shapes.insert(shape).second) continue;
        const std::string parsed = Outcome(text, entry, literal, false);
        const std::string run = Outcome(text, entry, literal, true);
        ASSERT_EQ(run, parsed) << "text «" << text << "», entry " << static_cast<int>(entry)
                               << (literal ? ", literal mode" : "");
      }
    }
  }
  EXPECT_GT(compiled, 1000u) << "the compiled road is taken";
  EXPECT_GT(errors_.Count(), 500u) << "the reports are compared";
}

TEST_F(JseCompiledTest, ARunRepeatsTheFirst) {
  Reset();
  for (int i = 0; i < 3; ++i) {
    JseParser parser = MakeParser();
    ASSERT_EQ(parser.RunStatements("a = a * 2; o.f(b)"), S_OK);
  }
  EXPECT_EQ(Get("a"), "I8:8");
  EXPECT_EQ(Get("b"), "I8:42") << "a named argument is written back";
}

TEST_F(JseCompiledTest, AParserRunsWhatItsTextSaysNowNotWhatItSaidAtThatAddress) {
  Reset();
  JseParser parser = MakeParser();
  char text[] = "a + 1";
  JuxLib::CJuxValue value;
  ASSERT_EQ(parser.EvaluateText(text, value), S_OK);
  EXPECT_EQ(value.ToInteger(), 2);
  std::strcpy(text, "a * 3");
  ASSERT_EQ(parser.EvaluateText(text, value), S_OK);
  EXPECT_EQ(value.ToInteger(), 3) << "the same address holds another text";
  std::strcpy(text, "b = 5");
  ASSERT_EQ(parser.EvaluateText(text, value), S_OK);
  ASSERT_EQ(parser.RunStatements(text), S_OK) << "the same text read by the other rule";
  parser.SetLiteralMode(true);
  ASSERT_EQ(parser.EvaluateText(text, value), E_FAIL) << "and in literal mode";
  EXPECT_EQ(Get("b"), "I8:5");
}

// A step's parser lends the frame's values; what it reads and stores is
// what a parser holding its own values reads and stores.
TEST_F(JseCompiledTest, ALentParserRunsAsOneThatHoldsItsValues) {
  const char* texts[] = {"b = a + 1; s = s + t", "kind == 'letter' && b > 1", "list[1] + n"};
  const auto outcomes = [&](bool lent) {
    Reset();
    std::string outcome;
    for (const char* text : texts) {
      JseParser held = MakeParser();
      JseParser borrowing(JseParser::Lent{}, transaction_, parameters_, JseParser::NoValue(),
                          JseParser::NoValue());
      JseParser& parser = lent ? borrowing : held;
      CJuxValue value;
      outcome +=
          fmt::format("{:08X} ", static_cast<std::uint32_t>(parser.EvaluateText(text, value)));
      Variant copy;
      if (SUCCEEDED(value.CopyTo(copy.Get()))) outcome += DescribeValue(*copy);
      outcome += " " + State(text) + "\n";
    }
    return outcome;
  };
  EXPECT_EQ(outcomes(true), outcomes(false));
}

// A cache clear (or a compile that drops the oldest program) during a
// call of a run frees nothing that the run still runs.
TEST_F(JseCompiledTest, ARunOutlivesACacheClearThatItsCallCauses) {
  object_->SetMethod("clear", [](std::vector<VARIANT*>&, VARIANT* result, EXCEPINFO*) {
    EngineCache::RaiseVersion();
    EngineCache::CheckVersion();
    JseParser nested = MakeBareParser();
    Variant value;
    nested.EvaluateList("'a text that compiles' + ' after the clear'", value.Get());
    *result = Variant::I4(1).Detach();
    return S_OK;
  });
  Reset();
  const char* text = "x = a + o.clear(), [x, t + ' and ' + kind, 'after the call']";
  for (int round = 0; round < 2; ++round) {
    JseParser parser = MakeParser();
    CJuxValue value;
    ASSERT_EQ(parser.EvaluateText(text, value), S_OK) << LastError(journal_);
    Variant copy;
    ASSERT_EQ(value.CopyTo(copy.Get()), S_OK);
    EXPECT_EQ(DescribeValue(*copy), "[I8:2, BSTR:Dear Anna and letter, BSTR:after the call]");
  }
}

TEST_F(JseCompiledTest, TextConstantsLeaveARunWithReferencesOfTheirOwn) {
  Reset();
  const char* choice = "flag ? 'yes' : 'no'";
  JuxLib::CJuxValue first;
  JuxLib::CJuxValue again;
  JuxLib::CJuxValue list;
  {
    JseParser parser = MakeParser();
    ASSERT_EQ(parser.EvaluateText(choice, first), S_OK);
    again = first;
    ASSERT_EQ(parser.EvaluateText(choice, again), S_OK) << "into the value it gave before";
    ASSERT_EQ(parser.EvaluateText("[t, 'memo']", list), S_OK);
    ASSERT_EQ(parser.RunStatements("s = 'kept'; kind = 'Dear ' + 'you'"), S_OK);
  }
  // The programs go with their parser and the thread's cache.
  EngineCache::RaiseVersion();
  EngineCache::CheckVersion();
  JseParser parser = MakeParser();
  JuxLib::CJuxValue other;
  ASSERT_EQ(parser.EvaluateText("'other' + ' texts'", other), S_OK);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(first), "yes");
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(again), "yes");
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(JuxLib::CJuxValueArray::GetData(list)[1]), "memo");
  EXPECT_EQ(Get("s"), "BSTR:kept");
  EXPECT_EQ(Get("kind"), "BSTR:Dear you");
}

// A program that only reads lends itself the dictionary's texts; what
// leaves its run outlives the entries it was read from.
TEST_F(JseCompiledTest, TextsReadInPlaceLeaveARunWithReferencesOfTheirOwn) {
  Reset();
  const char* texts[] = {"t", "flag ? kind : t", "[t, kind]", "t + kind"};
  std::vector<JuxLib::CJuxValue> values(std::size(texts));
  {
    JseParser parser = MakeParser();
    for (std::size_t i = 0; i < std::size(texts); ++i) {
      ASSERT_EQ(parser.EvaluateText(texts[i], values[i]), S_OK) << texts[i];
    }
  }
  Put("t", Variant::Text("changed"));
  Put("kind", Variant::Text("changed too"));
  const auto chars = [](const JuxLib::CJuxValue& value) {
    return std::string(JuxLib::CJuxString::GetChars(value));
  };
  EXPECT_EQ(chars(values[0]), "Dear Anna");
  EXPECT_EQ(chars(values[1]), "letter");
  EXPECT_EQ(chars(JuxLib::CJuxValueArray::GetData(values[2])[0]), "Dear Anna");
  EXPECT_EQ(chars(JuxLib::CJuxValueArray::GetData(values[2])[1]), "letter");
  EXPECT_EQ(chars(values[3]), "Dear Annaletter");
  // A program that stores keeps what it read before the store.
  JseParser parser = MakeParser();
  JuxLib::CJuxValue stored;
  const char* store = "kind + (kind = 'new') + ('overwrites ' + 'it')";
  ASSERT_TRUE(JseProgram::Compile(store, JseProgram::Form::kList, false)->Compiled());
  ASSERT_EQ(parser.EvaluateText(store, stored), S_OK);
  EXPECT_EQ(chars(stored), "changed toonewoverwrites it");
}

TEST_F(JseCompiledTest, ATextNotMeasuredYetReadsAsTheSameText) {
  const char* texts[] = {"t == 'Dear Anna'", "t < 'Dear Anne'", "t like 'Dear%'",
                         "t + '!'",          "[t, kind]",       "t in ['Dear Anna', 'x']"};
  const auto outcomes = [&](const CJuxValue& t) {
    Reset();
    Put("t", t);
    JseParser parser = MakeParser();
    std::vector<std::string> described;
    for (const char* text : texts) {
      CJuxValue value;
      Variant copy;
      EXPECT_EQ(parser.EvaluateText(text, value), S_OK) << text;
      EXPECT_EQ(value.CopyTo(copy.Get()), S_OK) << text;
      described.push_back(DescribeValue(*copy) + KernelBytes(value));
    }
    return described;
  };
  // A text's length field may hold 0 until someone measures it.
  WytGuiBase::AnsiStr::Imp* unmeasured = WytGuiBase::AnsiStr::Imp::Init(16, 0, "Dear Anna", 9);
  ASSERT_NE(unmeasured, nullptr);
  const CJuxValue text = JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr::Adopt(unmeasured));
  EXPECT_EQ(outcomes(text), outcomes(JuxLib::CJuxString::FromCStr("Dear Anna")));
}

TEST(JseProgramTest, CompilesOnlyTextsThatReadWithoutAReport) {
  struct Case {
    const char* text;
    bool compiled;
  };
  const Case cases[] = {
      {"a + 1", true},    {"1.2.3", true},   {"f(1)", false},    {"a b", false},
      {"'open", false},   {"JUX.1.", false}, {"(x)++", false},   {"", false},
      {"o.f(1,)", false}, {"a = ", false},   {"x.y = 1", false}, {"a ? b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JseProgram::Compile(c.text, JseProgram::Form::kList, false)->Compiled(), c.compiled)
        << c.text;
  }
}

// Only a program nothing of whose run can change a dictionary may read its
// texts in place: a wrong mark shows in no result, only as a text used
// after the store that freed it.
TEST(JseProgramTest, OnlyAProgramWithoutStoresStepsCallsOrObjectsReadsInPlace) {
  struct Case {
    const char* text;
    bool only_reads;
  };
  const Case cases[] = {
      {"a + 1", true},
      {"t like 'Dear%'", true},
      {"kind in ['letter', 'memo']", true},
      {"flag ? s : t", true},
      {"[a, s]", true},
      {"a = 1", false},
      {"a++", false},
      {"--a", false},
      {"o.p", false},
      {"list[1]", false},
      {"o.f(a)", false},
      {"juxrcversion", false},
      {"JUX.1.1.1.1 == a", false},
  };
  for (const Case& c : cases) {
    const auto program = JseProgram::Compile(c.text, JseProgram::Form::kList, false);
    ASSERT_TRUE(program->Compiled()) << c.text;
    EXPECT_EQ(program->OnlyReads(), c.only_reads) << c.text;
  }
}

TEST(JseProgramTest, ARunOfATextNamingNothingOfTheRequestAllocatesNothing) {
  const char* text = "1 + 2 * 3 < 10 && !false ? 4 % 3 : -1";
  JseParser parser = MakeBareParser();
  Variant value;
  ASSERT_TRUE(parser.EvaluateList(text, value.Get()));
  const AllocationCount count;
  for (int i = 0; i < 10; ++i) parser.EvaluateList(text, value.Get());
  // A step makes a parser for each call, over its frame's values.
  for (int i = 0; i < 10; ++i) {
    JseParser step(JseParser::Lent{}, parser.Transaction(), parser.Parameters(),
                   JseParser::NoValue(), JseParser::NoValue());
    step.EvaluateList(text, value.Get());
  }
  EXPECT_EQ(Describe(*value), "I8:1");
  EXPECT_EQ(count.Calls(), 0);
}

TEST(JseProgramTest, ACacheKeepsItsBoundsDroppingTheOldestFirst) {
  JseProgramCache by_count(2, std::size_t{1} << 20);
  auto first = by_count.Find("a + 1", JseProgram::Form::kList, false);
  EXPECT_EQ(by_count.Find("a + 1", JseProgram::Form::kList, false), first);
  EXPECT_NE(by_count.Find("a + 1", JseProgram::Form::kStatements, false), first);
  EXPECT_NE(by_count.Find("a + 1", JseProgram::Form::kList, true), first);
  EXPECT_EQ(by_count.Count(), 2u);
  EXPECT_NE(by_count.Find("a + 1", JseProgram::Form::kList, false), first) << "dropped first";
  EXPECT_EQ(first->Instructions().size(), 2u) << "a held program outlives its removal";

  JseProgramCache by_bytes(100, 1);
  by_bytes.Find("a", JseProgram::Form::kList, false);
  by_bytes.Find("b", JseProgram::Form::kList, false);
  EXPECT_EQ(by_bytes.Count(), 1u) << "the newest program stays, whatever its size";
}

TEST(JseProgramTest, ACacheClearGivesTheThreadANewCache) {
  auto before = FindJseProgram("x * 3", JseProgram::Form::kList, false);
  EXPECT_EQ(FindJseProgram("x * 3", JseProgram::Form::kList, false), before);
  EngineCache::RaiseVersion();
  EngineCache::CheckVersion();
  EXPECT_NE(FindJseProgram("x * 3", JseProgram::Form::kList, false), before);
}

}  // namespace
