// A list edited in place over real HTTP: the demo's reports in a fixture
// model (the demo's, its library view edited with its list changeable, and
// testdata/inplacelist.json: its users keep a log of their last in-place
// step). Each step is a client event of the list ("p1" 5001, the list's
// place in "p2", the command in "p3", the ticked row in the list's "l"
// field) answered in place, every answer strict JSON.
#include "demohost.h"
#include "pageelements.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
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

class InplaceListE2ETest : public DemoHostTest {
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

  nlohmann::json FirstView() {
    const FetchReply view = Ask(std::string("xhr=1&ax=") + kLibrary);
    EXPECT_EQ(view.status, 200) << view.body;
    return nlohmann::json::parse(view.body, nullptr, false);
  }

  // Posts the in-place command `command` of the list `list` on its ticked
  // row `row`, with the state parts of the view `parts`; the answer.
  nlohmann::json PostCommand(const nlohmann::json& parts, const std::string& list,
                             const std::string& command, int row) {
    return PostWithParts(kLibrary,
                         "p1=5001&p2=" + WytGuiBase::EscapeURL(list) +
                             "&p3=" + WytGuiBase::EscapeURL(command) + "&l" + list + "=" +
                             std::to_string(row),
                         parts, command);
  }
};

// Opening a row answers the in-place frame alone: the title's editor
// holding the stored title, no error, no page around it.
TEST_F(InplaceListE2ETest, AStartOpensTheRowsTitleInItsEditor) {
  const nlohmann::json shown = FirstView();
  const std::vector<nlohmann::json> lists = Elements(shown, "list");
  ASSERT_EQ(lists.size(), 1u) << shown.dump();
  const std::string list = lists[0].value("l$id", "");
  const std::vector<nlohmann::json> rows = Elements(shown, "listData");
  ASSERT_FALSE(rows.empty()) << shown.dump();
  const std::vector<nlohmann::json> cells = Elements(rows[0], "dataEntry");
  ASSERT_FALSE(cells.empty()) << rows[0].dump();
  const nlohmann::json started =
      PostCommand(shown, list, "INPLACEEDIT_START", rows[0].value("l$idx", -1));
  const std::vector<nlohmann::json> frames = Elements(started, "inplace");
  ASSERT_EQ(frames.size(), 1u) << started.dump();
  EXPECT_FALSE(frames[0].contains("i$txstr")) << "no error: " << frames[0].dump();
  const std::vector<nlohmann::json> editors = Elements(frames[0], "editString");
  ASSERT_EQ(editors.size(), 1u) << frames[0].dump();
  EXPECT_EQ(TextOf(editors[0]), TextOf(cells[0]));
  EXPECT_FALSE(started.contains("p$docBody")) << "answered in place";
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
