// Every generated element writer, called through the table of writers: the
// documents it makes must parse as JSON (long and short keys) and as XML,
// and an unbound writer must refuse to write.
#include "h/cmgenschemas.h"
#include "h/elementnode.h"
#include "h/rpcctx.h"
#include "h/strbuffer.h"
#include "h/testing/rpcctxoutput.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A value of every kind in turn, texts with characters that both forms escape.
ElementValue SampleValue(std::size_t position) {
  // The position alone picks the kind, so a writer gets the same values on each run. Positions 1
  // and 4 give the numbers -1 and 2, so both signs occur; positions 2 and 5 give true and false.
  switch (position % 3) {
    case 0:
      return ElementValue::Text("a<b & \"c\" 'd'\n\xC3\xA9");
    case 1:
      return ElementValue::Int32(static_cast<std::int32_t>(position) - 2);
    default:
      return ElementValue::Boolean(position % 2 == 0);
  }
}

// What one writer produced. The three texts stay empty when the write fails or no current element
// can be had.
struct Written {
  std::string name;
  std::size_t arguments = 0;
  HRESULT result = S_OK;
  HRESULT unbound = S_OK;
  std::string json;
  std::string tiny;
  std::string xml;
};

// The index pack runs beside Args, so the writer gets one sample per parameter: a writer of three
// parameters is called with the samples of positions 0, 1 and 2.
template <class Schema, class... Args, std::size_t... kPositions>
Written CallWriter(const char* name, HRESULT (Schema::*writer)(Args...),
                   std::index_sequence<kPositions...>) {
  Written written;
  written.name = name;
  written.arguments = sizeof...(Args);
  // A schema object standing alone, with no context around it to hold elements; its answer is kept
  // for the caller to compare.
  Schema unbound;
  written.unbound = (unbound.*writer)(SampleValue(kPositions)...);

  CRpcCtx<Schema> context;
  written.result = (context.*writer)(SampleValue(kPositions)...);
  ElementNode* node = nullptr;
  if (FAILED(written.result) || FAILED(context.GetCurrentElement(&node))) return written;
  StrBuffer tiny;
  StrBuffer xml;
  // The short-key JSON and the XML are taken from the node itself while its element is still open.
  // The long-key JSON comes from the context, after the pop has closed the element.
  EXPECT_EQ(S_OK, node->SerializeJSON(tiny, true));
  EXPECT_EQ(S_OK, node->SerializeXML(xml));
  written.tiny = std::string(tiny.View());
  written.xml = std::string(xml.View());
  EXPECT_EQ(context.PopElement(nullptr, true), S_OK) << name;
  written.json = GenerateText(context);
  return written;
}

// Deduces the parameter list from the member pointer and numbers it from 0, so callers need to
// name only the writer.
template <class Schema, class... Args>
Written CallWriter(const char* name, HRESULT (Schema::*writer)(Args...)) {
  return CallWriter(name, writer, std::index_sequence_for<Args...>{});
}

std::vector<Written> WriteEveryWriter() {
// Each table entry expands to one call with a trailing comma, which a braced list accepts. Such a
// list is evaluated left to right, so the results keep the table's order.
#define OVT_CALL_WRITER(schema, writer) CallWriter(#schema "::" #writer, &CmGen::schema::writer),
  return {CMGEN_FOR_EACH_WRITER(OVT_CALL_WRITER)};
#undef OVT_CALL_WRITER
}

