/*
 * Tests the public pages by running the writers against controlled requests and parsing the JSON
 * they produce. The fixture's Written builds a fresh request and PublicUI for each call;
 * ScriptData and FullData use it for the script form and the page load and hand back the parsed
 * page data. Kernel answers are scripted through the action registry, so a test sets its answers
 * and the fixture's fields first and writes the page afterwards. The last test goes through the
 * use case itself and looks at the host's response and the journal.
 */
#include "public/publicframe.h"
#include "public/publicrefusal.h"
#include "public/publicshell.h"
#include "public/publicui.h"
#include "public/publicuiusecase.h"
#include "public/testing/publictest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using nlohmann::json;

// Supplies the inputs that vary between tests as fields, which are read when a page is written.
// Changing one of them has no effect on page data that was already returned.
class PublicPagesTest : public PublicTest {
 protected:
  // A script request's page data, or a page load's start page, as written
  // into `page` of a request with `query`.
  template <class Write>
  std::string Written(const std::string& query, Write write) {
    // The request is declared before the page because the page holds a pointer to its adapter;
    // locals are destroyed in reverse order, so the adapter outlives the page.
    ControlledRequest request(Request("/public/T", query, headers_));
    PublicUI page(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew), &request.adapter,
                  WytGuiBase::AnsiStr(), WytGuiBase::AnsiStr("/public/T"), feedback_);
    WytGuiBase::AnsiStr out;
    EXPECT_EQ(write(page, &out), S_OK);
    // The text is copied into a std::string because out ends with this call.
    return std::string(out.View());
  }

  // The xhr=1 query selects the script form, whose output is the page data itself, so it is parsed
  // without any unwrapping.
  json ScriptData(CJuxValue object = CJuxValue(), const char* caption = "Shelf") {
    return json::parse(Written("xhr=1", [&](PublicUI& page, WytGuiBase::AnsiStr* out) {
      HRESULT hr = WritePublicPageData(page, WytGuiBase::AnsiStr(caption), object);
      if (SUCCEEDED(hr)) hr = WritePublicPageShell(page, out, footers_);
      return hr;
    }));
  }

  // The page data a page load embeds in its start page.
  json FullData(CJuxValue object = CJuxValue()) {
    const std::string page = Written("", [&](PublicUI& ui, WytGuiBase::AnsiStr* out) {
      HRESULT hr = WritePublicPageData(ui, WytGuiBase::AnsiStr(), object);
      if (SUCCEEDED(hr)) hr = WritePublicPageShell(ui, out, footers_);
      return hr;
    });
    // The start page assigns the page data to a script variable as a JSON string literal that
    // holds JSON text. Hence the two parses: the outer one undoes the string's escapes and the
    // inner one reads the data.
    const std::string start = "zirkreq.firstjson = ";
    const std::size_t at = page.find(start);
    EXPECT_NE(at, std::string::npos) << page;
    // The first semicolon followed by a raw line break ends the literal, since a JSON string can
    // hold a line break only in escaped form.
    const std::size_t end = page.find(";\n", at);
    return json::parse(
        json::parse(page.substr(at + start.size(), end - at - start.size())).get<std::string>());
  }

  // Scripts `action` to set parameter `index` to `value` (none: blank).
  static void AnswerAction(JuxLib::ObjectId action, std::uint32_t index, CJuxValue value) {
    // The lambda captures index and value by copy, because the registry runs it later, after this
    // function has returned.
    JuxLib::ActionRegistry::Get().Script(action, [index, value](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, index, JuxLib::CJuxObject(), value);
    });
  }

  static CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

  bool feedback_ = false;
  CJuxValue footers_;
  std::vector<HttpHeader> headers_ = {{"User-Agent", "Mozilla/5.0"}};
};

// Writes the form twice, without and with an object. The blank run pins the values of the plain
// Page and shows that neither a crumb nor client files appear; the second run shows the flag, the
// crumb and the queued event, the last two carrying the same name.
TEST_F(PublicPagesTest, TheScriptFormIsAPlainPageWithTheObjectsCrumb) {
  const json blank = ScriptData();
  EXPECT_EQ(blank["p$caption"], "Shelf");
  EXPECT_EQ(blank["p$uribase"], "/public/T/");
  EXPECT_EQ(blank["p$mode"], 1);
  EXPECT_EQ(blank["p$overlaycnt"], 0);
  // Only the colour is expected: a blank logo must leave its attribute out, not write an empty
  // one.
  EXPECT_EQ(blank["p$headerLayout"], json({{"p$bgcolor", "#f2f4f7"}}));
  EXPECT_TRUE(blank.contains("p$docBody"));
  EXPECT_FALSE(blank.contains("p$breadCrumb"));
  EXPECT_FALSE(blank.contains("p$lookelements")) << "no client files";

  const json shown = ScriptData(Object(kShelf));
  EXPECT_EQ(shown["p$breadcrumb"], 1);
  EXPECT_EQ(shown["p$breadCrumb"],
            json::array({{{"p$object", "JUX.1.510.1.100"}, {"_", "Reading shelf"}}}));
  EXPECT_EQ(
      shown["p$docQueuedEvent"],
      json::array({{{"p$queuedevent", "UpdateDescription"}, {"p$queuedevarg", "Reading shelf"}}}));
}

