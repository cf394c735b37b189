// The fed-list column menu as the kernel calls it, bound to the engine
// library itself: the kernel keeps one fed list of a shelf's rows under the
// key "shelf-rows", with three columns in its settings (a sorted, grouped
// and fixed title, a date and a list of parts).
#include "menus/fedlistcolumnmenu.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/sortentry.h"
#include "h/testing/menuoutline.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "wytgui/testing/runprogram.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using Docs = JuxLib::Testing::Documents;
using Json = nlohmann::ordered_json;

constexpr ObjectId kGetMenu = MakeId(1001, 900601);
// Title, date and parts are the column attributes, and kPartType is the aggregate type behind the
// parts. kRows is the list attribute and kShelf the object whose settings the scripted kernel
// answers for.
constexpr ObjectId kTitle = MakeId(500, 7601);
constexpr ObjectId kStamp = MakeId(500, 7602);
constexpr ObjectId kParts = MakeId(500, 7603);
constexpr ObjectId kPartType = MakeId(500, 7604);
constexpr ObjectId kRows = MakeId(500, 7605);
constexpr ObjectId kShelf = MakeId(500, 7606);

// OVT_MENUS_DIR has to be defined by the build; the checking script is read from the source tree.
const std::filesystem::path kTestData = std::filesystem::path(OVT_MENUS_DIR) / "testdata";
constexpr char kKey[] = "shelf-rows";

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Text(const std::string& text) { return JuxLib::CJuxString::FromCStr(text.c_str()); }
std::string Address(ObjectId id) {
  return JuxLib::CJuxString::ConvertToString(Object(id).GetAddress());
}
// The column key of a one-attribute path.
std::string Key(ObjectId attribute) {
  // Writes the path with ColumnPathText, so the tests use the same key form that FindColumnByKey
  // resolves, with no reference spelled out by hand.
  CJuxValueArray path;
  EXPECT_EQ(path.Append(Object(attribute)), S_OK);
  return ColumnPathText(path);
}

// The zero defaults stand for a column neither sorted nor grouped. Direction 1 is ascending and 2
// descending, as the menus expected below show.
CJuxAggregate Column(ObjectId attribute, std::int64_t direction = 0, std::int64_t group = 0,
                     bool fixed = false) {
  CJuxAggregate column = CJuxAggregate::Create(*JuxRef_ColumnSetting());
  CJuxValueArray path;
  EXPECT_EQ(path.Append(Object(attribute)), S_OK);
  EXPECT_EQ(column.SetAttribute(*JuxRef_columnpath(), path), S_OK);
  EXPECT_EQ(column.SetAttributeValue(*JuxRef_columnsort(), JuxLib::CJuxEnum::FromInt64(direction)),
            S_OK);
  EXPECT_EQ(column.SetAttributeValue(*JuxRef_columngroup(), JuxLib::CJuxEnum::FromInt64(group)),
            S_OK);
  EXPECT_EQ(AggregateSet_columnfixed(column, JuxLib::CJuxBoolean::FromBool(fixed)), S_OK);
  return column;
}

