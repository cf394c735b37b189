// The demo's requests over real HTTP (demohost.h).
#include "demohost.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "pageelements.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kBrowser = "User-Agent: Mozilla/5.0 (X11; Linux x86_64) Firefox/133.0";
constexpr const char* kIdle = "JUX.1.2000.1.130";
constexpr const char* kVisits = "JUX.1.2000.1.131";
constexpr const char* kEndless = "JUX.1.2000.1.132";
constexpr const char* kFront = "JUX.1.2000.1.150";
constexpr const char* kDocFields = "JUX.1.2000.1.155";
constexpr const char* kDocValues = "JUX.1.2000.1.170";
constexpr const char* kLibrary = "JUX.1.2000.1.180";
constexpr const char* kDemoSecret = "demo-secret-4711";
constexpr const char* kAnna = "JUX.1.2000.1.200";
constexpr const char* kFormBody = "Content-Type: application/x-www-form-urlencoded";

// The form that answers a view with `answer` ("p1") and sends its state
// parts back ("s1" to "s5").
std::string AnswerForm(const nlohmann::json& shown, int answer) {
  return "p1=" + std::to_string(answer) + StatePartsForm(shown);
}

bool HasHeader(const FetchReply& reply, const std::string& name) {
  return reply.headers.find("\r\n" + name + ":") != std::string::npos;
}

class DemoE2ETest : public DemoHostTest {
 protected:
  // The request to `application` that brings back the state dictionary
  // `state` as the demo's pages would: "s2", and "s1" naming it with an
  // empty index path and the application, tagged for anna under the host's
  // key.
  FetchReply AskWithState(const std::string& application, const JuxLib::CJuxDictionary& state) {
    const std::string query = "xhr=1&ax=" + application;
    const PageStateTagger tagger(ReadAll(state_key_));
    const std::string page = NewPageStateId();
    std::string path;
    std::string tagged;
    EXPECT_EQ(tagger.Tag({kAnna, StatePart::kS1, page, StateClockNow()}, ";2;" + application, path),
              S_OK);
    EXPECT_EQ(tagger.Tag({kAnna, StatePart::kS2, page, StateClockNow()}, state.Backup().GetChars(),
                         tagged),
              S_OK);
    return Keep(Post(url_ + "?" + query,
                     "s1=" + WytGuiBase::EscapeURL(path) + "&s2=" + WytGuiBase::EscapeURL(tagged),
                     std::vector<std::string>{kFormBody}),
                query);
  }
};

TEST_F(DemoE2ETest, APageLoadCarriesTheSecurityHeadersAndIsNotStored) {
  const FetchReply reply = Ask(std::string("ax=") + kIdle);
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_TRUE(HasHeader(reply, "Content-Security-Policy")) << reply.headers;
  EXPECT_TRUE(HasHeader(reply, "X-XSS-Protection")) << reply.headers;
  EXPECT_NE(reply.headers.find("Cache-Control: no-store"), std::string::npos) << reply.headers;
}

