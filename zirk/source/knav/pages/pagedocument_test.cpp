// The page document on a recording site: golden answers in the three
// serialisations, checked also by the readers a client uses, and the
// document's decisions as tables of cases.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "pages/testdata/pagefixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using page_testing::EnterArguments;
using page_testing::kFrameHead;
using page_testing::kFrameTail;
using page_testing::LeaveArguments;
using page_testing::PageFixture;
using page_testing::Texts;

const std::filesystem::path kGoldens = OVT_PAGES_TESTDATA;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares `answer` with the golden file `name`; OVT_UPDATE_GOLDENS=1
// rewrites it instead.
void ExpectGolden(const std::string& answer, const std::string& name) {
  const std::filesystem::path golden = kGoldens / name;
  if (const char* update = std::getenv("OVT_UPDATE_GOLDENS"); update && *update == '1') {
    std::ofstream(golden, std::ios::binary) << answer;
  }
  EXPECT_EQ(answer, ReadAll(golden)) << name;
}

// A file in a folder of the test's own.
std::filesystem::path Scratch(const std::string& name, const std::string& text) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pagedoc_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

int RunCommand(const std::string& command) { return std::system(command.c_str()); }

std::string CheckPage(const std::string& arguments) {
  return "/usr/bin/python3 '" + (kGoldens / "checkpage.py").string() + "' " + arguments;
}

// The ordinary road with stored texts that would end or reopen a script.
struct StoredTextPage {
  EnterArguments enter;
  LeaveArguments leave;
  StoredTextPage() {
    enter.caption = "Orders </script> of <!--<script> today";
    enter.header = Texts({"Head </SCRIPT>", "<!--<script>"});
    enter.footer = CJuxString::FromCStr("Footer");
    leave.states[3] = "changed </script>";
  }
};

class PageDocumentTest : public PageFixture {};

TEST_F(PageDocumentTest, TheOrdinaryRoadGivesTheGoldenAnswerInEachSerialisation) {
  StoredTextPage page_texts;
  page_texts.enter.context_object = Object(page_testing::kCustomer);
  site->flags = 1ull << 23;  // the role area
  ASSERT_EQ(Enter(page_texts.enter), S_OK);
  ASSERT_EQ(Leave(page_texts.leave), S_OK);
  const std::string json = TakeAnswer();
  ExpectGolden(json, "page.json");
  EXPECT_EQ(RunCommand(CheckPage("json '" + Scratch("page.json", json).string() + "'")), 0);

  site->request_kind = 4;
  ASSERT_EQ(Enter(page_texts.enter), S_OK);
  ASSERT_EQ(Leave(page_texts.leave), S_OK);
  const std::string xml = TakeAnswer();
  ExpectGolden(xml, "page.xml");
  EXPECT_EQ(RunCommand("xmllint --noout '" + Scratch("page.xml", xml).string() + "'"), 0);

  site->request_kind = 3;
  ASSERT_EQ(Enter(page_texts.enter), S_OK);
  ASSERT_EQ(Leave(page_texts.leave), S_OK);
  const std::string frame = TakeAnswer();
  ExpectGolden(frame, "page.html");
  ASSERT_TRUE(frame.starts_with(kFrameHead));
  ASSERT_TRUE(frame.ends_with(kFrameTail));
  const std::string data =
      frame.substr(kFrameHead.size(), frame.size() - kFrameHead.size() - kFrameTail.size());
  EXPECT_EQ(data.find('<'), std::string::npos) << "every < of the data is escaped";
  EXPECT_EQ(nlohmann::json::parse(data), nlohmann::json::parse(json)) << "the same value";
  EXPECT_EQ(RunCommand(CheckPage("frame '" + Scratch("page.html", frame).string() + "' '" +
                                 Scratch("data.json", json).string() + "'")),
            0);
}

