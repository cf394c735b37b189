// The demo's list `library` over real HTTP, its client events posted as the
// posted values reader reads them ("p1" 5001 acts on the focused item, "p2"
// the list's place, "p3" the event): a page turned, the column menu, a sort
// saved for the user and a grouping, each answered in place and every
// answer strict JSON; an answer's state parts posted with the next event.
#include "demohost.h"
#include "pageelements.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kLibrary = "JUX.1.2000.1.180";

class ListRequestsE2ETest : public DemoHostTest {
 protected:
  nlohmann::json FirstView() {
    const FetchReply view = Ask(std::string("xhr=1&ax=") + kLibrary);
    EXPECT_EQ(view.status, 200) << view.body;
    return nlohmann::json::parse(view.body, nullptr, false);
  }

  // Posts the list's client event `event` on the view `shown`, as the demo's
  // client does; the answer's page data.
  nlohmann::json PostEvent(const nlohmann::json& shown, const std::string& event) {
    return PostEventTo(ListId(shown), shown, event);
  }

  static std::string ListId(const nlohmann::json& shown) {
    const std::vector<nlohmann::json> lists = Elements(shown, "list");
    EXPECT_EQ(lists.size(), 1u) << shown.dump();
    return lists.empty() ? "" : lists[0].value("l$id", "");
  }

  // Posts the client event `event` of the list or tree `target` with the
  // state parts of `parts`, the page or the answer that gave them last.
  nlohmann::json PostEventTo(const std::string& target, const nlohmann::json& parts,
                             const std::string& event) {
    return PostListEvent(kLibrary, target, event, parts);
  }

  // The titles of the reports `from` to `till`, upwards or downwards.
  static std::vector<std::string> Reports(int from, int till) {
    std::vector<std::string> titles;
    const int step = from <= till ? 1 : -1;
    for (int n = from; n != till + step; n += step) {
      titles.push_back("Quarterly report " + std::string(n < 10 ? "0" : "") + std::to_string(n));
    }
    return titles;
  }

  // The shelves' folder "Archive" in the tree "0_1" as the demo's client
  // names it: its place, its level, its verb's key, its object and its
  // parent's.
  static constexpr const char* kTree = "0_1";
  static constexpr const char* kArchive =
      "HANDLENODE:0_1_1;1;-JUX.1.2000.1.432-JUX.1.2000.1.434;JUX.1.2000.1.434;JUX.1.2000.1.432;;;";

  // The node of the archive a page or an answer holds; null when none.
  static nlohmann::json ArchiveNode(const nlohmann::json& answer) {
    for (const nlohmann::json& node : Elements(answer, "node")) {
      if (node["t$treeValue"].value("t$header", "") == "Archive") return node;
    }
    ADD_FAILURE() << "no archive in " << answer.dump();
    return nullptr;
  }

  // The archive's node in an answer: whether it is shown open, and the
  // headers of its sub-folders.
  static std::pair<bool, std::vector<std::string>> Archive(const nlohmann::json& answer) {
    const nlohmann::json node = ArchiveNode(answer);
    if (node.is_null()) return {};
    const int state = node.value("t$state", 0);
    std::vector<std::string> folders;
    if (node.contains("t$children")) {
      for (const nlohmann::json& child : Elements(node["t$children"], "treeValue"))
        folders.push_back(child.value("t$header", ""));
    }
    return {state == 1 || state == 3, folders};
  }

