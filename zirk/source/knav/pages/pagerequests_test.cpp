// The page's requests and default actions on a recording site: the verbs of
// HandleRequest, the dashboard menu, the three command forms of DoDefault.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "pages/testing/pagerequestsite.h"
#include "pages/xmlpage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Docs = JuxLib::Testing::Documents;
using knav_testing::PageRequestSite;

CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
std::string Address(JuxLib::ObjectId id) {
  return std::string(CJuxString::ToAnsiStr(Object(id).GetAddress()).View());
}
CJuxValue Text(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }

// The addresses of the objects an entry of `dictionary` lists.
std::vector<std::string> Addresses(const CJuxValue& dictionary, const char* key) {
  // A missing entry gives an empty vector, while an item that is no object gives "-". The tests
  // rely on the difference to tell a cleared entry from one that holds text.
  std::vector<std::string> out;
  const CJuxValue list = CJuxDictionary::FromValue(dictionary).GetEntry(key);
  const CJuxValue* items = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; items != nullptr && i < list.GetValueCount(); ++i) {
    const CJuxObject object = CJuxObject::FromValue(items[i]);
    out.push_back(JuxLib::HasValue(object)
                      ? std::string(CJuxString::ToAnsiStr(object.GetAddress()).View())
                      : "-");
  }
  return out;
}

// Runs a real CXMLPage against a recording site. Tests send a verb through Request or a command
// through Default, then look at the site's customization and view environment, the JSON it
// collected and the calls the action registry recorded.
class PageRequestTest : public ::testing::Test {
 protected:
  // The class carries the envviewsettings attribute, so the branch commands have a place to store
  // their list; clara's environment is an object of it.
  static constexpr JuxLib::ObjectId kEnvironmentClass = JuxLib::MakeId(700, 50);
  static constexpr JuxLib::ObjectId kEnvironment = JuxLib::MakeId(700, 51);
  static constexpr JuxLib::ObjectId kClara = JuxLib::MakeId(700, 52);
  using Addrs = std::vector<std::string>;