TEST_F(PageDocumentTest, TheBodySwitchAndBaseUriDecideTheDocBody) {
  struct Case {
    std::int32_t body_switch;
    const char* uri_base;
    bool body;
    bool body_attributes;
  };
  for (const Case& c : {Case{1, "", false, false}, Case{0, "", true, false},
                        Case{1, "../app", true, true}, Case{0, "../app", true, true}}) {
    EnterArguments enter;
    LeaveArguments leave;
    enter.body_switch = leave.body_switch = c.body_switch;
    enter.uri_base = leave.uri_base = c.uri_base;
    const nlohmann::json page = Page(enter, leave);
    SCOPED_TRACE(std::to_string(c.body_switch) + " '" + c.uri_base + "'");
    ASSERT_TRUE(page.is_object());
    EXPECT_EQ(page.contains("p$docBody"), c.body);
    EXPECT_EQ(page.contains("p$uribase"), c.body_attributes);
    if (c.body) {
      EXPECT_EQ(page["p$docBody"].contains("p$focusid"), c.body_attributes);
    }
    EXPECT_EQ(page["p$state1"], "k1") << "Page is closed last and carries the states";
  }
}

TEST_F(PageDocumentTest, ThePageModeAndTheRoleArea) {
  struct Case {
    std::int32_t mode;
    std::uint64_t flags;
    int written;
    bool buttons;
  };
  constexpr std::uint64_t kRoles = 1ull << 23;
  constexpr std::uint64_t kModeTen = 1ull << 57;
  for (const Case& c :
       {Case{2, kRoles, 2, true}, Case{7, kModeTen | kRoles, 6, true}, Case{2, kModeTen, 10, false},
        Case{9, kRoles, 9, false}, Case{2, 1ull << 42, 2, true}}) {
    site->flags = c.flags;
    EnterArguments enter;
    enter.mode = c.mode;
    const nlohmann::json page = Page(enter, LeaveArguments());
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(page["p$mode"], c.written);
    EXPECT_EQ(page["p$docBody"].contains("p$buttons"), c.buttons);
  }
  site->flags = 1ull << 42;
  EXPECT_EQ(Page(EnterArguments(), LeaveArguments())["p$docBody"]["p$buttons"],
            nlohmann::json({{"p$button", 0x40}}))
      << "no role text without bit 23";
}

TEST_F(PageDocumentTest, StateFiveReplacesStatesThreeAndFour) {
  LeaveArguments leave;
  leave.states[3] = "k4";
  leave.states[4] = "k5";
  const nlohmann::json page = Page(EnterArguments(), leave);
  EXPECT_EQ(page["p$state1"], "k1");
  EXPECT_EQ(page["p$state2"], "k2");
  EXPECT_EQ(page["p$state5"], "k5");
  EXPECT_FALSE(page.contains("p$state3"));
  EXPECT_FALSE(page.contains("p$state4"));
}

TEST_F(PageDocumentTest, TheExitPromptFollowsStateFourAndProperty58) {
  struct Case {
    const char* state4;
    bool forced;
    CJuxValue property;
    bool prompt;
  };
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(1);
  const CJuxValue no = JuxLib::CJuxBoolean::FromBool(0);
  const Case cases[] = {
      {"changed", false, CJuxValue(), true}, {"changed", false, yes, true},
      {"changed", false, no, false},         {"", false, CJuxValue(), false},
      {"", true, CJuxValue(), true},         {"", true, no, false},
  };
  for (const Case& c : cases) {
    site->property_flags[58] = c.property;
    JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    if (c.forced) {
      EXPECT_EQ(S_OK, request.SetEntryValue("sys_forceexitprompt", yes));
    }
    site->peek_values[1] = request;
    LeaveArguments leave;
    leave.states[3] = c.state4;
    const nlohmann::json body = Page(EnterArguments(), leave)["p$docBody"];
    SCOPED_TRACE(std::string(c.state4) + (c.forced ? " forced" : ""));
    EXPECT_EQ(body.contains("p$exitprompt"), c.prompt);
    EXPECT_EQ(body["p$ismodified"], *c.state4 != '\0' ? 1 : 0);
  }
}

