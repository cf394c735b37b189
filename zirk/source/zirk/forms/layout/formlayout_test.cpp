// A form's layout document: its load and root, the nested layouts a cell
// holds and the forms their "layoutpage" names (with forms that lead back
// into themselves), the cell a layout holds for an attribute, and generated
// layouts read here and by python3's minidom, each accepted by xmllint.
#include "forms/layout/layoutnodes.h"
#include "forms/layout/testing/formlayouttest.h"
#include "h/juxrefs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using WytOssXml::CXmlNode;

// Each case gets a form of its own, so a document stored for one case cannot answer for the next.
// In the entity case a is 10 characters, b 100, c 1,000 and d 10,000, so the body would expand to
// 100,000; the load has to fail instead.
TEST_F(FormLayoutTest, ALayoutDocumentNeedsItsFormRoot) {
  const struct {
    const char* what;
    std::string document;  // empty: the form has none
    HRESULT result;        // 1: any failure
    const char* report;
  } cases[] = {
      {"no document", "", E_FAIL, ""},
      {"a form", Document({"<row><cell/></row>"}), S_OK, ""},
      {"a page as root", std::string("<page xmlns=\"") + kNamespace + "\"/>", 1,
       "Invalid node: form expected (page)"},
      {"not well-formed", "<form><page></form>", 1, "Invalid node: form expected ()"},
      {"an entity bomb",
       "<!DOCTYPE form [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
       "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
       "]><form>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</form>",
       1, "Invalid node: form expected ()"},
      {"an external entity",
       "<!DOCTYPE form [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><form>&x;</form>", 1,
       "Invalid node: form expected ()"},
  };
  std::uint32_t form = 0;
  for (const auto& c : cases) {
    if (!c.document.empty()) SetLayout(form, c.document);
    CXmlNode root;
    const HRESULT result = LoadFormLayout(setup_, Form(form), root);
    // 1 is S_FALSE, a success code, so as a marker it cannot be confused with a failure that a
    // case expects by value.
    if (c.result == 1) {
      EXPECT_TRUE(FAILED(result)) << c.what;
    } else {
      EXPECT_EQ(result, c.result) << c.what;
    }
    EXPECT_EQ(NewReport(), c.report) << c.what;
    // `root` starts null in each pass, so after a failed load it may not hold a "form" element,
    // even where the text itself has one as its root.
    EXPECT_EQ(IsElementNamed(root, "form"), SUCCEEDED(result)) << c.what;
    ++form;
  }
}

class NestedLayoutTest : public FormLayoutTest {
 protected:
  // The target texts of the cells of the nested layout of the first cell of
  // form `i`, after following its "layoutpage".
  std::vector<std::string> NestedTargets(std::uint32_t i, HRESULT& result) {
    CXmlNode root;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a vector cannot do.
    EXPECT_EQ(LoadFormLayout(setup_, Form(i), root), S_OK);
    const CXmlNode cell = FirstElement(
        FirstElement(FirstElement(FirstElement(root, "page"), "layout"), "row"), "cell");
    NestedLayout nested;
    const CXmlNode detail = FirstElement(cell, "detail");
    // The inline layout is read first because a page that is not followed leaves `nested` as it
    // is; these cells are then the result.
    ReadNestedLayout(detail, nested);
    result = ResolveLayoutPage(setup_, detail, nested);
    std::vector<std::string> targets;
    for (const CXmlNode& nested_cell : nested.cells) {
      targets.push_back(FirstElement(nested_cell, "target").GetText());
    }
    // The filter goes in behind the cells as one more text, so a single vector comparison covers
    // both.
    if (!nested.filter.IsNull())
      targets.push_back("filter " + GetXmlAttribute(nested.filter, "reference"));
    return targets;
  }

  // A cell "title" whose detail holds the inline cell "inline" and the filter "flt". An empty
  // argument leaves the "layoutpage" element out altogether, instead of writing an empty one.
  static std::string DetailCell(const std::string& layoutpage) {
    return "<row><cell><target>title</target><detail><layout><row><cell><target>inline</target>"
           "</cell></row><filter reference=\"flt\"/></layout>" +
           (layoutpage.empty() ? "" : "<layoutpage>" + layoutpage + "</layoutpage>") +
           "</detail></cell></row>";
  }
};

