/*
 * Checks the query text written from a record of terms, and the record read back from such a text.
 * The fixture commits a small model of search and term objects, whose attributes choose between
 * the branches of the free text search; Record turns a search object into the terms that the
 * builder and the parser work on. Tables pin exact texts and parsed pieces, and a round trip feeds
 * written texts back through the parser. The last test needs no model and compares the quoting
 * with Python's json module.
 */
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "lists/query/querytextbuilder.h"
#include "lists/query/querytextparser.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/testing/evaluationtest.h"
#include "wytgui/escape.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

constexpr ObjectId kSearchClass = JuxLib::MakeId(500, 760);
constexpr ObjectId kTitled = JuxLib::MakeId(500, 761);      // title, no full text
constexpr ObjectId kTitledFull = JuxLib::MakeId(500, 762);  // title and the full text
constexpr ObjectId kNoPaths = JuxLib::MakeId(500, 763);     // one attribute without a path
constexpr ObjectId kNoAttributes = JuxLib::MakeId(500, 764);
constexpr ObjectId kTermClass = JuxLib::MakeId(500, 765);
// The term's number appears in its address, so the expected texts below spell it out: 766 gives
// JUX.1.500.1.766. Changing an id here means changing those texts.
constexpr ObjectId kTermLine = JuxLib::MakeId(500, 766);   // text ends in a line feed
constexpr ObjectId kTermPlain = JuxLib::MakeId(500, 767);  // text without one
constexpr ObjectId kTermEmpty = JuxLib::MakeId(500, 768);  // no text

class QueryTextTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Class(kSearchClass, "Search", {JuxId_ComponentObject},
            {JuxId_searchownpage, JuxId_searchattributes});
    b.Class(kTermClass, "Term", {JuxId_ComponentObject}, {JuxId_termcontent});
    for (const ObjectId id : {kTitled, kTitledFull, kNoPaths, kNoAttributes}) {
      b.Object(id, kSearchClass);
    }
    for (const ObjectId id : {kTermLine, kTermPlain, kTermEmpty}) b.Object(id, kTermClass);
    b.Set(kTitled, JuxId_searchattributes, SearchAttributes({Documents::kTitle}));
    b.Set(kTitledFull, JuxId_searchattributes, SearchAttributes({Documents::kTitle}));
    // The only difference from kTitled; it makes the record search the full text besides the
    // title.
    b.Set(kTitledFull, JuxId_searchownpage, JuxLib::CJuxBoolean::FromBool(true));
    // One attribute with an empty path, which is not the same as kNoAttributes with no attribute
    // at all. The first finds no object, the second falls back to the full text.
    b.Set(kNoPaths, JuxId_searchattributes, SearchAttributes({}));
    // Ends in a line feed while the next term's text does not, so the two show that the builder
    // adds one only where it is missing.
    b.Set(kTermLine, JuxId_termcontent, TermText(".pages > 3\n"));
    b.Set(kTermPlain, JuxId_termcontent, TermText(".pages < 9"));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // One search attribute whose path is `path`.
  static CJuxValue SearchAttributes(std::initializer_list<ObjectId> path) {
    CJuxAggregate attribute = CJuxAggregate::Create(Object(JuxId_SearchAttribute));
    // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_EQ(attribute.SetAttribute(Object(JuxId_searchattributepath), Objects(path)), S_OK);
    return JuxLib::CJuxValueArray::FromAggregate(attribute);
  }

  // Wraps the text twice, as a content inside a holder aggregate, which is the nesting
  // GetTermQueryText takes apart again.
  CJuxValue TermText(const char* text) const {
    JuxLib::CJuxContent content = JuxLib::CJuxContent::Create(CJuxObject());
    EXPECT_EQ(content.SetContent(context_.transaction, text, 1, 0), S_OK);
    CJuxAggregate holder = CJuxAggregate::Create(Object(JuxId_termcontent));
    EXPECT_EQ(holder.SetAttributeValue(*JuxRef_contcontent(), content), S_OK);
    return holder;
  }

  // A `search_object` of 0 stands for a record without search object, made from a null value.
  QueryTextTerms Record(ObjectId search_object) const {
    return InitObjectContext(S_OK, context_.transaction,
                             search_object != 0 ? CJuxValue(Object(search_object)) : CJuxValue());
  }

  // The name of the full text in a query is an object's address. It is looked up as the builder
  // does, so the expected texts don't fix its value.
  static std::string FullText() {
    return JuxLib::CJuxString::GetChars(Object(JuxId_ObjectRef).GetAddress());
  }
};

