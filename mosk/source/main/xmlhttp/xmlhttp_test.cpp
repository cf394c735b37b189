// The environment library's browser answers, called through the kernel as
// model/ovtmosk.json binds them, on the fixture model with the engine's
// actions scripted: the menu use case, the verifying restores.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/menuctx.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/documents.h"
#include "juxlib/valueconvert.h"
#include "wytgui/env.h"
#include "wytgui/trace.h"
#include "xmlhttp/menudocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Documents = JuxLib::Testing::Documents;
using Json = nlohmann::ordered_json;

// Three objects that serve as the dashboard's widgets in the move tests. They are plain letters,
// as the move menus need only a name, an address and the right to read.
constexpr JuxLib::ObjectId kAlpha = JuxLib::MakeId(500, 8001);
constexpr JuxLib::ObjectId kWidget = JuxLib::MakeId(500, 8002);
constexpr JuxLib::ObjectId kGamma = JuxLib::MakeId(500, 8003);

// Read in binary, since golden documents are compared byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CJuxValue Text(const std::string& text) { return JuxLib::CJuxString::FromCStr(text.c_str()); }

CJuxDictionary NewDictionary() {
  CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(dictionary.Split(), S_OK);
  return dictionary;
}

// A menu entry dictionary from JSON: strings and integers as they are,
// "menuentries" as a list of entries.
CJuxDictionary MenuOf(const Json& json) {
  CJuxDictionary menu = NewDictionary();
  for (const auto& [key, value] : json.items()) {
    if (key == "menuentries") {
      CJuxValueArray entries;
      // Each entry goes through MenuOf itself, so sub-menus nest as deep as the JSON does.
      for (const Json& entry : value) EXPECT_EQ(entries.Append(MenuOf(entry)), S_OK);
      EXPECT_EQ(menu.SetEntry(key.c_str(), entries), S_OK);
    } else if (value.is_number_integer()) {
      EXPECT_EQ(menu.SetEntryValue(key.c_str(), JuxLib::CJuxInteger::FromInt64(value.get<int>())),
                S_OK);
    } else {
      // Whatever is neither an integer nor "menuentries" must be a string here; for a boolean or a
      // fraction get throws and the test fails.
      EXPECT_EQ(menu.SetEntryValue(key.c_str(), Text(value.get<std::string>())), S_OK);
    }
  }
  return menu;
}

// What one call of the scripted menu action saw. Parameter n sits in arguments[n - 1], so index 1
// is the out parameter; the transaction is kept for comparison only.
struct MenuCall {
  CJuxValue arguments[5];
  JuxLib::JuxTransactionImp* transaction = nullptr;
};

