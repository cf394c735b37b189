/*
 * Compiles small stylesheets and runs them over a one-element document, checking parameters, file
 * output, refused access and compile errors. SetUp loads the document before each test; Compile
 * fills xsl_ and template_, and Run needs a template that compiled. Refusals show at two moments:
 * document() and xsl:document fail when the stylesheet runs, xsl:import already when it compiles.
 */
#include "wytxml/xsltemplate.h"

#include "wytxml/xmldocument.h"
#include "wytxml/xmlerror.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace WytOssXml {
namespace {

constexpr const char* kXslNamespace = "http://www.w3.org/1999/XSL/Transform";

// Wraps `body` in a stylesheet with text output and two parameters: sys_id defaults to 'none',
// sys_url to an empty string.
std::string Stylesheet(std::string_view body) {
  return std::string(
             R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="utf-8"/>
  <xsl:param name="sys_id" select="'none'"/>
  <xsl:param name="sys_url"/>
)") + std::string(body) +
         "</xsl:stylesheet>";
}

// Prints both parameters and the document's attribute n between brackets, so one string shows all
// three values.
const std::string kEcho = Stylesheet(R"(
  <xsl:template match="/">[<xsl:value-of select="$sys_id"/>|<xsl:value-of
      select="$sys_url"/>|<xsl:value-of select="/v/@n"/>]</xsl:template>
)");

class XslTemplateTest : public testing::Test {
 protected:
  // Loads a stylesheet the way the XML control does and compiles it.
  HRESULT Compile(const std::string& text) {
    // The source document is kept in the fixture, so a test can still query it after the
    // compilation.
    xsl_ = CXmlDocument::Create(kXmlParserDom, kXmlEncodingDefault);
    EXPECT_TRUE(xsl_);
    // Binds the prefix for XPath queries on this document, such as the one for //xsl:output; the
    // stylesheet text declares its own.
    EXPECT_EQ(xsl_->SetNamespace("xsl", kXslNamespace), S_OK);
    EXPECT_EQ(xsl_->LoadFromStr(text), S_OK) << GetLastXmlError().text;
    return CXslTemplate::Create(template_, *xsl_);
  }

  std::string Run() {
    std::string text;
    EXPECT_EQ(template_->TransformToText(doc_, text), S_OK) << GetLastXmlError().text;
    return text;
  }

  void SetUp() override { ASSERT_EQ(doc_.LoadFromStr(R"(<v n="7"/>)"), S_OK); }

  std::unique_ptr<CXmlDocument> xsl_;
  std::unique_ptr<CXslTemplate> template_;
  CXmlDocument doc_;
};

TEST_F(XslTemplateTest, ParametersAreLiteralStrings) {
  ASSERT_EQ(Compile(kEcho), S_OK) << GetLastXmlError().text;
  CXmlNode output;
  // The query shows that compiling left the caller's document whole, since the template works on a
  // copy.
  EXPECT_EQ(xsl_->SelectSingleNode("//xsl:output", output), S_OK);
  // No parameter is set yet, so the defaults show: "none", then nothing, then the 7 from the
  // document.
  EXPECT_EQ(Run(), "[none||7]");
  // Each value would print something else, or fail, if it were evaluated: "/v/@n" would give 7 and
  // the concat call "ab". The second holds both kinds of quote, which no single XPath 1.0 literal
  // can.
  const char* values[] = {"f0_1",  R"(it's "quoted")",         "concat('a', 'b')", "$sys_id",
                          "/v/@n", "'); document('/etc/passwd"};
  for (const char* value : values) {
    // From the second round on this replaces the value of the round before, so the loop also tests
    // setting a parameter again.
    ASSERT_EQ(template_->SetParameter("sys_url", "", value), S_OK);
    ASSERT_EQ(template_->SetParameter("sys_id", "", "id-1"), S_OK);
    EXPECT_EQ(Run(), std::string("[id-1|") + value + "|7]");
  }
  EXPECT_EQ(template_->SetParameter("", "", "x"), E_INVALIDARG);
  // The length 3 keeps the NUL and the "b" after it in the view.
  EXPECT_EQ(template_->SetParameter("sys_id", "", std::string_view("a\0b", 3)), E_INVALIDARG);
}

TEST_F(XslTemplateTest, TransformsIntoTheNamedFile) {
  ASSERT_EQ(Compile(kEcho), S_OK);
  ASSERT_EQ(template_->SetParameter("sys_url", "", "https://host/?dx=1"), S_OK);
  // The process id keeps test runs that go on at the same time from sharing a file.
  const std::string path = testing::TempDir() + "wytxml-out-" + std::to_string(getpid()) + ".htm";
  ASSERT_EQ(template_->Transform(doc_, path), S_OK);
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "[none|https://host/?dx=1|7]");
  std::filesystem::remove(path);
  // The transformation itself succeeds here; what fails is opening the file in a directory that
  // does not exist.
  EXPECT_TRUE(FAILED(template_->Transform(doc_, "/nonexistent-dir/out.htm")));
  EXPECT_FALSE(GetLastXmlError().text.empty());