TEST_F(NestedLayoutTest, ALayoutPageReplacesTheInlineLayoutByTheNamedFormsLastPage) {
  SetLayout(
      1, Document({"<row><cell><target>first</target></cell></row>",
                   "<row><cell><target>b1</target></cell><cell><target>b2</target></cell>"
                   "</row><row><cell><target>b3</target></cell></row><filter reference=\"f2\"/>"}));
  // No case names this form, so "other" in a result would mean that the wrong form was read.
  SetLayout(2, Document({"<row><cell><target>other</target></cell></row>"}));
  const std::string form1 = "form1";
  // "JUX." has four characters and counts as an address, while "JUX" has three and is taken as a
  // component reference; both name nothing and must fail alike. Where the page is not used, for
  // whatever reason, the inline cell and filter must still be there.
  const struct {
    const char* what;
    std::string layoutpage;
    HRESULT result;
    std::vector<std::string> targets;
  } cases[] = {
      {"none", "", S_OK, {"inline", "filter flt"}},
      {"by reference", form1, S_OK, {"b1", "b2", "b3", "filter f2"}},
      {"by address", Addr(FormId(1)), S_OK, {"b1", "b2", "b3", "filter f2"}},
      {"an address prefix of four characters", "JUX.", OLE_E_BLANK, {"inline", "filter flt"}},
      {"a reference naming nothing", "JUX", OLE_E_BLANK, {"inline", "filter flt"}},
      {"a form without document", "form3", S_OK, {"inline", "filter flt"}},
  };
  for (const auto& c : cases) {
    SetLayout(0, Document({DetailCell(c.layoutpage)}));
    // A value no case expects, so a result that was never assigned would show.
    HRESULT result = E_UNEXPECTED;
    EXPECT_EQ(NestedTargets(0, result), c.targets) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
  }
}

TEST_F(NestedLayoutTest, FormsLeadingBackIntoThemselvesKeepTheirInlineLayout) {
  // form0 -> form1 -> form0: the second step is refused.
  SetLayout(0, Document({DetailCell("form1")}));
  SetLayout(1, Document({DetailCell("form0")}));
  // Stands for the caller that is expanding form 0. Without this mark the way back from form 1
  // would find form 0 unmarked and follow it.
  const FormExpansion outer(setup_, Form(0));
  HRESULT result = E_UNEXPECTED;
  CXmlNode root;
  ASSERT_EQ(LoadFormLayout(setup_, Form(0), root), S_OK);
  const CXmlNode detail = FirstElement(
      FirstElement(FirstElement(FirstElement(FirstElement(root, "page"), "layout"), "row"), "cell"),
      "detail");
  NestedLayout first;
  ReadNestedLayout(detail, first);
  ASSERT_EQ(ResolveLayoutPage(setup_, detail, first), S_OK);
  // The inline layout has one cell too, so this count does not prove that the page was followed;
  // the two marks checked next do, one from `outer` and one from `first.expansion`.
  ASSERT_EQ(first.cells.size(), 1u);
  EXPECT_EQ(setup_.expanding_forms.size(), 2u);
  // This cell comes from form 1's document, so its detail names form 0.
  const CXmlNode back = FirstElement(first.cells[0], "detail");
  NestedLayout second;
  ReadNestedLayout(back, second);
  // A refusal is no failure for the caller: the result is S_OK, and only the report tells of it.
  EXPECT_EQ(ResolveLayoutPage(setup_, back, second), S_OK);
  EXPECT_EQ(NewReport(), "Invalid layoutpage: form0 is being expanded already");
  ASSERT_EQ(second.cells.size(), 1u);
  EXPECT_EQ(FirstElement(second.cells[0], "target").GetText(), "inline");
  // The refused form has added no mark. Dropping the first expansion then removes form 1's mark
  // and leaves the one `outer` holds.
  EXPECT_EQ(setup_.expanding_forms.size(), 2u);
  first.expansion.reset();
  EXPECT_EQ(setup_.expanding_forms.size(), 1u);
  static_cast<void>(result);
}