// The two scripted kernel actions read parameters_ and columns_ when they are called, not when
// they are set up. A test can therefore change either member between two menu calls without
// scripting anything again.
class FedListColumnMenuTest : public TempEnvTest {
 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    Docs::Load();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("fedlist");
    b.Attribute(kTitle, "fedtitle", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kStamp, "fedstamp", Meta::kDateTimeAttribute, Meta::Sys(19));
    // The part type is defined before the attribute that refers to it. An aggregate column is what
    // brings the second "add column" entry, with AGGREGATE in its callback.
    b.AggregateType(kPartType, "fedpart", {kTitle});
    b.Attribute(kParts, "fedparts", Meta::kAggregateAttribute, kPartType);
    b.Attribute(kRows, "fedrows", Meta::kObjectAttribute, Meta::kObject, true);
    b.Object(kShelf, Meta::kObject, "fedshelf");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Docs::kAnna)), S_OK);

    // Runs after the commit, because the keys and columns it builds refer to the attributes and
    // the shelf just added.
    Defaults();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    // Binds the exported function by name, so the tests also cover how it reads parameter 1 and
    // sets parameter 2.
    actions.BindUseCase(kGetMenu, "ovtzirk", "OVTZIRKGetFeededListColumnMenu");
    // The kernel knows one key; any other fails and leaves its output.
    actions.Script(JuxId_DecodeClientText, [this](JuxLib::ActionContext& call) {
      if (JuxLib::CJuxString::ToString(JuxLib::GetParameterValue(call.method, 1)) != kKey) {
        return E_INVALIDARG;
      }
      // The dictionary is filled anew on each call from the current parameters_.
      CJuxDictionary read = JuxLib::CJuxRuntime::CreateDictionary();
      for (const auto& [name, value] : parameters_) read.SetEntry(name.c_str(), value);
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), read);
    });
    actions.Script(JuxId_ReadFedListSettings, [this](JuxLib::ActionContext& call) {
      // Settings exist for this one pair of list attribute and object. Any other pair succeeds
      // without setting parameter 3, which leaves the caller with its empty list.
      if (!(JuxLib::GetParameterValue(call.method, 1) == Object(kRows)) ||
          !(JuxLib::GetParameterValue(call.method, 2) == Object(kShelf))) {
        return S_OK;
      }
      CJuxAggregate setting = CJuxAggregate::Create(*JuxRef_DisplayView());
      // Names kRows as the setting's attribute, the one the menu code passes to
      // SelectColumnSetting.
      EXPECT_EQ(setting.SetAttributeValue(*JuxRef_viewattribute(), Object(kRows)), S_OK);
      CJuxValueArray columns;
      for (const CJuxAggregate& column : columns_) EXPECT_EQ(columns.Append(column), S_OK);
      EXPECT_EQ(setting.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
      CJuxValueArray settings;
      EXPECT_EQ(settings.Append(setting), S_OK);
      return JuxLib::SetParameter(call.method, 3, CJuxObject(), settings);
    });
  }
  // The registry outlives the fixture, and both scripts hold its `this` pointer; resetting drops
  // them before the fixture is destroyed.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The title column's parameters, the three columns.
  void Defaults() {
    // The order matters: cases below replace entry 0, the column key, and entry 2, the list
    // attribute, by position. Further parameters are appended behind these three.
    parameters_ = {
        {"colkey", Text(Key(kTitle))}, {"object", Object(kShelf)}, {"attrdef", Object(kRows)}};
    // The title is sorted ascending, grouped with mode 100 and fixed, and that 100 comes back at
    // the end of its sort callbacks. The other two columns have no state.
    columns_ = {Column(kTitle, 1, 100, true), Column(kStamp), Column(kParts)};
  }

  // The menu text the use case answers for `key`; "" when it set none.
  std::string Menu(const char* key = kKey) {
    // The second argument starts blank and receives the answer, so it reads as "" when the use
    // case sets nothing.
    std::vector<CJuxValue> arguments = {Text(key), CJuxValue()};
    EXPECT_EQ(JuxLib::Testing::CallWithArguments(Object(Docs::kAnna), transaction_,
                                                 Object(kGetMenu), arguments),
              S_OK);
    return JuxLib::CJuxString::ToString(arguments[1]);
  }
  std::string Outline(const char* key = kKey) {
    // Parsing throws on malformed JSON, so an outline also proves that the text could be read. A
    // menu without entries gives the outline of an empty array.
    const Json menu = Json::parse(Menu(key));
    return MenuOutline(menu.value("m$menuEntry", Json::array()));
  }

  std::string File(const std::string& name, const std::string& text) const {
    const std::string path = (Dir() / name).string();
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before a program opens the returned path.
    std::ofstream(path) << text;
    return path;
  }

  // The width submenu is the same for every column and setting tried here, so the expected
  // outlines share it. A leaf shows its type and callback, a submenu its title and braces, and "-"
  // is the separator.
  static constexpr char kWidths[] =
      "Column width {2 zirklist.adjustColSizeManually(); 2 zirklist.adjustColSize(); -; "
      "2 zirklist.adjustColSize(true)}";

  std::vector<std::pair<std::string, CJuxValue>> parameters_;
  std::vector<CJuxAggregate> columns_;
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