  // The order matters: the model has to be committed before clara can log in, and the page needs
  // its site before the first request. Clara being the current user makes her the owner of the
  // saved settings.
  void SetUp() override {
    Docs::Load();
    JuxLib::Testing::AddEngineModel();
    JuxLib::ModelBuilder b;
    b.Class(kEnvironmentClass, "ClaraEnvironment", {JuxLib::Meta::kObject},
            {JuxId_envviewsettings});
    b.Object(kEnvironment, kEnvironmentClass, "claraenvironment");
    b.User(kClara, "clara", {Docs::kEditors}, kEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kClara)), S_OK);
    site = ComObject<PageRequestSite>::Create();
    page = ComObject<CXMLPage>::Create();
    ASSERT_EQ(page->SetSite(site->GetUnknown()), S_OK);
    // The client texts of the page's commands: "qualifier|page" one way,
    // the dictionaries a test names the other.
    registry().Script(JuxId_EncodeClientText, [](JuxLib::ActionContext& call) {
      // Parameter 1 is the dictionary and parameter 2 takes the text. A toggle of a page comes out
      // as "DASHBOARD_TOGGLE|" and the page's address, which the menu test expects as callback.
      const CJuxDictionary dictionary =
          CJuxDictionary::FromValue(JuxLib::GetParameterValue(call.method, 1));
      std::string text = CJuxString::ToAnsiStr(dictionary.GetEntryValue("qualifier")).View().data();
      text += "|" + std::string(CJuxString::ToAnsiStr(dictionary.GetEntryValue("page")).View());
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), Text(text));
    });
    // The script looks into `commands` when it is called, so a test may add commands after SetUp.
    registry().Script(JuxId_DecodeClientText, [this](JuxLib::ActionContext& call) {
      const std::string text(
          CJuxString::ToAnsiStr(JuxLib::GetParameterValue(call.method, 1)).View());
      const auto found = commands.find(text);
      // An unknown text succeeds but leaves the result parameter unset; the "{not decoded}" case
      // depends on this.
      if (found == commands.end()) return S_OK;
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), found->second);
    });
    // Saving succeeds unless a test scripts it otherwise, and the registry records the calls for
    // GetCalls.
    registry().Script(JuxId_SaveUserSettings, [](JuxLib::ActionContext&) { return S_OK; });
  }
  // The registry outlives the fixture and one script holds `this`, so the scripts have to go
  // before the fixture does.
  void TearDown() override { registry().Reset(); }

  static JuxLib::ActionRegistry& registry() { return JuxLib::ActionRegistry::Get(); }

  HRESULT Request(const std::string& verb) {
    CJuxDictionary request = CJuxDictionary::Create();
    EXPECT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", Text(verb)));
    // `last_request` shares its content with the dictionary handed to the page, so entries the
    // page adds, such as "sys_writemode", can be checked afterwards.
    last_request = request;
    return page->HandleRequest(&request, nullptr, nullptr);
  }

  // An empty `verb` leaves "sys_branchexpr" out of the request altogether, so that `value` alone
  // decides what happens.
  HRESULT Default(const CJuxValue& value, const std::string& verb = "") {
    CJuxDictionary request = CJuxDictionary::Create();
    if (!verb.empty()) {
      EXPECT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", Text(verb)));
    }
    last_request = request;
    CJuxValue command = value;
    return page->DoDefault(&request, &command, &called);
  }

  // Both accessors return references into the site, so a test can swap in a fresh dictionary as
  // well as read what the page wrote.
  CJuxValue& customization() { return site->customize->customization; }
  CJuxValue& environment() { return site->peek->environment; }

  // A command dictionary the kernel decodes from `text`.
  void Command(const std::string& text, std::map<std::string, std::string> entries) {
    CJuxDictionary dictionary = CJuxDictionary::Create();
    for (const auto& [key, value] : entries)
      EXPECT_EQ(S_OK, dictionary.SetEntryValue(key.c_str(), Text(value)));
    commands[text] = dictionary;
  }

  // The stored branch list as "first second flag" lines.
  static std::vector<std::string> BranchList() {
    // Reads the list in a new transaction, so the page's change has to be committed to show up
    // here.
    std::vector<std::string> lines;
    const CJuxValueArray list = ObjectGetAggregateList_envviewsettings(
        JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
        JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew));
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(list[i]);
      std::string line;
      for (const CJuxObject& object : {AggregateGetObject_viewsettingview(entry),
                                       AggregateGetObject_viewsettingobject(entry)}) {
        line += JuxLib::HasValue(object)
                    ? std::string(CJuxString::ToAnsiStr(object.GetAddress()).View())
                    : std::string("-");
        line += ' ';
      }
      // The model keeps the flag in a text field: "true" or "false".
      const CJuxValue flag = entry.GetAttributeValue(*JuxRef_viewsettingvalue(), 0);
      // The `||` binds tighter than the `?:`, so either form of a true flag gives "add" and
      // anything else gives "remove".
      line += flag.ToBoolean() || CJuxString::EqualsCStr(flag, "true") ? "add" : "remove";
      lines.push_back(line);
    }
    return lines;
  }

  // Members are destroyed in reverse order, so the fixture's reference to the page goes before its
  // reference to the site.
  ComPtr<ComObject<PageRequestSite>> site;
  ComPtr<ComObject<CXMLPage>> page;
  CJuxDictionary last_request;
  // Takes what DoDefault hands back through its last parameter.
  CJuxValue called;
  std::map<std::string, CJuxValue> commands;
};