// Loads the fixture model, signs Anna in and scripts the engine's actions so that each records its
// calls. Tests steer the answers through menu_, menu_result_ and restore_result_ and then look at
// the recorded transactions.
class XmlHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    JuxLib::Testing::AddEngineModel();
    // The models outlive a single test, so the three widgets are added once, while the action
    // registry is set up anew for each test.
    JuxLib::Testing::LoadedModels::Get().LoadOnce("xmlhttp", [] {
      std::string error;
      // ASSERT_EQ leaves only this lambda; SetUp itself goes on.
      ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtmosk.json", error), S_OK)
          << error;
      JuxLib::ModelBuilder b;
      b.SetEntry("widgets");
      b.Object(kAlpha, Documents::kLetter, "alpha");
      b.Object(kWidget, Documents::kLetter, "widget");
      b.Object(kGamma, Documents::kLetter, "gamma");
      ASSERT_TRUE(b.Commit()) << b.GetError();
    });
    // A registry reset drops the file's bindings: its methods are bound
    // again by a file of them alone.
    JuxLib::ActionRegistry::Get().Reset();
    // Comes after the reset and before the scripts: the reset would drop both.
    BindMethodsAgain();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
    // The default menu; tests look for its "Mark all as read" to see that a menu was answered at
    // all.
    menu_ = MenuOf(Json::parse(R"j({"menutext": "Row", "menuentries": [
        {"menutext": "Mark all as read", "callback": "zirk.mark()"}]})j"));
    Script(JuxId_GetObjectMenu, [this](JuxLib::ActionContext& call) {
      MenuCall made;
      for (std::uint32_t i = 0; i < 5; ++i)
        made.arguments[i] = JuxLib::GetParameter(call.method, i + 1);
      made.transaction = call.transaction.GetImp();
      // Recorded before the scripted failure is returned, so refused calls count too.
      menu_calls_.push_back(made);
      if (FAILED(menu_result_)) return menu_result_;
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), menu_);
    });
    Script(JuxId_RestoreStateTransaction, [this](JuxLib::ActionContext& call) {
      restore_transactions_.push_back(call.transaction.GetImp());
      // The transaction is noted even when the restore is refused, which lets a test count
      // attempts.
      return restore_result_;
    });
    Script(JuxId_OpenTransactionVariables, [this](JuxLib::ActionContext& call) {
      const std::string tagged =
          JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(call.method, 1));
      // Plays the engine's check of its tag: "tagged:abc" opens as "abc", the prefix being 7
      // characters long, and any other text is refused.
      if (!tagged.starts_with("tagged:")) return E_ACCESSDENIED;
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), Text(tagged.substr(7)));
    });
    Script(JuxId_RestoreTransactionVariables, [this](JuxLib::ActionContext& call) {
      // Reached only when the opening above succeeded, so an entry here means that opened
      // variables went on to be restored.
      variables_transactions_.push_back(call.transaction.GetImp());
      return S_OK;
    });
  }
  void TearDown() override {
    // The scripted handlers hold a pointer to this fixture, so they have to leave the registry
    // before it is destroyed.
    JuxLib::ActionRegistry::Get().Reset();
    BindMethodsAgain();
  }

  static void BindMethodsAgain() {
    Json file = Json::parse(ReadFile(std::string(OVT_MODEL_DIR) + "/ovtmosk.json"));
    // Only the methods are taken over; the rest of the file was loaded once and is still in the
    // store.
    const Json methods = {{"format", 1}, {"methods", file["methods"]}};
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelText(methods.dump(), "ovtmosk methods", error), S_OK) << error;
  }

  template <class Handler>
  static void Script(JuxLib::ObjectId action, Handler handler) {
    JuxLib::ActionRegistry::Get().Script(action, handler);
  }

  static CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
  static std::string Address(JuxLib::ObjectId id) { return Object(id).GetAddress().GetChars(); }

  // Calls the method with the request text in `transaction`; parameter 2 as
  // it came back.
  static CJuxValue Call(const char* method, const std::string& request,
                        const CJuxTransaction& transaction, HRESULT& result) {
    std::vector<CJuxValue> arguments{Text(request), CJuxValue()};
    // Called on the current user, so the last Login decides whose rights apply.
    result = JuxLib::Testing::CallWithArguments(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                                JuxLib::CJuxRuntime::GetObjectA(method, false),
                                                arguments);
    return arguments[1];
  }
  std::string Menu(const std::string& request, HRESULT expected = S_OK) {
    HRESULT result = E_FAIL;
    const CJuxValue answer = Call("OVTMOSK@1.1001:GetMenuXMLHTTP", request, kernel_, result);
    EXPECT_EQ(result, expected) << request;
    return JuxLib::CJuxString::GetChars(answer);
  }
  Json SubMenu(const Json& request) {
    HRESULT result = E_FAIL;
    const CJuxValue answer =
        Call("OVTMOSK@1.1001:GetDashboardWidgetSubMenuXMLHTTP", request.dump(), kernel_, result);
    EXPECT_EQ(result, S_OK) << request.dump();
    // Text that is not JSON makes parse throw, which fails the test.
    return Json::parse(JuxLib::CJuxString::GetChars(answer));
  }

  // Plays the caller's transaction. Comparing its GetImp with a recorded one tells whether a use
  // case worked in it or in one of its own.
  CJuxTransaction kernel_{CJuxTransaction::kCreateNew};
  CJuxDictionary menu_;
  HRESULT menu_result_ = S_OK;
  HRESULT restore_result_ = S_OK;
  std::vector<MenuCall> menu_calls_;
  // Pointers to be compared, not followed: a use case's own transaction handle is gone once the
  // call returns.
  std::vector<JuxLib::JuxTransactionImp*> restore_transactions_;
  std::vector<JuxLib::JuxTransactionImp*> variables_transactions_;
};

