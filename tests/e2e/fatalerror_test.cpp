// The fatal error answer over real HTTP: ovthost serves a copy of the demo
// model whose page-load application JUX.1.1001.1.91489 fails, so a page load
// (no "xhr") is answered with the plain HTML page of the failure, or by the
// error application the page load named before it failed.
#include "demohost.h"
#include "juxlib/address.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" "
    "/></head><body>";
constexpr std::string_view kTail = "</body></html>";
constexpr const char* kHostileError = "JUX.1.2000.1.950";
constexpr const char* kErrorApplication = "JUX.1.2000.1.970";

// A step of the model's step lists: `kind` with its text.
nlohmann::json Step(const char* kind, const std::string& text) {
  return {{"JUX.1.1001.1.32411", kind}, {"JUX.1.1001.1.32515", text}};
}

class FatalErrorE2ETest : public DemoHostTest {
 protected:
  void SetUp() override {}

  // Entries appended to a section of the model.
  void AddEntries(const char* section, const nlohmann::json& entries) {
    for (const nlohmann::json& entry : entries) model_[section].push_back(entry);
  }

  // ovthost over the demo model whose page load runs `steps`, its
  // environment holding `settings`.
  void StartFailingPageLoad(const nlohmann::json& steps,
                            const std::vector<Setting>& settings = {}) {
    std::filesystem::create_directories(folder_);
    model_["settings"].push_back(
        {{"object", "JUX.1.1001.1.91489"}, {"values", {{"JUX.1.1001.1.32410", steps}}}});
    StartHost({"--model", WriteModelCopy(model_, "failing.json")}, settings);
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

  // The parameters of the telemetry events LogError (224) in `telemetry`.
  static std::vector<nlohmann::json> LoggedErrors(const std::filesystem::path& telemetry) {
    std::vector<nlohmann::json> logged;
    std::ifstream in(telemetry);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      if (!record.is_discarded() && record.value("event", 0) == 224 && record.contains("params")) {
        logged.push_back(record["params"]);
      }
    }
    return logged;
  }

  // An error of the model with `text`.
  void AddError(const char* address, const char* name, const char* text) {
    AddEntries(
        "errors",
        {{{"address", address}, {"name", name}, {"text", {{"en", text}}}, {"code", "0x80041235"}}});
  }

  // The page load names the error application, whose steps are `steps`, then
  // raises `error`.
  void StartPageLoadWithErrorApplication(const char* error, const nlohmann::json& steps) {
    AddEntries("objects", {{{"address", kErrorApplication},
                            {"class", "JUX.1.1001.1.32401"},
                            {"name", "pageerrors"},
                            {"values", {{"JUX.1.1001.1.32410", steps}}}}});
    // A step of no kind: its text is a kernel expression, here a call of the
    // host's action on its web object.
    const nlohmann::json name_error_application = {
        {"JUX.1.1001.1.32515", std::string("JUX.1.3000.1.40.OVTHOST@1.3000:SetErrorApplication(") +
                                   kErrorApplication + ")"}};
    StartFailingPageLoad({name_error_application, Step("JUX.1.1001.1.32459", error)});
  }

  nlohmann::json model_ = nlohmann::json::parse(ReadAll(OVT_SOURCE_DIR "/model/demo.json"));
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
  EXPECT_EQ(shown, "Unspecified error") << "the raised code, not what an earlier probe left";
  EXPECT_EQ(BodyTextByHtml5lib(reply.body), shown) << "the body holds the text and no element";
}

// A page load that never ends (the demo's endless loop) stops at the step
// limit, which the event log names, and is answered with the fatal-error
// page: no state part of the run goes with it.
TEST_F(FatalErrorE2ETest, AnEndlessPageLoadAnswersTheFatalErrorPageWithoutState) {
  StartFailingPageLoad({{{"JUX.1.1001.1.32411", "OVTDEMO:endlessloop"}}});

  const FetchReply reply = Ask("x=1");

  EXPECT_EQ(reply.status, 200) << reply.headers;
  EXPECT_NE(reply.headers.find("Content-Type: text/html"), std::string::npos) << reply.headers;
  EXPECT_TRUE(reply.body.starts_with(kHead)) << reply.body;
  EXPECT_TRUE(reply.body.ends_with(kTail)) << reply.body;
  for (const char* state : {"state", "ps1.", "AppState:"}) {
    EXPECT_EQ(reply.body.find(state), std::string::npos) << state << " in " << reply.body;
  }
  const std::vector<nlohmann::json> limits = Events(106);
  ASSERT_FALSE(limits.empty()) << ReadAll(event_log_);
  EXPECT_TRUE(limits.front()["message"].get<std::string>().starts_with(
      "AddStep: too many steps per request"))
      << limits.front();
}