TEST_F(DemoE2ETest, TheFrontPageIsWrittenByItsStaticAndRawTextControls) {
  const FetchReply start = Ask(std::string("ax=") + kFront);
  ASSERT_EQ(start.status, 200) << start.body;
  EXPECT_NE(start.headers.find("Content-Type: text/html"), std::string::npos) << start.headers;
  EXPECT_NE(start.body.find("zirkreq.first("), std::string::npos) << start.body;

  const FetchReply page = Ask(std::string("xhr=1&ax=") + kFront);
  ASSERT_EQ(page.status, 200) << page.body;
  const nlohmann::json data = nlohmann::json::parse(page.body, nullptr, false);
  ASSERT_TRUE(data.is_object()) << page.body;
  // The page's items through the flat view: one grid row per item, in
  // order, each entry around its control's element.
  const nlohmann::json& shown = data["p$docBody"]["p$pageData"][0];
  ASSERT_TRUE(shown.contains("f$flatList")) << page.body;
  const nlohmann::json& rows = shown["f$flatList"][0]["f$flatGrid"][0]["f$gridRow"];
  ASSERT_EQ(rows.size(), 3u) << page.body;
  const auto value = [&](std::size_t row) -> const nlohmann::json& {
    return rows[row]["f$gridEntry"][0]["f$viewEntryData"]["f$value"];
  };
  ASSERT_TRUE(value(0).contains("rt$rawText")) << page.body;
  EXPECT_EQ(value(0)["rt$rawText"][0]["_"], "Welcome to the demo")
      << "the headline through the static control";
  EXPECT_EQ(value(0)["rt$rawText"][0]["rt$sanitize"], 1);
  EXPECT_TRUE(value(1).contains("rt$hRule")) << page.body;
  ASSERT_TRUE(value(2).contains("rt$rawText")) << page.body;
  const nlohmann::json& raw = value(2)["rt$rawText"][0];
  const std::string summary = raw["_"];
  EXPECT_NE(summary.find("<p class=\"lead\">"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("<%"), std::string::npos) << "the field name is expanded: " << summary;
  EXPECT_FALSE(raw.contains("rt$sanitize")) << "raw markup";
  const nlohmann::json& infos = shown["f$flatList"][0]["f$flatInfo"];
  ASSERT_EQ(infos.size(), 3u) << page.body;
  EXPECT_EQ(infos[0]["f$id"], "0_0");
  EXPECT_EQ(infos[2]["f$id"], "0_2");
  EXPECT_TRUE(data.contains("p$state1") && data.contains("p$state2")) << page.body;
  EXPECT_EQ(JsonComplaint(), "");

  // The hidden frame holds the same page data between its fixed head and tail.
  constexpr std::string_view kHead =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"
      "</head><body><script type=\"text/javascript\">//<![CDATA[\n"
      "window.parent.zirkctl.switchResponse(";
  constexpr std::string_view kTail = ");\n//]]></script></body></html>";
  const FetchReply frame = Ask(std::string("xhr=2&ax=") + kFront);
  ASSERT_EQ(frame.status, 200) << frame.body;
  ASSERT_TRUE(frame.body.starts_with(kHead) && frame.body.ends_with(kTail)) << frame.body;
  const nlohmann::json framed = nlohmann::json::parse(
      frame.body.substr(kHead.size(), frame.body.size() - kHead.size() - kTail.size()), nullptr,
      false);
  ASSERT_TRUE(framed.is_object()) << frame.body;
  EXPECT_EQ(framed["p$docBody"]["p$pageData"], data["p$docBody"]["p$pageData"]);
}

// The front view shows the article its application was called for, so each
// page header asks for its task menu with the article as the current object:
// the commands carry their class applications on the article's class, and
// the one whose application's hint kind is unwanted there is left out.
TEST_F(DemoE2ETest, TheFrontPageHeadersMenuIsTheArticlesMenu) {
  const FetchReply page = Ask(std::string("xhr=1&ax=") + kFront);
  ASSERT_EQ(page.status, 200) << page.body;
  const nlohmann::json data = nlohmann::json::parse(page.body, nullptr, false);
  const std::vector<nlohmann::json> headers = Elements(data, "docPageHeader");
  ASSERT_EQ(headers.size(), 2u) << page.body;
  for (const nlohmann::json& header : headers) {
    std::vector<std::string> texts;
    std::string mark_app;
    for (const nlohmann::json& entry : Elements(header, "menuEntry")) {
      const std::string text = entry.value("m$text", "");
      texts.push_back(text);
      if (text == "Mark as read") mark_app = entry.value("m$app", "");
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Paste a copy"), 0) << header.dump();
    EXPECT_EQ(mark_app, "JUX.1.2000.1.190") << header.dump();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Show the counter"), texts.end())
        << "the other entries stay: " << header.dump();
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// The start page carries the demo dispatcher's strings in the request's
// language ("lx" or X-OVT-LX, else anna's English) and the terms of the
// languages outside its chain: German falls back to English, so a German
// page carries none.
TEST_F(DemoE2ETest, TheStartPageCarriesTheStringsOfTheRequestsLanguage) {
  constexpr const char* kEnglish =
      R"(var OVTSTR = {"ACTIONS":"Actions","THEME":"Theme","LANGUAGE":"Language",)"
      R"("LOADING":"The page is loading","LANGUAGENAME":"English","THEME470":"Light",)"
      R"("THEME471":"Dark",};)"
      R"(var OVTFOREIGNSTR = {"de":["Akte"]};</script>)";
  constexpr const char* kGerman =
      R"(var OVTSTR = {"ACTIONS":"Aktionen","THEME":"Design","LANGUAGE":"Sprache",)"
      R"("LOADING":"Die Seite wird geladen","LANGUAGENAME":"Deutsch","THEME470":"Hell",)"
      R"("THEME471":"Dunkel",};)"
      R"(var OVTFOREIGNSTR = {};</script>)";
  struct Case {
    std::string query;
    std::vector<std::string> headers;
    const char* strings;
  };
  const Case cases[] = {
      {"", {}, kEnglish},
      {"&lx=JUX.1.1.1.192", {}, kGerman},
      {"", {"X-OVT-LX: JUX.1.1.1.192"}, kGerman},
      // An "lx" that names no language is traced; the default, English, serves.
      {"&lx=JUX.1.2000.1.100", {}, kEnglish},
  };
  for (const Case& c : cases) {
    std::vector<std::string> headers = c.headers;
    headers.push_back(kBrowser);
    const FetchReply start = Ask(std::string("ax=") + kFront + c.query, headers);
    ASSERT_EQ(start.status, 200) << start.body;
    EXPECT_NE(start.body.find(c.strings), std::string::npos) << c.query << "\n" << start.body;
  }
}

TEST_F(DemoE2ETest, AScriptedRequestWithoutAnApplicationIsABadRequest) {
  const FetchReply reply = Ask("xhr=1");
  EXPECT_EQ(reply.status, 400);
  EXPECT_NE(reply.headers.find("400 Bad Request"), std::string::npos) << reply.headers;
}

TEST_F(DemoE2ETest, ABrowserFromAForeignOriginIsRefusedAndLogged) {
  const FetchReply reply =
      Ask(std::string("xhr=1&ax=") + kVisits, {kBrowser, "Origin: https://elsewhere.example"});
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(Events(104).size(), 1u) << "the CSRF refusal";
  // The same browser on the server's own origin passes.
  const std::string own = url_.substr(0, url_.find("/ovt"));
  EXPECT_EQ(Ask(std::string("xhr=1&ax=") + kIdle, {kBrowser, "Origin: " + own}).status, 200);
}

TEST_F(DemoE2ETest, DiscardingWithoutABackupAnswersEmpty) {
  const FetchReply reply = Ask(std::string("xhr=1&op=x&ax=") + kIdle);
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.body.empty()) << reply.body;
}

TEST_F(DemoE2ETest, AClientOfAnotherStateGets428WithTheServersState) {
  const FetchReply reply =
      Ask(std::string("xhr=1&ax=") + kIdle,
          {"X-OVT-ACTIVESTATEID: old-state", "X-OVT-REQUIREDSTATEID: old-state"});
  EXPECT_EQ(reply.status, 428) << reply.body;
  EXPECT_NE(reply.headers.find("X-OVT-ACTIVESTATEID: demo-state-1"), std::string::npos)
      << reply.headers;
  // The demo's own state passes.
  EXPECT_EQ(Ask(std::string("xhr=1&ax=") + kIdle,
                {"X-OVT-ACTIVESTATEID: demo-state-1", "X-OVT-REQUIREDSTATEID: demo-state-1"})
                .status,
            200);
}

TEST_F(DemoE2ETest, VisitsRunsItsStepsOnEveryRequest) {
  for (int run = 0; run < 2; ++run) {
    const FetchReply reply = Ask(std::string("xhr=1&ax=") + kVisits);
    EXPECT_EQ(reply.status, 200) << reply.body;
  }
  EXPECT_EQ(Events(106).size(), 0u) << "no step failed";
}

// The failure of a request from a shown page goes to the page control as
// error values, which the demo's page control does not write yet.
TEST_F(DemoE2ETest, EndlessEndsAtTheStepLimit) {
  const FetchReply reply = Ask(std::string("xhr=1&ax=") + kEndless);
  EXPECT_EQ(reply.body.find("state1"), std::string::npos) << reply.body;
  const std::vector<nlohmann::json> limits = Events(106);
  ASSERT_FALSE(limits.empty());
  EXPECT_TRUE(limits.front()["message"].get<std::string>().starts_with(
      "AddStep: too many steps per request"))
      << limits.front();
}

TEST_F(DemoE2ETest, ARunWhoseStateAsksForTheTraceTracesEachStep) {
  Ask(std::string("xhr=1&ax=") + kVisits);
  EXPECT_EQ(ReadAll(trace_).find("ENTER_EXECUTE"), std::string::npos) << "not asked for";
  JuxLib::CJuxDictionary state = JuxLib::CJuxDictionary::Create();
  ASSERT_EQ(S_OK, state.SetEntryValue("sys_trace", JuxLib::CJuxBoolean::FromBool(true)));
  const FetchReply reply = AskWithState(kVisits, state);
  EXPECT_EQ(reply.status, 200) << reply.body;
  const std::string trace = ReadAll(trace_);
  EXPECT_NE(trace.find("ENTER_EXECUTE"), std::string::npos) << trace;
  EXPECT_NE(trace.find("LEAVE_TONEXT"), std::string::npos) << trace;
  // The IF inside the TRANSACTION's protected steps, in the TRANSACTION's
  // modified scope: depth 3, the index path of TRANSACTION, list, IF.
  EXPECT_NE(trace.find("ENTER_EXECUTE M C [03]:01.00.01 IF           OVTDEMO@1.2000:visitschoose"),
            std::string::npos)
      << trace;
}

// Whether an object element's argument text ("ovtarg") has the nine parts
// the client splits it into at ";".
bool HasNineParts(const nlohmann::json& element) {
  const std::string argument = element.value("b$ovtarg", "");
  return std::count(argument.begin(), argument.end(), ';') == 8;
}

// The document "welcome" shown by the generic field control: the texts of
// its view `docfieldsview`, the object's with its argument text.
TEST_F(DemoE2ETest, TheDocumentFieldsShowTheirTexts) {
  const FetchReply view = Ask(std::string("xhr=1&ax=") + kDocFields);
  ASSERT_EQ(view.status, 200) << view.body;
  const nlohmann::json shown = nlohmann::json::parse(view.body, nullptr, false);
  ASSERT_TRUE(shown.is_object()) << view.body;
  std::vector<std::string> numbers;
  for (const nlohmann::json& number : Elements(shown, "viewNumber")) {
    numbers.push_back(TextOf(number));
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"3", "4.5"})) << view.body;
  std::vector<std::string> strings;
  for (const nlohmann::json& text : Elements(shown, "viewString")) strings.push_back(TextOf(text));
  EXPECT_EQ(strings,
            (std::vector<std::string>{"Welcome to the demo", "Final", "15.01.2024 09:30:00"}))
      << view.body;
  const std::vector<nlohmann::json> objects = Elements(shown, "viewObject");
  ASSERT_EQ(objects.size(), 1u) << view.body;
  EXPECT_EQ(TextOf(objects[0]), "Anna Berg");
  EXPECT_TRUE(HasNineParts(objects[0])) << view.body;
  EXPECT_EQ(Elements(shown, "viewBool").size(), 1u) << view.body;
  EXPECT_TRUE(Elements(shown, "editNumber").empty()) << view.body;
  EXPECT_EQ(JsonComplaint(), "");
}

// The duration, the reminder and the phone number through their own
// controls; the content as its file.
TEST_F(DemoE2ETest, TheDocumentFieldsShowSpansTimesAndPhones) {
  const FetchReply view = Ask(std::string("xhr=1&ax=") + kDocFields);
  ASSERT_EQ(view.status, 200) << view.body;
  const nlohmann::json shown = nlohmann::json::parse(view.body, nullptr, false);
  ASSERT_TRUE(shown.is_object()) << view.body;
  const auto attribute = [](const nlohmann::json& element, const std::string& name) {
    for (const auto& [key, value] : element.items()) {
      const std::size_t at = key.find('$');
      if (at != std::string::npos && key.substr(at + 1) == name) {
        return value.is_string() ? value.get<std::string>() : value.dump();
      }
    }
    return std::string();
  };
  const std::vector<nlohmann::json> spans = Elements(shown, "timeSpan");
  ASSERT_EQ(spans.size(), 1u) << view.body;
  EXPECT_EQ(attribute(spans[0], "d") + attribute(spans[0], "h") + attribute(spans[0], "m") +
                attribute(spans[0], "s"),
            "1234")
      << "93784 seconds: 1 day, 2 hours, 3 minutes, 4 seconds";
  const std::vector<nlohmann::json> stamps = Elements(shown, "timeStamp");
  ASSERT_EQ(stamps.size(), 1u) << view.body;
  EXPECT_EQ(attribute(stamps[0], "time"), "08:30:00");
  const std::vector<nlohmann::json> phones = Elements(shown, "phoneControl");
  ASSERT_EQ(phones.size(), 1u) << view.body;
  EXPECT_EQ(attribute(phones[0], "value1"), "+43 (1) 53410");
  EXPECT_EQ(JsonComplaint(), "");
}

// After the view's branch "Edit", `docfieldsedit` shows the same fields as
// inputs, and each object its argument text ("ovtarg", nine parts).
TEST_F(DemoE2ETest, TheDocumentFieldsThenShowTheirInputs) {
  const FetchReply view = Ask(std::string("xhr=1&ax=") + kDocFields);
  ASSERT_EQ(view.status, 200) << view.body;
  const nlohmann::json shown = nlohmann::json::parse(view.body, nullptr, false);
  ASSERT_TRUE(shown.is_object()) << view.body;
  const std::string form = AnswerForm(shown, 0);
  const FetchReply edit =
      Keep(Post(url_ + "?xhr=1&ax=" + kDocFields, form, std::vector<std::string>{kFormBody}),
           "the edit view");
  ASSERT_EQ(edit.status, 200) << edit.body;
  const nlohmann::json inputs = nlohmann::json::parse(edit.body, nullptr, false);
  ASSERT_TRUE(inputs.is_object()) << edit.body;
  EXPECT_EQ(inputs.value("p$appview", ""), "JUX.1.2000.1.158") << edit.body;
  EXPECT_EQ(JsonComplaint(), "");
  EXPECT_EQ(inputs.value("p$iseditable", 0), 1) << edit.body;
  const std::vector<nlohmann::json> objects = Elements(shown, "viewObject");
  ASSERT_EQ(objects.size(), 1u) << view.body;
  EXPECT_TRUE(HasNineParts(objects[0])) << view.body;
  const std::vector<nlohmann::json> numbers = Elements(inputs, "editNumber");
  ASSERT_EQ(numbers.size(), 2u) << edit.body;
  EXPECT_EQ(TextOf(numbers[0]), "3");
  EXPECT_EQ(TextOf(numbers[1]), "4.5");
  const std::vector<nlohmann::json> choices = Elements(inputs, "editEnum");
  ASSERT_EQ(choices.size(), 1u) << edit.body;
  EXPECT_EQ(choices[0].value("b$intvalue", 0), 2);
  std::vector<std::string> offered;
  for (const nlohmann::json& option : Elements(choices[0], "option")) {
    if (option.contains("c$value")) offered.push_back(TextOf(option));
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"Draft", "Final", "Read"})) << edit.body;
  const std::vector<nlohmann::json> references = Elements(inputs, "editObject");
  ASSERT_EQ(references.size(), 1u) << edit.body;
  EXPECT_EQ(references[0].value("b$value", ""), kAnna);
  EXPECT_EQ(references[0].value("b$defaultstr", ""), "Anna Berg");
  EXPECT_TRUE(HasNineParts(references[0])) << edit.body;
  // The created date with its time, the span, the time of day, the phone
  // number's parts and the body's upload.
  for (const char* input :
       {"editDateTime", "editTime", "timeSpan", "timeStamp", "phoneControl", "editFile"}) {
    EXPECT_EQ(Elements(inputs, input).size(), 1u) << input << ": " << edit.body;
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// The created date's calendar asks its control over HTTP: the client event
// "IV_CALINFO" on the edit view's date field (item 6 of page 0, code 5001)
// answers the calendar and its holidays side by side, the week's day names
// from its first day on, Monday.
TEST_F(DemoE2ETest, TheDateFieldsCalendarAnswersOverHttp) {
  const FetchReply view = Ask(std::string("xhr=1&ax=") + kDocFields);
  ASSERT_EQ(view.status, 200) << view.body;
  const FetchReply edit =
      Keep(Post(url_ + "?xhr=1&ax=" + kDocFields, AnswerForm(nlohmann::json::parse(view.body), 0),
                std::vector<std::string>{kFormBody}),
           "the edit view");
  const nlohmann::json inputs = nlohmann::json::parse(edit.body, nullptr, false);
  ASSERT_TRUE(inputs.is_object()) << edit.body;
  const std::string request = AnswerForm(inputs, 5001) + "&p2=0_6&p3=IV_CALINFO";
  const FetchReply calendar =
      Keep(Post(url_ + "?xhr=1&ax=" + kDocFields, request, std::vector<std::string>{kFormBody}),
           "the calendar");
  ASSERT_EQ(calendar.status, 200) << calendar.body;
  const nlohmann::json answer = nlohmann::json::parse(calendar.body, nullptr, false);
  ASSERT_TRUE(answer.is_object()) << calendar.body;
  EXPECT_EQ(JsonComplaint(), "");
  ASSERT_TRUE(answer.contains("ca$calendarInfo") && answer.contains("ca$calendarHolidayInfo"))
      << "siblings at the top: " << calendar.body;
  const std::vector<nlohmann::json> infos = Elements(answer, "calendarInfo");
  ASSERT_EQ(infos.size(), 1u) << calendar.body;
  EXPECT_EQ(infos[0].value("ca$firstdayofweek", -1), 1) << calendar.body;
  std::vector<std::string> days;
  for (const nlohmann::json& day : Elements(infos[0], "dayString")) days.push_back(TextOf(day));
  EXPECT_EQ(days, (std::vector<std::string>{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                            "Saturday", "Sunday"}))
      << calendar.body;
  EXPECT_EQ(Elements(infos[0], "monthString").size(), 12u) << calendar.body;
  EXPECT_EQ(Elements(answer, "calendarHolidayInfo").size(), 1u) << calendar.body;
}

// `docvalues` shows the value controls of `welcome`: the currency with its
// amount in the reference currency, the label's row per language, the notes
// and the tags as text lines, the string list's choice, the password's mask, the link, the
// rating and the job's progress; no answer carries the stored password.
TEST_F(DemoE2ETest, TheValueControlsShowTheirValues) {
  const FetchReply view = Ask(std::string("xhr=1&ax=") + kDocValues);
  ASSERT_EQ(view.status, 200) << view.body;
  const nlohmann::json shown = nlohmann::json::parse(view.body, nullptr, false);
  ASSERT_TRUE(shown.is_object()) << view.body;
  const std::vector<nlohmann::json> currencies = Elements(shown, "currencyControl");
  ASSERT_EQ(currencies.size(), 1u) << view.body;
  EXPECT_EQ(Elements(currencies[0], "viewNumber").size(), 2u) << view.body;
  const std::vector<nlohmann::json> references = Elements(currencies[0], "viewRefCurrency");
  ASSERT_EQ(references.size(), 1u) << view.body;
  EXPECT_EQ(TextOf(Elements(references[0], "viewString").at(0)), "USD") << view.body;
  EXPECT_EQ(TextOf(Elements(references[0], "viewNumber").at(0)), "13.50") << view.body;
  // The notes, then the tags, each a text of its lines.
  std::vector<std::vector<std::string>> texts;
  for (const nlohmann::json& text : Elements(shown, "viewText")) {
    texts.emplace_back();
    for (const nlohmann::json& line : Elements(text, "textLine"))
      texts.back().push_back(TextOf(line));
  }
  EXPECT_EQ(texts, (std::vector<std::vector<std::string>>{
                       {"First line", "Second line <b>bold?</b>"}, {"intro", "demo"}}))
      << view.body;
  std::vector<std::string> strings;
  for (const nlohmann::json& text : Elements(shown, "viewString")) strings.push_back(TextOf(text));
  EXPECT_NE(std::find(strings.begin(), strings.end(), "Letter"), strings.end()) << view.body;
  EXPECT_NE(std::find(strings.begin(), strings.end(), "*****"), strings.end()) << view.body;
  // The label (its line's "multlanginp=1"): a row per language.
  const std::vector<nlohmann::json> names = Elements(shown, "mLName");
  ASSERT_EQ(names.size(), 1u) << view.body;
  std::vector<std::string> rows;
  for (const nlohmann::json& row : Elements(names[0], "viewLanguageEntry")) {
    rows.push_back(row.value("mn$value", "") + ":" + TextOf(row));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"de:Willkommensnotiz", "en:Welcome note"}))
      << view.body;
  const std::vector<nlohmann::json> links = Elements(shown, "readURLNav");
  ASSERT_EQ(links.size(), 1u) << view.body;
  EXPECT_EQ(links[0].value("u$value", ""), "https://example.org/demo");
  const std::vector<nlohmann::json> ratings = Elements(shown, "rating");
  ASSERT_EQ(ratings.size(), 1u) << view.body;
  const std::vector<nlohmann::json> progress = Elements(shown, "progress");
  ASSERT_EQ(progress.size(), 1u) << view.body;
  EXPECT_EQ(progress[0].value("pr$count", 0), 3) << view.body;
  EXPECT_EQ(progress[0].value("pr$info", ""),
            "Read 1 file<br/>Skipped &lt;old&gt; &amp; broken entry");
  EXPECT_EQ(view.body.find(kDemoSecret), std::string::npos);
  EXPECT_EQ(JsonComplaint(), "");

  // The edit view: the inputs.
  const std::string form = AnswerForm(shown, 0);
  const FetchReply edit =
      Keep(Post(url_ + "?xhr=1&ax=" + kDocValues, form, std::vector<std::string>{kFormBody}),
           "the edit view");
  ASSERT_EQ(edit.status, 200) << edit.body;
  EXPECT_EQ(edit.body.find(kDemoSecret), std::string::npos);
  const nlohmann::json inputs = nlohmann::json::parse(edit.body, nullptr, false);
  ASSERT_TRUE(inputs.is_object()) << edit.body;
  EXPECT_EQ(JsonComplaint(), "");
  EXPECT_EQ(inputs.value("p$iseditable", 0), 1) << edit.body;
  for (const char* input : {"passwordEdit", "editURLNav"}) {
    EXPECT_EQ(Elements(inputs, input).size(), 1u) << input << ": " << edit.body;
  }
  // The notes and the tags as text areas of the rows their lines give.
  std::vector<int> rows_given;
  for (const nlohmann::json& area : Elements(inputs, "editText")) {
    rows_given.push_back(area.value("tt$rows", 0));
  }
  EXPECT_EQ(rows_given, (std::vector<int>{3, 2})) << edit.body;
  // The label's input per language.
  const std::vector<nlohmann::json> name_inputs = Elements(inputs, "editLanguageEntry");
  ASSERT_EQ(name_inputs.size(), 2u) << edit.body;
  EXPECT_EQ(TextOf(Elements(name_inputs[1], "editString").at(0)), "Welcome note") << edit.body;
  // The currency's choice and the string list.
  EXPECT_EQ(Elements(inputs, "editEnum").size(), 2u) << edit.body;
  const std::vector<nlohmann::json> masks = Elements(inputs, "passwordEdit");
  ASSERT_EQ(masks.size(), 1u);
  EXPECT_EQ(masks[0].value("pw$value", ""), "*****");
}