// A folder of its own for the documents, removed with the test.
class Folder {
 public:
  // The process id in the name keeps test programs that run at the same time out of each other's
  // folder.
  Folder() : path_(fs::temp_directory_path() / ("cmgenwriters_" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

TEST(CmGenWritersTest, EveryWriterWritesDocumentsThatParse) {
  const std::vector<Written> written = WriteEveryWriter();
  // Pins the size of the table: adding or removing a writer means changing this number too.
  ASSERT_EQ(written.size(), 63u);
  Folder folder;
  std::ofstream lines(folder.Path() / "documents.jsonl");
  std::size_t count = 0;
  for (const Written& w : written) {
    SCOPED_TRACE(w.name);
    // Ends the test here, because a failed write leaves empty texts that the JSON parser below
    // would throw on.
    ASSERT_EQ(w.result, S_OK);
    EXPECT_EQ(w.unbound, E_UNEXPECTED);
    // Every argument given: every attribute, and the text, shows in both forms.
    const json document = json::parse(w.json);
    // Each argument must come out as one member of the top object, so a dropped argument or two
    // sharing a key would make the size too small.
    EXPECT_EQ(document.size(), w.arguments);
    EXPECT_EQ(json::parse(w.tiny).size(), w.arguments);
    // One document per line. The sample text holds a newline, so a writer that left it unescaped
    // would split its document and fail the line-by-line check below.
    lines << w.json << '\n' << w.tiny << '\n';
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before xmllint reads it.
    std::ofstream(folder.Path() / ("document" + std::to_string(count++) + ".xml"))
        << ElementStack::kXmlHeader << w.xml;
  }
  // Another process reads this file next, so the buffered lines must reach it first.
  lines.close();
  // A second, independent parser: json.loads raises on a bad line, which makes the interpreter
  // exit with a code other than 0.
  const std::string check_json =
      "/usr/bin/python3 -c 'import json, sys\n"
      "for line in open(sys.argv[1], encoding=\"utf-8\"): "
      "json.loads(line)' " +
      (folder.Path() / "documents.jsonl").string();
  EXPECT_EQ(std::system(check_json.c_str()), 0);
  // The path stays unquoted so that the shell started by std::system expands the asterisk to the
  // documents.
  const std::string check_xml = "xmllint --noout " + (folder.Path() / "*.xml").string();
  EXPECT_EQ(std::system(check_xml.c_str()), 0);
}

TEST(CmGenWritersTest, OptionListWithOnlyIsCompleteWritesOnlyIt) {
  CRpcCtx<CmGen::CommonSchema> context;
  // The first argument is a blank value, and a blank attribute is left out of the three forms
  // rather than written empty.
  ASSERT_EQ(context.WriteOptionList({}, ElementValue::Boolean(true)), S_OK);
  ElementNode* node = nullptr;
  ASSERT_EQ(context.GetCurrentElement(&node), S_OK);
  StrBuffer tiny;
  StrBuffer xml;
  ASSERT_EQ(S_OK, node->SerializeJSON(tiny, true));
  ASSERT_EQ(S_OK, node->SerializeXML(xml));
  ASSERT_EQ(context.PopElement(nullptr, true), S_OK);
  EXPECT_EQ(GenerateText(context), R"({"c$iscomplete":1})");
  EXPECT_EQ(tiny.View(), R"({"o":1})");
  EXPECT_EQ(xml.View(), R"(<OptionList iscomplete="1"/>)");
}

TEST(CmGenWritersTest, OptionsNestUnderTheirList) {
  CRpcCtx<CmGen::CommonSchema> context;
  ASSERT_EQ(context.WriteOptionList(ElementValue::Int32(2)), S_OK);
  // Popping each option before the next is written makes them siblings under the list, which
  // itself stays open until the pop after the loop.
  for (const char* value : {"JUX.1.1.1.5", "JUX.1.1.1.6"}) {
    ASSERT_EQ(context.WriteOption(ElementValue::Text("Name"), ElementValue::Text(value)), S_OK);
    ASSERT_EQ(context.PopElement(nullptr, true), S_OK);
  }
  ASSERT_EQ(context.PopElement(nullptr, true), S_OK);
  // Children of one name gather in an array in the order written, and an option's own text goes
  // under the underscore key.
  EXPECT_EQ(GenerateText(context),
            R"({"c$appearance":2,"c$option":[{"c$value":"JUX.1.1.1.5","_":"Name"},)"
            R"({"c$value":"JUX.1.1.1.6","_":"Name"}]})");
}

TEST(CmGenWritersTest, ClassNumberTravelsWithTheNodes) {
  CRpcCtx<CmGen::OVTZIRK_1_1001_SchemaBase> context;
  EXPECT_EQ(context.GetClassNumber(), 0);
  // Set before the write, so that the node made by it carries the number.
  context.SetClassNumber(130);
  ASSERT_EQ(context.WriteQueryValue(ElementValue::Text("x")), S_OK);
  ElementNode* node = nullptr;
  ASSERT_EQ(context.GetCurrentElement(&node), S_OK);
  EXPECT_EQ(node->GetSchema().type, 130);
  EXPECT_EQ(CmGen::OVTZIRK_1_1001_SchemaBase().GetSchema().type, 0) << "the table stays as it is";
  ASSERT_EQ(context.PopElement(nullptr, true), S_OK);
}

}  // namespace