// The whole menu of the sorted, grouped first column, read back strictly
// by python's JSON reader and by jq.
TEST_F(FedListColumnMenuTest, TheMenuOfAColumnIsStrictJsonOfItsState) {
  const std::string title = Key(kTitle);
  const std::string menu = Menu();
  Json sort = Json::array();
  // Type 4 marks the state in force and type 5 the others. As the column is already ascending,
  // that entry carries SORTRM, so choosing it again removes the sort; an unsorted column has
  // SORTUP there. The suffix 100 is the column's group mode.
  for (const auto& [type, text, verb] : {std::tuple{4, "Sort ascending", "SORTRM"},
                                         {5, "Sort descending", "SORTDN"},
                                         {5, "Remove sorting", "SORTRM"}}) {
    sort.push_back(Json{{"m$type", type},
                        {"m$text", text},
                        {"m$callback", std::string(verb) + ":" + title + ":100"},
                        {"m$branchid", 5021}});
  }
  Json widths = Json::array();
  for (const auto& [text, script] :
       {std::pair{"Adjust manually", "zirklist.adjustColSizeManually()"},
        {"Fit to content", "zirklist.adjustColSize()"}}) {
    widths.push_back(Json{{"m$type", 2}, {"m$text", text}, {"m$callback", script}});
  }
  // Type 3 is the separator, which has neither text nor callback.
  widths.push_back(Json{{"m$type", 3}});
  widths.push_back(Json{{"m$type", 2},
                        {"m$text", "Fit all columns"},
                        {"m$callback", "zirklist.adjustColSize(true)"}});
  // A braced list whose members are all pairs starting with a string becomes an object, other
  // lists become arrays. The extra braces under "Move column" thus make an array of one entry: the
  // first column can move right but not left.
  const Json expected = {{"m$menuEntry",
                          {{{"m$type", 1}, {"m$text", "Sort"}, {"m$menuEntry", sort}},
                           {{"m$type", 1}, {"m$text", "Column width"}, {"m$menuEntry", widths}},
                           {{"m$type", 1},
                            {"m$text", "Move column"},
                            {"m$menuEntry",
                             {{{"m$type", 2},
                               {"m$text", "Move column right"},
                               {"m$callback", "COLUMN_RIGHT:" + title},
                               {"m$branchid", 5021}}}}},
                           {{"m$type", 2},
                            {"m$text", "Remove column"},
                            {"m$callback", "COLUMN_DEL:" + title},
                            {"m$branchid", 5021}},
                           {{"m$type", 1},
                            {"m$text", "Add column"},
                            {"m$callback", "zirklist.addCol(null, '" + title + "')"}}}}};
  // An exit status of 0 means that the script accepted the menu against the expected file; the
  // menu text is printed otherwise.
  EXPECT_EQ(
      WytGuiTesting::RunProgram({"/usr/bin/python3", (kTestData / "menu_json_check.py").string(),
                                 File("menu.json", menu), File("expected.json", expected.dump())}),
      0)
      << menu;
  // The jq check is skipped where the program isn't installed. With -e the exit status follows the
  // result, so a false comparison fails. The filter compares the types of the sort entries in
  // order, then gathers the branch ids at any depth, ignoring entries without one, and expects
  // 5021 alone.
  if (std::filesystem::exists("/usr/bin/jq")) {
    EXPECT_EQ(WytGuiTesting::RunProgram(
                  {"/usr/bin/jq", "-e",
                   "[.\"m$menuEntry\"[0].\"m$menuEntry\"[].\"m$type\"] == [4, 5, 5] and "
                   "([.. | .\"m$branchid\"? // empty] | unique) == [5021]",
                   File("menu.json", menu)}),
              0)
        << menu;
  }
}