// "tx" wins and runs the menu in a new transaction; "txvars" alone go into
// the kernel's, once the engine opened them; neither restores nothing.
TEST_F(XmlHttpTest, TheClientStateChoosesTheMenusTransaction) {
  CJuxDictionary saved = NewDictionary();
  // The count of 0 makes this an empty list, and nothing is read through the pointer. It gives the
  // dictionary some content to back up.
  ASSERT_EQ(saved.SetEntry("txvars", CJuxValueArray::FromValues(&saved, 0)), S_OK);
  const std::string vars = saved.Backup().GetChars();
  const std::string both =
      Json{{"menuargs", "[ctxmenu:1]"}, {"tx", "backup"}, {"txvars", "tagged:" + vars}}.dump();
  const std::string tagged = Json{{"menuargs", "[ctxmenu:1]"}, {"txvars", "tagged:" + vars}}.dump();
  // The expected number of backup restores and of variable restores, and whether the menu ran in
  // kernel_.
  const struct {
    std::string request;
    std::size_t backups;
    std::size_t variables;
    bool in_kernel_transaction;
  } cases[] = {
      {both, 1, 0, false},
      {tagged, 0, 1, true},
      {R"({"menuargs": "[ctxmenu:1]", "txvars": "untagged"})", 0, 0, true},
      {R"({"menuargs": "[ctxmenu:1]", "tx": "", "txvars": ""})", 0, 0, true},
      {R"({"menuargs": "[ctxmenu:1]"})", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    // The counts below are for one request, so the records of the case before must go.
    menu_calls_.clear();
    restore_transactions_.clear();
    variables_transactions_.clear();
    EXPECT_NE(Menu(c.request).find("Mark all as read"), std::string::npos);
    ASSERT_EQ(menu_calls_.size(), 1u);
    EXPECT_EQ(restore_transactions_.size(), c.backups);
    EXPECT_EQ(variables_transactions_.size(), c.variables);
    // False only for the case with "tx", whose menu runs in the use case's own transaction.
    EXPECT_EQ(menu_calls_[0].transaction == kernel_.GetImp(), c.in_kernel_transaction);
    // The state must be restored where the menu is then computed; anywhere else it would have no
    // effect on it.
    if (c.backups == 1) EXPECT_EQ(restore_transactions_[0], menu_calls_[0].transaction);
    if (c.variables == 1) EXPECT_EQ(variables_transactions_[0], kernel_.GetImp());
  }
}

TEST_F(XmlHttpTest, ARefusedRestoreIsTracedOnceAndTheMenuComputedAllTheSame) {
  // The process id keeps test processes that run side by side out of each other's file.
  const std::filesystem::path trace =
      std::filesystem::temp_directory_path() / ("xmlhttp-trace-" + std::to_string(getpid()));
  setenv("OVT_TRACE", trace.c_str(), 1);
  // Follows the change of OVT_TRACE, so that tracing starts afresh with the new value.
  WytGuiBase::ResetEnvForTesting();
  WytGuiTrace::ResetTraceForTesting();
  // The first request is refused by the restore action. The second fails earlier, when its
  // variables are opened, as "forged-vars" lacks the tag. Each must leave one trace line, hence
  // the 2 below.
  restore_result_ = E_ACCESSDENIED;
  EXPECT_NE(Menu(R"({"tx": "secret-backup"})").find("Mark all as read"), std::string::npos);
  restore_result_ = S_OK;
  EXPECT_NE(Menu(R"({"txvars": "forged-vars"})").find("Mark all as read"), std::string::npos);
  // Undone before the file is read and removed, so later tests do not trace into it.
  unsetenv("OVT_TRACE");
  WytGuiBase::ResetEnvForTesting();
  WytGuiTrace::ResetTraceForTesting();
  const std::string lines = ReadFile(trace);
  std::filesystem::remove(trace);
  std::size_t count = 0;
  // Searching on from at + 1 finds the next occurrence and not the same one again.
  for (std::size_t at = lines.find("GetMenuXMLHTTP: ignore restore error"); at != std::string::npos;
       at = lines.find("GetMenuXMLHTTP: ignore restore error", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 2u) << lines;
  EXPECT_EQ(lines.find("secret-backup"), std::string::npos) << "the text is never traced";
  EXPECT_EQ(lines.find("forged-vars"), std::string::npos);
}

TEST_F(XmlHttpTest, TheMenuArgumentsAreTheRequestsTypedValues) {
  const std::string letter = Address(Documents::kLetterObject);
  // "clipobjs" goes in as one address text and must arrive as an object, while the other three
  // keys arrive converted to text, integer and dictionary.
  Menu(R"({"menuargs": "[ctxmenu:JUX.1.2000.1.800]", "clipobjs": ")" + letter +
       R"(", "expansionidx": 3, "context": {"mode": "row"}})");
  ASSERT_EQ(menu_calls_.size(), 1u);
  const MenuCall& call = menu_calls_[0];
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(call.arguments[0]), "[ctxmenu:JUX.1.2000.1.800]");
  EXPECT_TRUE(CJuxObject::FromValue(JuxLib::GetListElement(call.arguments[2], 0)) ==
              Object(Documents::kLetterObject));
  EXPECT_EQ(call.arguments[3].ToInteger(), 3);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(
                   CJuxDictionary::FromValue(JuxLib::GetListElement(call.arguments[4], 0))
                       .GetEntryValue("mode")),
               "row");
}