TEST_F(PageDocumentTest, HeadersFootersAndQueuedEventsReadTheirListsSafely) {
  EnterArguments enter;
  enter.header = CJuxString::FromCStr("one header");
  enter.footer = Texts({"a", "b"});
  enter.event_names = Texts({"first", "second", ""});
  enter.event_arguments = Texts({"", "argument"});  // shorter than the events
  enter.event_focus = CJuxValueArray();
  ASSERT_EQ(S_OK, enter.event_focus.Append(JuxLib::CJuxBoolean::FromBool(0)));
  const nlohmann::json page = Page(enter, LeaveArguments());
  EXPECT_EQ(page["p$header"], nlohmann::json({"one header"}));
  EXPECT_EQ(page["p$footer"], nlohmann::json({"a", "b"}));
  EXPECT_EQ(page["p$docQueuedEvent"],
            nlohmann::json::parse(R"([{"p$queuedevent":"first","p$enablefocus":0},
                {"p$queuedevent":"second","p$queuedevarg":"argument","p$enablefocus":0},
                {"p$enablefocus":0}])"));
}

TEST_F(PageDocumentTest, ScopePropertiesStateServiceAndObjectFlags) {
  site->property_flags[59] = JuxLib::CJuxBoolean::FromBool(1);
  site->state_service_active = 1;
  site->state_lifetime = JuxLib::CJuxInteger::FromInt64(600);
  site->transaction_lifetime = JuxLib::CJuxBoolean::FromBool(1);
  EnterArguments enter;
  enter.refresh_pending = 5;
  enter.sound = 2;
  const nlohmann::json page = Page(enter, LeaveArguments());
  const nlohmann::json& body = page["p$docBody"];
  EXPECT_EQ(body["p$hideportalpart"], 1);
  EXPECT_EQ(body["p$kzsactive"], 1);
  EXPECT_EQ(body["p$kzsstatettl"], 600);
  EXPECT_EQ(body["p$kzstxttl"], 1);
  EXPECT_EQ(page["p$refreshpending"], 5);
  EXPECT_EQ(page["p$sound"], 2);
}

TEST_F(PageDocumentTest, TheRoleTextNamesPositionGroupSubstituteAndDomain) {
  constexpr JuxLib::ObjectId kAnna = JuxLib::MakeId(500, 9201);
  constexpr JuxLib::ObjectId kBert = JuxLib::MakeId(500, 9202);
  constexpr JuxLib::ObjectId kGroup = JuxLib::MakeId(500, 9203);
  constexpr JuxLib::ObjectId kPosition = JuxLib::MakeId(500, 9204);
  constexpr JuxLib::ObjectId kEnvironment = JuxLib::MakeId(500, 9205);
  JuxLib::ModelBuilder b;
  b.Role(kGroup, "Sales");
  b.Role(kPosition, "Clerk");
  b.Names({kPosition, 0}, {{JuxLib::MakeId(1, 9), "Clerk \"A\""}});
  b.Object(kEnvironment, JuxLib::Meta::kUserEnvironment);
  b.User(kAnna, "anna", {kGroup}, kEnvironment);
  b.User(kBert, "bert", {}, kEnvironment);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::ActionRegistry::Get().BindBuiltIn(
      JuxId_GetRoleGroupText, [](JuxLib::ActionContext& call) {
        return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                    CJuxString::FromCStr("Group \"B\""));
      });
  site->flags = 1ull << 23;
  std::string roles;
  std::thread([&] {
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(), S_OK);
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kAnna)), S_OK);
    CJuxValue group = Object(kGroup);
    CJuxValue position = Object(kPosition);
    CJuxValue substitute = Object(kBert);
    CJuxValue* arguments[] = {&group, &position, &substitute};
    ASSERT_EQ(JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
                  JuxLib::CJuxTransaction(), JuxLib::Store::Get().MakeObject(JuxId_SetRole), 3, 0,
                  arguments),
              S_OK);
    roles = Page(EnterArguments(), LeaveArguments())["p$docBody"]["p$buttons"]["p$rolestext"];
  }).join();
  EXPECT_EQ(roles, R"(Roles - Clerk \"A\" Group \"B\" / substituting bert (JUXSYSTEM))");
}