// The parameters and settings that change the menu, each against the menu
// of the first column above.
TEST_F(FedListColumnMenuTest, TheParametersAndTheSettingsShapeTheMenu) {
  const std::string title = Key(kTitle);
  const std::string stamp = Key(kStamp);
  const std::string parts = Key(kParts);
  const std::string del = "2 COLUMN_DEL:";
  // Each change starts from the default data. For the key of no column the search returns 3, the
  // number of columns, so the menu treats it as standing behind the last one: it offers a move to
  // the left but none to the right.
  const struct {
    const char* what;
    std::function<void()> change;
    std::string outline;
  } cases[] = {
      {"the browser sorts descending",
       [&] {
         // Sorting in the browser changes the callbacks to notify calls without a branch id. Mode
         // 2 also replaces the column's stored direction 1, so the descending entry gets type 4,
         // not the ascending one.
         parameters_.emplace_back("clientsort", JuxLib::CJuxBoolean::FromBool(true));
         parameters_.emplace_back("clientsortmode", JuxLib::CJuxEnum::FromInt64(2));
       },
       "Sort {5 notify control:ASCENDING|0; 4 notify control:DESCENDING|0; "
       "5 notify control:UNORDERED|0}; " +
           std::string(kWidths) + "; Move column {2 COLUMN_RIGHT:" + title + " 5021}; " + del +
           title + " 5021; 1 zirklist.addCol(null, '" + title + "')"},
      {"no sort menu",
       [&] { parameters_.emplace_back("hidesortmenu", JuxLib::CJuxBoolean::FromBool(true)); },
       std::string(kWidths) + "; Move column {2 COLUMN_RIGHT:" + title + " 5021}; " + del + title +
           " 5021; 1 zirklist.addCol(null, '" + title + "')"},
      {"a column of parts, the last", [&] { parameters_[0].second = Text(parts); },
       "Sort {5 SORTUP:" + parts + " 5021; 5 SORTDN:" + parts + " 5021; 4 SORTRM:" + parts +
           " 5021}; " + kWidths + "; Move column {2 COLUMN_LEFT:" + parts + " 5021}; " + del +
           parts + " 5021; 1 zirklist.addCol(null, '" + parts + "'); 1 zirklist.addCol(null, '" +
           parts + "', 'AGGREGATE:" + Address(kParts) + "')"},
      {"fifty columns",
       [&] {
         // Growing the list keeps the first three columns and appends 47 copies of a title column.
         // The date stays at index 1 with neighbours on both sides, so both moves appear, while at
         // fifty columns the entry for adding one is gone.
         parameters_[0].second = Text(stamp);
         columns_.resize(50, Column(kTitle));
       },
       "Sort {5 SORTUP:" + stamp + " 5021; 5 SORTDN:" + stamp + " 5021; 4 SORTRM:" + stamp +
           " 5021}; " + kWidths + "; Move column {2 COLUMN_LEFT:" + stamp +
           " 5021; 2 COLUMN_RIGHT:" + stamp + " 5021}; " + del + stamp + " 5021"},
      {"a key of no column", [&] { parameters_[0].second = Text("title,nothing"); },
       "Sort {5 SORTUP:title,nothing 5021; 5 SORTDN:title,nothing 5021; "
       "4 SORTRM:title,nothing 5021}; " +
           std::string(kWidths) +
           "; Move column {2 COLUMN_LEFT:title,nothing 5021}; 2 COLUMN_DEL:title,nothing 5021; "
           "1 zirklist.addCol(null, 'title,nothing')"},
      {"no settings for the list", [&] { parameters_[2].second = Object(kTitle); },
       "Sort {5 SORTUP:" + title + " 5021; 5 SORTDN:" + title + " 5021; 4 SORTRM:" + title +
           " 5021}; " + kWidths + "; 1 zirklist.addCol(null, '" + title + "')"},
  };
  for (const auto& c : cases) {
    // Restores parameters and columns first, so a case doesn't build on the changes of the one
    // before.
    Defaults();
    c.change();
    EXPECT_EQ(Outline(), c.outline) << c.what;
  }
}

TEST_F(FedListColumnMenuTest, TheGroupParameterChangesNothing) {
  // Taken before the parameter is added, so both outlines come from the same column and differ in
  // that parameter alone.
  const std::string shown = Outline();
  parameters_.emplace_back("hidegroupmenu", JuxLib::CJuxBoolean::FromBool(true));
  EXPECT_EQ(Outline(), shown);
  // Equal outlines would also result if both menus had a group submenu. A submenu shows its title
  // in the outline, so searching for the word rules that out, even though the column is grouped.
  EXPECT_EQ(shown.find("Group"), std::string::npos) << shown;
}

TEST_F(FedListColumnMenuTest, AnUnknownKeyGivesTheMenuOfNoColumn) {
  // The script refuses the key and the failure is dropped, so the column has an empty key and no
  // settings. The callbacks end right after their colon, and the entries to move or remove a
  // column are missing.
  EXPECT_EQ(Outline("no such list"), "Sort {5 SORTUP: 5021; 5 SORTDN: 5021; 4 SORTRM: 5021}; " +
                                         std::string(kWidths) + "; 1 zirklist.addCol(null, '')");
  // The settings are still asked for once, with a blank attribute and object: missing parameters
  // don't cut the work short.
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_ReadFedListSettings).size() == 1u);
}

}  // namespace