// Drops blanks and line feeds, inside literals too, so that only differences of layout are ignored
// when both sides are squeezed.
std::string Squeezed(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  return text;
}

TEST_F(QueryTextTest, TheTextIsTheHeadTheFreeTextTheConditionsAndTheTerms) {
  const std::string full = FullText();
  struct Case {
    const char* what;
    ObjectId search_object;
    const char* search_text;
    const char* head;
    std::vector<std::string> paths;
    std::vector<std::string> conditions;
    std::vector<ObjectId> terms;
    std::string text;
  };
  // The blanks in the expected texts follow from how elements are joined. A first condition gets
  // one blank, as in "WHERE\n .a = 3"; a later one follows " AND\n" directly, as ".pages > 3" does
  // after the free text in its parentheses.
  const Case cases[] = {
      {"the head alone", 0, "x", "", {}, {}, {}, "SELECT objname FROM Object"},
      {"an empty condition",
       0,
       "",
       "",
       {".a", ".b"},
       {"$ = 3", ""},
       {},
       "SELECT objname FROM Object WHERE\n .a = 3"},
      {"no search path: no object",
       kNoPaths,
       "x",
       "",
       {},
       {},
       {},
       "SELECT objname FROM Object WHERE\n (objaddress = \"JUX.1.1.1.1\")"},
      {"the path and the full text",
       kTitledFull,
       "x",
       "",
       {".pages"},
       {"$ > 3"},
       {},
       "SELECT objname FROM Object WHERE\n (.title LIKE \"x\" OR\n " + full +
           " CONTAINS \"x\") AND\n.pages > 3"},
      {"no search attributes: the full text",
       kNoAttributes,
       "x",
       "SELECT x FROM y ",
       {},
       {},
       {},
       "SELECT x FROM y WHERE\n ( " + full + " CONTAINS \"x\")"},
      {"a head holding WHERE",
       0,
       "",
       "SELECT x FROM y WHERE z = 1",
       {".a"},
       {"$ < 2"},
       {},
       "SELECT x FROM y WHERE z = 1 .a < 2"},
      {"\"$\" in a literal, \\\" inside it",
       0,
       "",
       "",
       {".b"},
       {"$ LIKE \"$\\\"$\" OR $ = 0"},
       {},
       "SELECT objname FROM Object WHERE\n .b LIKE \"$\\\"$\" OR .b = 0"},
      {"a literal ending in a backslash",
       0,
       "",
       "",
       {".b"},
       {"$ = \"a\\\\\" OR $ = 0"},
       {},
       "SELECT objname FROM Object WHERE\n .b = \"a\\\\\" OR .b = 0"},
      {"terms: one line feed each, none without text",
       0,
       "",
       "",
       {},
       {},
       {kTermLine, kTermEmpty, kTermPlain},
       "SELECT objname FROM Object WHERE\n /* TERM BEGIN JUX.1.500.1.766 */\n.pages > 3\n"
       "/* TERM END */ AND\n/* TERM BEGIN JUX.1.500.1.767 */\n.pages < 9\n/* TERM END */"},
  };
  for (const Case& c : cases) {
    QueryTextTerms terms = Record(c.search_object);
    // The search text has an effect only with a search object: the first row sets "x" without one
    // and expects the bare head.
    terms.search_text = c.search_text;
    terms.base_text = c.head;
    terms.attribute_texts = c.paths;
    terms.conditions = c.conditions;
    for (const ObjectId term : c.terms) ASSERT_EQ(terms.terms.Append(Object(term)), S_OK);
    // The old content must be replaced, not added to.
    std::string text = "old";
    EXPECT_EQ(BuildQueryText(terms, text), S_OK);
    EXPECT_EQ(text, c.text) << c.what;
  }
}

