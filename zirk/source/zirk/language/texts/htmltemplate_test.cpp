#include "language/texts/htmltemplate.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "language/texts/templatecontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;
using K = TemplatePartKind;

struct ExpectedPart {
  TemplatePartKind kind;
  std::string text;
  EscapeMode mode = EscapeMode::kNone;
  bool operator==(const ExpectedPart&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ExpectedPart& part) {
  return out << static_cast<int>(part.kind) << " '" << part.text << "' "
             << static_cast<int>(part.mode);
}

std::vector<ExpectedPart> PartsOf(const HtmlTemplate& parsed) {
  std::vector<ExpectedPart> parts;
  for (const HtmlTemplatePart& part : parsed.GetParts()) {
    parts.push_back({part.kind, std::string(part.text.View()), part.escape_mode});
  }
  return parts;
}

TEST(HtmlTemplateParse, SplitsLiteralTextAndPlaceholders) {
  struct Case {
    std::string text;
    std::vector<ExpectedPart> parts;
    bool has_parts;
  };
  const std::vector<Case> cases = {
      {"Hello <%name%>!", {{K::kLiteral, "Hello "}, {K::kName, "name"}, {K::kLiteral, "!"}}, true},
      {"<%[escape:xml]name%>", {{K::kName, "name", EscapeMode::kXml}}, true},
      {"<%[escape:XML]name%>", {{K::kExpression, "[escape:XML]name"}}, true},
      {"<%a.b%>", {{K::kExpression, "a.b"}}, true},
      {"<%a_b1%><%größe%><%a b%>",
       {{K::kName, "a_b1"}, {K::kName, "größe"}, {K::kExpression, "a b"}},
       true},
      {"<%%>", {}, false},
      {"<~~>x", {{K::kLiteral, "x"}}, false},
      {"a<%b", {{K::kLiteral, "a"}}, true},
      {"a<%b%>c<~d", {{K::kLiteral, "a"}, {K::kName, "b"}, {K::kLiteral, "c"}}, true},
      {"a < b", {{K::kLiteral, "a < b"}}, false},
      {"<p><", {{K::kLiteral, "<p><"}}, false},
      {"<%x%y%>", {{K::kExpression, "x%y"}}, true},
      {"<%x%>>", {{K::kName, "x"}, {K::kLiteral, ">"}}, true},
      {"<~%Name~>", {{K::kDisplayString, "%Name"}}, true},
      {"<~x%>y~>", {{K::kDisplayString, "x%>y"}}, true},
      {"plain text", {{K::kLiteral, "plain text"}}, false},
      {"x<%y%>", {{K::kLiteral, "x"}, {K::kName, "y"}}, true},
      {"<%[escape:xml]%>", {{K::kName, "", EscapeMode::kXml}}, true},
      {"<%[escape:jsstring+xml]a%><%[escape:javascript]b%><%[escape:url]c%>"
       "<%[escape:base16]d%><~[escape:base64]e~><%[escape:nope]f%>",
       {{K::kName, "a", EscapeMode::kJsStringXml},
        {K::kName, "b", EscapeMode::kJavaScript},
        {K::kName, "c", EscapeMode::kUrl},
        {K::kName, "d", EscapeMode::kBase16},
        {K::kDisplayString, "e", EscapeMode::kBase64},
        {K::kExpression, "[escape:nope]f"}},
       true},
  };
  for (const Case& c : cases) {
    HtmlTemplate parsed;
    ASSERT_EQ(parsed.Parse(AnsiStr(c.text)), S_OK);
    EXPECT_EQ(PartsOf(parsed), c.parts) << c.text;
    EXPECT_EQ(parsed.HasParts(), c.has_parts) << c.text;
  }
}

// A view processing context of a few values: an object, dictionaries of
// variables and a scope.
class TestContext : public TemplateContext {
 public:
  TestContext() : local_(NewDictionary()), fallback_(NewDictionary()), scope_(NewDictionary()) {}

  const JuxLib::CJuxTransaction& GetTransaction() const override { return transaction_; }
  const CJuxValue& GetRootObject() const override { return root_; }
  const CJuxValue& GetScopeValue() const override { return scope_; }
  const CJuxValue& GetFallbackDictionary() const override { return fallback_; }
  CJuxValue GetItemObject() const override { return CJuxValue(); }
  CJuxValue GetStringVariable(std::string_view name) const override {
    const std::string key(name);
    const CJuxValue local = local_.GetEntry(key.c_str());
    return JuxLib::IsEmptyValue(local) ? fallback_.GetEntry(key.c_str()) : local;
  }

  CJuxDictionary& Local() { return local_; }
  CJuxDictionary& Fallback() { return fallback_; }
  CJuxDictionary& Scope() { return scope_; }
  void SetRoot(const CJuxValue& root) { root_ = root; }
  void DropFallback() { fallback_ = CJuxDictionary(); }