// Whatever the text, the menu action is asked, with blank arguments where
// the text gives none (a text that does not decode gives none at all);
// nothing crashes.
TEST_F(XmlHttpTest, RequestsThatDoNotReadStillAskTheMenuWithBlankArguments) {
  // An empty text, one that is no JSON, 65536 open brackets to strain a recursive reader,
  // unbalanced keys, a list in place of a dictionary, and two dictionaries whose values have the
  // wrong types.
  const std::string cases[] = {
      "",
      "no json",
      std::string(64 * 1024, '['),
      std::string(40, '{') + std::string(40, '}'),
      R"([1, 2])",
      R"({"menuargs": 7, "expansionidx": "many", "context": "no dictionary", "clipobjs": "nothing"})",
      R"({"menuargs": "x", "clipobjs": {"a": 1}, "expansionidx": 1.5, "context": [1]})",
  };
  for (const std::string& request : cases) {
    SCOPED_TRACE(request.substr(0, 60));
    menu_calls_.clear();
    EXPECT_NE(Menu(request).find("Mark all as read"), std::string::npos);
    ASSERT_EQ(menu_calls_.size(), 1u);
    // True for the last two cases only. They do give a "menuargs", so parameter 1 is left out of
    // the blank check for them.
    const bool decoded = request.starts_with("{\"menuargs");
    // Index 1 is missing because it is the out parameter.
    for (std::size_t i : {0u, 2u, 3u, 4u}) {
      if (decoded && i == 0) continue;
      const CJuxValue& argument = menu_calls_[0].arguments[i];
      EXPECT_FALSE(HasValue(JuxLib::GetListElement(argument, 0))) << "argument " << i + 1;
    }
  }
}

TEST_F(XmlHttpTest, AFailingMenuActionIsTheResultAndLeavesTheAnswerUnset) {
  menu_result_ = E_ACCESSDENIED;
  // Starts as a success, so the error checked below must come from the call.
  HRESULT result = S_OK;
  const CJuxValue answer =
      Call("OVTMOSK@1.1001:GetMenuXMLHTTP", R"({"menuargs": "[ctxmenu:1]"})", kernel_, result);
  EXPECT_EQ(result, E_ACCESSDENIED);
  // The use case returns before it writes a document, so not even an empty menu is answered.
  EXPECT_FALSE(HasValue(answer));
}

// The menu dictionaries of testdata/menus.json, each answered as the
// document beside it: strict JSON, byte for byte.
TEST_F(XmlHttpTest, MenusAreAnsweredAsTheirGoldenDocuments) {
  // Adding a case takes an entry here and a document named after it in the same directory.
  const Json cases = Json::parse(ReadFile(std::string(OVT_XMLHTTP_DIR) + "/testdata/menus.json"));
  for (const Json& c : cases) {
    const std::string name = c["name"].get<std::string>();
    SCOPED_TRACE(name);
    menu_ = MenuOf(c["menu"]);
    const std::string answer = Menu(R"({"menuargs": "[ctxmenu:1]"})");
    const std::string golden =
        ReadFile(std::string(OVT_XMLHTTP_DIR) + "/testdata/" + name + ".json");
    // The golden files end in a newline, which the answer does not have.
    EXPECT_EQ(answer + "\n", golden);
  }
}

