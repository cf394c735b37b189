// A posted view over real HTTP, on the demo (demohost.h): the document
// fields' edit view posted back URL-encoded and multipart; a value the field's control
// cannot read answers the edit view again with a DocError naming the field,
// the other fields stored and shown; every JSON answer strict. (The demo's
// application commits nothing, so a new run shows the model's values.)
#include "demohost.h"
#include "pageelements.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kDocFields = "JUX.1.2000.1.155";

class PostedViewE2ETest : public DemoHostTest {
 protected:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  enum class Encoding { kUrl, kMultipart };

  // Posts `fields` with "p1" `answer` and the state parts of `page` as "s1"
  // to "s5", as `encoding` says.
  nlohmann::json PostView(const nlohmann::json& page, const std::string& answer, Fields fields,
                          Encoding encoding = Encoding::kUrl, FetchReply* reply = nullptr) {
    fields.insert(fields.begin(), {"p1", answer});
    for (int part = 1; part <= 5; ++part) {
      const std::string key = "p$state" + std::to_string(part);
      fields.emplace_back("s" + std::to_string(part),
                          page.contains(key) ? page[key].get<std::string>() : "");
    }
    const auto [body, type] = encoding == Encoding::kUrl ? UrlEncoded(fields) : Multipart(fields);
    const FetchReply answered =
        Keep(Post(url_ + "?xhr=1&ax=" + kDocFields, body, std::vector<std::string>{type}), body);
    if (reply != nullptr) *reply = answered;
    EXPECT_EQ(answered.status, 200) << answered.body;
    return nlohmann::json::parse(answered.body, nullptr, false);
  }
  static std::pair<std::string, std::string> UrlEncoded(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
      body += (body.empty() ? "" : "&") + name + "=" + WytGuiBase::EscapeURL(value);
    }
    return {body, "Content-Type: application/x-www-form-urlencoded"};
  }
  static std::pair<std::string, std::string> Multipart(const Fields& fields) {
    const std::string boundary = "posted-view-boundary";
    std::string body;
    for (const auto& [name, value] : fields) {
      body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name +
              "\"\r\n\r\n" + value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return {body, "Content-Type: multipart/form-data; boundary=" + boundary};
  }
  // The document fields' view, then its edit view (branch 0 "Edit").
  nlohmann::json OpenEditView() {
    const FetchReply view = Ask(std::string("xhr=1&ax=") + kDocFields);
    EXPECT_EQ(view.status, 200) << view.body;
    const nlohmann::json edit = PostView(nlohmann::json::parse(view.body, nullptr, false), "0", {});
    EXPECT_EQ(edit.value("p$appview", ""), "JUX.1.2000.1.158") << edit.dump();
    return edit;
  }
  static std::vector<std::string> Texts(const nlohmann::json& page, const char* element) {
    std::vector<std::string> texts;
    for (const nlohmann::json& found : Elements(page, element)) texts.push_back(TextOf(found));
    return texts;
  }
};

TEST_F(PostedViewE2ETest, AFieldsReadErrorShowsTheViewAgainWithTheOtherFieldsStored) {
  for (const Encoding encoding : {Encoding::kUrl, Encoding::kMultipart}) {
    SCOPED_TRACE(encoding == Encoding::kUrl ? "URL-encoded" : "multipart");
    const nlohmann::json edit = OpenEditView();
    ASSERT_FALSE(Elements(edit, "editString").empty()) << edit.dump();
    FetchReply reply;
    const nlohmann::json again =
        PostView(edit, "0", {{"f0_0", "Edited & posted"}, {"f0_1", "12x"}}, encoding, &reply);
    ASSERT_TRUE(again.is_object()) << reply.body;
    EXPECT_EQ(again.value("p$appview", ""), "JUX.1.2000.1.158") << "the edit view again";
    const std::vector<nlohmann::json> errors = Elements(again, "docError");
    ASSERT_EQ(errors.size(), 1u) << reply.body;
    EXPECT_EQ(errors[0].value("p$errorfieldid", ""), "0_1") << reply.body;
    EXPECT_EQ(Texts(again, "editString"), std::vector<std::string>{"Edited & posted"})
        << "the title was stored: " << reply.body;
    EXPECT_EQ(Texts(again, "editNumber"), (std::vector<std::string>{"3", "4.5"}))
        << "the pages were not: " << reply.body;
  }
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(PostedViewE2ETest, AnItemsClientEventIsAnsweredByItsControlOnTheViewInPlace) {
  const nlohmann::json edit = OpenEditView();
  FetchReply reply;
  // Code 5001 acts on the focused field, the date "created" (item 6 of page
  // 0), whose control answers its calendar command.
  const nlohmann::json answer =
      PostView(edit, "5001", {{"p2", "0_6"}, {"p3", "IV_CALINFO"}}, Encoding::kUrl, &reply);
  ASSERT_TRUE(answer.is_object()) << reply.body;
  EXPECT_FALSE(Elements(answer, "calendarInfo").empty()) << reply.body;
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
