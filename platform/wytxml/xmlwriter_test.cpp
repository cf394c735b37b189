/*
 * Writes small documents through the file writer, then checks the bytes on disk and loads the file
 * with the XML reader. One test covers escaping and the implicit end tags, the other the refused
 * calls and their error codes.
 */
#include "wytxml/xmlwriter.h"

#include "wytxml/xmldocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using WytOssXml::CXmlFileWriter;

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(XmlFileWriterTest, WritesEscapedElementsThatParseBack) {
  const std::string path = testing::TempDir() + "/writer.xml";
  CXmlFileWriter writer;
  ASSERT_EQ(writer.Open(path), S_OK);
  EXPECT_EQ(writer.StartElement("object"), S_OK);
  EXPECT_EQ(writer.WriteAttribute("name", "a \"b\" & <c>"), S_OK);
  EXPECT_EQ(writer.StartElement("value"), S_OK);
  // The last two bytes are one UTF-8 character; it must come out unchanged, while the less-than
  // sign and the ampersand are escaped.
  EXPECT_EQ(writer.WriteText("x < y & \xc3\xa4"), S_OK);
  // EndElement is never called, so both end tags in the expected text come from Close.
  EXPECT_EQ(writer.Close(), S_OK) << "the open elements are ended";
  const std::string text = Read(path);
  EXPECT_NE(text.find("<object name=\"a &quot;b&quot; &amp; &lt;c&gt;\"><value>x &lt; y &amp; "
                      "\xc3\xa4</value></object>"),
            std::string::npos)
      << text;
  WytOssXml::CXmlDocument document;
  EXPECT_EQ(document.Load(path, true), S_OK);
  std::remove(path.c_str());
}

TEST(XmlFileWriterTest, RefusesWhatIsNoXml) {
  const std::string path = testing::TempDir() + "/refused.xml";
  CXmlFileWriter writer;
  EXPECT_EQ(writer.StartElement("early"), E_UNEXPECTED);
  ASSERT_EQ(writer.Open(path), S_OK);
  EXPECT_EQ(writer.Open(path), E_UNEXPECTED);
  EXPECT_EQ(writer.StartElement("no name"), E_INVALIDARG);
  EXPECT_EQ(writer.StartElement(""), E_INVALIDARG);
  EXPECT_EQ(writer.StartElement("root"), S_OK);
  EXPECT_EQ(writer.WriteAttribute("a", "\xff"), E_INVALIDARG) << "no UTF-8";
  // The length 4 keeps the NUL in the string; without it the text would be a plain "nul" and be
  // accepted.
  EXPECT_EQ(writer.WriteText(std::string("nul\0", 4)), E_INVALIDARG);
  EXPECT_EQ(writer.WriteText("bell\x07"), E_INVALIDARG);
  // The refused calls left nothing behind: what remains is an empty root element, which loads.
  EXPECT_EQ(writer.Close(), S_OK);
  WytOssXml::CXmlDocument document;
  EXPECT_EQ(document.Load(path, true), S_OK);
  std::remove(path.c_str());
  CXmlFileWriter nowhere;
  EXPECT_EQ(nowhere.Open(testing::TempDir() + "/missing/dir/x.xml"), E_FAIL);
}

}  // namespace
