/*
 * Tests the XML document together with its nodes, node lists and last error. The fixture tests
 * load one small form layout afresh and walk or query it; the others build their own documents to
 * check lifetimes, error places, encodings and entity handling. Prefixes and trees belong to a
 * document object, so nothing bound in one test is seen by another. The last error belongs to the
 * thread and is replaced by later calls, so it is checked right after the call that set it.
 */
#include "wytxml/xmldocument.h"

#include "wytxml/xmlerror.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace WytOssXml {
namespace {

constexpr const char* kFormNamespace = "http://schemas.example.org/zirk/form/20080414#";

// The default namespace applies to every element here, so an XPath needs a bound prefix to find
// them. The comments and the indentation are there to show which nodes navigation returns and
// which it skips.
constexpr const char* kLayout = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- a layout -->
<form xmlns="http://schemas.example.org/zirk/form/20080414#" name="f1">
  <page>
    <layout>
      <row>
        <cell rowspan="2"><target type="field">a1</target>
          <behavior>
            <mustbedef>x</mustbedef>
            <!-- note -->
            <readonly>y</readonly>
          </behavior>
        </cell>
        <cell><target>a2</target><label>Caf&#233; &amp; more</label></cell>
      </row>
    </layout>
  </page>
</form>
)";

class XmlDocumentTest : public testing::Test {
 protected:
  // A failed assertion in SetUp keeps the test body from running on an empty document.
  void SetUp() override { ASSERT_EQ(doc_.LoadFromStr(kLayout), S_OK) << GetLastXmlError().text; }

  static std::vector<std::string> Texts(const CXmlNodeList& nodes) {
    std::vector<std::string> texts;
    for (long i = 0; i < nodes.GetLength(); ++i) texts.push_back(nodes.GetItem(i).GetText());
    return texts;
  }

  CXmlDocument doc_;
};

TEST_F(XmlDocumentTest, NavigatesWithoutWhiteSpace) {
  // The comment before the root element is the document node's first child, so the form is reached
  // as its sibling.
  CXmlNode form = doc_.GetDocumentNode().GetFirstChild();
  EXPECT_EQ(form.GetNodeType(), kXmlCommentNode);
  form = form.GetNextSibling();
  ASSERT_EQ(form.GetNodeType(), kXmlElementNode);
  EXPECT_TRUE(form.IsNamed("form"));
  EXPECT_EQ(doc_.GetDocumentElement().GetNodeName(), "form");
  std::string value;
  EXPECT_EQ(form.GetAttribute("name", value), S_OK);
  EXPECT_EQ(value, "f1");
  EXPECT_EQ(form.GetAttribute("missing", value), E_FAIL);

  // The four steps are page, layout, row and cell; a white space node counted as a child would
  // stop the walk at the first of them.
  CXmlNode cell = form.GetFirstChild().GetFirstChild().GetFirstChild().GetFirstChild();
  ASSERT_TRUE(cell.IsNamed("cell"));
  EXPECT_EQ(cell.GetAttribute("rowspan", value), S_OK);
  EXPECT_EQ(value, "2");
  CXmlNode target = cell.GetFirstChild();
  EXPECT_EQ(target.GetText(), "a1");
  EXPECT_EQ(target.GetFirstChild().GetNodeType(), kXmlTextNode);
  EXPECT_EQ(target.GetFirstChild().GetNodeName(), "#text");
  std::vector<std::string> names;
  // The comment between the two elements does count as a node, unlike the line breaks around it.
  for (CXmlNode n = target.GetNextSibling().GetFirstChild(); !n.IsNull(); n = n.GetNextSibling()) {
    names.push_back(n.GetNodeName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"mustbedef", "#comment", "readonly"}));
  EXPECT_TRUE(target.GetNextSibling().GetNextSibling().IsNull());
  // The character reference &#233; is U+00E9, which is C3 A9 in UTF-8.
  EXPECT_EQ(cell.GetNextSibling().GetFirstChild().GetNextSibling().GetText(), "Caf\xC3\xA9 & more");

  // A null node answers every call without failing hard, so chains of navigation need no check at
  // each step.
  CXmlNode null;
  EXPECT_EQ(null.GetNodeType(), 0);
  EXPECT_EQ(null.GetNodeName(), "");
  EXPECT_TRUE(null.GetFirstChild().IsNull());
  EXPECT_EQ(null.GetAttribute("name", value), E_FAIL);
}