// The folder `reports` as a list of its documents, a column per nested
// item, paged by the configured 10 rows and sorted by anna's stored entry
// ("title:DOWN"): the first page holds the reports 24 to 15, each row with
// its key and its cells, the texts as they are, the others by their value
// controls.
TEST_F(DemoE2ETest, TheLibraryShowsTheFirstPageInTheStoredOrder) {
  const FetchReply view = Ask(std::string("xhr=1&ax=") + kLibrary);
  ASSERT_EQ(view.status, 200) << view.body;
  const nlohmann::json shown = nlohmann::json::parse(view.body, nullptr, false);
  ASSERT_TRUE(shown.is_object()) << view.body;
  const std::vector<nlohmann::json> lists = Elements(shown, "list");
  ASSERT_EQ(lists.size(), 1u) << view.body;
  const nlohmann::json& list = lists[0];
  // A column names its attribute by its column entry's id; its head entry's
  // name is the path's, which a column of one attribute leaves empty.
  std::vector<std::string> columns;
  for (const nlohmann::json& column : Elements(list, "columnEntry")) {
    if (column.contains("l$colid")) columns.push_back(column.value("l$colid", ""));
  }
  EXPECT_EQ(columns, (std::vector<std::string>{"title", "created", "author", "state"}));
  std::vector<std::string> heads;
  for (const nlohmann::json& head : Elements(list, "headEntry")) {
    heads.push_back(head.value("l$caption", "") + ":" +
                    std::to_string(head.value("l$sortmode", -1)));
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"Title:2", "Created:0", "Author:0", "State:0"}));
  const nlohmann::json navigation = list.value("l$navigation", nlohmann::json::object());
  EXPECT_EQ(navigation.value("l$rowcount", 0), 24) << navigation.dump();
  EXPECT_EQ(navigation.value("l$rowindex", -1), 0) << navigation.dump();
  EXPECT_EQ(navigation.value("l$rowsperpage", 0), 10) << navigation.dump();
  const std::vector<nlohmann::json> rows = Elements(list, "listData");
  ASSERT_EQ(rows.size(), 10u) << view.body;
  // The states of the reports 15 to 24.
  const char* const kStates[] = {"Draft", "Final", "Final", "Final", "Draft",
                                 "Draft", "Draft", "Final", "Final", "Final"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int report = 24 - static_cast<int>(i);
    const std::vector<nlohmann::json> cells = Elements(rows[i], "dataEntry");
    ASSERT_EQ(cells.size(), 4u) << rows[i].dump();
    EXPECT_EQ(TextOf(cells[0]), "Quarterly report " + std::to_string(report)) << rows[i].dump();
    EXPECT_EQ(rows[i].value("l$idx", -1), report - 1) << "the row in the folder";
    // The engine's row key is "args"; "key" is the row object's identification,
    // its address.
    const std::string address = "JUX.1.2000.1." + std::to_string(400 + report);
    EXPECT_NE(rows[i].value("l$args", "").find(";" + address + ";"), std::string::npos)
        << rows[i].dump();
    EXPECT_EQ(rows[i].value("l$key", ""), address) << rows[i].dump();
    // The date, the author's name and the state's text by their controls.
    // Report n of the second half-year was created on day n of month n - 12.
    const int month = report - 12;
    EXPECT_EQ(TextOf(Elements(cells[1], "viewString").at(0)),
              std::to_string(report) + (month < 10 ? ".0" : ".") + std::to_string(month) +
                  ".2024 10:00:00")
        << cells[1].dump();
    EXPECT_EQ(TextOf(Elements(cells[2], "viewObject").at(0)),
              report % 2 == 1 ? "Anna Berg" : "Bob Stein")
        << cells[2].dump();
    EXPECT_EQ(TextOf(Elements(cells[3], "viewString").at(0)), kStates[report - 15])
        << cells[3].dump();
  }
  EXPECT_EQ(list.value("l$selectiontype", 0), 3) << "multiple selection";
  EXPECT_EQ(JsonComplaint(), "");
}

