// The demo's edit form `docedit` over real HTTP (demohost.h): a view whose
// target is the form page `docform`, built from the form's layout document,
// every field of `docfields` on its grid with its label in the request's
// language and its stored value.
#include "demohost.h"
#include "pageelements.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kDocEdit = "JUX.1.2000.1.160";
constexpr const char* kGerman = "JUX.1.1.1.192";

// The labels of the grid's entries, in order, each once.
std::vector<std::string> Labels(const nlohmann::json& shown) {
  std::vector<std::string> labels;
  for (const nlohmann::json& entry : Elements(shown, "gridEntry")) {
    const std::string label = entry.value("f$position", "");
    if (!label.empty() && std::find(labels.begin(), labels.end(), label) == labels.end()) {
      labels.push_back(label);
    }
  }
  return labels;
}

class DocEditTest : public DemoHostTest {
 protected:
  nlohmann::json Shown(const std::string& query) {
    const FetchReply view = Ask(query);
    EXPECT_EQ(view.status, 200) << view.body;
    const nlohmann::json shown = nlohmann::json::parse(view.body, nullptr, false);
    EXPECT_TRUE(shown.is_object()) << view.body;
    body_ = view.body;
    return shown;
  }

  std::string body_;
};

TEST_F(DocEditTest, TheFormShowsEachFieldWithItsLabelAndStoredValue) {
  const nlohmann::json shown = Shown(std::string("xhr=1&ax=") + kDocEdit);
  EXPECT_EQ(shown.value("p$appview", ""), "JUX.1.2000.1.163") << body_;
  EXPECT_EQ(shown.value("p$iseditable", 0), 1) << body_;
  EXPECT_EQ(Labels(shown), (std::vector<std::string>{"Title", "Pages", "Score", "Approved", "State",
                                                     "Author", "Created", "Duration", "Reminder",
                                                     "Phone", "Body", "Price", "Tags"}))
      << body_;
  // The values as the fields' controls write them: their inputs are not
  // offered yet, the cells take no changeable rule.
  std::vector<std::string> strings;
  for (const nlohmann::json& text : Elements(shown, "viewString")) strings.push_back(TextOf(text));
  for (const char* text : {"Welcome to the demo", "Final", "15.01.2024 09:30:00"}) {
    EXPECT_NE(std::find(strings.begin(), strings.end(), text), strings.end()) << text;
  }
  std::vector<std::string> numbers;
  for (const nlohmann::json& number : Elements(shown, "viewNumber")) {
    numbers.push_back(TextOf(number));
  }
  EXPECT_EQ(numbers.front(), "3") << body_;
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "4.5"), numbers.end()) << body_;
  const std::vector<nlohmann::json> references = Elements(shown, "viewObject");
  ASSERT_FALSE(references.empty()) << body_;
  EXPECT_EQ(TextOf(references[0]), "Anna Berg");
  for (const char* control : {"viewBool", "timeSpan", "timeStamp", "phoneControl", "viewFile",
                              "currencyControl", "viewText"}) {
    EXPECT_FALSE(Elements(shown, control).empty()) << control << ": " << body_;
  }
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(DocEditTest, TheLabelsFollowTheRequestsLanguage) {
  const nlohmann::json shown = Shown(std::string("xhr=1&ax=") + kDocEdit + "&lx=" + kGerman);
  const std::vector<std::string> labels = Labels(shown);
  ASSERT_FALSE(labels.empty()) << body_;
  EXPECT_EQ(labels.front(), "Titel") << body_;
  EXPECT_EQ(labels.back(), "Schlagworte") << body_;
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
