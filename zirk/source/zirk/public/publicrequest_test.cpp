#include "public/publicrequest.h"

#include "language/testing/eventlogfile.h"
#include "public/testing/publictest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::ObjectId;

const HttpHeader kPosted{"X-OVT-PUBLICAUTH", "1"};
const HttpHeader kForm{"Content-Type", "application/x-www-form-urlencoded"};

class PublicRequestTest : public PublicTest {
 protected:
  // The cookies a first visit with `password` (none: empty) earns.
  std::string CookiesAfterVisit(const std::string& password) {
    HostResponse response =
        password.empty() ? Serve(Request("/public/T"))
                         : Serve(Request("/public/T", {}, {kPosted, kForm}, "f0_0=" + password));
    checks_.clear();
    return CookiesOf(response);
  }
};

TEST_F(PublicRequestTest, TheURLGivesTokenContextPathAndFurtherSegment) {
  struct Case {
    const char* path;
    const char* token_value;
    ObjectId page_method;
    std::vector<std::string> page_keys;
    const char* cookie_path;
  };
  const std::vector<std::string> all = {"context", "basepath", "tokenpath", "showfeedbackbranch"};
  const Case cases[] = {
      {"/site/PUBLIC/T", "T", JuxId_PublicPageMethod, all, "/public/T"},
      {"/site/public/T/JUX.1.2.3.4/JUX.5.6.7.8", "T/JUX.1.2.3.4/JUX.5.6.7.8",
       JuxId_PublicPageMethod, all, "/public/T"},
      {"/site/public/T/JUX.1.2.3.4/image/JUX.5.6.7.8",
       "T/JUX.1.2.3.4",
       JuxId_PublicSegmentMethod,
       {"context"},
       "/public/T"},
      {"/site/public/T/jux.1.2.3.4", "T", JuxId_PublicSegmentMethod, {"context"}, "/public/T"},
      {"/site/public/T/JUX", "T", JuxId_PublicSegmentMethod, {"context"}, "/public/T"},
      {"/site/shared/T", "", JuxId_PublicPageMethod, all, "/public/"},
  };
  Answer(JuxId_PublicSegmentMethod, JuxId_ErrNotPermitted);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    checks_.clear();
    const HostResponse response = Serve(Request(c.path));
    ASSERT_EQ(checks_.size(), 2u);
    EXPECT_EQ(checks_[0].method, JuxId_PublicTokenCheck);
    EXPECT_EQ(checks_[0].keys, std::vector<std::string>{"token"});
    for (const Check& check : checks_) EXPECT_EQ(check.token_value, c.token_value);
    EXPECT_EQ(checks_[1].method, c.page_method);
    EXPECT_EQ(checks_[1].keys, c.page_keys);
    const std::vector<std::string> cookies = HeaderValues(response, "Set-Cookie");
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_NE(cookies[0].find(std::string("; Path=") + c.cookie_path + ";"), std::string::npos)
        << cookies[0];
  }
}