TEST_F(FatalErrorE2ETest, TheRaisedErrorsTextIsTheBodysTextAndNoElement) {
  AddEntries("errors", {{{"address", kHostileError},
                         {"name", "ErrHostile"},
                         {"text", {{"en", " \t<script>alert(\"x\")</script> & 'q' </body>\n"}}},
                         {"code", "0x80041234"}}});
  StartFailingPageLoad({Step("JUX.1.1001.1.32459", kHostileError)});

  const FetchReply reply = Ask("x=1");

  EXPECT_EQ(reply.status, 200) << reply.headers;
  EXPECT_EQ(BodyTextByHtml5lib(reply.body), "<script>alert(\"x\")</script> & 'q' </body>")
      << reply.body;
}

TEST_F(FatalErrorE2ETest, AGenericErrorShowsItsReferenceAndLogsTheDetail) {
  constexpr const char* kGenericError = "JUX.1.2000.1.951";
  constexpr const char* kDetail = "Ledger key k-77 rejected";
  // An error class that takes the flag, a component class that takes the
  // name.
  AddEntries("classes", {{{"address", "JUX.1.2000.1.960"},
                          {"name", "LedgerError"},
                          {"base", {"JUX.1.1.1.407"}},
                          {"attributes", {"JUX.1.1.1.19649"}}},
                         {{"address", "JUX.1.2000.1.961"},
                          {"name", "LedgerComponent"},
                          {"base", {"JUX.1.1.1.44"}},
                          {"attributes", {"JUX.1.1.1.133"}}}});
  AddEntries("objects",
             {{{"address", kGenericError},
               {"class", "JUX.1.2000.1.960"},
               {"name", "ErrLedgerKey"},
               {"names", {{"en", kDetail}}},
               {"values", {{"JUX.1.1.1.19649", true}, {"JUX.1.1.1.144", "JUX.1.2000.1.952"}}}},
              {{"address", "JUX.1.2000.1.952"},
               {"class", "JUX.1.2000.1.961"},
               {"name", "LEDGER"},
               {"values", {{"JUX.1.1.1.133", "Demo Ledger"}}}}});
  const std::filesystem::path telemetry = folder_ / "telemetry.jsonl";
  std::vector<Setting> settings{{"OVT_TELEMETRY_FILE", telemetry.string()}};
  // The host opens the telemetry library by name; under AddressSanitizer,
  // whose dlopen does not search the caller's run path, only the library
  // path finds it in the build.
  if (const char* build = std::getenv("OVT_BUILD_DIR")) {
    settings.emplace_back("LD_LIBRARY_PATH", std::string(build) + "/lib");
  }
  StartFailingPageLoad({Step("JUX.1.1001.1.32459", kGenericError)}, settings);

  const FetchReply reply = Ask("x=1");
  host_.reset();  // the host's files are complete

  const std::vector<nlohmann::json> logged = LoggedErrors(telemetry);
  ASSERT_EQ(logged.size(), 1u) << ReadAll(telemetry);
  EXPECT_EQ(JuxLib::Address::FromID(logged[0][0].get<JuxLib::ObjectId>()).ToString(),
            kGenericError);
  EXPECT_EQ(logged[0][1], kDetail);
  const std::string reference = logged[0][2];
  EXPECT_NE(reference.find("ErrLedgerKey"), std::string::npos) << reference;
  EXPECT_EQ(BodyTextByHtml5lib(reply.body),
            "An error occurred (" + reference + "); it was reported to the administrator.")
      << reply.body;

  const std::string events = ReadAll(event_log_);
  EXPECT_NE(events.find("errorid: " + reference + " errtext: " + kDetail), std::string::npos)
      << events;
  EXPECT_NE(events.find("Demo Ledger"), std::string::npos) << events;
}

TEST_F(FatalErrorE2ETest, TheErrorApplicationAnswersTheFailureInsteadOfTheFatalPage) {
  AddError("JUX.1.2000.1.953", "ErrPageLoad", "The page load failed");
  StartPageLoadWithErrorApplication("JUX.1.2000.1.953", nlohmann::json::array());

  const FetchReply reply = Ask("x=1");

  EXPECT_EQ(reply.status, 200) << reply.headers;
  EXPECT_FALSE(reply.body.starts_with(kHead)) << reply.body;
  EXPECT_EQ(reply.body.find("The page load failed"), std::string::npos) << reply.body;
}

TEST_F(FatalErrorE2ETest, TheErrorApplicationRunsOnceAndItsOwnFailureEndsInTheFatalPage) {
  AddError("JUX.1.2000.1.953", "ErrPageLoad", "The page load failed");
  AddError("JUX.1.2000.1.954", "ErrErrorPage", "The error page failed");
  StartPageLoadWithErrorApplication("JUX.1.2000.1.953",
                                    {Step("JUX.1.1001.1.32459", "JUX.1.2000.1.954")});

  const FetchReply reply = Ask("x=1");

  EXPECT_EQ(reply.status, 200) << reply.headers;
  ASSERT_TRUE(reply.body.starts_with(kHead)) << reply.body;
  EXPECT_EQ(BodyTextByHtml5lib(reply.body), "The error page failed")
      << "the error application's own failure, not run again for it";
}

}  // namespace
