// The demo's search `docsearch` over real HTTP: its search form over the
// documents, and a posted search answered by the documents it finds, every
// answer strict JSON.
#include "demohost.h"
#include "pageelements.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kDocSearch = "JUX.1.2000.1.490";
constexpr const char* kFormBody = "Content-Type: application/x-www-form-urlencoded";
// The views the search runs through, by their addresses.
constexpr const char* kSearchForm = "JUX.1.2000.1.493";
constexpr const char* kResults = "JUX.1.2000.1.494";

class DocSearchTest : public DemoHostTest {
 protected:
  nlohmann::json FirstView() {
    const FetchReply view = Keep(Ask(std::string("xhr=1&ax=") + kDocSearch), "the search form");
    EXPECT_EQ(view.status, 200) << view.body;
    return nlohmann::json::parse(view.body, nullptr, false);
  }

  // Presses the branch `answer` of the view `shown` with the fields
  // `fields`, as the demo's client posts it; the answer's page data.
  nlohmann::json PostBranch(const nlohmann::json& shown, const std::string& answer,
                            const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
      form += name + "=" + WytGuiBase::EscapeURL(value) + "&";
    }
    form += "p1=" + answer + "&p2=0_0&p3=";
    for (int part = 1; part <= 5; ++part) {
      const std::string key = "p$state" + std::to_string(part);
      const std::string text = shown.contains(key) ? shown[key].get<std::string>() : "";
      form += "&s" + std::to_string(part) + "=" + WytGuiBase::EscapeURL(text);
    }
    const FetchReply reply =
        Keep(Post(url_ + "?xhr=1&ax=" + kDocSearch, form, std::vector<std::string>{kFormBody}),
             "branch " + answer);
    EXPECT_EQ(reply.status, 200) << reply.body;
    const nlohmann::json data = nlohmann::json::parse(reply.body, nullptr, false);
    EXPECT_TRUE(data.is_object()) << reply.body;
    return data;
  }

  static std::string ShownView(const nlohmann::json& data) { return data.value("p$appview", ""); }
};

TEST_F(DocSearchTest, TheFormAsksForATitleAndATextAndSearches) {
  const nlohmann::json form = FirstView();
  EXPECT_EQ(ShownView(form), kSearchForm) << form.dump();
  std::vector<std::string> labels;
  for (const nlohmann::json& entry : Elements(form, "gridEntry")) {
    labels.push_back(entry.value("f$position", ""));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Title", "Text"}));
  const std::vector<nlohmann::json> branches = Elements(form, "branch");
  ASSERT_EQ(branches.size(), 1u) << form.dump();
  EXPECT_EQ(branches[0].value("br$caption", ""), "Search");
  EXPECT_EQ(JsonComplaint(), "");
}

// Nothing found yet: the results of an empty search list every document.
TEST_F(DocSearchTest, AnEmptySearchListsEveryDocument) {
  const nlohmann::json found = PostBranch(FirstView(), "0", {});
  EXPECT_EQ(ShownView(found), kResults) << found.dump();
  const std::vector<std::string> titles = ListTitles(found);
  EXPECT_EQ(titles.size(), 26u) << "welcome, minutes and the 24 reports";
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