TEST_F(XmlDocumentTest, SelectsWithNamespacePrefixInDocumentOrder) {
  CXmlNode form = doc_.GetDocumentElement();
  // The binding is made through a node but holds for the whole document: the query on doc_ further
  // down uses the same prefix.
  ASSERT_EQ(form.SetNamespace("ns", kFormNamespace), S_OK);
  CXmlNodeList cells;
  ASSERT_EQ(form.SelectNodes("./ns:page/ns:layout/ns:row/ns:cell", cells), S_OK);
  ASSERT_EQ(cells.GetLength(), 2);
  // Two cells have the indexes 0 and 1; an index on either side of that range gives a null node.
  EXPECT_TRUE(cells.GetItem(2).IsNull());
  EXPECT_TRUE(cells.GetItem(-1).IsNull());

  CXmlNode cell;
  ASSERT_EQ(form.SelectSingleNode(R"(//ns:page/ns:layout/ns:row/ns:cell[ns:target="a2"])", cell),
            S_OK);
  EXPECT_EQ(cell.GetFirstChild().GetText(), "a2");
  // No match is S_FALSE, which FAILED does not catch, and the node found by the previous query is
  // reset to null.
  EXPECT_EQ(form.SelectSingleNode(R"(//ns:cell[ns:target="zz"])", cell), S_FALSE);
  EXPECT_TRUE(cell.IsNull());

  CXmlNodeList behaviour;
  // child::* selects elements only, so the comment between them is left out.
  ASSERT_EQ(cells.GetItem(0).SelectNodes("./ns:behavior/child::*", behaviour), S_OK);
  EXPECT_EQ(Texts(behaviour), (std::vector<std::string>{"x", "y"}));
  CXmlNodeList mixed;
  // The union names readonly first, but the result follows the document: the first target,
  // mustbedef, readonly, then the second target.
  ASSERT_EQ(doc_.SelectNodes("//ns:readonly | //ns:target | //ns:mustbedef", mixed), S_OK);
  EXPECT_EQ(Texts(mixed), (std::vector<std::string>{"a1", "x", "y", "a2"}));
}

TEST_F(XmlDocumentTest, RefusesBadQueries) {
  CXmlNodeList nodes;
  EXPECT_EQ(doc_.SelectNodes("//ns:cell", nodes), E_INVALIDARG) << "prefix not bound";
  EXPECT_FALSE(GetLastXmlError().text.empty());
  EXPECT_EQ(doc_.SelectNodes("//cell[", nodes), E_INVALIDARG);
  // The expression is valid XPath, but it gives a number and not a set of nodes.
  EXPECT_EQ(doc_.SelectNodes("count(//*)", nodes), E_INVALIDARG);
  EXPECT_EQ(doc_.SetNamespace("", kFormNamespace), E_INVALIDARG);
  EXPECT_EQ(doc_.SetNamespace("a:b", kFormNamespace), E_INVALIDARG);
}

TEST(XmlDocumentLifetimeTest, NodesOutliveTheirDocument) {
  CXmlNode kept;
  CXmlNodeList list;
  {
    CXmlDocument doc;
    ASSERT_EQ(doc.SetNamespace("ns", kFormNamespace), S_OK);  // before any load
    ASSERT_EQ(doc.LoadFromStr(kLayout), S_OK);
    ASSERT_EQ(doc.SelectNodes("//ns:target", list), S_OK);
    kept = doc.GetDocumentElement();
    // The second load replaces the document's tree while `kept` and `list` still refer to the
    // first; after the block the document itself is gone too.
    ASSERT_EQ(doc.LoadFromStr("<other/>"), S_OK);
    EXPECT_EQ(doc.GetDocumentElement().GetNodeName(), "other");
  }
  EXPECT_TRUE(kept.IsNamed("form"));
  EXPECT_EQ(list.GetItem(1).GetText(), "a2");
}