TEST_F(QueryTextTest, AFreeTextFieldSearchesItsPathOrTheFullText) {
  // The search text a"b as it must appear in a query: in quotes, with its own quote escaped by a
  // backslash.
  const std::string contains = FullText() + " CONTAINS \"a\\\"b\"";
  const struct {
    const char* what;
    ObjectId search_object;
    std::string condition;
  } cases[] = {
      {"no search object", 0, "$ LIKE \"a\\\"b\""},
      {"search attributes", kTitled, "$ LIKE \"a\\\"b\""},
      {"and the full text", kTitledFull, "$ LIKE \"a\\\"b\" OR " + contains},
      {"no search attributes: the full text alone", kNoAttributes, contains},
  };
  // The conditions keep "$" where the path belongs, since this function is not told the field's
  // path.
  for (const auto& c : cases) {
    QueryTextTerms terms = Record(c.search_object);
    terms.search_text = "a\"b";
    std::string condition = "old";
    EXPECT_EQ(BuildTextSearchCondition(terms, condition), S_OK) << c.what;
    EXPECT_EQ(condition, c.condition) << c.what;
  }
  // This search object sets both the full text flag and the object, so the checks below show that
  // FreeObjectContext cleared them.
  QueryTextTerms terms = Record(kTitledFull);
  FreeObjectContext(terms);
  EXPECT_FALSE(terms.full_text);
  EXPECT_FALSE(JuxLib::HasValue(terms.search_object));
  EXPECT_EQ(terms.transaction.GetImp(), nullptr);
}

TEST_F(QueryTextTest, TheParserFindsWhereTheConditionsAndTheirColumns) {
  // `columns` counts paths with a range or pattern condition. An equality adds none, so ".pages =
  // 3" gives 0, while LIKE on .title beside an equality on .pages gives 1.
  const struct {
    const char* what;
    const char* text;
    const char* head;
    std::vector<std::string> paths;
    std::vector<std::string> conditions;
    std::uint32_t columns;
  } cases[] = {
      {"no WHERE", "SELECT x FROM Object", "SELECT x FROM Object", {}, {}, 0},
      {"where in lower case",
       "SELECT x FROM Object where .pages = 3",
       "SELECT x FROM Object ",
       {".pages"},
       {"  $  = 3"},
       0},
      {"WHERE in a string is no WHERE",
       "SELECT 'WHERE' FROM Object",
       "SELECT 'WHERE' FROM Object",
       {},
       {},
       0},
      {"two ranges on a path: one entry, one column",
       "SELECT x FROM Object WHERE .pages > 3 AND .pages < 9",
       "SELECT x FROM Object ",
       {".pages"},
       {"  $  > 3  AND   $  < 9"},
       1},
      {"a path and a sub-path apart",
       "SELECT x FROM Object WHERE .title LIKE 'a' AND .pages = 2",
       "SELECT x FROM Object ",
       {".title", ".pages"},
       {"  $  LIKE 'a' ", "  $  = 2"},
       1},
  };
  // The blanks are compared exactly: the head keeps the blank before WHERE, and each path is
  // replaced by a "$" with added blanks around it.
  for (const auto& c : cases) {
    QueryTextTerms terms = Record(0);
    ASSERT_EQ(ParseQueryText(terms, WytGuiBase::AnsiStr(c.text)), S_OK) << c.what;
    EXPECT_EQ(terms.base_text, c.head) << c.what;
    EXPECT_EQ(terms.attribute_texts, c.paths) << c.what;
    EXPECT_EQ(terms.conditions, c.conditions) << c.what;
    EXPECT_EQ(terms.columns.GetCount(), c.columns) << c.what;
  }
}

TEST_F(QueryTextTest, AnUnterminatedStringIsALexicalErrorAndKeepsWhatWasRead) {
  QueryTextTerms terms = Record(0);
  // The condition on .pages is complete before the open literal begins, so its path and its column
  // stay in the record. The path .title is not recorded.
  const HRESULT parsed = ParseQueryText(
      terms, WytGuiBase::AnsiStr("SELECT x FROM Object WHERE .pages > 3 AND .title = \"open"));
  ASSERT_TRUE(FAILED(parsed));
  // The result only says that parsing failed; the kind of error and the token are found in the
  // kernel error's text.
  EXPECT_NE(JuxLib::GetKernelError().text.find("lexical error"), std::string::npos)
      << JuxLib::GetKernelError().text;
  EXPECT_NE(JuxLib::GetKernelError().text.find("open"), std::string::npos) << "at its token";
  EXPECT_EQ(terms.attribute_texts, std::vector<std::string>{".pages"});
  EXPECT_EQ(terms.columns.GetCount(), 1u);
}

