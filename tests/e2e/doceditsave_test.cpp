// The demo's edit form `docedit` saved over real HTTP: "Save" commits what
// was typed, which a new run shows; a text that does not read (also one a
// browser's input would not take whole) answers the form again with its
// message and commits nothing. Every answer strict JSON.
#include "pageelements.h"
#include "viewpost.h"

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

}  // namespace
