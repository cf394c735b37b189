// The demo's edit form `docedit` over real HTTP (demohost.h): a view whose
// target is the form page `docform`, built from the form's layout document,
// every field of `docfields` on its grid with its label in the request's
// language and its stored value in its input, since the view edits its
// items.
#include "demohost.h"
#include "pageelements.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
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

// A field as the grid shows it: its label, the element its control wrote,
// the text it shows (its own text, else its chosen, date or time text) and
// its edit mark (1 unless the element says otherwise).
struct FieldValue {
  std::string label;
  std::string element;
  std::string shown;
  int edited = 1;
};

std::string ShownText(const nlohmann::json& element) {
  if (const std::string text = TextOf(element); !text.empty()) return text;
  if (!element.is_object()) return "";
  for (const auto& [key, value] : element.items()) {
    const std::string name = key.substr(key.find('$') + 1);
    if ((name == "defaultstr" || name == "date" || name == "time") && value.is_string()) {
      return value.get<std::string>();
    }
  }
  return "";
}

int EditMark(const nlohmann::json& element) {
  if (!element.is_object()) return 1;
  for (const auto& [key, value] : element.items()) {
    if (key.substr(key.find('$') + 1) == "isedit" && value.is_number()) return value.get<int>();
  }
  return 1;
}

// The fields of the grid in order: of a label shown above its field (two
// entries of one label) the second entry.
std::vector<FieldValue> FieldValues(const nlohmann::json& shown) {
  std::vector<FieldValue> fields;
  for (const nlohmann::json& entry : Elements(shown, "gridEntry")) {
    const std::string label = entry.value("f$position", "");
    if (!fields.empty() && fields.back().label == label) fields.pop_back();
    for (const nlohmann::json& value : Elements(entry, "value")) {
      for (const auto& [key, written] : value.items()) {
        const nlohmann::json& element = written.is_array() ? written.front() : written;
        fields.push_back(
            {label, key.substr(key.find('$') + 1), ShownText(element), EditMark(element)});
        break;
      }
      break;
    }
  }
  return fields;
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
  // Each field as its control writes it on an editing view: an input (or
  // a control marked as edited) holding the stored value.
  struct Field {
    const char* label;
    const char* element;
    const char* shown;
  };
  const Field fields[] = {{"Title", "editString", "Welcome to the demo"},
                          {"Pages", "editNumber", "3"},
                          {"Score", "editNumber", "4.5"},
                          {"Approved", "editBool", ""},
                          {"State", "editEnum", "Final"},
                          {"Author", "editObject", "Anna Berg"},
                          {"Created", "editDateTime", "15.01.2024"},
                          {"Duration", "timeSpan", ""},
                          {"Reminder", "timeStamp", "08:30:00"},
                          {"Phone", "phoneControl", ""},
                          {"Body", "editFile", ""},
                          {"Price", "currencyControl", ""},
                          {"Tags", "editText", ""}};
  const std::vector<FieldValue> written = FieldValues(shown);
  ASSERT_EQ(written.size(), std::size(fields)) << body_;
  for (std::size_t n = 0; n < written.size(); ++n) {
    const Field& field = fields[n];
    EXPECT_EQ(written[n].label, field.label);
    EXPECT_EQ(written[n].element, field.element) << field.label;
    EXPECT_EQ(written[n].shown, field.shown) << field.label;
    EXPECT_NE(written[n].edited, 0) << field.label << " is marked as not edited";
  }
  // The view's own branches post the form: "Save" stores and shows it
  // again, "Done" ends the edit.
  const std::vector<nlohmann::json> branches = Elements(shown, "branch");
  ASSERT_EQ(branches.size(), 2u) << body_;
  EXPECT_EQ(branches[0].value("br$caption", ""), "Save");
  EXPECT_EQ(branches[0].value("br$arg1", ""), "0");
  EXPECT_EQ(branches[1].value("br$caption", ""), "Done");
  EXPECT_EQ(branches[1].value("br$arg1", ""), "1");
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