// Covers the verbs that change state without writing a menu. The columns are the lists expected in
// the customization, then those in the view environment, then whether the request gained
// "sys_writemode".
TEST_F(PageRequestTest, VerbsThatChangeState) {
  const std::string letter = Address(Docs::kLetterObject);
  const std::string folder = Address(Docs::kFolderObject);
  struct Case {
    std::string verb;
    Addrs hidden, open_view, open_tab, zoom_view, open_in_environment;
    bool write_mode;
  };
  // The near misses mark the limits: "DASHBOAR:" has 9 characters but the wrong prefix,
  // "DASHBOARD_TOGGLE:JUX" is one character short of an address, and "CHANGETA" is too short to
  // match. A tab alone fills all four view and tab lists, a view alone just the two of the
  // environment.
  const Case cases[] = {
      {"DASHBOAR:" + letter, {}, {}, {}, {}, {}, false},
      {"DASHBOARD", {}, {}, {}, {}, {}, false},
      {"IV_DASHBOARD", {}, {}, {}, {}, {}, false},
      {"DASHBOARD_TOGGLE:" + letter, {letter}, {}, {}, {}, {}, false},
      {"IV_DASHBOARD_TOGGLE:" + folder, {folder}, {}, {}, {}, {}, false},
      {"DASHBOARD_TOGGLE:JUX", {}, {}, {}, {}, {}, false},
      {"CHANGETAB:" + letter, {}, {letter}, {letter}, {letter}, {letter}, true},
      {"CHANGETAB:TEST:letter|" + folder, {}, {folder}, {letter}, {folder}, {folder}, true},
      {"CHANGETAB:|" + folder, {}, {}, {}, {folder}, {folder}, false},
      {"CHANGETAB:|nothing", {}, {}, {}, {}, {}, false},
      {"CHANGETA", {}, {}, {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    // Fresh dictionaries for each case keep a view hidden by one verb from being toggled back by
    // the next.
    customization() = CJuxDictionary::Create();
    environment() = CJuxDictionary::Create();
    EXPECT_EQ(Request(c.verb), S_OK) << c.verb;
    EXPECT_EQ(Addresses(customization(), "hiddenviews"), c.hidden) << c.verb;
    EXPECT_EQ(Addresses(customization(), "openview"), c.open_view) << c.verb;
    EXPECT_EQ(Addresses(customization(), "opentab"), c.open_tab) << c.verb;
    EXPECT_EQ(Addresses(environment(), "mosk_zoomview"), c.zoom_view) << c.verb;
    EXPECT_EQ(Addresses(environment(), "mosk_openview"), c.open_in_environment) << c.verb;
    EXPECT_EQ(last_request.HasEntry("sys_writemode"), c.write_mode) << c.verb;
    // None of these verbs may leave menu output behind.
    EXPECT_EQ(site->Json(), "") << c.verb;
  }
}

// Starts with the folder hidden, so the letter is appended as the second item and then removed
// from that position, while the folder stays.
TEST_F(PageRequestTest, ToggleTwiceRestoresAndStoresEachTime) {
  const std::string letter = Address(Docs::kLetterObject);
  const std::string folder = Address(Docs::kFolderObject);
  EXPECT_EQ(S_OK,
            CJuxDictionary::FromValue(customization())
                .SetEntry("hiddenviews", CJuxValueArray::FromObject(Object(Docs::kFolderObject))));
  ASSERT_EQ(Request("DASHBOARD_TOGGLE:" + letter), S_OK);
  EXPECT_EQ(Addresses(customization(), "hiddenviews"), (Addrs{folder, letter}));
  ASSERT_EQ(Request("DASHBOARD_TOGGLE:" + letter), S_OK);
  EXPECT_EQ(Addresses(customization(), "hiddenviews"), Addrs{folder});

  const std::vector<JuxLib::RecordedCall> calls = registry().GetCalls(JuxId_SaveUserSettings);
  // One save for each toggle. The second call carries the list as it stands after the removal.
  ASSERT_EQ(calls.size(), 2u);
  ASSERT_EQ(calls[1].arguments.size(), 6u);
  // The target is clara because the site gives the page no current object, so the save falls back
  // to the current user.
  EXPECT_TRUE(calls[1].target == Object(kClara));
  EXPECT_EQ(calls[1].arguments[0].ToInteger(), 0);
  EXPECT_EQ(Addresses(calls[1].arguments[1], "hiddenviews"), Addrs{folder});
  EXPECT_STREQ(CJuxString::GetChars(calls[1].arguments[2]), "sys_root");
  EXPECT_STREQ(CJuxString::GetChars(calls[1].arguments[3]), "pagekey");
}

// The save fails, yet the request answers S_OK and the view stays in the list: the toggle counts
// for the page even if it could not be stored.
TEST_F(PageRequestTest, FailedStoreOfHiddenViewsKeepsTheToggle) {
  registry().Script(JuxId_SaveUserSettings, [](JuxLib::ActionContext&) { return E_FAIL; });
  EXPECT_EQ(Request("DASHBOARD_TOGGLE:" + Address(Docs::kLetterObject)), S_OK);
  EXPECT_EQ(Addresses(customization(), "hiddenviews"), Addrs{Address(Docs::kLetterObject)});
}

// Compares the whole JSON of the menu, so the order of entries, their kinds and the nesting are
// checked together.
TEST_F(PageRequestTest, DashboardMenuListsTemplatesAndViews) {
  const std::string letter = Address(Docs::kLetterObject);
  const std::string folder = Address(Docs::kFolderObject);
  // The vector is a temporary that lives until the end of the statement, long enough for
  // FromObjects to read the two items.
  site->pages = CJuxValueArray::FromObjects(
      std::vector<CJuxValue>{Object(Docs::kLetterObject), Object(Docs::kFolderObject)}.data(), 2);
  ASSERT_EQ(S_OK, site->captions.Append(Text("Letters")));
  ASSERT_EQ(S_OK, site->captions.Append(Text("Folders")));
  EXPECT_EQ(S_OK,
            CJuxDictionary::FromValue(customization())
                .SetEntry("hiddenviews", CJuxValueArray::FromObject(Object(Docs::kFolderObject))));
  struct Case {
    bool with_templates;
    std::string menu;
  };
  // Letters is visible and has type 4; Folders is in the hidden list and has type 5. The same two
  // entries appear in both cases, once directly in the menu and once inside the submenu.
  const std::string views =
      R"({"m$type":4,"m$text":"Letters","m$callback":"DASHBOARD_TOGGLE|)" + letter +
      R"(","m$branchid":5020},{"m$type":5,"m$text":"Folders","m$callback":"DASHBOARD_TOGGLE|)" +
      folder + R"(","m$branchid":5020})";
  const std::string actions = JuxStringRef_StrActions()->GetChars();
  const std::string letter_name(CJuxString::ToAnsiStr(Object(Docs::kLetterObject)
                                                          .GetName(JuxLib::CJuxTransaction(
                                                              JuxLib::CJuxTransaction::kCreateNew)))
                                    .View());
  // With templates, anna is not the template in use and gets type 5, while the letter is and gets
  // type 4. The views then move into a third entry of type 1, the submenu.
  const Case cases[] = {
      {false, R"({"m$text":")" + actions + R"(","m$menuEntry":[)" + views + "]}"},
      {true, R"({"m$text":")" + actions + R"(","m$menuEntry":[)" +
                 R"({"m$type":5,"m$text":"anna","m$callback":"SETTEMPLATE:)" +
                 Address(Docs::kAnna) + R"(","m$branchid":5020},)" + R"({"m$type":4,"m$text":")" +
                 letter_name + R"(","m$callback":"SETTEMPLATE:)" + letter +
                 R"(","m$branchid":5020},{"m$type":1,"m$text":")" +
                 JuxStringRef_StrDashboardViews()->GetChars() + R"(","m$menuEntry":[)" + views +
                 "]}]}"},
  };
  // The customization is not renewed between the cases: the hidden folder is needed in both, and
  // the "template" entry set for the second must not be there for the first. The order of the
  // cases therefore matters.
  for (const Case& c : cases) {
    site->templates = CJuxValue();
    if (c.with_templates) {
      site->templates = CJuxValueArray::FromObjects(
          std::vector<CJuxValue>{Object(Docs::kAnna), Object(Docs::kLetterObject)}.data(), 2);
      EXPECT_EQ(S_OK, CJuxDictionary::FromValue(customization())
                          .SetEntryValue("template", Object(Docs::kLetterObject)));
    }
    EXPECT_EQ(Request("IV_DASHBOARD_MENU"), S_OK);
    EXPECT_EQ(site->Json(), c.menu) << c.with_templates;
  }
  // With pages open, showing the menu saves nothing; the reset belongs to a dashboard without
  // pages.
  EXPECT_TRUE(registry().GetCalls(JuxId_SaveUserSettings).empty());
}