TEST_F(PublicRequestTest, TheCookiesDecideWhetherTheKernelChecksFirstAndWhatIsWritten) {
  struct Case {
    const char* name;
    std::string cookie;
    bool post;
    std::vector<ObjectId> methods;
    std::vector<std::string> written;
    const char* client = kClient;
  };
  const std::string session = CookiesAfterVisit("");
  const std::string both = CookiesAfterVisit("kept");
  const Case cases[] = {
      {"a first visit",
       "",
       false,
       {JuxId_PublicTokenCheck, JuxId_PublicPageMethod},
       {"ovt-public-session"}},
      {"a first visit that posts",
       "",
       true,
       {JuxId_PublicTokenCheck, JuxId_PublicPageMethod},
       {"ovt-public-session", "ovt-public-password"}},
      {"a session", session, false, {JuxId_PublicPageMethod}, {}},
      {"a session with its password", both, false, {JuxId_PublicPageMethod}, {}},
      {"a session that posts",
       session,
       true,
       {JuxId_HiddenControl, JuxId_PublicPageMethod},
       {"ovt-public-password"}},
      {"a damaged session",
       "ovt-public-session=$",
       false,
       {JuxId_PublicTokenCheck, JuxId_PublicPageMethod},
       {"ovt-public-session"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    checks_.clear();
    std::vector<HttpHeader> headers = {{"Cookie", c.cookie}};
    if (c.post) headers.insert(headers.end(), {kPosted, kForm});
    const HostResponse response =
        Serve(Request("/public/T", {}, headers, c.post ? "f0_0=posted" : "", c.client));
    std::vector<ObjectId> methods;
    for (const Check& check : checks_) methods.push_back(check.method);
    EXPECT_EQ(methods, c.methods);
    std::vector<std::string> written;
    for (const std::string& set : HeaderValues(response, "Set-Cookie")) {
      written.push_back(set.substr(0, set.find('=')));
    }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(response.status, 200);
    // Both calls carry the same password.
    for (const Check& check : checks_) {
      EXPECT_EQ(check.password, c.post ? "posted" : c.cookie == both ? "kept" : "");
    }
  }
}

TEST_F(PublicRequestTest, EachRefusalHasItsStatusPageAndEvent) {
  const EventLogFile events;
  struct Case {
    const char* name;
    ObjectId error;
    std::string query;
    std::vector<HttpHeader> headers;
    std::string body;
    int status;
    const char* content_type;
    const char* holds;  // in the body
    int event;          // 0: none
    int kind;
    bool held;
  };
  const std::vector<HttpHeader> browser = {{"User-Agent", "Mozilla/5.0"}};
  const std::vector<HttpHeader> office = {{"User-Agent", "Microsoft Office Word 2014"}};
  const char* kHtml = "text/html; charset=utf-8";
  const char* kJson = "application/json; charset=utf-8";
  const Case cases[] = {
      {"xhr with a password",
       JuxId_ErrPasswordRequired,
       "xhr=1",
       {kPosted, kForm},
       "f0_0=pw",
       200,
       kJson,
       "{\"p$docError\":[{\"p$errortext\":\"A password is required\"}]}",
       0,
       0,
       true},
      {"xhr without a password",
       JuxId_ErrPasswordRequired,
       "xhr=1",
       {},
       "",
       200,
       kJson,
       "pw$passwordEdit",
       0,
       0,
       false},
      {"a browser", JuxId_ErrPasswordRequired, "", browser, "", 401, kHtml, "pw$passwordEdit", 0, 0,
       false},
      {"an office program", JuxId_ErrPasswordRequired, "", office, "", 200, kHtml,
       "pw$passwordEdit", 0, 0, false},
      {"not permitted", JuxId_ErrNotPermitted, "", browser, "", 404, kHtml, "rt$rawText", 0, 0,
       false},
      {"expired", JuxId_ErrShareExpired, "", browser, "", 404, kHtml, "rt$rawText", 0, 0, false},
      {"unknown", JuxId_ErrShareUnknown, "", browser, "", 404, kHtml, "rt$rawText", 101, 2, false},
      {"another error",
       JuxLib::Meta::kErrNoObject,
       "xhr=1",
       {},
       "",
       404,
       kJson,
       "rt$rawText",
       102,
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(JuxId_PublicTokenCheck, c.error);
    const std::size_t before = events.Records().size();
    const HostResponse response =
        Serve(Request("/public/secrettoken/JUX.1.2.3.4", c.query, c.headers, c.body));
    EXPECT_EQ(result_, S_OK);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(HeaderValues(response, "Content-Type"), std::vector<std::string>{c.content_type});
    EXPECT_NE(response.body.find(c.holds), std::string::npos) << response.body;
    EXPECT_TRUE(HeaderValues(response, "Set-Cookie").empty());
    if (c.held) {
      EXPECT_GE(response.hold.count(), 100);
      EXPECT_LE(response.hold.count(), 499);
    } else {
      EXPECT_EQ(response.hold.count(), 0);
    }
    const std::vector<nlohmann::json> records = events.Records();
    if (c.event == 0) {
      EXPECT_EQ(records.size(), before);
      continue;
    }
    ASSERT_EQ(records.size(), before + 1);
    const nlohmann::json& record = records.back();
    EXPECT_EQ(record["id"], c.event);
    EXPECT_EQ(record["type"], c.kind);
    EXPECT_EQ(record["message"], "Could not process public request");
    EXPECT_EQ(record["details"]["path"], "/public/secr.../JUX.1.2.3.4");
    EXPECT_FALSE(record["details"]["error"].get<std::string>().empty());
  }
}

TEST_F(PublicRequestTest, ARefusedPageCallAnswersLikeARefusedCheck) {
  Answer(JuxId_PublicPageMethod, JuxId_ErrPasswordRequired);
  const HostResponse response = Serve(Request("/public/T", {}, {{"User-Agent", "Mozilla/5.0"}}));
  EXPECT_EQ(response.status, 401);
  EXPECT_NE(response.body.find("pw$passwordEdit"), std::string::npos);
  // The cookies of the passed first check stand.
  EXPECT_EQ(HeaderValues(response, "Set-Cookie").size(), 1u);
}

TEST_F(PublicRequestTest, AParameterItCannotUseAnswersNothing) {
  struct Case {
    const char* name;
    JuxLib::CJuxValue value;
    HRESULT result;
  };
  const Case cases[] = {
      {"unset", JuxLib::CJuxValue(), OLE_E_BLANK},
      {"a string", JuxLib::CJuxString::FromCStr("host"), E_UNEXPECTED},
      {"an interface without pointer", JuxLib::CJuxInterface::FromPointer(nullptr), OLE_E_BLANK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {}, {c.value});
    JuxLib::CJuxObject web;
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(OVTZIRKProcessPublicRequest(&web, &transaction, &method), c.result);
    EXPECT_TRUE(checks_.empty());
  }
}

}  // namespace
