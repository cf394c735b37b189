// The demo's search `docsearch` over real HTTP: its search form over the
// documents, a posted title or free text answered by the documents that
// match, and the query kept in "sys_query" for the next request; every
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

// A title posted in the title field answers the documents of that title.
// The query stays with the run as "sys_query": a new search that posts no
// field finds the same documents.
TEST_F(DocSearchTest, ATitleFindsItsDocumentsAndItsQueryStaysForTheNextRequest) {
  const std::vector<std::string> minutes = {"Minutes of the first meeting"};
  const nlohmann::json found =
      Search(FirstView(), {{"f0_0_1", "1"}, {"f0_0_2", "Minutes of the first meeting"}});
  EXPECT_EQ(ShownView(found), kResults) << found.dump();
  EXPECT_EQ(ListTitles(found), minutes);

  const nlohmann::json again = PostBranch(kDocSearch, found, "0", {});
  EXPECT_EQ(ShownView(again), kSearchForm) << again.dump();
  const nlohmann::json kept = Search(again, {});
  EXPECT_EQ(ListTitles(kept), minutes) << "the kept query: " << kept.dump();
  EXPECT_EQ(JsonComplaint(), "");
}

// Every word of the free text anywhere in the notes, in any order.
TEST_F(DocSearchTest, TheFreeTextFindsTheDocumentsHoldingItsWords) {
  const nlohmann::json found = Search(FirstView(), {{"f0_1_1", "16"}, {"f0_1_2", "second first"}});
  EXPECT_EQ(ListTitles(found), (std::vector<std::string>{"Welcome to the demo"}));
  const nlohmann::json none =
      Search(PostBranch(kDocSearch, found, "0", {}), {{"f0_1_1", "16"}, {"f0_1_2", "third"}});
  EXPECT_EQ(ListTitles(none), (std::vector<std::string>{}));
  EXPECT_EQ(JsonComplaint(), "");
}

// Each field posts its operator ("_1") and value ("_2"): the condition
// they name is searched.
TEST_F(DocSearchTest, EachFieldsOperatorAndValueNameTheDocumentsFound) {
  const struct {
    PostedFields fields;
    std::size_t count;
    const char* first;
  } cases[] = {
      {{{"f0_0_1", "8"}, {"f0_0_2", "Quarterly report 1"}}, 10, "Quarterly report 10"},
      {{{"f0_0_1", "1"}, {"f0_0_2", "*report 2?"}}, 5, "Quarterly report 20"},
      {{{"f0_0_1", "2"}, {"f0_0_2", "Quarterly*"}}, 2, "Welcome to the demo"},
      {{{"f0_0_1", "10"}, {"f0_0_2", "first"}}, 1, "Minutes of the first meeting"},
      {{{"f0_0_1", "1"}, {"f0_0_2", "a\" OR $ = \"b"}}, 0, nullptr},
      {{{"f0_0_1", "3"}, {"f0_0_2", ""}}, 26, "Welcome to the demo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields.back().second);
    const std::vector<std::string> titles = ListTitles(Search(FirstView(), c.fields));
    EXPECT_EQ(titles.size(), c.count);
    if (c.first != nullptr && !titles.empty()) EXPECT_EQ(titles.front(), c.first);
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// A value that does not read (an operator that is no code, a title longer
// than the field takes) answers the form with the field's message; nothing
// is searched.
TEST_F(DocSearchTest, AValueThatDoesNotReadAnswersTheFormWithItsMessage) {
  for (const PostedFields& fields :
       {PostedFields{{"f0_0_1", "17"}, {"f0_0_2", "Minutes"}},
        PostedFields{{"f0_0_1", "1"}, {"f0_0_2", std::string(300, 'x')}}}) {
    SCOPED_TRACE(fields.front().second);
    const nlohmann::json again = Search(FirstView(), fields);
    EXPECT_EQ(ShownView(again), kSearchForm) << again.dump();
    std::vector<std::string> error_fields;
    for (const nlohmann::json& error : Elements(again, "docError")) {
      error_fields.push_back(error.value("p$errorfieldid", ""));
    }
    // The title field's entry that was being read.
    ASSERT_EQ(error_fields.size(), 1u) << again.dump();
    EXPECT_TRUE(error_fields[0].starts_with("0_0")) << error_fields[0];
  }
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
