#include "entry/requestentry.h"

#include "com/bstr.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/testing/metamodel.h"
#include "request/requestsessionargument.h"
#include "request/testing/fakehost.h"
#include "state/enginestatecache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using TestingHost::FullHost;
using TestingHost::MakeHost;

class RequestEntryTest : public testing::Test {
 protected:
  RequestEntryTest() : host_(MakeHost<FullHost>()) {
    host_->variables["REPLICATIONDIRECTORY"] = testing::TempDir();
  }

  // The kernel's call: the host's request object as parameter 1.
  HRESULT Process(const CJuxValue& parameter) {
    CJuxMethod method = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {parameter});
    CJuxObject object;
    return OVTZIRKProcessRequest(&object, &transaction_, &method);
  }
  HRESULT Process() { return Process(JuxLib::CJuxInterface::FromPointer(host_->GetUnknown())); }

  const TestingHost::Answer& OnlyAnswer() const {
    EXPECT_EQ(host_->answers.size(), 1u);
    return host_->answers.front();
  }

  ComPtr<ComObject<FullHost>> host_;
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(RequestEntryTest, AnswersThePageWithItsStatusAndNoStoreCaching) {
  host_->status = 203;
  EXPECT_EQ(Process(), S_OK);
  const TestingHost::Answer& answer = OnlyAnswer();
  EXPECT_FALSE(answer.error);
  EXPECT_EQ(answer.status_line, "203 Non-Authoritative Information");
  EXPECT_EQ(answer.content_type, "text/html; charset=utf-8");
  EXPECT_NE(answer.body.find("<p>Not signed in.</p>"), std::string::npos) << answer.body;
  EXPECT_EQ(host_->Header("Cache-Control"), "no-store");
  EXPECT_EQ(GetEngineStateCache()->top, nullptr) << "the request's engine state is gone";
}

TEST_F(RequestEntryTest, NamesTheSignedInUserEscaped) {
  JuxLib::Testing::LoadMetaModel();
  std::string error;
  ASSERT_EQ(JuxLib::LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2100.1.1", "name": "ENTRYTEST", "version": "1.2100"}],
      "users": [{"address": "JUX.1.2100.1.2", "name": "ann", "names": {"en": "<b>Ann & Co</b>"}}]
    })",
                                  "fixture", error),
            S_OK)
      << error;
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::CJuxRuntime::GetObjectA("JUX.1.2100.1.2", true)),
            S_OK);
  EXPECT_EQ(Process(), S_OK);
  EXPECT_NE(OnlyAnswer().body.find("Signed in as &lt;b&gt;Ann &amp; Co&lt;/b&gt;."),
            std::string::npos)
      << OnlyAnswer().body;
}

// The page names what the request sent as valid UTF-8, whatever its bytes.
TEST_F(RequestEntryTest, ThePageIsValidUtf8WhateverBytesTheNamesHold) {
  host_->query = "ok%FF=1&caf%C3%A9=2&%C3=3&%ED%A0%80=4&%3Cb%3E=5";
  EXPECT_EQ(Process(), S_OK);
  const std::string& page = OnlyAnswer().body;
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(page)), page) << "the page is valid UTF-8";
  for (const char* item :
       {"<li>query ok\xEF\xBF\xBD length=1</li>", "<li>query caf\xC3\xA9 length=1</li>",
        "<li>query \xEF\xBF\xBD length=1</li>", "<li>query &lt;b&gt; length=1</li>"}) {
    EXPECT_NE(page.find(item), std::string::npos) << item << "\n" << page;
  }
}

// A query that cannot be read fails the request as a form that cannot be
// read does, and the error answer says why.
TEST_F(RequestEntryTest, AQueryThatCannotBeReadGetsTheErrorAnswerSayingWhy) {
  JuxLib::Testing::LoadMetaModel();
  std::string error;
  ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK)
      << error;
  const std::pair<const char*, const char*> cases[] = {
      {"a=1&b=%zz&c=3", "invalid percent escape at byte 6"},
      {"a=%4", "invalid percent escape at byte 2"},
      {"ab%00cd=1", "zero byte in a name at byte 2"}};
  for (const auto& [query, reason] : cases) {
    host_->answers.clear();
    host_->query = query;
    EXPECT_EQ(Process(), S_OK) << query;
    const TestingHost::Answer& answer = OnlyAnswer();
    EXPECT_TRUE(answer.error) << query;
    EXPECT_EQ(answer.status_line, "400 Bad Request") << query;
    EXPECT_EQ(answer.body, std::string("The request cannot be read: ") + reason);
  }
}

TEST_F(RequestEntryTest, KeepsTheSessionArgumentOfTheRequestForTheThread) {
  host_->variables["HTTP_X_OVT_SESSIONARGUMENT"] = "tab-9";
  EXPECT_EQ(Process(), S_OK);
  EXPECT_EQ(GetThreadSessionArgument().View(), "tab-9");
  EXPECT_EQ(host_->Header("X-OVT-SESSIONARGUMENT"), "tab-9");
}

TEST_F(RequestEntryTest, WithoutAHostChannelNothingIsAnswered) {
  EXPECT_TRUE(FAILED(Process(CJuxValue())));
  EXPECT_TRUE(FAILED(Process(JuxLib::CJuxString::FromCStr("no host"))));
  EXPECT_TRUE(host_->answers.empty());
}

TEST_F(RequestEntryTest, WithoutItsTemporaryDirectoryTheRequestEndsUnanswered) {
  host_->variables.erase("REPLICATIONDIRECTORY");
  EXPECT_TRUE(FAILED(Process()));
  EXPECT_TRUE(host_->answers.empty());
}

TEST_F(RequestEntryTest, AResponseThatCannotBeWrittenGetsTheErrorAnswer) {
  host_->add_header_result = E_ACCESSDENIED;
  EXPECT_EQ(Process(), S_OK);
  const TestingHost::Answer& answer = OnlyAnswer();
  EXPECT_TRUE(answer.error);
  EXPECT_EQ(answer.status_line, "400 Bad Request");
}

TEST_F(RequestEntryTest, AClientThatWentAwayGetsNoErrorAnswer) {
  host_->send_result = HRESULT_FROM_WIN32(0x2746);
  EXPECT_EQ(Process(), HRESULT_FROM_WIN32(0x2746));
  EXPECT_FALSE(OnlyAnswer().error);
}

}  // namespace
