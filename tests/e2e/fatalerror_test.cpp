// The fatal error answer over real HTTP: ovthost serves a copy of the demo
// model whose page-load application JUX.1.1001.1.91489 fails, so a page load
// (no "xhr") is answered with the plain HTML page of the failure.
#include "demohost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::string_view kHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" "
    "/></head><body>";
constexpr std::string_view kTail = "</body></html>";

// A step of the model's step lists: `kind` with its text.
nlohmann::json Step(const char* kind, const std::string& text) {
  return {{"JUX.1.1001.1.32411", kind}, {"JUX.1.1001.1.32515", text}};
}

class FatalErrorE2ETest : public DemoHostTest {
 protected:
  void SetUp() override {}

  // ovthost over the demo model whose page load runs `steps`.
  void StartFailingPageLoad(const nlohmann::json& steps) {
    std::filesystem::create_directories(folder_);
    nlohmann::json model = nlohmann::json::parse(ReadAll(OVT_SOURCE_DIR "/model/demo.json"));
    model["settings"].push_back(
        {{"object", "JUX.1.1001.1.91489"}, {"values", {{"JUX.1.1001.1.32410", steps}}}});
    const std::filesystem::path copy = folder_ / "failing.json";
    std::ofstream(copy) << model.dump();
    StartHost({"--model", copy.string()});
  }

  // What html5lib reads as the body's text of `page`, through
  // /usr/bin/python3; "!" and the complaint when it finds an element in the
  // body.
  std::string BodyTextByHtml5lib(const std::string& page) {
    const std::filesystem::path input = folder_ / "answer.html";
    const std::filesystem::path output = folder_ / "text.txt";
    const std::filesystem::path script = folder_ / "read.py";
    std::ofstream(input, std::ios::binary) << page;
    std::ofstream(script) << R"(import sys, html5lib
doc = html5lib.parse(open(sys.argv[1], 'rb').read(), namespaceHTMLElements=False)
body = doc.find('body')
inner = list(body)
text = body.text or ''
out = ('!' + ' '.join(e.tag for e in inner)) if inner else text
open(sys.argv[2], 'w', encoding='utf-8').write(out)
)";
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + input.string() +
                                "' '" + output.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadAll(output);
  }
};

TEST_F(FatalErrorE2ETest, AFailingPageLoadAnswersThePlainHtmlPageOfTheFailure) {
  StartFailingPageLoad({Step("JUX.1.1001.1.32459", "-2147467259")});

  const FetchReply reply = Ask("x=1");

  EXPECT_EQ(reply.status, 200) << reply.headers;
  EXPECT_NE(reply.headers.find("Content-Type: text/html"), std::string::npos) << reply.headers;
  ASSERT_TRUE(reply.body.starts_with(kHead)) << reply.body;
  ASSERT_TRUE(reply.body.ends_with(kTail)) << reply.body;
  const std::string shown =
      reply.body.substr(kHead.size(), reply.body.size() - kHead.size() - kTail.size());
  EXPECT_FALSE(shown.empty()) << "the failure's text";
  EXPECT_EQ(BodyTextByHtml5lib(reply.body), shown) << "the body holds the text and no element";
}

}  // namespace