// Runs the choice of logo through its three outcomes: the look's logo beats the portal's, the
// portal's fills in for a missing one, and with neither there is no attribute. The second case
// also turns the feedback switch on, which must add the PortalHeader.
TEST_F(PublicPagesTest, ThePageLoadIsThePortalFrame) {
  struct Case {
    const char* name;
    CJuxValue look_logo;
    CJuxValue portal_logo;
    bool feedback;
    json logo;  // null: none
  };
  const Case cases[] = {
      {"the look's logo", Text("look.png"), Text("portal.png"), false, "look.png"},
      {"the portal's logo", CJuxValue(), Text("portal.png"), true, "portal.png"},
      {"no logo", CJuxValue(), CJuxValue(), false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The numbers are the positions of the logo among the parameters of each action: 3 for the
    // look, 2 for the portal's logo.
    AnswerAction(JuxId_GetPortalLook, 3, c.look_logo);
    AnswerAction(JuxId_GetPortalLogo, 2, c.portal_logo);
    feedback_ = c.feedback;
    const json data = FullData(Object(kShelf));
    const json& portal = data["po$portalRoot"][0]["po$portal"];
    // A missing logo is turned into a JSON null, so that it can be compared with the nullptr of
    // the third case.
    EXPECT_EQ(portal.contains("po$logo") ? portal["po$logo"] : json(), c.logo);
    EXPECT_EQ(portal.contains("c$portalHeader"), c.feedback);
    EXPECT_FALSE(portal.contains("po$dashboardHeader")) << "no widget";
    EXPECT_EQ(portal["po$headerLayout"], json({{"po$bgcolor", "#f2f4f7"}}));
    // The crumb, without the flag, in the portal's page.
    EXPECT_FALSE(portal["po$page"].contains("po$htm"));
    EXPECT_EQ(portal["po$page"]["p$breadCrumb"][0]["_"], "Reading shelf");
    EXPECT_TRUE(portal["po$page"].contains("p$docBody"));
  }
}

// A client that names no user agent (a script, a monitor) gets its page.
TEST_F(PublicPagesTest, ThePageLoadNeedsNoUserAgent) {
  headers_.clear();
  EXPECT_TRUE(FullData(Object(kShelf))["po$portalRoot"][0].contains("po$portal"));
}

// Uses one footer and a widget answer to check what surrounds the content. The footer a<b must
// come out as a&lt;b, so the markup character is escaped, and the widget must sit in a jQuery
// element inside DashboardHeader.
TEST_F(PublicPagesTest, TheShellClosesTheTreeWithFootersAndClientFiles) {
  footers_ = JuxLib::CJuxValueArray::FromStrings(std::vector<CJuxValue>{Text("a<b")}.data(), 1);
  AnswerAction(JuxId_GetPublicWidget, 2, Text("widget"));
  const json data = FullData();
  const json& portal = data["po$portalRoot"][0]["po$portal"];
  EXPECT_EQ(portal["po$dashboardHeader"]["jq$jQuery"],
            json::array({{{"jq$ctrlname", "OVTZIRK:PublicWidget"}, {"jq$value", "widget"}}}));
  EXPECT_EQ(portal["po$page"]["p$footer"], json::array({"a&lt;b"}));
  // An object that names no client file adds none.
  EXPECT_FALSE(data.contains("p$lookelements")) << data.dump();
  EXPECT_EQ(GetPublicResourceUrls(PublicUI()).dispatcher, "/ovtasp/content/tmp/y/");
}

// Writes the password page with and without a message. Both runs must give the full form, so the
// xhr=3 query must not lead to the short error answer that WritePublicPasswordPage has for script
// requests.
TEST_F(PublicPagesTest, ThePasswordPageAsksOnceAndSaysWhyItAsksAgain) {
  for (const char* message : {"", "A password is required"}) {
    SCOPED_TRACE(message);
    const json data = json::parse(Written("xhr=3", [&](PublicUI& page, WytGuiBase::AnsiStr* out) {
      return WritePublicPasswordPage(page, WytGuiBase::AnsiStr(message), out);
    }));
    // The form is a second Page inside the frame's DocBody, so its caption and mode are read from
    // there and not from the outer Page.
    const json& form = data["p$docBody"]["p$page"];
    EXPECT_EQ(form["p$caption"], "Password");
    EXPECT_EQ(form["p$mode"], 5);
    EXPECT_EQ(form["p$size"], 10);
    const json& body = form["p$docBody"];
    EXPECT_EQ(body["p$defaultbranch"], 0);
    EXPECT_EQ(body.contains("p$docError"), *message != '\0');
    EXPECT_EQ(body["p$pageData"][0]["pw$passwordEdit"], json::array({json::object()}));
    EXPECT_EQ(body["br$branch"][0], json({{"br$arg1", 0},
                                          {"br$caption", "Open"},
                                          {"br$xheadername", "X-OVT-PUBLICAUTH"},
                                          {"br$xheadervalue", "1"}}));
  }
}

// Writes the page twice through the same lambda. The first run finds the kernel's text as raw text
// with its role flag set; then the answer is scripted blank, and DocBody must be present but
// empty.
TEST_F(PublicPagesTest, TheNotFoundPageIsTheFrameAndTheKernelsText) {
  const auto not_found = [this] {
    return json::parse(Written("xhr=1", [](PublicUI& page, WytGuiBase::AnsiStr* out) {
      return WritePublicNotFoundPage(page, out);
    }));
  };
  const json with_text = not_found();
  EXPECT_EQ(with_text["p$caption"], "Not found");
  EXPECT_EQ(with_text["p$docBody"]["p$pageData"][0]["rt$rawText"][0]["rt$userole"], 1);
  AnswerAction(JuxId_GetNotFoundText, 1, CJuxValue());
  EXPECT_EQ(not_found()["p$docBody"], json::object());
}

// Calls the use case with parameter 1 as the request and the table's values after it. Parameter 3
// is the token path, whose absence gives OLE_E_BLANK, and parameter 4 the feedback switch, where 2
// counts as on and a missing value as off.
TEST_F(PublicPagesTest, TheUseCaseTakesItsParametersAndAnswersOnce) {
  struct Case {
    const char* name;
    std::vector<CJuxValue> after_request;  // parameters 2 to 4
    bool string_request;
    HRESULT result;
    bool feedback;
  };
  const Case cases[] = {
      {"all given",
       {CJuxValue(), Text("/public/T"), JuxLib::CJuxInteger::FromInt64(2)},
       false,
       S_OK,
       true},
      {"no feedback switch", {CJuxValue(), Text("/public/T")}, false, S_OK, false},
      {"a blank token path", {Text("/base"), CJuxValue()}, false, OLE_E_BLANK, false},
      {"a string as request", {CJuxValue(), Text("/public/T")}, true, E_UNEXPECTED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlledRequest request(Request("/public/T", "", {{"User-Agent", "Mozilla/5.0"}}));
    std::vector<CJuxValue> parameters = {c.string_request ? Text("x") : request.Value()};
    parameters.insert(parameters.end(), c.after_request.begin(), c.after_request.end());
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {}, parameters);
    JuxLib::CJuxObject shelf = Object(kShelf);
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(OVTZIRKPublicUI(&shelf, &transaction, &method), c.result);
    const HostResponse response = request.host->Finish();
    // A failed call must leave the response without a body, so there are no headers or content to
    // compare.
    if (FAILED(c.result)) {
      EXPECT_TRUE(response.body.empty());
      continue;
    }
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(HeaderValues(response, "Content-Type"),
              std::vector<std::string>{"text/html; charset=utf-8"});
    EXPECT_EQ(response.body.find("c$portalHeader") != std::string::npos, c.feedback);
  }

  // The page that cannot be written still begins and ends event 500.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetHeaderColours,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  ControlledRequest request(Request("/public/T", "xhr=1"));
  JuxLib::CJuxMethod method = JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {},
                                                 {request.Value(), CJuxValue(), Text("/public/T")});
  JuxLib::CJuxObject shelf = Object(kShelf);
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  EXPECT_EQ(OVTZIRKPublicUI(&shelf, &transaction, &method), E_FAIL);
  EXPECT_TRUE(request.host->Finish().body.empty());
  std::vector<int> kinds;
  for (const json& line : journal_.Lines("APMEvent")) {
    if (line["event"] == 500) kinds.push_back(line["kind"]);
  }
  // The table's runs may have logged the same event, so only the last two entries are compared.
  // The size check must be fatal, because end() - 2 needs at least two entries.
  ASSERT_GE(kinds.size(), 2u);
  EXPECT_EQ(std::vector<int>(kinds.end() - 2, kinds.end()), (std::vector<int>{1, 2}));
}

}  // namespace