TEST_F(NestedLayoutTest, ChainsOfLayoutPagesEndAtTheirDepthLimit) {
  // form i names form i + 1: the walk refuses the seventeenth form.
  for (std::uint32_t i = 0; i + 1 < kForms; ++i) {
    SetLayout(i, Document({DetailCell("form" + std::to_string(i + 1))}));
  }
  // Every level has to stay alive during the walk, since its `expansion` holds the mark that the
  // depth limit counts. The levels are held by pointer because FormExpansion can be neither copied
  // nor moved, and so neither can a NestedLayout.
  std::vector<std::unique_ptr<NestedLayout>> chain;
  CXmlNode root;
  ASSERT_EQ(LoadFormLayout(setup_, Form(0), root), S_OK);
  CXmlNode cell =
      FirstElement(FirstElement(FirstElement(FirstElement(root, "page"), "layout"), "row"), "cell");
  std::size_t followed = 0;
  // The second condition ends the walk even if no form is ever refused.
  while (!cell.IsNull() && followed < kForms) {
    const CXmlNode detail = FirstElement(cell, "detail");
    auto nested = std::make_unique<NestedLayout>();
    ReadNestedLayout(detail, *nested);
    ASSERT_EQ(ResolveLayoutPage(setup_, detail, *nested), S_OK);
    // `layout` is set only when a page replaced the inline layout, so null means that the step was
    // refused.
    if (nested->layout.IsNull()) break;
    ++followed;
    // Taken before `nested` is moved into the chain, which leaves the pointer null.
    cell = nested->cells.empty() ? CXmlNode() : nested->cells[0];
    chain.push_back(std::move(nested));
  }
  // Form 0 is not marked here, so form1 takes the first of the 16 places and form16 the last;
  // form17 is the one refused.
  EXPECT_EQ(followed, kMaxLayoutDepth);
  EXPECT_EQ(NewReport(), "Invalid layoutpage: form17 nests deeper than 16 forms");
  // Destroying the levels must remove every mark, in whatever order the vector destroys them.
  chain.clear();
  EXPECT_TRUE(setup_.expanding_forms.empty());
}

TEST_F(FormLayoutTest, ATargetIsFoundByItsTextNotByAQuery) {
  // Pasted between the quotes of a query such as //ns:cell[ns:target="..."], this text would close
  // the string and add a second path matching target "b". The cell B, first in the document, would
  // then be found instead of Q.
  const std::string quoted = R"(a"] | //ns:cell[ns:target="b)";
  SetLayout(0, Document({"<row><cell><target>b</target><behavior><visible>B</visible></behavior>"
                         "</cell></row>",
                         "<row><cell><target>a\"] | //ns:cell[ns:target=\"b</target>"
                         "<behavior><visible>Q</visible></behavior></cell>"
                         "<cell><target>title</target></cell></row>"}));
  CXmlNode root;
  ASSERT_EQ(LoadFormLayout(setup_, Form(0), root), S_OK);
  // "title" stands in a cell without behaviour, so an empty text here means that the cell is found
  // and its list is empty. "titl" shows that a prefix does not match, and "" that an empty
  // reference finds no cell.
  const struct {
    std::string reference;
    const char* visible;  // null: no cell
  } cases[] = {{quoted, "Q"}, {"b", "B"}, {"title", ""}, {"titl", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    const CXmlNode cell = FindTargetCell(root, c.reference);
    ASSERT_EQ(cell.IsNull(), c.visible == nullptr) << c.reference;
    if (cell.IsNull()) continue;
    ItemSetup setup;
    ReadBehaviorFlags(setup, cell);
    EXPECT_EQ(Texts(setup.Behavior(ItemBehavior::kVisible)),
              *c.visible ? std::vector<std::string>{c.visible} : std::vector<std::string>{})
        << c.reference;
  }
}

// ---- Generated layouts, read beside python3's minidom.

// A layout of `cells` cells with spans, labels in two languages and
// behaviour texts of a few lines, from `seed`.
std::string GeneratedLayout(std::uint32_t seed, int cells) {
  std::mt19937 random(seed);
  // Gives 0 to n - 1, so a rowspan runs from 0 to 3 and a colspan from 0 to 2; zero spans are part
  // of the comparison.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Already escaped for XML, as they are put into the text unchanged: "a&amp;b" is read back as
  // "a&b".
  const char* words[] = {"title", "amount", "a&amp;b", "x &lt; y", "caf\xC3\xA9", "\"q\""};
  std::string rows;
  for (int i = 0; i < cells; ++i) {
    // Three cells to a row: four cells make one row of three and one of one. The last row is
    // closed after the loop, so `cells` must be at least 1.
    if (i % 3 == 0) rows += i == 0 ? "<row>" : "</row><row>";
    std::string cell = fmt::format("<cell rowspan=\"{}\" colspan=\"{}\">", pick(4), pick(3));
    cell += fmt::format("<target>{}</target>", words[pick(6)]);
    cell += fmt::format("<label position=\"top\"><text lang=\"en\">{}</text>", words[pick(6)]);
    if (pick(2) == 1) cell += fmt::format("<text lang=\"de\">{} {}</text>", words[pick(6)], i);
    cell += "</label><behavior>";
    // The empty line between the word and the number brings the handling of blank lines into the
    // comparison.
    cell += fmt::format("<visible>{}\n\n{}</visible>", words[pick(6)], pick(100));
    if (pick(2) == 1) cell += fmt::format("<weight>{}</weight>", pick(9));
    cell += "</behavior></cell>";
    rows += cell;
  }
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<form xmlns=\"") +
         FormLayoutTest::kNamespace + "\"><page><layout>" + rows +
         "</row></layout></page></form>\n";
}

