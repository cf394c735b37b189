// Request input that cannot be read, over real HTTP: the query and a form
// with the same bad text get the same answer, a multipart body that breaks
// off or names another boundary is refused rather than read in part, and
// every refusal says why without repeating what the request sent and leaves
// no upload behind. What is read is named back as valid UTF-8.
#include "host/testing/fetch.h"
#include "uploadhost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kAlice = "Authorization: Basic YWxpY2U6czNjcmV0";
constexpr const char* kRefused = "The request cannot be read: ";
// Sent in every refused request; no answer may repeat it.
constexpr const char* kSecret = "s3cr3t";

class InputErrorsE2ETest : public UploadHostTest {
 protected:
  std::optional<FetchReply> PostAs(const std::string& body, const std::string& content_type) {
    return Post(url_, body, {kAlice, "Content-Type: " + content_type});
  }
};

void ExpectRefused(const std::optional<FetchReply>& reply, const std::string& reason,
                   const std::string& what) {
  ASSERT_TRUE(reply) << what;
  EXPECT_EQ(reply->status, 400) << what;
  EXPECT_EQ(reply->body, kRefused + reason) << what;
  EXPECT_EQ(reply->body.find(kSecret), std::string::npos) << what;
}

TEST_F(InputErrorsE2ETest, TheQueryAndAFormWithTheSameTextGetTheSameAnswer) {
  struct Case {
    std::string text;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"a=1&b=%zz&c=3&p=s3cr3t", "invalid percent escape at byte 6"},
      {"p=s3cr3t&v=%4", "invalid percent escape at byte 11"},
      {"p=s3cr3t&v=%", "invalid percent escape at byte 11"},
      {"ab%00cd=1&p=s3cr3t", "zero byte in a name at byte 2"},
  };
  for (const Case& c : cases) {
    const std::optional<FetchReply> query = Fetch(url_ + "?" + c.text, {kAlice});
    const std::optional<FetchReply> form = PostAs(c.text, "application/x-www-form-urlencoded");
    ExpectRefused(query, c.reason, "query " + c.text);
    ExpectRefused(form, c.reason, "form " + c.text);
  }
  // A zero byte as it stands can come only in a body.
  ExpectRefused(PostAs(std::string("p=s3cr3t&b\0=2", 13), "text/plain"), "zero byte at byte 10",
                "form with a zero byte");
}

TEST_F(InputErrorsE2ETest, AMultipartBodyIsReadWholeOrRefused) {
  const std::string value = "--b\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\n";
  const std::string file =
      "--b\r\nContent-Disposition: form-data; name=\"up\"; filename=\"x.bin\"\r\n\r\n";
  const std::string no_close = "malformed multipart body: no closing delimiter";
  struct Case {
    std::string what;
    std::string content_type;
    std::string body;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"cut inside a value", "multipart/form-data; boundary=b", value + "s3cr3t and m", no_close},
      {"cut after a delimiter", "multipart/form-data; boundary=b", value + "s3cr3t\r\n--b",
       no_close},
      {"cut inside a file after a whole one", "multipart/form-data; boundary=b",
       file + "s3cr3t\r\n" + file + "s3cr3t and m", no_close},
      {"another boundary than declared", "multipart/form-data; boundary=other",
       value + "s3cr3t\r\n--b--\r\n",
       "malformed multipart body: no delimiter line of the declared boundary"},
      {"no boundary declared", "multipart/form-data", value + "s3cr3t\r\n--b--\r\n",
       "multipart content type without a boundary"},
      {"a part header that does not end", "multipart/form-data; boundary=b",
       file + "1\r\n--b\r\nContent-Disposition: form-data; name=\"s3cr3t\r\n\r\nv\r\n--b--\r\n",
       "malformed multipart body: part 2: Content-Disposition: unterminated quoted string"},
  };
  for (const Case& c : cases) {
    ExpectRefused(PostAs(c.body, c.content_type), c.reason, c.what);
    EXPECT_EQ(RemainingUploads(), std::vector<std::string>{}) << c.what;
  }
}

TEST_F(InputErrorsE2ETest, PartHeadersWithoutABlankAfterTheColonAreRead) {
  const std::optional<FetchReply> reply =
      PostAs("--b\r\ncontent-disposition:form-data;name=\"f\"\r\n\r\nabc\r\n--b--\r\n",
             "multipart/form-data; boundary=b");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200) << reply->body;
  // What the engine reads of it: input/hostinput_test.cpp.
}

TEST_F(InputErrorsE2ETest, NamesThatAreNoUtf8ComeBackAsValidUtf8) {
  const std::optional<FetchReply> reply = Fetch(url_ + "?caf%E9=1&%C3%A9=2", {kAlice});
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200) << reply->body;
  // The names as the engine reads them: input/hostinput_test.cpp.
  EXPECT_EQ(reply->body.find("caf\xE9"), std::string::npos) << "no byte of an invalid sequence";
}

}  // namespace
