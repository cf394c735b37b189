// A posted view over real HTTP, on the demo (demohost.h), its bodies made as
// scripts and browsers make them (python3's urllib.parse.urlencode, node's
// FormData): the document fields' edit view posted back, a value the
// field's control cannot read answering the edit view again with a DocError
// naming the field, the other fields stored and shown; the demo's saved
// document (`docsaved`, which commits after its edit view) storing what was
// posted for a new run to show, its tags' text area a tag per line, and
// leaving its document as it was when a field was refused, and a warning
// shown once; every JSON answer strict.
#include "demohost.h"
#include "pageelements.h"
#include "wytgui/base64.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kDocFields = "JUX.1.2000.1.155";
constexpr const char* kDocSaved = "JUX.1.2000.1.81";
constexpr const char* kDocEdit = "JUX.1.2000.1.160";

// What `command` prints on its standard output.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
  }
  return out;
}

class PostedViewE2ETest : public DemoHostTest {
 protected:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  enum class Encoding { kUrl, kMultipart };

  // Posts `fields` with "p1" `answer` and the state parts of `page` as "s1"
  // to "s5" to the application `application`, as `encoding` says.
  nlohmann::json PostView(const nlohmann::json& page, const std::string& answer, Fields fields,
                          Encoding encoding = Encoding::kUrl, FetchReply* reply = nullptr,
                          const char* application = kDocFields) {
    fields.insert(fields.begin(), {"p1", answer});
    for (int part = 1; part <= 5; ++part) {
      const std::string key = "p$state" + std::to_string(part);
      fields.emplace_back("s" + std::to_string(part),
                          page.contains(key) ? page[key].get<std::string>() : "");
    }
    const auto [body, type] = Encode(fields, encoding);
    const FetchReply answered = Keep(Post(url_ + "?xhr=1&ax=" + application, body,
                                          std::vector<std::string>{"Content-Type: " + type}),
                                     body);
    if (reply != nullptr) *reply = answered;
    EXPECT_EQ(answered.status, 200) << answered.body;
    return nlohmann::json::parse(answered.body, nullptr, false);
  }
  // The body and its content type, made by python3 (URL-encoded) or node
  // (multipart) from the pairs handed over as JSON.
  std::pair<std::string, std::string> Encode(const Fields& fields, Encoding encoding) const {
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& [name, value] : fields) pairs.push_back({name, value});
    const std::filesystem::path input = folder_ / "posted-fields.json";
    std::ofstream(input) << pairs.dump();
    if (encoding == Encoding::kUrl) {
      return {Output("/usr/bin/python3 -c 'import json, sys, urllib.parse; "
                     "sys.stdout.write(urllib.parse.urlencode([tuple(p) for p in "
                     "json.load(sys.stdin)]))' < " +
                     input.string()),
              "application/x-www-form-urlencoded"};
    }
    const nlohmann::json bodies = nlohmann::json::parse(
        Output("node " OVT_SOURCE_DIR "/zirk/source/zirk/viewtree/testing/postedforms.mjs < " +
               input.string()),
        nullptr, false);
    for (const nlohmann::json& made : bodies) {
      if (made.value("kind", "") != "node multipart") continue;
      std::string body;
      EXPECT_TRUE(WytGuiBase::B64Str2Binary(made.value("body", ""), body));
      return {body, made.value("contentType", "")};
    }
    ADD_FAILURE() << "node made no multipart body";
    return {};
  }
  // A new run of the saved document: its edit view.
  nlohmann::json RunDocSaved() {
    const FetchReply view = Ask(std::string("xhr=1&ax=") + kDocSaved);
    EXPECT_EQ(view.status, 200) << view.body;
    const nlohmann::json page = nlohmann::json::parse(view.body, nullptr, false);
    EXPECT_EQ(page.value("p$appview", ""), "JUX.1.2000.1.620") << view.body;
    return page;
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
    EXPECT_EQ(Texts(again, "editNumber"), (std::vector<std::string>{"12x", "4.5"}))
        << "the refused text is shown for correction, the score as it was: " << reply.body;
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

TEST_F(PostedViewE2ETest, PostedValuesAreCommittedAndANewRunShowsThem) {
  const struct {
    Encoding encoding;
    const char* title;
    const char* pages;
    const char* created;
  } cases[] = {{Encoding::kUrl, "Saved & sent", "12", "20.12.2026"},
               {Encoding::kMultipart, "Sent, saved", "21", "01.02.2027"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding == Encoding::kUrl ? "URL-encoded" : "multipart");
    const nlohmann::json edit = RunDocSaved();
    FetchReply reply;
    const nlohmann::json saved =
        PostView(edit, "0", {{"f0_0", c.title}, {"f0_1", c.pages}, {"f0_2", c.created}}, c.encoding,
                 &reply, kDocSaved);
    ASSERT_TRUE(saved.is_object()) << reply.body;
    EXPECT_TRUE(Elements(saved, "docError").empty()) << reply.body;
    const nlohmann::json again = RunDocSaved();
    EXPECT_EQ(Texts(again, "editString").at(0), c.title) << again.dump();
    EXPECT_EQ(Texts(again, "editNumber"), std::vector<std::string>{c.pages}) << again.dump();
    const std::vector<nlohmann::json> dates = Elements(again, "editDateTime");
    ASSERT_EQ(dates.size(), 1u) << again.dump();
    EXPECT_EQ(dates[0].value("ca$date", ""), c.created) << again.dump();
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// The tags (a list of strings) in one text area: each line typed is a tag,
// an empty line a tag of one blank; node's multipart body ends its lines
// with CRLF, as browsers do, and no tag keeps the CR.
TEST_F(PostedViewE2ETest, ATextAreaOverTheTagsStoresALinePerTag) {
  const struct {
    Encoding encoding;
    const char* typed;
    std::vector<std::string> tags;
  } cases[] = {{Encoding::kUrl, "x\n\ny", {"x", " ", "y"}},
               {Encoding::kMultipart, "a\nb\n\nc", {"a", "b", " ", "c"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const nlohmann::json edit = RunDocSaved();
    FetchReply reply;
    const nlohmann::json saved =
        PostView(edit, "0", {{"f0_3", c.typed}}, c.encoding, &reply, kDocSaved);
    ASSERT_TRUE(saved.is_object()) << reply.body;
    EXPECT_TRUE(Elements(saved, "docError").empty()) << reply.body;
    const nlohmann::json again = RunDocSaved();
    const std::vector<nlohmann::json> areas = Elements(again, "editText");
    ASSERT_EQ(areas.size(), 1u) << again.dump();
    EXPECT_EQ(Texts(areas[0], "textLine"), c.tags) << again.dump();
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// A page's state parts continue only the application whose run made them:
// posted to another application's address they are refused, nothing run.
TEST_F(PostedViewE2ETest, ASavedDocumentsPartsPostedToTheEditFormsAddressAreRefused) {
  const nlohmann::json edit = RunDocSaved();
  const std::vector<std::string> titles = Texts(edit, "editString");
  FetchReply reply;
  const nlohmann::json answer =
      PostView(edit, "0", {{"f0_0", "Saved elsewhere"}}, Encoding::kUrl, &reply, kDocEdit);
  EXPECT_FALSE(answer.contains("p$state1")) << reply.body;
  EXPECT_NE(reply.body.find("The page cannot be continued"), std::string::npos) << reply.body;
  EXPECT_EQ(Texts(RunDocSaved(), "editString"), titles) << "nothing committed";
  // Its own address still takes them.
  const nlohmann::json saved =
      PostView(edit, "0", {{"f0_0", "Saved at home"}}, Encoding::kUrl, &reply, kDocSaved);
  EXPECT_TRUE(Elements(saved, "docError").empty()) << reply.body;
  EXPECT_EQ(Texts(RunDocSaved(), "editString").at(0), "Saved at home");
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(PostedViewE2ETest, ABadIntegerAndABadDateAnswerTheViewAgainAndLeaveTheDocumentUnchanged) {
  const nlohmann::json edit = RunDocSaved();
  const std::vector<std::string> titles = Texts(edit, "editString");
  const std::vector<std::string> numbers = Texts(edit, "editNumber");
  FetchReply reply;
  const nlohmann::json again =
      PostView(edit, "0", {{"f0_0", "Never saved"}, {"f0_1", "12x"}, {"f0_2", "the day after"}},
               Encoding::kMultipart, &reply, kDocSaved);
  ASSERT_TRUE(again.is_object()) << reply.body;
  EXPECT_EQ(again.value("p$appview", ""), "JUX.1.2000.1.620") << "the edit view again";
  std::vector<std::string> fields;
  for (const nlohmann::json& error : Elements(again, "docError")) {
    fields.push_back(error.value("p$errorfieldid", ""));
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"0_1", "0_2"})) << reply.body;
  const nlohmann::json rerun = RunDocSaved();
  EXPECT_EQ(Texts(rerun, "editString"), titles) << "nothing was committed: " << rerun.dump();
  EXPECT_EQ(Texts(rerun, "editNumber"), numbers) << rerun.dump();
  EXPECT_EQ(JsonComplaint(), "");
}

// The pages' validate rule accepts more than 1000 pages with a remark: the
// kernel's error line is a warning, shown once beside its field; the same
// post again goes on and commits.
TEST_F(PostedViewE2ETest, AWarningShowsTheViewOnceAndTheSamePostAgainGoesOn) {
  const nlohmann::json edit = RunDocSaved();
  const Fields fields = {{"f0_0", "Long read"}, {"f0_1", "1200"}, {"f0_2", "03.03.2027"}};
  FetchReply reply;
  const nlohmann::json warned = PostView(edit, "0", fields, Encoding::kUrl, &reply, kDocSaved);
  ASSERT_TRUE(warned.is_object()) << reply.body;
  EXPECT_EQ(warned.value("p$appview", ""), "JUX.1.2000.1.620") << "the edit view again";
  const std::vector<nlohmann::json> errors = Elements(warned, "docError");
  ASSERT_EQ(errors.size(), 1u) << reply.body;
  EXPECT_EQ(errors[0].value("p$errorfieldid", ""), "0_1");
  EXPECT_NE(reply.body.find("is the number right?"), std::string::npos) << reply.body;
  EXPECT_NE(Texts(RunDocSaved(), "editNumber"), std::vector<std::string>{"1200"})
      << "nothing is committed while the warning stands";
  const nlohmann::json confirmed = PostView(warned, "0", fields, Encoding::kUrl, &reply, kDocSaved);
  ASSERT_TRUE(confirmed.is_object()) << reply.body;
  EXPECT_TRUE(Elements(confirmed, "docError").empty()) << reply.body;
  EXPECT_EQ(Texts(RunDocSaved(), "editNumber"), std::vector<std::string>{"1200"});
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