  // The fields of the archive's argument record ("ovtarg").
  static std::vector<std::string> ArchiveRecord(const nlohmann::json& answer) {
    const nlohmann::json node = ArchiveNode(answer);
    const std::string record = node.is_null() ? "" : node["t$treeValue"].value("t$ovtarg", "");
    std::vector<std::string> fields(1);
    for (const char c : record) {
      if (c == ';') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    return fields;
  }

  static std::vector<int> SortModes(const nlohmann::json& data) {
    std::vector<int> modes;
    for (const nlohmann::json& head : Elements(data, "headEntry")) {
      modes.push_back(head.value("l$sortmode", -1));
    }
    return modes;
  }
};

// "NAV_LOAD" with the position 10 of 24 rows answers the list again from
// its 11th row: the reports 14 to 5 in anna's order (titles downwards).
TEST_F(ListRequestsE2ETest, APageRequestAnswersTheListFromItsRow) {
  const nlohmann::json answer = PostEvent(FirstView(), "NAV_LOAD:10|24");
  const std::vector<nlohmann::json> navigation = Elements(answer, "navigation");
  ASSERT_EQ(navigation.size(), 1u) << answer.dump();
  EXPECT_EQ(navigation[0].value("l$rowindex", -1), 10) << navigation[0].dump();
  EXPECT_EQ(navigation[0].value("l$rowcount", 0), 24) << navigation[0].dump();
  EXPECT_EQ(ListTitles(answer), Reports(14, 5));
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(ListRequestsE2ETest, TheColumnMenuAnswersAMenuOfTheHeadsCommands) {
  const nlohmann::json answer = PostEvent(FirstView(), "COLMENU:title|true");
  const std::vector<nlohmann::json> menus = Elements(answer, "menu");
  ASSERT_EQ(menus.size(), 1u) << answer.dump();
  std::vector<std::string> callbacks;
  for (const nlohmann::json& entry : Elements(menus[0], "menuEntry")) {
    callbacks.push_back(entry.value("m$callback", ""));
  }
  for (const char* expected : {"SORTUP:title", "SORTDN:title", "SORTUP:title:1"}) {
    EXPECT_NE(std::find(callbacks.begin(), callbacks.end(), expected), callbacks.end())
        << expected << " in " << menus[0].dump();
  }
  EXPECT_TRUE(Elements(answer, "listData").empty()) << "a menu is no list: " << answer.dump();
  EXPECT_EQ(JsonComplaint(), "");
}

// Sorted ascending then descending by title: the answer shows the order,
// and a new run of the view, the first request again, still shows it (the
// sort entry was saved for anna under the list's settings key).
TEST_F(ListRequestsE2ETest, ASortIsAnsweredAndKeptForTheUsersNextRun) {
  const nlohmann::json up = PostEvent(FirstView(), "SORTUP:title");
  EXPECT_EQ(SortModes(up), (std::vector<int>{1, 0, 0, 0})) << up.dump();
  EXPECT_EQ(ListTitles(up), Reports(1, 10));
  EXPECT_EQ(ListTitles(FirstView()), Reports(1, 10)) << "the new run is sorted upwards";

  const nlohmann::json down = PostEvent(FirstView(), "SORTDN:title");
  EXPECT_EQ(SortModes(down), (std::vector<int>{2, 0, 0, 0})) << down.dump();
  EXPECT_EQ(ListTitles(down), Reports(24, 15));
  const nlohmann::json again = FirstView();
  EXPECT_EQ(SortModes(again), (std::vector<int>{2, 0, 0, 0})) << again.dump();
  EXPECT_EQ(ListTitles(again), Reports(24, 15));
  EXPECT_EQ(JsonComplaint(), "");
}

// Grouped by state: a group head per state, Draft and Final as the state's
// column writes them, each counting its twelve reports; a new run is still
// grouped.
TEST_F(ListRequestsE2ETest, AGroupingAnswersAGroupHeadPerValue) {
  for (const nlohmann::json& answer : {PostEvent(FirstView(), "SORTUP:state:1"), FirstView()}) {
    const std::vector<nlohmann::json> heads = Elements(answer, "groupHead");
    ASSERT_EQ(heads.size(), 2u) << answer.dump();
    std::vector<std::string> shown;
    for (const nlohmann::json& head : heads) {
      EXPECT_EQ(head.value("l$message", 0), 12);
      for (const nlohmann::json& value : Elements(head, "viewString"))
        shown.push_back(TextOf(value));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Draft", "Final"}))
        << "as the state column shows them";
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// The answer to a tree's event carries the state it left: the archive
// handled once opens, handled again with that answer's state parts closes,
// and with the parts of that answer opens again.
TEST_F(ListRequestsE2ETest, ATreeNodeHandledTwiceOnOnePageOpensThenCloses) {
  const nlohmann::json first = FirstView();
  const nlohmann::json opened = PostEventTo(kTree, first, kArchive);
  EXPECT_EQ(Archive(opened), std::make_pair(true, std::vector<std::string>{"2023", "2024"}));
  for (const char* key : {"p$state1", "p$state2", "p$state3"}) {
    ASSERT_TRUE(opened.contains(key)) << key << " in " << opened.dump();
    EXPECT_NE(opened[key], first[key]) << key << " is made for the answer";
  }
  const nlohmann::json closed = PostEventTo(kTree, opened, kArchive);
  EXPECT_EQ(Archive(closed), std::make_pair(false, std::vector<std::string>{}));
  EXPECT_EQ(Archive(PostEventTo(kTree, closed, kArchive)).first, true) << "and opens again";
  EXPECT_EQ(JsonComplaint(), "");
}

// A node answered in a request is written as the page wrote it: the archive
// carries the argument record ("ovtarg") of the page's first render. Only
// its edit mark differs, since the tree answers a request in edit state.
TEST_F(ListRequestsE2ETest, ATreeNodeAnsweredKeepsTheArgumentRecordOfThePage) {
  constexpr std::size_t kEditMark = 6;
  const nlohmann::json first = FirstView();
  std::vector<std::string> shown = ArchiveRecord(first);
  ASSERT_EQ(shown.size(), 9u) << first.dump();
  EXPECT_EQ(shown[0], "JUX.1.2000.1.434");
  EXPECT_EQ(shown[kEditMark], "0") << "not editable on the page";
  const nlohmann::json opened = PostEventTo(kTree, first, kArchive);
  std::vector<std::string> answered = ArchiveRecord(opened);
  ASSERT_EQ(answered.size(), 9u) << opened.dump();
  EXPECT_EQ(answered[kEditMark], "") << "editable in the request's edit state";
  shown[kEditMark] = answered[kEditMark] = "";
  EXPECT_EQ(answered, shown) << opened.dump();
  EXPECT_EQ(JsonComplaint(), "");
}

// A page turned is the state the next event of the page starts from: the
// list written again keeps its 11th row first.
TEST_F(ListRequestsE2ETest, APageTurnIsKeptForTheNextEvent) {
  const nlohmann::json first = FirstView();
  const nlohmann::json turned = PostEvent(first, "NAV_LOAD:10|24");
  const nlohmann::json again = PostEventTo(ListId(first), turned, "RELOAD:");
  const std::vector<nlohmann::json> navigation = Elements(again, "navigation");
  ASSERT_EQ(navigation.size(), 1u) << again.dump();
  EXPECT_EQ(navigation[0].value("l$rowindex", -1), 10) << navigation[0].dump();
  EXPECT_EQ(ListTitles(again), Reports(14, 5));
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