TEST_F(QueryTextTest, AWrittenTextReadsBackToTheSameRecord) {
  // Characters that quoting has to deal with: quotes, backslashes, a line feed, a closing tag, a
  // backslash just before the closing quote and a four-byte UTF-8 character.
  const std::vector<std::string> texts = {
      "plain",     "a\"b",       "back\\slash",        "line\nfeed",
      "</script>", "ends in \\", "\xF0\x9F\x98\x80 ok"};
  // kNoPaths is left out because its query holds a fixed condition instead of the search text,
  // which could then not be read back.
  for (const ObjectId search : {kTitled, kTitledFull, kNoAttributes}) {
    for (const std::string& search_text : texts) {
      QueryTextTerms written = Record(search);
      written.search_text = search_text;
      written.attribute_texts = {".pages", ".title"};
      // The second condition holds the search text as a literal and a quoted "$", neither of which
      // may be taken for a path when read back.
      written.conditions = {"$ > 3",
                            "$ = " + WytGuiBase::ExtendedQuote(search_text) + " OR $ = \"$\""};
      ASSERT_EQ(written.terms.Append(Object(kTermPlain)), S_OK);
      std::string text;
      ASSERT_EQ(BuildQueryText(written, text), S_OK);

      // Starts from the same search object but with no texts or conditions, so what is compared
      // below comes from the parser.
      QueryTextTerms read = Record(search);
      ASSERT_EQ(ParseQueryText(read, WytGuiBase::AnsiStr(text)), S_OK) << text;
      EXPECT_EQ(read.search_text, search_text) << text;
      // Without search attributes the builder searches the full text although the flag is off. The
      // parser sees that condition in the text and sets the flag.
      EXPECT_EQ(read.full_text, written.full_text || search == kNoAttributes) << text;
      EXPECT_EQ(read.attribute_texts, written.attribute_texts) << text;
      ASSERT_EQ(read.conditions.size(), 2u) << text;
      // Squeezed, because the parser puts blanks around "$" that the written conditions don't
      // have.
      for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Squeezed(read.conditions[i]), Squeezed(written.conditions[i])) << text;
      }
      EXPECT_EQ(read.terms.GetCount(), 1u) << text;
      // Only "> 3" is a range; the equalities on .title add no column.
      EXPECT_EQ(read.columns.GetCount(), 1u) << "the range on .pages: " << text;
      std::string again;
      ASSERT_EQ(BuildQueryText(read, again), S_OK);
      EXPECT_EQ(Squeezed(again), Squeezed(text)) << "written again the same";
    }
  }
}

// python3's json reads each quoted search text back to the text.
TEST(QueryQuotingTest, EachQuotedTextIsAJsonStringOfTheText) {
  const std::vector<std::string> texts = {"a\"b",      "back\\slash", "line\nfeed\r",
                                          "</script>", "ends in \\",  "\xF0\x9F\x98\x80",
                                          "bell\x07",  "\xE2\x80\xA8"};
  const std::string path = testing::TempDir() + "quoted_texts.txt";
  {
    // The stream lives in its own block, so the file is closed and complete before Python opens
    // it. Each text takes two lines, the quoted form and its bytes in hex, which works only if
    // quoting leaves no raw line feed.
    std::ofstream out(path);
    for (const std::string& text : texts) {
      out << WytGuiBase::ExtendedQuote(text) << '\n';
      // Read as unsigned, so that a byte such as 0xF0 is written as f0 and not as a negative
      // number.
      for (const unsigned char c : text) out << fmt::format("{:02x}", c);
      out << '\n';
    }
  }
  // Eight texts give 16 lines, and splitting after the last line feed gives a 17th, empty piece.
  // The loop stops before it and takes the lines in pairs; a failed assert ends Python with a
  // non-zero status.
  const std::string command =
      std::string(OVT_PYTHON) +
      " -c \"import json,sys\n"
      "lines=open(sys.argv[1],encoding='utf-8').read().split('\\n')\n"
      "for i in range(0,len(lines)-1,2):\n"
      "  assert json.loads(lines[i])==bytes.fromhex(lines[i+1]).decode(), i\n"
      "\" " +
      path;
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::remove(path.c_str());
}

}  // namespace