// One line per cell, as the script writes it.
std::string Describe(const ItemSetup& setup, const CXmlNode& cell) {
  std::string line = fmt::format("{}|{}|{}", FirstElement(cell, "target").GetText(), setup.row_span,
                                 setup.col_span);
  for (std::uint32_t i = 0; i < setup.label_text.GetCount(); ++i) {
    JuxLib::CJuxAggregate entry;
    if (FAILED(entry.Assign(setup.label_text[i]))) return "unreadable";
    line +=
        "|" +
        std::string(
            JuxLib::CJuxString::ToAnsiStr(entry.GetAttributeValue(*JuxRef_langstring(), 0)).View());
  }
  for (const ItemBehavior which : {ItemBehavior::kVisible, ItemBehavior::kWeight}) {
    // The separator is written even for a behaviour without lines, so a cell without a weight ends
    // in a bare "|" and the fields keep their places.
    line += "|";
    const JuxLib::CJuxValueArray& lines = setup.Behavior(which);
    for (std::uint32_t i = 0; i < lines.GetCount(); ++i) {
      line += (i ? "/" : "") + std::string(JuxLib::CJuxString::ToAnsiStr(lines[i]).View());
    }
  }
  return line;
}

// Gives the command's exit code, or -1 when it could not be started or did not exit normally. What
// it prints is added to `output`, which is not cleared first.
int RunCommand(const std::string& command, std::string& output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FormLayoutTest, GeneratedLayoutsReadAsMinidomReadsThem) {
  if (!std::filesystem::exists(OVT_PYTHON) || !std::filesystem::exists(OVT_XMLLINT)) {
    GTEST_SKIP() << "python3 or xmllint is not installed";
  }
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / fmt::format("ovt-formlayout-{}", ::getpid());
  std::filesystem::create_directories(dir);
  std::string expected;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    const std::string text = GeneratedLayout(seed, static_cast<int>(seed * 2));
    // With two digits the order by name is the order of the seeds, in which `expected` grows;
    // unpadded, layout10 would sort before layout2.
    const std::filesystem::path file = dir / fmt::format("layout{:02}.xml", seed);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // xmllint opens it.
    std::ofstream(file, std::ios::binary) << text;
    std::string lint;
    EXPECT_EQ(RunCommand(fmt::format("{} --noout {} 2>&1", OVT_XMLLINT, file.string()), lint), 0)
        << lint;
    SetLayout(0, text);
    CXmlNode root;
    ASSERT_EQ(LoadFormLayout(setup_, Form(0), root), S_OK) << text;
    const CXmlNode layout = FirstElement(FirstElement(root, "page"), "layout");
    for (CXmlNode row = FirstElement(layout, "row"); !row.IsNull(); row = NextElement(row, "row")) {
      for (CXmlNode cell = FirstElement(row, "cell"); !cell.IsNull();
           cell = NextElement(cell, "cell")) {
        // New for each cell, so no label or behaviour text carries over from the cell before.
        ItemSetup setup;
        EXPECT_EQ(ReadCell(setup, setup_, cell, CellDepth::kTopLevel), S_OK);
        expected += Describe(setup, cell) + "\n";
      }
    }
  }
  std::string read;
  EXPECT_EQ(RunCommand(fmt::format("{} {} {}", OVT_PYTHON, OVT_CELL_SCRIPT, dir.string()), read),
            0);
  EXPECT_EQ(read, expected);
  std::filesystem::remove_all(dir);
}

}  // namespace
