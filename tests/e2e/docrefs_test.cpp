// The demo's `docrefs` over real HTTP: its page data holds the object
// reference field with its browse branch before the search branch, the
// pick lists (topics in two columns without their retired entry, the
// reviewers with icons, the readers inverted) and the paper size chosen
// from a dictionary; a post that unticks one reader stores the inverted
// value, which a new run shows; the browse branch opens the tree selection
// on the first root, whose "Select" leads back to the form. Every answer
// strict JSON.
#include "pageelements.h"
#include "viewpost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace docrefs_test {

constexpr const char* kDocRefs = "JUX.1.2000.1.700";
constexpr const char* kSaveReferences = "0";
constexpr const char* kAnna = "JUX.1.2000.1.200";
constexpr const char* kBob = "JUX.1.2000.1.201";

class DocRefsTest : public ViewPostTest {
 protected:
  // The picks in page order.
  static std::vector<nlohmann::json> Picks(const nlohmann::json& data) {
    return Elements(data, "pick");
  }
  // The values of the options of `pick` that are checked, as texts.
  static std::vector<std::string> Checked(const nlohmann::json& pick) {
    std::vector<std::string> checked;
    for (const nlohmann::json& option : pick.value("pi$pickOption", nlohmann::json::array())) {
      if (option.value("pi$checked", 0) != 1) continue;
      const nlohmann::json& value = option["pi$value"];
      checked.push_back(value.is_string() ? value.get<std::string>() : value.dump());
    }
    return checked;
  }
  // The name the author field shows.
  static std::string Author(const nlohmann::json& data) {
    const std::vector<nlohmann::json> fields = Elements(data, "editObject");
    if (fields.empty()) return "";
    for (const char* name : {"Anna Berg", "Bob Stein"}) {
      if (fields[0].dump().find(name) != std::string::npos) return name;
    }
    return fields[0].dump();
  }
  static std::vector<std::string> Verbs(const nlohmann::json& data) {
    std::vector<std::string> verbs;
    for (const nlohmann::json& field : Elements(data, "editObject")) {
      for (const nlohmann::json& branch : field.value("br$branch", nlohmann::json::array())) {
        verbs.push_back(branch.value("br$arg3", ""));
      }
    }
    return verbs;
  }
};

TEST_F(DocRefsTest, ThePageHoldsTheBrowseBranchThePicksAndTheDictionarySelection) {
  const nlohmann::json page = Start(kDocRefs);
  EXPECT_EQ(Verbs(page), (std::vector<std::string>{"DO_BROWSE", "DO_SEARCH"})) << page.dump();
  const std::vector<nlohmann::json> picks = Picks(page);
  ASSERT_EQ(picks.size(), 3u) << page.dump();
  EXPECT_EQ(picks[0].value("pi$columns", 0), 2);
  EXPECT_EQ(picks[0]["pi$pickOption"].size(), 3u) << "the retired topic is not offered";
  EXPECT_EQ(picks[0].value("pi$inptype", ""), "checkbox");
  EXPECT_EQ(picks[1]["pi$pickOption"][1].value("_", ""), "Bob Stein");
  EXPECT_EQ(picks[1]["pi$pickOption"][1].value("pi$icon", ""), "JUX.1.1.1.16330");
  EXPECT_EQ(Checked(picks[2]), (std::vector<std::string>{kAnna, kBob})) << "no reader is kept out";
  const std::vector<nlohmann::json> sizes = Elements(page, "editEnum");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].value("b$intvalue", ""), "a4");
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(DocRefsTest, AnUntickedReaderIsStoredAsKeptOut) {
  const nlohmann::json form = Start(kDocRefs);
  // The field numbers of the form: 0 author, 1 topics, 2 reviewers, 3 readers,
  // 4 the paper size.
  const nlohmann::json saved = PostBranch(
      kDocRefs, form, kSaveReferences,
      {{"f0_0", kAnna}, {"f0_1", "2;3"}, {"f0_2", kBob}, {"f0_3", kBob}, {"f0_4", "a5"}});
  EXPECT_EQ(ShownView(saved), "JUX.1.2000.1.703") << saved.dump();
  const nlohmann::json rerun = Start(kDocRefs);
  const std::vector<nlohmann::json> picks = Picks(rerun);
  ASSERT_EQ(picks.size(), 3u) << rerun.dump();
  EXPECT_EQ(Checked(picks[0]), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(Checked(picks[1]), (std::vector<std::string>{kBob}));
  EXPECT_EQ(Checked(picks[2]), (std::vector<std::string>{kBob})) << "Anna is kept out";
  const std::vector<nlohmann::json> sizes = Elements(rerun, "editEnum");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].value("b$defaultstr", ""), "A5");
  EXPECT_EQ(JsonComplaint(), "");
}

