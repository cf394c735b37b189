// A list edited in place over real HTTP: the demo's reports in a fixture
// model (the demo's, its library view edited with its list changeable, and
// testdata/inplacelist.json: its users keep a log of their last in-place
// step). Each step is a client event of the list ("p1" 5001, the list's
// place in "p2", the command in "p3", the ticked row in the list's "l"
// field) answered in place, every answer strict JSON.
#include "demohost.h"
#include "pageelements.h"
#include "viewpost.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

constexpr const char* kLibrary = "JUX.1.2000.1.180";
constexpr const char* kLibraryView = "JUX.1.2000.1.182";

// The view's values edited (JUX.1.1001.1.32418), its list "items"
// changeable (the path flag JUX.1.1001.1.32315 of its UI path).
void EditItems(nlohmann::json& values) {
  values["JUX.1.1001.1.32418"] = 1;
  for (nlohmann::json& path : values["JUX.1.1001.1.32311"]) {
    if (path.value("JUX.1.1001.1.32310", "") != "items") continue;
    for (nlohmann::json& element : path["JUX.1.1001.1.32313"]) {
      element["JUX.1.1001.1.32315"] = true;
    }
  }
}

class InplaceListE2ETest : public ViewPostTest {
 protected:
  void SetUp() override {
    nlohmann::json model = nlohmann::json::parse(ReadAll(OVT_SOURCE_DIR "/model/demo.json"));
    const nlohmann::json fixture =
        nlohmann::json::parse(ReadAll(OVT_SOURCE_DIR "/tests/e2e/testdata/inplacelist.json"));
    for (const char* section : {"rights", "settings"}) {
      for (const nlohmann::json& entry : fixture[section]) model[section].push_back(entry);
    }
    for (nlohmann::json& object : model["objects"]) {
      if (object.value("address", "") == kLibraryView) EditItems(object["values"]);
    }
    StartHost({"--model", WriteModelCopy(model, "inplacelist.json")});
  }

  nlohmann::json FirstView() { return Start(kLibrary); }

  // Posts the in-place command `command` of the list `list` on its ticked
  // row `row`, with the state parts of the view `parts` and the posted
  // form fields `cells` ("&f..=.."); the answer.
  nlohmann::json PostCommand(const nlohmann::json& parts, const std::string& list,
                             const std::string& command, int row, const std::string& cells = "") {
    return PostListEvent(kLibrary, list, command, parts,
                         "&l" + list + "=" + std::to_string(row) + cells);
  }

  // The view as first shown, its one list's place and its first row
  // written; a test failure when it shows no list or no row.
  struct Shown {
    nlohmann::json view;
    std::string list;
    nlohmann::json row;
  };
  void ShowList(Shown& shown) {
    shown.view = FirstView();
    const std::vector<nlohmann::json> lists = Elements(shown.view, "list");
    ASSERT_EQ(lists.size(), 1u) << shown.view.dump();
    shown.list = lists[0].value("l$id", "");
    const std::vector<nlohmann::json> rows = Elements(shown.view, "listData");
    ASSERT_FALSE(rows.empty()) << shown.view.dump();
    shown.row = rows[0];
  }

  // The first cell's text of the row at `index` of the list in a freshly
  // loaded view (the rows are written sorted, not in list order).
  std::string TitleAt(int index) {
    for (const nlohmann::json& row : Elements(FirstView(), "listData")) {
      if (row.value("l$idx", -1) != index) continue;
      const std::vector<nlohmann::json> cells = Elements(row, "dataEntry");
      return cells.empty() ? "" : TextOf(cells[0]);
    }
    return "";
  }
};

// Opening a row answers the in-place frame alone: the title's editor
// holding the stored title, no error, no page around it.
TEST_F(InplaceListE2ETest, AStartOpensTheRowsTitleInItsEditor) {
  Shown shown;
  ASSERT_NO_FATAL_FAILURE(ShowList(shown));
  const std::vector<nlohmann::json> cells = Elements(shown.row, "dataEntry");
  ASSERT_FALSE(cells.empty()) << shown.row.dump();
  const nlohmann::json started =
      PostCommand(shown.view, shown.list, "INPLACEEDIT_START", shown.row.value("l$idx", -1));
  const std::vector<nlohmann::json> frames = Elements(started, "inplace");
  ASSERT_EQ(frames.size(), 1u) << started.dump();
  EXPECT_FALSE(frames[0].contains("i$txstr")) << "no error: " << frames[0].dump();
  const std::vector<nlohmann::json> editors = Elements(frames[0], "editString");
  ASSERT_EQ(editors.size(), 1u) << frames[0].dump();
  EXPECT_EQ(TextOf(editors[0]), TextOf(cells[0]));
  EXPECT_FALSE(started.contains("p$docBody")) << "answered in place";
  EXPECT_EQ(JsonComplaint(), "");
}

// A changed title committed in place is stored: a fresh load shows it.
// The undo then puts the title back as it was.
TEST_F(InplaceListE2ETest, ACommitStoresTheCellAndAnUndoPutsItBack) {
  Shown shown;
  ASSERT_NO_FATAL_FAILURE(ShowList(shown));
  const std::string& list = shown.list;
  const int row = shown.row.value("l$idx", -1);
  const std::string before = TitleAt(row);
  ASSERT_FALSE(before.empty());
  const nlohmann::json started = PostCommand(shown.view, list, "INPLACEEDIT_START", row);
  ASSERT_EQ(Elements(started, "editString").size(), 1u) << started.dump();

  // The cell's field carries the row's index in the list; the new title
  // sorts next to the old one, so the row stays on the first page.
  const std::string cell = "f" + list + "_" + std::to_string(row) + "_0";
  const std::string after = before + " revised";
  const nlohmann::json committed = PostCommand(shown.view, list, "INPLACEEDIT_COMMIT", row,
                                               "&" + cell + "=" + WytGuiBase::EscapeURL(after));
  const std::vector<nlohmann::json> frames = Elements(committed, "inplace");
  ASSERT_EQ(frames.size(), 1u) << committed.dump();
  EXPECT_FALSE(frames[0].contains("i$txstr")) << "no error: " << frames[0].dump();
  EXPECT_EQ(TitleAt(row), after);

  const nlohmann::json undone = PostCommand(FirstView(), list, "INPLACEEDIT_UNDO", row);
  ASSERT_EQ(Elements(undone, "inplace").size(), 1u) << undone.dump();
  EXPECT_EQ(TitleAt(row), before);
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