// The site offers neither pages nor templates, so the menu has its caption and no "m$menuEntry" at
// all.
TEST_F(PageRequestTest, DashboardWithoutViewsClearsTheStoredHiddenViews) {
  EXPECT_EQ(S_OK,
            CJuxDictionary::FromValue(customization())
                .SetEntry("hiddenviews", CJuxValueArray::FromObject(Object(Docs::kFolderObject))));
  EXPECT_EQ(Request("IV_DASHBOARD_MENU"), S_OK);
  EXPECT_EQ(site->Json(),
            R"({"m$text":")" + std::string(JuxStringRef_StrActions()->GetChars()) + R"("})");
  const std::vector<JuxLib::RecordedCall> calls = registry().GetCalls(JuxId_SaveUserSettings);
  ASSERT_EQ(calls.size(), 1u);
  // The save did happen, but its dictionary has no "hiddenviews" entry although the customization
  // still listed the folder. An entry here would mean the reset had copied the old list.
  EXPECT_FALSE(CJuxDictionary::FromValue(calls[0].arguments[1]).HasEntry("hiddenviews"));
}

// The same actions as the verbs, but named by a dictionary that is decoded from the command text.
// The braces in the texts are plain keys into `commands` and have no syntax of their own.
TEST_F(PageRequestTest, CommandDictionaries) {
  const std::string letter = Address(Docs::kLetterObject);
  const std::string folder = Address(Docs::kFolderObject);
  Command("{tab and view}", {{"qualifier", "CHANGETAB"}, {"tab", "TEST:letter"}, {"view", folder}});
  Command("{tab}", {{"qualifier", "CHANGETAB"}, {"tab", "TEST:letter"}});
  Command("{view}", {{"qualifier", "CHANGETAB"}, {"view", folder}});
  Command("{role}", {{"qualifier", "OBJROLE"}, {"role", folder}});
  Command("{toggle}", {{"qualifier", "DASHBOARD_TOGGLE"}, {"page", letter}});
  Command("{none}", {{"tab", "TEST:letter"}});
  struct Case {
    std::string text;
    Addrs open_view, open_tab, zoom_view, role, hidden;
  };
  // For "{tab and view}" the customization gets the tab as "openview" and the environment gets the
  // view, whereas the CHANGETAB verb puts the view in both. "{tab}" clears the zoom view, and
  // "{view}" without a tab leaves everything alone.
  const Case cases[] = {
      {"{tab and view}", {letter}, {letter}, {folder}, {}, {}},
      {"{tab}", {letter}, {letter}, {}, {}, {}},
      {"{view}", {}, {}, {"old"}, {}, {}},
      {"{role}", {}, {}, {"old"}, {folder}, {}},
      {"{toggle}", {}, {}, {"old"}, {}, {letter}},
      {"{none}", {}, {}, {"old"}, {}, {}},
      {"{not decoded}", {}, {}, {"old"}, {}, {}},
      {"plain text", {}, {}, {"old"}, {}, {}},
  };
  for (const Case& c : cases) {
    customization() = CJuxDictionary::Create();
    environment() = CJuxDictionary::Create();
    // The text "old" marks an untouched entry, which tells it apart from a cleared one.
    EXPECT_EQ(S_OK,
              CJuxDictionary::FromValue(environment()).SetEntryValue("mosk_zoomview", Text("old")));
    EXPECT_EQ(Default(Text(c.text)), S_OK) << c.text;
    EXPECT_EQ(Addresses(customization(), "openview"), c.open_view) << c.text;
    EXPECT_EQ(Addresses(customization(), "opentab"), c.open_tab) << c.text;
    Addrs zoom = Addresses(environment(), "mosk_zoomview");
    // "old" is no object, so Addresses reports it as "-"; it is turned back here to match the
    // table.
    if (zoom == Addrs{"-"}) zoom = {"old"};
    EXPECT_EQ(zoom, c.zoom_view) << c.text;
    EXPECT_EQ(Addresses(environment(), "mosk_object"), c.role) << c.text;
    EXPECT_EQ(Addresses(customization(), "hiddenviews"), c.hidden) << c.text;
  }
}