 private:
  static CJuxDictionary NewDictionary() {
    CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    dictionary.Split();
    return dictionary;
  }

  JuxLib::CJuxTransaction transaction_;
  CJuxDictionary local_;
  CJuxDictionary fallback_;
  CJuxDictionary scope_;
  CJuxValue root_;
};

CJuxValueArray Strings(std::initializer_list<const char*> texts) {
  CJuxValueArray list;
  for (const char* text : texts) list.Append(CJuxString::FromCStr(text));
  return list;
}

class HtmlTemplateRender : public ::testing::Test {
 protected:
  void SetUp() override { JuxLib::Testing::LoadMetaModel(); }

  // The rendering of `text` with the columns and rows given.
  std::string Render(std::string_view text, const CJuxValue* columns = nullptr,
                     const CJuxValue* rows = nullptr) {
    HtmlTemplate parsed;
    EXPECT_EQ(parsed.Parse(AnsiStr(text)), S_OK);
    CJuxValue value = CJuxString::FromCStr(std::string(text).c_str());
    const HRESULT hr = parsed.Expand(context_, value, columns, rows);
    EXPECT_EQ(hr, S_OK) << text;
    return CJuxString::GetChars(value);
  }

  TestContext context_;
};

TEST_F(HtmlTemplateRender, EscapesPlaceholdersAndNeverTheLiteralText) {
  context_.Local().SetEntryValue("v", CJuxString::FromCStr("<i>\"&'"));
  EXPECT_EQ(Render("<b title='<%[escape:xml]v%>'><%v%></b> & <%[escape:url]v%>"),
            "<b title='&lt;i&gt;&quot;&amp;&#39;'><i>\"&'</b> & %3Ci%3E%22%26%27");
}

TEST_F(HtmlTemplateRender, NamesReadRowValuesOfTheirColumnElseVariables) {
  const CJuxValueArray columns = Strings({"title", "size"});
  const CJuxValueArray rows = Strings({"Report", "12"});
  context_.Local().SetEntryValue("size", CJuxString::FromCStr("local"));
  context_.Fallback().SetEntryValue("width", CJuxString::FromCStr("fallback"));
  context_.Local().SetEntryValue("count", JuxLib::CJuxInteger::FromInt64(3));
  EXPECT_EQ(Render("<%size%>/<%title%>", &columns, &rows), "12/Report");
  EXPECT_EQ(Render("<%size%>"), "local") << "no columns: the variable";
  EXPECT_EQ(Render("<%width%>", &columns, &rows), "fallback") << "no such column";
  EXPECT_EQ(Render("[<%count%>]"), "[]") << "a variable that is no string";
  const CJuxValueArray short_row = Strings({"Report"});
  EXPECT_EQ(Render("[<%size%>]", &columns, &short_row), "[]") << "a row without the cell";
}

TEST_F(HtmlTemplateRender, ANamePartFindsItsColumnOncePerColumnList) {
  HtmlTemplate parsed;
  ASSERT_EQ(parsed.Parse(AnsiStr("<%size%>")), S_OK);
  const CJuxValueArray columns = Strings({"title", "size"});
  const CJuxValueArray rows = Strings({"Report", "12"});
  CJuxValue value = CJuxString::FromCStr("<%size%>");
  ASSERT_EQ(parsed.Expand(context_, value, &columns, &rows), S_OK);
  EXPECT_EQ(parsed.GetParts()[0].column_list, &columns);
  EXPECT_EQ(parsed.GetParts()[0].column_index, 1);

  const CJuxValueArray others = Strings({"size"});
  const CJuxValueArray other_rows = Strings({"7"});
  value = CJuxString::FromCStr("<%size%>");
  ASSERT_EQ(parsed.Expand(context_, value, &others, &other_rows), S_OK);
  EXPECT_STREQ(CJuxString::GetChars(value), "7");
  EXPECT_EQ(parsed.GetParts()[0].column_index, 0);
}

TEST_F(HtmlTemplateRender, KernelExpressionsSeeTheContext) {
  context_.Fallback().SetEntryValue("x", CJuxString::FromCStr("a b"));
  context_.Scope().SetEntryValue("n", JuxLib::CJuxInteger::FromInt64(41));
  context_.SetRoot(JuxLib::Store::Get().MakeObject(JuxId_objname));
  EXPECT_EQ(Render("<%[escape:url]GLOBAL.x%>|<%LOCAL.n + 1%>|<%juxobj.objname%>"),
            "a%20b|42|objname");
}

TEST_F(HtmlTemplateRender, DisplayStringsDescribeTheRootObject) {
  context_.SetRoot(JuxLib::Store::Get().MakeObject(JuxId_objname));
  EXPECT_EQ(Render("<~[escape:url]%Name %Address~>"), "objname%20JUX.1.1.1.51");
  context_.SetRoot(CJuxValue());
  EXPECT_EQ(Render("[<~%Name~>]"), "[]");
}

TEST_F(HtmlTemplateRender, KernelExpressionsRunWithoutFallbackDictionary) {
  context_.DropFallback();
  EXPECT_EQ(Render("<%1 + 1%>"), "2");
}

TEST_F(HtmlTemplateRender, AFailingExpressionLeavesTheValueAndTheTextAlone) {
  HtmlTemplate parsed;
  CJuxValue value = CJuxString::FromCStr("a<%(1 +%>");
  EXPECT_TRUE(FAILED(parsed.Expand(context_, value, nullptr, nullptr)));
  EXPECT_STREQ(CJuxString::GetChars(value), "a<%(1 +%>");

  AnsiStr out("old");
  EXPECT_TRUE(FAILED(parsed.RenderEntriesToText(context_, out)));
  EXPECT_EQ(out.View(), "old");
}

TEST_F(HtmlTemplateRender, ExpandingNothingMakesTheValueBlank) {
  HtmlTemplate parsed;
  CJuxValue empty = CJuxValueArray();
  EXPECT_EQ(parsed.Expand(context_, empty, nullptr, nullptr), S_OK);
  EXPECT_EQ(empty.GetResult(), OLE_E_BLANK);
  CJuxValue number = JuxLib::CJuxInteger::FromInt64(5);
  EXPECT_EQ(parsed.Expand(context_, number, nullptr, nullptr), S_OK);
  EXPECT_EQ(number.GetResult(), OLE_E_BLANK) << "a value that is no text expands to nothing";
  CJuxValue failed;
  JuxLib::SetStatusValue(failed, E_ACCESSDENIED);
  EXPECT_EQ(parsed.Expand(context_, failed, nullptr, nullptr), E_ACCESSDENIED);
  EXPECT_EQ(failed.GetResult(), E_ACCESSDENIED);
}

TEST_F(HtmlTemplateRender, TheSameTextIsParsedOnce) {
  HtmlTemplate parsed;
  CJuxValue value = CJuxString::FromCStr("a<%b%>");
  ASSERT_EQ(parsed.Expand(context_, value, nullptr, nullptr), S_OK);
  const AnsiStr::Imp* first = parsed.GetText().GetImp();
  value = CJuxString::FromCStr("a<%b%>");
  ASSERT_EQ(parsed.Expand(context_, value, nullptr, nullptr), S_OK);
  EXPECT_EQ(parsed.GetText().GetImp(), first);
  value = CJuxString::FromCStr("c");
  ASSERT_EQ(parsed.Expand(context_, value, nullptr, nullptr), S_OK);
  EXPECT_EQ(parsed.GetText().View(), "c");
}

TEST_F(HtmlTemplateRender, RenderEntriesToTextReplacesTheText) {
  HtmlTemplate parsed;
  AnsiStr out("old");
  EXPECT_EQ(parsed.RenderEntriesToText(context_, out), S_OK);
  EXPECT_EQ(out.View(), "") << "an empty template";
  context_.Local().SetEntryValue("who", CJuxString::FromCStr("you"));
  ASSERT_EQ(parsed.Parse(AnsiStr("hi <%who%>")), S_OK);
  EXPECT_EQ(parsed.RenderEntriesToText(context_, out), S_OK);
  EXPECT_EQ(out.View(), "hi you");
}

}  // namespace

namespace {

TEST_F(HtmlTemplateRender, ALiteralTemplateWritesItsTextAsItStands) {
  context_.Local().SetEntryValue("who", CJuxString::FromCStr("you"));
  const struct {
    const char* text;
    std::vector<ExpectedPart> parts;
  } cases[] = {
      {"hi <%who%>", {{K::kLiteral, "hi <%who%>"}}},
      {"<~%Name~> and <%[escape:xml]who%>", {{K::kLiteral, "<~%Name~> and <%[escape:xml]who%>"}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    HtmlTemplate literal;
    ASSERT_EQ(literal.Parse(AnsiStr("before <%who%>")), S_OK);
    ASSERT_EQ(literal.SetLiteral(AnsiStr(c.text)), S_OK);
    EXPECT_EQ(PartsOf(literal), c.parts) << c.text;
    EXPECT_FALSE(literal.HasParts()) << c.text;
    AnsiStr out("old");
    EXPECT_EQ(literal.RenderEntriesToText(context_, out), S_OK);
    EXPECT_EQ(out.View(), c.text);
  }
}

}  // namespace