TEST_F(PageDocumentTest, TheRoleChoicesOfTheCallersObjectAddTheChoiceButton) {
  JuxLib::CJuxDictionary caller = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, caller.SetEntryValue("mosk_object", Object(page_testing::kOrder)));
  site->peek_values[2] = caller;  // kind 2 has no entry: kind 3 is read
  JuxLib::ActionRegistry::Get().BindBuiltIn(JuxId_GetObjectRole, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                Object(page_testing::kCustomer));
  });
  JuxLib::ActionRegistry::Get().BindBuiltIn(JuxId_GetRoleChoices, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), Texts({"buyer", "payer"}));
  });
  CJuxValueArray roles = Texts({"old"});
  EXPECT_EQ(page->GetObjectRoleList(&roles), S_OK);
  ASSERT_EQ(roles.GetCount(), 3u);
  EXPECT_TRUE(roles[0] == Object(page_testing::kCustomer));
  EXPECT_STREQ(CJuxString::GetChars(roles[2]), "payer");

  site->flags = 1ull << 23;
  EXPECT_EQ(Page(EnterArguments(), LeaveArguments())["p$docBody"]["p$buttons"]["p$button"], 3);
}

TEST_F(PageDocumentTest, TheDashboardHeaderFollowsItsValueAction) {
  EnterArguments enter;
  enter.dashboard_header = 1;
  JuxLib::ActionRegistry::Get().Script(JuxId_GetDashboardValue,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  // A page without a current object has no value to ask for.
  const JuxLib::CJuxValue shown = site->current_object;
  site->current_object = JuxLib::CJuxValue();
  EXPECT_TRUE(Page(enter, LeaveArguments())["p$docBody"].contains("p$dashboardHeader"));
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetDashboardValue).empty());
  // The model's action fails: so does the page.
  site->current_object = shown;
  EXPECT_TRUE(FAILED(Enter(enter)));
  TakeAnswer();
  // The kernel's own answer holds no value; the header is written.
  JuxLib::ActionRegistry::Get().Reset();
  EXPECT_TRUE(Page(enter, LeaveArguments())["p$docBody"].contains("p$dashboardHeader"));
  enter.uri_base = "";
  LeaveArguments leave;
  leave.uri_base = "";
  EXPECT_TRUE(Page(enter, leave).contains("p$dashboardHeader")) << "a child of Page";
}

TEST_F(PageDocumentTest, BindingReadsWhetherTheRoleAreaIsHidden) {
  const JuxLib::CJuxValue attribute;
  EXPECT_EQ(page->BindAttribute(&attribute, "page", 0), S_OK);
  EXPECT_EQ(page->role_area, 1);
  EXPECT_EQ(page->enterprise_search, 0) << "no component installed";

  JuxLib::ModelBuilder b;
  b.AddClassAttributes(JuxId_WebConfiguration, {JuxId_webhiderolearea});
  b.Set(JuxId_DefaultWebConfiguration, JuxId_webhiderolearea, JuxLib::CJuxBoolean::FromBool(1));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  EXPECT_EQ(page->BindAttribute(&attribute, "page", 0), S_OK);
  EXPECT_EQ(page->role_area, 0);
}

TEST_F(PageDocumentTest, EndPageElementDropsThePageImageFlag) {
  page->page_image_flag = JuxLib::CJuxBoolean::FromBool(1);
  EXPECT_EQ(page->EndPageElement(0, 0), S_OK);
  EXPECT_EQ(page->page_image_flag.GetWord(), CJuxValue::kBlankWord);
}

TEST_F(PageDocumentTest, AFirstLoadWritesNoPageData) {
  site->request_kind = 1;
  ASSERT_EQ(Enter(EnterArguments()), S_OK);
  // Without a start page the document fails rather than answer an empty 200.
  EXPECT_TRUE(FAILED(Leave(LeaveArguments())));
  EXPECT_EQ(TakeAnswer().find("p$"), std::string::npos);
}

TEST_F(PageDocumentTest, WithoutAnElementStackTheDocumentFailsUnexpected) {
  site->withheld.push_back(IElementStackService::kIid);
  auto bare = ComObject<CXMLPage>::Create();
  EXPECT_EQ(bare->SetSite(site->GetUnknown()), E_POINTER);
  page = bare;
  EXPECT_EQ(Enter(EnterArguments()), E_UNEXPECTED);
  EXPECT_EQ(Leave(LeaveArguments()), E_UNEXPECTED);
}

}  // namespace