TEST_F(XmlHttpTest, TheMoveMenusOfferTheOtherWidgetsWithTheCurrentNeighbourChecked) {
  const std::string a = Address(kAlpha);
  const std::string w = Address(kWidget);
  const std::string c = Address(kGamma);
  const auto entry = [](const std::string& name, bool checked, const char* ident,
                        const std::string& address) {
    // This kind of Json compares the order of keys too, so they stand in the order in which
    // EntryList::Add sets them.
    return Json{{"description", name}, {"checked", checked}, {"ident", ident}, {"value", address}};
  };
  // With widget in the middle its neighbour is checked: gamma for MOVEBEFORE, alpha for MOVEAFTER.
  // A moved widget at the far end has no such neighbour, so nothing is checked. Then come empty
  // lists, a list whose first two addresses name nothing and are dropped, and an ident in the
  // wrong case.
  const struct {
    const char* ident;
    std::string obj;
    std::vector<std::string> all;
    Json expected;
  } cases[] = {
      {"MOVEBEFORE",
       w,
       {a, w, c},
       Json::array(
           {entry("alpha", false, "MOVEBEFORE", a), entry("gamma", true, "MOVEBEFORE", c)})},
      {"MOVEAFTER",
       w,
       {a, w, c},
       Json::array({entry("alpha", true, "MOVEAFTER", a), entry("gamma", false, "MOVEAFTER", c)})},
      {"MOVEBEFORE",
       c,
       {a, w, c},
       Json::array(
           {entry("alpha", false, "MOVEBEFORE", a), entry("widget", false, "MOVEBEFORE", w)})},
      {"MOVEAFTER",
       a,
       {a, w, c},
       Json::array(
           {entry("widget", false, "MOVEAFTER", w), entry("gamma", false, "MOVEAFTER", c)})},
      {"MOVEBEFORE", w, {}, Json::array()},
      {"MOVEAFTER", w, {}, Json::array()},
      {"MOVEAFTER",
       w,
       {"JUX.1.500.1.99999", "", w, c},
       Json::array({entry("gamma", false, "MOVEAFTER", c)})},
      {"movebefore", w, {a, w, c}, Json::array()},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.ident) + " " + k.obj);
    const Json answer =
        SubMenu({{"ident", k.ident}, {"obj", k.obj}, {"allobjects", k.all}, {"tx", "backup"}});
    EXPECT_EQ(answer, (Json{{"menuentries", k.expected}}));
  }
  // Each of the eight cases sends "tx", so there is one restore per case, also where the menu is
  // empty.
  EXPECT_EQ(restore_transactions_.size(), 8u);
  EXPECT_EQ(
      std::count(restore_transactions_.begin(), restore_transactions_.end(), kernel_.GetImp()), 0)
      << "restored into its own transaction alone";

  // Bob stays signed in to the end of this test; the next SetUp signs Anna in again.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kBob)), S_OK);
  EXPECT_EQ(SubMenu({{"ident", "MOVEBEFORE"}, {"obj", w}, {"allobjects", {a, w, c}}}),
            (Json{{"menuentries", Json::array()}}))
      << "bob may read none of them";
}

TEST_F(XmlHttpTest, TheViewMenuOffersTheViewsUpToFortyTwo) {
  const auto view = [](const char* name, bool checked, int value) {
    return Json{{"description", name}, {"checked", checked}, {"ident", "VIEW"}, {"value", value}};
  };
  // The fixture's three views with the values 1 to 3. A size of 2 checks "Normal" alone.
  const Json all =
      Json::array({view("Compact", false, 1), view("Normal", true, 2), view("Large", false, 3)});
  EXPECT_EQ(SubMenu({{"ident", "VIEW"}, {"size", 2}}), (Json{{"menuentries", all}}));
  const Json none = SubMenu({{"ident", "VIEW"}, {"size", 50}});
  ASSERT_EQ(none["menuentries"].size(), 3u) << "50 is never offered, not even as the current";
  for (const Json& e : none["menuentries"]) EXPECT_FALSE(e["checked"].get<bool>());
  // A lower-case ident is no known kind, so even a good size brings no views.
  EXPECT_EQ(SubMenu({{"ident", "view"}, {"size", 2}}), (Json{{"menuentries", Json::array()}}));
  // A size that is no number only costs the check mark at most; the views are offered all the
  // same.
  EXPECT_EQ(SubMenu({{"ident", "VIEW"}, {"size", "many"}})["menuentries"].size(), 3u);
}

TEST_F(XmlHttpTest, AWidgetRequestThatDoesNotReadGivesAnEmptyMenu) {
  // No text, broken JSON, an ident that names no kind, and a move request whose widgets cannot be
  // read.
  for (const std::string request : {"", "[", "{\"ident\": 3}",
                                    "{\"ident\": \"MOVEBEFORE\", "
                                    "\"allobjects\": \"none\"}"}) {
    HRESULT result = E_FAIL;
    const CJuxValue answer =
        Call("OVTMOSK@1.1001:GetDashboardWidgetSubMenuXMLHTTP", request, kernel_, result);
    EXPECT_EQ(result, S_OK) << request;
    // The key must be there with an empty list, so that the browser can walk the entries without a
    // special case.
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(answer), R"({"menuentries":[]})") << request;
  }
}

// Written through a context without an element stack, the document is no
// answer: the first write's E_UNEXPECTED, the text untouched.
TEST_F(XmlHttpTest, AMenuContextWithoutElementStackWritesNothing) {
  CMenuCtx menu;
  // Bound without a stack, so the very first step of WriteMenuDocument fails and the rest are
  // skipped.
  menu.Bind(&menu, nullptr);
  // Filled beforehand, as an untouched text could not be told from an emptied one otherwise.
  WytGuiBase::AnsiStr text("kept");
  EXPECT_EQ(WriteMenuDocument(menu, menu_, text), E_UNEXPECTED);
  EXPECT_STREQ(text.GetChars(), "kept");
}

}  // namespace