// Two rows ticked and posted with the view's branch as the list's "l" field
// of the focused list: the view's scope keeps them as "items_selection" (the
// state part s2 carries it) and the view, shown again, names exactly them.
TEST_F(DemoE2ETest, ASelectionOfTwoRowsIsStoredAndShownAgain) {
  const FetchReply view = Ask(std::string("xhr=1&ax=") + kLibrary);
  ASSERT_EQ(view.status, 200) << view.body;
  const nlohmann::json shown = nlohmann::json::parse(view.body, nullptr, false);
  const std::vector<nlohmann::json> rows = Elements(shown, "listData");
  ASSERT_EQ(rows.size(), 10u) << view.body;
  const std::string list_id = Elements(shown, "list").at(0).value("l$id", "");
  ASSERT_FALSE(list_id.empty()) << view.body;
  // The identification of a row is its row key's second part.
  const auto row_entry = [](const nlohmann::json& row) {
    const std::string key = row.value("l$args", "");
    const std::size_t from = key.find(';') + 1;
    return std::to_string(row.value("l$idx", -1)) + "#" +
           key.substr(from, key.find(';', from) - from);
  };
  const std::string ticked =
      std::to_string(rows[0].value("l$idx", -1)) + ";" + std::to_string(rows[3].value("l$idx", -1));
  const FetchReply posted = Keep(Post(url_ + "?xhr=1&ax=" + kLibrary,
                                      AnswerForm(shown, 0) + "&p2=" + list_id + "&p3=&l" + list_id +
                                          "=" + WytGuiBase::EscapeURL(ticked),
                                      std::vector<std::string>{kFormBody}),
                                 "the posted selection");
  ASSERT_EQ(posted.status, 200) << posted.body;
  const nlohmann::json again = nlohmann::json::parse(posted.body, nullptr, false);
  ASSERT_TRUE(again.is_object()) << posted.body;
  const std::vector<nlohmann::json> lists = Elements(again, "list");
  ASSERT_EQ(lists.size(), 1u) << posted.body;
  EXPECT_EQ(lists[0].value("l$fullselectionstring", ""),
            row_entry(rows[0]) + ";" + row_entry(rows[3]));

  // The scope in the state part s2.
  const PageStateTagger tagger(ReadAll(state_key_));
  TaggedState state;
  const std::string tagged = again.value("p$state2", "");
  ASSERT_EQ(tagger.Verify({kAnna, StatePart::kS2, "", StateClockNow()}, tagged, state),
            TagVerdict::kValid)
      << tagged;
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::Create();
  ASSERT_EQ(dictionary.Restore(std::string(state.text).c_str()), S_OK);
  std::vector<std::string> selected;
  const std::function<void(const JuxLib::CJuxDictionary&)> find =
      [&](const JuxLib::CJuxDictionary& scope) {
        for (std::uint32_t i = 0; i < scope.GetEntryCount(); ++i) {
          const std::string key = scope.GetEntryKey(i).GetChars();
          JuxLib::CJuxValueArray entry;
          ASSERT_EQ(entry.AssignOrEmpty(scope.GetEntry(key.c_str())), S_OK);
          for (std::uint32_t v = 0; v < entry.GetCount(); ++v) {
            const JuxLib::CJuxValue value = entry[v];
            if (key == "items_selection") {
              // The selection is one value: the list of the objects.
              JuxLib::CJuxValueArray objects;
              ASSERT_EQ(objects.AssignOrEmpty(value), S_OK);
              for (std::uint32_t o = 0; o < objects.GetCount(); ++o) {
                selected.push_back(JuxLib::CJuxString::ConvertToString(
                    JuxLib::CJuxObject::FromValue(objects[o]).GetAddress()));
              }
            } else if (value.IsDictionary()) {
              find(JuxLib::CJuxDictionary::FromValue(value));
            }
          }
        }
      };
  find(dictionary);
  EXPECT_EQ(selected, (std::vector<std::string>{"JUX.1.2000.1.424", "JUX.1.2000.1.421"}));
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(DemoE2ETest, EveryJsonAnswerIsStrictJson) {
  Ask("xhr=1");
  Ask(std::string("xhr=1&ax=") + kIdle);
  Ask(std::string("ax=") + kIdle);
  Ask(std::string("xhr=1&ax=") + kVisits);
  Ask(std::string("xhr=1&ax=") + kEndless);
  Ask(std::string("xhr=1&ax=") + kIdle,
      {"X-OVT-ACTIVESTATEID: old-state", "X-OVT-REQUIREDSTATEID: old-state"});
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