// Separators alone are no selection: the form answers with the field's
// message and the topics stay as they were.
TEST_F(DocRefsTest, SeparatorsAloneAreRefusedAndNothingIsStored) {
  const nlohmann::json form = Start(kDocRefs);
  const std::string semicolons(64 * 1024, ';');
  const nlohmann::json again = PostBranch(
      kDocRefs, form, kSaveReferences,
      {{"f0_0", kAnna}, {"f0_1", semicolons}, {"f0_2", kBob}, {"f0_3", kBob}, {"f0_4", "a5"}});
  std::vector<std::string> errors;
  for (const nlohmann::json& error : Elements(again, "docError")) {
    errors.push_back(error.value("p$errorfieldid", ""));
  }
  EXPECT_EQ(errors, (std::vector<std::string>{"0_1"})) << again.dump().substr(0, 3000);
  const std::vector<nlohmann::json> picks = Picks(Start(kDocRefs));
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(Checked(picks[0]), (std::vector<std::string>{"1"})) << "the topics are kept";
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(DocRefsTest, ThePaperSizeAsksForItsChoices) {
  const nlohmann::json form = Start(kDocRefs);
  const nlohmann::json choices = PostListEvent(kDocRefs, "0_4", "OPTIONS", form);
  std::vector<std::string> keys;
  for (const nlohmann::json& option : Elements(choices, "option")) {
    keys.push_back(option.value("c$value", option.value("value", "")));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"a4", "a5", "letter"})) << choices.dump();
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(DocRefsTest, BrowseOpensTheTreeSelection) {
  const nlohmann::json form = Start(kDocRefs);
  const nlohmann::json tree = PostWithParts(
      kDocRefs, std::string("f0_0=") + kAnna + "&p1=5002&p2=0_0&p3=DO_BROWSE", form, "browse");
  EXPECT_EQ(ShownView(tree), "JUX.1.2000.1.719") << tree.dump().substr(0, 3000);
  EXPECT_EQ(tree.value("p$object", ""), "JUX.1.2000.1.715") << "the first root";
  // "Select" with bob's row ticked ends the selection: the form shows again
  // with bob as the author, which "Save" stores.
  const nlohmann::json chosen = PostWithParts(kDocRefs, "l0_0=1&p1=0&p2=0_0&p3=", tree, "select");
  EXPECT_EQ(ShownView(chosen), "JUX.1.2000.1.703") << chosen.dump().substr(0, 3000);
  EXPECT_EQ(Author(chosen), "Bob Stein") << chosen.dump().substr(0, 3000);
  const nlohmann::json saved = PostBranch(kDocRefs, chosen, kSaveReferences, {{"f0_0", kBob}});
  EXPECT_EQ(ShownView(saved), "JUX.1.2000.1.703") << saved.dump().substr(0, 3000);
  EXPECT_EQ(Author(Start(kDocRefs)), "Bob Stein") << "a fresh load";
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(DocRefsTest, CancelLeavesTheAuthor) {
  const nlohmann::json form = Start(kDocRefs);
  const nlohmann::json tree = PostWithParts(
      kDocRefs, std::string("f0_0=") + kAnna + "&p1=5002&p2=0_0&p3=DO_BROWSE", form, "browse");
  // Bob's row ticked, then "Cancel": nothing is chosen.
  const nlohmann::json left = PostWithParts(kDocRefs, "l0_0=1&p1=1&p2=0_0&p3=", tree, "cancel");
  EXPECT_EQ(ShownView(left), "JUX.1.2000.1.703") << left.dump().substr(0, 3000);
  EXPECT_EQ(Author(left), "Anna Berg") << left.dump().substr(0, 3000);
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace docrefs_test
