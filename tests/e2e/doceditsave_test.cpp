// The demo's edit form `docedit` saved over real HTTP: "Save" commits what
// was typed, which a new run shows; a text that does not read (also one a
// browser's input would not take whole) answers the form again with its
// message and commits nothing. Every answer strict JSON.
#include "pageelements.h"
#include "viewpost.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

constexpr const char* kDocEdit = "JUX.1.2000.1.160";
constexpr const char* kSave = "0";

class DocEditSaveTest : public ViewPostTest {
 protected:
  // The texts of the fields of kind `element` (the part after "$"), in
  // order.
  static std::vector<std::string> Texts(const nlohmann::json& data, const std::string& element) {
    std::vector<std::string> texts;
    for (const nlohmann::json& field : Elements(data, element)) texts.push_back(TextOf(field));
    return texts;
  }
  // The text of the first field of kind `element`; "" for none.
  static std::string FirstText(const nlohmann::json& data, const std::string& element) {
    const std::vector<std::string> texts = Texts(data, element);
    return texts.empty() ? "" : texts.front();
  }
  // Presses Save on `shown` with `fields` in one multipart body; a field
  // with a file name is a file.
  struct Part {
    std::string name;
    std::string value;
    std::string file_name;
  };
  nlohmann::json SaveMultipart(const nlohmann::json& shown, std::vector<Part> parts) {
    parts.push_back({"p1", kSave, ""});
    parts.push_back({"p2", "0_0", ""});
    parts.push_back({"p3", "", ""});
    for (int i = 1; i <= 5; ++i) {
      const std::string key = "p$state" + std::to_string(i);
      parts.push_back(
          {"s" + std::to_string(i), shown.contains(key) ? shown[key].get<std::string>() : "", ""});
    }
    const std::string boundary = "----ovtboundary7MA4YWxk";
    std::string body;
    for (const Part& part : parts) {
      body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + part.name + "\"";
      if (!part.file_name.empty()) {
        body += "; filename=\"" + part.file_name + "\"\r\nContent-Type: text/plain";
      }
      body += "\r\n\r\n" + part.value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    const FetchReply reply = Keep(
        Post(url_ + "?xhr=1&ax=" + kDocEdit, body,
             std::vector<std::string>{"Content-Type: multipart/form-data; boundary=" + boundary}),
        "multipart save");
    EXPECT_EQ(reply.status, 200) << reply.body;
    return nlohmann::json::parse(reply.body, nullptr, false);
  }
  static std::vector<std::string> ErrorTexts(const nlohmann::json& data) {
    std::vector<std::string> texts;
    for (const nlohmann::json& error : Elements(data, "docError")) {
      texts.push_back(error.value("p$errortext", ""));
    }
    return texts;
  }
  static std::vector<std::string> ErrorFields(const nlohmann::json& data) {
    std::vector<std::string> fields;
    for (const nlohmann::json& error : Elements(data, "docError")) {
      fields.push_back(error.value("p$errorfieldid", ""));
    }
    return fields;
  }
};

TEST_F(DocEditSaveTest, SaveCommitsAndShowsTheFormAgain) {
  const nlohmann::json saved =
      PostBranch(kDocEdit, Start(kDocEdit), kSave, {{"f0_0", "Saved title"}, {"f0_2", "12"}});
  EXPECT_EQ(ShownView(saved), "JUX.1.2000.1.163") << saved.dump();
  EXPECT_EQ(FirstText(saved, "editString"), "Saved title");
  EXPECT_EQ(FirstText(saved, "editNumber"), "12");
  const nlohmann::json rerun = Start(kDocEdit);
  EXPECT_EQ(FirstText(rerun, "editString"), "Saved title") << "committed: " << rerun.dump();
  EXPECT_EQ(FirstText(rerun, "editNumber"), "12");
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(DocEditSaveTest, ATextThatDoesNotReadIsShownWithItsMessageAndNothingIsCommitted) {
  const struct {
    const char* field;
    const char* typed;
    const char* error_field;
  } cases[] = {{.field = "f0_2", .typed = "12x", .error_field = "0_2"},
               {.field = "f0_2", .typed = "99999999999999999999", .error_field = "0_2"},
               {.field = "f0_9", .typed = "2024-02-30", .error_field = "0_9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const nlohmann::json form = Start(kDocEdit);
    const nlohmann::json again =
        PostBranch(kDocEdit, form, kSave, {{"f0_0", "Never saved"}, {c.field, c.typed}});
    EXPECT_EQ(ErrorFields(again), (std::vector<std::string>{c.error_field})) << again.dump();
    EXPECT_NE(again.dump().find(c.typed), std::string::npos) << "the typed text is kept";
    const nlohmann::json rerun = Start(kDocEdit);
    EXPECT_EQ(Texts(rerun, "editString"), Texts(form, "editString")) << "nothing committed";
    EXPECT_EQ(Texts(rerun, "editNumber"), Texts(form, "editNumber"));
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// The body field beside the tags, the price or the pages, in whatever order
// and encoding the client sends them: every field is stored.
TEST_F(DocEditSaveTest, FieldsInAnyOrderAndEncodingAreAllStored) {
  const nlohmann::json url_form = Start(kDocEdit);
  const nlohmann::json url_saved = PostBranch(
      kDocEdit, url_form, kSave, {{"f0_0", "Saved out of order"}, {"f0_15", ""}, {"f0_2", "13"}});
  EXPECT_TRUE(ErrorFields(url_saved).empty()) << url_saved.dump();
  nlohmann::json rerun = Start(kDocEdit);
  EXPECT_EQ(FirstText(rerun, "editString"), "Saved out of order") << rerun.dump();
  EXPECT_EQ(FirstText(rerun, "editNumber"), "13");

  const std::vector<std::vector<Part>> multipart = {
      {{"f0_0", "Saved with a body file", ""},
       {"f0_18", "alpha\nbeta", ""},
       {"f0_15", "the body", "body.txt"}},
      {{"f0_0", "Saved with a price", ""}, {"f0_15", "", ""}, {"f0_17_1", "5.25", ""}},
  };
  for (const std::vector<Part>& parts : multipart) {
    SCOPED_TRACE(parts[0].value);
    const nlohmann::json saved = SaveMultipart(Start(kDocEdit), parts);
    EXPECT_TRUE(ErrorFields(saved).empty()) << saved.dump();
    rerun = Start(kDocEdit);
    EXPECT_EQ(FirstText(rerun, "editString"), parts[0].value) << "committed: " << rerun.dump();
  }
  EXPECT_NE(rerun.dump().find("5.25"), std::string::npos) << rerun.dump();
  EXPECT_EQ(JsonComplaint(), "");
}

// A name that is no field of the form refuses the whole save with a message
// beside the form, in either encoding; nothing is committed.
TEST_F(DocEditSaveTest, ANameThatIsNoFieldRefusesTheSaveWithAMessage) {
  for (const char* name : {"f0", "f0_-1", "f0_x", "f0_99", "f7_0"}) {
    for (const bool multipart : {false, true}) {
      SCOPED_TRACE(std::string(name) + (multipart ? " multipart" : " URL-encoded"));
      const nlohmann::json form = Start(kDocEdit);
      const nlohmann::json again =
          multipart ? SaveMultipart(form, {{"f0_0", "Never saved", ""}, {name, "1", ""}})
                    : PostBranch(kDocEdit, form, kSave, {{"f0_0", "Never saved"}, {name, "1"}});
      EXPECT_EQ(ErrorFields(again), std::vector<std::string>{std::string(name).substr(1)})
          << again.dump();
      const std::vector<std::string> texts = ErrorTexts(again);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_NE(texts[0].find(std::string("\"") + name + "\", which is no field of this form"),
                std::string::npos)
          << texts[0];
      EXPECT_EQ(Texts(Start(kDocEdit), "editString"), Texts(form, "editString"))
          << "nothing committed";
    }
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// The model's pages warning: shown for a new value, shown again for another
// one typed after it, and a value posted unchanged after its warning is
// committed; nothing is committed while a warning shows.
TEST_F(DocEditSaveTest, AChangedValueIsWarnedAgainAndAnUnchangedOneCommits) {
  const nlohmann::json form = Start(kDocEdit);
  const std::string stored = FirstText(form, "editNumber");
  const std::string warning = "More than 1000 pages: is the number right?";
  nlohmann::json shown = form;
  for (const char* pages : {"1200", "5000"}) {
    SCOPED_TRACE(pages);
    shown = PostBranch(kDocEdit, shown, kSave, {{"f0_0", "Warned"}, {"f0_2", pages}});
    EXPECT_EQ(ErrorTexts(shown), std::vector<std::string>{warning}) << shown.dump();
    EXPECT_EQ(FirstText(shown, "editNumber"), pages);
    EXPECT_EQ(FirstText(Start(kDocEdit), "editNumber"), stored) << "nothing committed";
  }
  const nlohmann::json saved =
      PostBranch(kDocEdit, shown, kSave, {{"f0_0", "Warned"}, {"f0_2", "5000"}});
  EXPECT_TRUE(ErrorTexts(saved).empty()) << saved.dump();
  EXPECT_EQ(FirstText(Start(kDocEdit), "editNumber"), "5000") << "committed";
  EXPECT_EQ(JsonComplaint(), "");
}

// Text that is not UTF-8 is refused with the field's message, nothing
// stored; every answer stays UTF-8 (the strict check of each JSON answer).
TEST_F(DocEditSaveTest, ATitleThatIsNotUtf8IsRefusedAndNothingIsStored) {
  for (const char* typed : {"t\xC0\xAF\xE0\x80\xAF", "t\xFF\xFE\x80", "t\xED\xA0\x80"}) {
    for (const bool multipart : {false, true}) {
      SCOPED_TRACE(WytGuiBase::EscapeURL(typed) + (multipart ? " multipart" : " URL-encoded"));
      const nlohmann::json form = Start(kDocEdit);
      const nlohmann::json again = multipart ? SaveMultipart(form, {{"f0_0", typed, ""}})
                                             : PostBranch(kDocEdit, form, kSave, {{"f0_0", typed}});
      EXPECT_EQ(ErrorFields(again), std::vector<std::string>{"0_0"}) << again.dump();
      const std::vector<std::string> texts = ErrorTexts(again);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_NE(texts[0].find("\"f0_0\": its text is not UTF-8"), std::string::npos) << texts[0];
      EXPECT_EQ(Texts(Start(kDocEdit), "editString"), Texts(form, "editString"))
          << "nothing committed";
    }
  }
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
