// The demo's search `docsearch` over real HTTP: its search form over the
// documents, and a posted search answered by the documents it finds, every
// answer strict JSON.
#include "pageelements.h"
#include "viewpost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

constexpr const char* kDocSearch = "JUX.1.2000.1.490";
// The views the search runs through, by their addresses.
constexpr const char* kSearchForm = "JUX.1.2000.1.493";
constexpr const char* kResults = "JUX.1.2000.1.494";

class DocSearchTest : public ViewPostTest {
 protected:
  nlohmann::json FirstView() { return Start(kDocSearch); }
  nlohmann::json Search(const nlohmann::json& shown, const PostedFields& fields) {
    return PostBranch(kDocSearch, shown, "0", fields);
  }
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
  const nlohmann::json found = Search(FirstView(), {});
  EXPECT_EQ(ShownView(found), kResults) << found.dump();
  const std::vector<std::string> titles = ListTitles(found);
  EXPECT_EQ(titles.size(), 26u) << "welcome, minutes and the 24 reports";
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