// Each case sends its verbs in turn and compares the stored list, one line per entry with both
// objects and the flag.
TEST_F(PageRequestTest, BranchCommands) {
  const std::string pair = Address(Docs::kLetterObject) + ";" + Address(Docs::kFolderObject);
  const std::string line = Address(Docs::kLetterObject) + " " + Address(Docs::kFolderObject);
  struct Case {
    std::vector<std::string> verbs;
    std::vector<std::string> list;
  };
  // A second command for the same pair takes the stored entry away, whether it adds or removes, so
  // both two-step cases end empty. A part that names no object is stored as blank and shown as
  // "-", as with "x" in the last case.
  const Case cases[] = {
      {{"BRANCHADD:" + pair}, {line + " add"}},
      {{"BRANCHREM:" + pair}, {line + " remove"}},
      {{"BRANCHADD:" + pair, "BRANCHADD:" + pair}, {}},
      {{"BRANCHADD:" + pair, "BRANCHREM:" + pair}, {}},
      {{"BRANCHADD"}, {"- - remove"}},
      {{"BRANCHADD:" + Address(Docs::kLetterObject) + ";x"},
       {Address(Docs::kLetterObject) + " - add"}},
  };
  for (const Case& c : cases) {
    // Empties the list and commits before the verbs run, since an entry left by the case before
    // would cancel the first command of this one.
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    ASSERT_EQ(JuxLib::CJuxRuntime::GetCurrentUserEnvironment().SetAttribute(
                  transaction, *JuxRef_envviewsettings(), CJuxValueArray()),
              S_OK);
    ASSERT_EQ(transaction.Commit(), S_OK);
    // The value "x" is not among the decoded commands, so the verb alone has to bring about the
    // change.
    for (const std::string& verb : c.verbs) EXPECT_EQ(Default(Text("x"), verb), S_OK) << verb;
    EXPECT_EQ(BranchList(), c.list) << c.verbs[0];
  }
}

// A list of two strings is the third command form: the first names the object, which comes back
// through `called`, and the second is passed on in the request as "sys_applicationarguments".
TEST_F(PageRequestTest, ApplicationCall) {
  const std::string letter = Address(Docs::kLetterObject);
  const CJuxValue call[] = {Text(letter), Text("a=1")};
  EXPECT_EQ(Default(CJuxValueArray::FromStrings(call, 2)), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(called) == Object(Docs::kLetterObject));
  EXPECT_STREQ(CJuxString::GetChars(last_request.GetEntryValue("sys_applicationarguments")), "a=1");
}

}  // namespace