  // Nothing was loaded into this document, so it has no tree to transform.
  CXmlDocument empty;
  std::string out;
  EXPECT_EQ(template_->TransformToText(empty, out), E_UNEXPECTED);
}

TEST_F(XslTemplateTest, StylesheetsCannotReachFilesOrNetwork) {
  const std::string written = testing::TempDir() + "wytxml-w-" + std::to_string(getpid());
  const std::string bodies[] = {
      R"x(<xsl:template match="/">
            <xsl:value-of select="document('file:///etc/passwd')"/></xsl:template>)x",
      R"x(<xsl:template match="/">
            <xsl:value-of select="document('http://127.0.0.1:1/x')"/></xsl:template>)x",
  };
  for (const std::string& body : bodies) {
    // The stylesheet compiles, because the address is only an argument of document() until the
    // template runs.
    ASSERT_EQ(Compile(Stylesheet(body)), S_OK) << GetLastXmlError().text;
    std::string text;
    EXPECT_TRUE(FAILED(template_->TransformToText(doc_, text)));
    // The word tells a refusal by the security preferences from a file that is missing or a host
    // that does not answer.
    EXPECT_NE(GetLastXmlError().text.find("refused"), std::string::npos);
  }
  // Written out in full because xsl:document belongs to version 1.1, while Stylesheet() declares
  // 1.0.
  std::string writer =
      R"(<xsl:stylesheet version="1.1" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
    <xsl:template match="/"><xsl:document href=")" +
      written + R"(">owned</xsl:document></xsl:template></xsl:stylesheet>)";
  ASSERT_EQ(Compile(writer), S_OK);
  std::string text;
  EXPECT_TRUE(FAILED(template_->TransformToText(doc_, text)));
  // A failed run alone would not prove this: the file could have been created before the error.
  EXPECT_FALSE(std::filesystem::exists(written));
  std::string importer =
      R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
    <xsl:import href="file:///etc/passwd"/></xsl:stylesheet>)";
  EXPECT_TRUE(FAILED(Compile(importer)));
}

TEST_F(XslTemplateTest, CompileErrorsAreReported) {
  // The pattern "/[" opens a predicate and never closes it, so it cannot compile.
  EXPECT_TRUE(FAILED(Compile(Stylesheet(R"(<xsl:template match="/["/>)"))));
  // Create cleared the pointer before it tried to compile.
  EXPECT_FALSE(template_);
  EXPECT_FALSE(GetLastXmlError().text.empty());
  CXmlDocument empty;
  EXPECT_EQ(CXslTemplate::Create(template_, empty), E_UNEXPECTED);
}

}  // namespace
}  // namespace WytOssXml