TEST(XmlDocumentLoadTest, ReportsParseErrorsWithPlace) {
  CXmlDocument doc;
  EXPECT_EQ(doc.LoadFromStr("<a>\n  <b></a>"), HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
  EXPECT_FALSE(doc.IsLoaded());
  const XmlError& error = GetLastXmlError();
  EXPECT_NE(error.text.find("mismatch"), std::string::npos) << error.text;
  EXPECT_EQ(error.line, 2);
  EXPECT_GT(error.position, 0);

  // The process id keeps test runs at the same time from sharing the file.
  const std::string path = testing::TempDir() + "wytxml-" + std::to_string(getpid()) + ".xml";
  // The doubled attribute stands on the third line. The temporary stream closes the file before
  // Load reads it.
  std::ofstream(path) << "<a>\n\n<b x='1' x='2'/></a>";
  EXPECT_TRUE(FAILED(doc.Load(path, true)));
  EXPECT_EQ(GetLastXmlError().source, path);
  EXPECT_EQ(GetLastXmlError().line, 3);
  std::ofstream(path) << "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>";
  EXPECT_EQ(doc.Load(path, true), S_OK);
  EXPECT_EQ(doc.GetDocumentElement().GetText(), "\xC3\xA9") << "files keep their declaration";
  // A successful load also clears the error that the failed one left.
  EXPECT_TRUE(GetLastXmlError().text.empty());
  EXPECT_EQ(doc.Load(path, false), E_INVALIDARG);
  std::remove(path.c_str());
  EXPECT_TRUE(FAILED(doc.Load(path, true)));

  // Were the declaration obeyed, the two bytes would be read as two Latin-1 characters and come
  // back as four bytes.
  EXPECT_EQ(doc.LoadFromStr("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xC3\xA9</a>"), S_OK);
  EXPECT_EQ(doc.GetDocumentElement().GetText(), "\xC3\xA9") << "texts are UTF-8";
  EXPECT_EQ(doc.LoadFromStr("<a/>", 1), E_INVALIDARG);
  EXPECT_TRUE(CXmlDocument::Create(kXmlParserDom, kXmlEncodingDefault));
  EXPECT_FALSE(CXmlDocument::Create(1, kXmlEncodingDefault));
}

TEST(XmlDocumentLoadTest, RefusesExternalEntities) {
  // The cases are a general entity that is used, a parameter entity and an entity with a network
  // address.
  const char* hostile[] = {
      R"(<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><r>&x;</r>)",
      R"(<!DOCTYPE r [<!ENTITY % p SYSTEM "file:///etc/passwd"> %p;]><r/>)",
      R"(<!DOCTYPE r [<!ENTITY x SYSTEM "http://127.0.0.1:1/x">]><r>&x;</r>)",
  };
  for (const char* text : hostile) {
    CXmlDocument doc;
    EXPECT_TRUE(FAILED(doc.LoadFromStr(text))) << text;
    EXPECT_FALSE(doc.IsLoaded());
    // The text "root:" would show that content of the named file had reached the error message.
    EXPECT_EQ(GetLastXmlError().text.find("root:"), std::string::npos);
  }
  // An entity whose value stands in the document itself is allowed, and GetText returns that value
  // for the reference.
  CXmlDocument internal;
  ASSERT_EQ(internal.LoadFromStr(R"(<!DOCTYPE r [<!ENTITY x "inner">]><r>&x;</r>)"), S_OK);
  EXPECT_EQ(internal.GetDocumentElement().GetText(), "inner");
}

TEST(XmlDocumentLoadTest, RefusesBillionLaughs) {
  std::string dtd = R"(<!ENTITY a0 "lol">)";
  // Each level refers ten times to the one below, so a10 stands for 10^10 copies of "lol", or
  // 30,000,000,000 bytes, from a DTD of well under a kilobyte per level.
  for (int i = 1; i <= 10; ++i) {
    std::string refs;
    for (int k = 0; k < 10; ++k) refs += "&a" + std::to_string(i - 1) + ";";
    dtd += "<!ENTITY a" + std::to_string(i) + " \"" + refs + "\">";
  }
  CXmlDocument doc;
  EXPECT_TRUE(FAILED(doc.LoadFromStr("<!DOCTYPE r [" + dtd + "]><r>&a10;</r>")));
  EXPECT_FALSE(GetLastXmlError().text.empty());
}

}  // namespace
}  // namespace WytOssXml
