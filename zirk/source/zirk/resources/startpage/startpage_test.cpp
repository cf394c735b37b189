#include "resources/startpage/startpage.h"

#include "entry/engineservices/engineviewservice.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "resources/testing/resourcestest.h"
#include "resources/testing/startpagecheck.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// The string script of a dispatcher without strings and no foreign terms.
constexpr const char* kStringScript =
    "<script type=\"text/javascript\">var OVTSTR = {};var OVTFOREIGNSTR = {};</script>";

const std::string kConfig = "{\"user\":\"anna\",\"note\":\"</script><!--<script>\"}";

CJuxValue Text(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }

CJuxValueArray Texts(const std::vector<std::string>& texts) {
  CJuxValueArray list;
  for (const std::string& text : texts) list.Append(Text(text));
  return list;
}

// The inline script the page control hands on: the client state parts.
std::string StateScript(const std::string& s1, const std::string& s2, const std::string& s3) {
  const auto quote = [](const std::string& text) {
    return WytGuiBase::ExtendedQuote(text, '\'', 0);
  };
  return "zirkreq.state={s1:" + quote(s1) + ",s2:" + quote(s2) + ",s3:" + quote(s3) + "};";
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

class StartPageTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    const CJuxObject primary = JuxLib::CJuxRuntime::GetPrimaryDomain();
    JuxLib::ModelBuilder builder;
    builder.SetEntry("start page");
    builder.AddClassAttributes(primary.GetClass().GetID(),
                               {JuxId_domainclientkey, JuxId_domainclientmode,
                                JuxId_domainclientflag, JuxId_domainfirsttext});
    builder.AddClassAttributes(JuxLib::Meta::kUserEnvironment,
                               {JuxId_envdomainflag, JuxId_envnativeclient});
    builder.Language(JuxLib::MakeId(2400, 40), "english", "en-GB");
    builder.Set(kAnna, JuxLib::Meta::kUserLanguage, Objects({JuxLib::MakeId(2400, 40)}));
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
    Login(kAnna);
    ScriptTitle("Quorvane Web", 7);
    ScriptConfig(kConfig);
    ScriptTail("");
    arguments_.out = &page_;
    arguments_.script_base = WytGuiBase::AnsiStr("../tmp/dx/");
    arguments_.style_base = WytGuiBase::AnsiStr("../tmp/tb/");
    arguments_.body_size = 2;
  }

  static void ScriptTitle(const std::string& title, std::int64_t edition) {
    JuxLib::ActionRegistry::Get().Script(JuxId_GetEditionTitle, [=](JuxLib::ActionContext& call) {
      JuxLib::SetParameter(call.method, 2, CJuxObject(), Text(title));
      return JuxLib::SetParameter(call.method, 3, CJuxObject(),
                                  JuxLib::CJuxInteger::FromInt64(edition));
    });
  }
  static void ScriptConfig(const std::string& config) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_ComputeClientConfig, [=](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, CJuxObject(), Text(config));
        });
  }
  static void ScriptTail(const std::string& tail) {
    JuxLib::ActionRegistry::Get().Script(JuxId_GetPageTail, [=](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), Text(tail));
    });
  }
  // The configuration action's parameters of its last call.
  static std::vector<CJuxValue> ConfigParameters() {
    const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_ComputeClientConfig);
    return calls.empty() ? std::vector<CJuxValue>{} : calls.back().arguments;
  }

  std::string Write(StartPageClient client = {}) {
    page_ = WytGuiBase::AnsiStr();
    EXPECT_EQ(WriteStartPage(arguments_, client), S_OK);
    return std::string(page_.View());
  }

  WytGuiBase::AnsiStr page_;
  StartPageArguments arguments_;
};

TEST_F(StartPageTest, FullPageInNormalMode) {
  arguments_.script_urls = Texts({"https://b.example/x.js?a=1&b=2"});
  arguments_.style_urls = Texts({"https://b.example/x.css"});
  arguments_.head_lines = Texts({"<link rel=\"alternate\" />", ""});
  arguments_.inline_script = WytGuiBase::AnsiStr("var zirkurlhost=\"h\";");
  ScriptTail("<p>end</p>");
  EXPECT_EQ(
      Write(),
      "<!DOCTYPE HTML>\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en-GB\">\n"
      "<head>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
      "<meta name=\"generator\" content=\"ovt\" />\n"
      "<link rel=\"SHORTCUT ICON\" href=\"../../graphics/quorvane.ico\" />\n"
      "<title>Quorvane Web</title>"
      "<script type=\"text/javascript\">//<![CDATA[\n"
      "window.zirkinfo = {};window.zirkinfo.config = "
      "{\"user\":\"anna\",\"note\":\"\\u003C/script>\\u003C!--\\u003Cscript>\"}"
      "//]]></script>\n"
      "\n<script src=\"https://b.example/x.js?a=1&amp;b=2\" type=\"text/javascript\"></script>"
      "\n<link rel='stylesheet' type='text/css' href='https://b.example/x.css' />"
      "\n"
      "<script type=\"text/javascript\">//<![CDATA[\n"
      "var zirkurlhost=\"h\";\n"
      "//]]></script>\n"
      "<link rel=\"alternate\" />\n"
      "\n"
      "\n<script type=\"text/javascript\">var OVTSTR = {};var OVTFOREIGNSTR = {};</script></head>\n"
      "<body class=\"OvtBody OvtSize2\" onload=\"zirkreq.first(null, ['../tmp/dx/ovtscript.js'])\">"
      "<img id=\"OvtLoadImg\" "
      "style=\"position:absolute;top:50%;left:50%;transform:translate(-50%,-50%);\" alt=\"\" "
      "title=\"The page is loading\" src=\"../tmp/tb/OVTZIRK_1_1001/ajax-loader.gif\" />"
      "<p>end</p></body>\n</html>");
}

TEST_F(StartPageTest, IconAndTitleByEditionAndClient) {
  struct Case {
    const char* icon_root;
    const char* title;
    std::int64_t edition;
    bool mobile;
    const char* icon;
    const char* shown;
  };
  const Case cases[] = {
      {"", "Quorvane Web", 99, false, "../../graphics/quorvane.ico", "Quorvane Web"},
      {"/a&b/", "T", 2, false, "/a&b/graphics/pelv.ico", "T"},
      {"", "T", 22, false, "../../graphics/pelv.ico", "T"},
      {"", "T", 15, false, "../../graphics/vexilcompliance.ico", "T"},
      {"", "T", 18, false, "../../graphics/vexilcloud.ico", "T"},
      {"", "Quorvane Web", 7, true, "../../graphics/quorvane.ico", "Web"},
      {"", "Quorvane ", 7, true, "../../graphics/quorvane.ico", ""},
      {"", "Quorvane", 7, true, "../../graphics/quorvane.ico", "Quorvane"},
      {"", "<b>", 7, false, "../../graphics/quorvane.ico", "&lt;b&gt;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ScriptTitle(c.title, c.edition);
    arguments_.icon_base = WytGuiBase::AnsiStr(c.icon_root);
    const std::string page = Write({false, c.mobile});
    EXPECT_NE(page.find("<link rel=\"SHORTCUT ICON\" href=\"" + std::string(c.icon) + "\" />"),
              std::string::npos);
    EXPECT_NE(page.find("<title>" + std::string(c.shown) + "</title>"), std::string::npos);
    EXPECT_EQ(page.find("name=\"viewport\"") != std::string::npos, c.mobile);
    const std::vector<CJuxValue> parameters = ConfigParameters();
    ASSERT_EQ(parameters.size(), 24u);
    EXPECT_STREQ(CJuxString::GetChars(parameters[7]), c.title) << "the whole title";
    EXPECT_EQ(parameters[8].ToBoolean(), c.edition == 18);
  }
}

TEST_F(StartPageTest, ModesShapeHeadAndBody) {
  const std::string normal = Write();
  for (const char* part : {"<head>", "</head>", "<body", "</html>"}) {
    EXPECT_NE(normal.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(normal.find("const.js"), std::string::npos) << "no resource list";

  arguments_.document_frame = true;
  const std::string head_only = Write();
  EXPECT_TRUE(head_only.starts_with("<script type=\"text/javascript\">//<![CDATA[\n"));
  for (const char* part : {"<head>", "</head>", "<body", "</html>"}) {
    EXPECT_EQ(head_only.find(part), std::string::npos) << part;
  }
  for (const char* part : {"../tmp/dx/ovtscript.js", "../tmp/dx/const.js",
                           "../tmp/tb/ovtstylejsr.css", kStringScript}) {
    EXPECT_NE(head_only.find(part), std::string::npos) << part;
  }

  arguments_.document_frame = false;
  arguments_.trace = true;
  const std::string trace = Write();
  EXPECT_NE(trace.find("onload=\"zirkreq.first(null, [])\""), std::string::npos);
  EXPECT_EQ(trace.find("ovtscript.js"), std::string::npos);
  EXPECT_NE(trace.find("../tmp/dx/const.js"), std::string::npos);
  EXPECT_EQ(Count(trace, kStringScript), 2u);
}

TEST_F(StartPageTest, ConfigurationParametersFromUserDomainsAndPage) {
  const CJuxObject primary = JuxLib::CJuxRuntime::GetPrimaryDomain();
  JuxLib::ModelBuilder builder;
  builder.Set(primary.GetID(), JuxId_domainclientkey, Text("key"));
  builder.Set(primary.GetID(), JuxId_domainclientmode, JuxLib::CJuxInteger::FromInt64(4));
  builder.Set(kAnnaEnvironment, JuxId_envnativeclient, JuxLib::CJuxBoolean::FromBool(true));
  const JuxLib::ObjectId strings = JuxLib::MakeId(2400, 41);
  const JuxLib::ObjectId empty_strings = JuxLib::MakeId(2400, 42);
  builder.Object(strings, JuxId_EncodedStringList, "strings");
  builder.Object(empty_strings, JuxId_EncodedStringList, "nostrings");
  builder.Set(strings, JuxId_encodedstrings, Texts({"a", "bc"}));
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetEncodedStringObjects, [=](JuxLib::ActionContext& call) {
        return JuxLib::SetParameter(call.method, 1, CJuxObject(),
                                    Objects({strings, kAnna, empty_strings}));
      });
  JuxLib::ActionRegistry::Get().Script(JuxId_GetDomainValue, [](JuxLib::ActionContext& call) {
    CJuxObject attribute;
    attribute.Assign(JuxLib::GetParameter(call.method, 1));
    return JuxLib::SetParameter(
        call.method, 2, CJuxObject(),
        attribute.GetID() == JuxId_envdomainflag
            ? CJuxValue(JuxLib::CJuxBoolean::FromBool(true))
            : Text(std::string(CJuxString::GetChars(attribute.GetAddress()))));
  });
  arguments_.shell_option = 1;
  Write();
  std::vector<CJuxValue> p = ConfigParameters();
  ASSERT_EQ(p.size(), 24u);
  EXPECT_EQ(CJuxObject::FromValue(p[1]).GetID(), kAnna);
  EXPECT_TRUE(p[4].ToBoolean()) << "the shell option";
  EXPECT_STREQ(CJuxString::GetChars(p[9]), "26.6.0.251");
  EXPECT_STREQ(CJuxString::GetChars(p[10]), "2606000251");
  EXPECT_TRUE(p[11].ToBoolean());
  EXPECT_STREQ(CJuxString::GetChars(p[12]), "key");
  EXPECT_STREQ(CJuxString::GetChars(p[13]), "JUX.1.1001.1.156273");
  EXPECT_STREQ(CJuxString::GetChars(p[14]), "JUX.1.1001.1.116826") << "the start text";
  EXPECT_EQ(p[15].ToInteger(), 4);
  EXPECT_STREQ(CJuxString::GetChars(p[16]), "../tmp/dx/");
  ASSERT_EQ(p[19].GetValueCount(), 1u) << "only string lists that hold strings";
  EXPECT_STREQ(CJuxString::GetChars(p[19]), "YQ==;YmM=");
  EXPECT_FALSE(p[20].ToBoolean());
  EXPECT_FALSE(p[22].ToBoolean()) << "no user setting";

  // Without the domain's key the switch stays off and nothing is gated.
  JuxLib::ModelBuilder unset;
  unset.Set(primary.GetID(), JuxId_domainclientkey, CJuxValueArray());
  ASSERT_TRUE(unset.Commit()) << unset.GetError();
  arguments_.first_page_json = WytGuiBase::AnsiStr("{}");
  Write();
  p = ConfigParameters();
  ASSERT_EQ(p.size(), 24u);
  for (int i : {12, 13, 14}) EXPECT_TRUE(JuxLib::IsNullValue(p[i])) << i;
  EXPECT_TRUE(p[20].ToBoolean()) << "first data";
}

// Page data reach the client as a script string whose "</" stand as "<\/",
// so that their JSON reads back the same.
TEST_F(StartPageTest, FirstDataIsAQuotedLiteral) {
  arguments_.first_page_json = WytGuiBase::AnsiStr("{\"a\":\"</script>\"}");
  EXPECT_NE(Write().find("<script type=\"text/javascript\">//<![CDATA[\n"
                         "zirkreq.firstjson = \"{\\\"a\\\":\\\"\\u003C\\\\/script>\\\"}\";\n"
                         "//]]></script>\n"),
            std::string::npos);
}

// A model without a configuration still gives a script that runs.
TEST_F(StartPageTest, MissingConfigurationIsNull) {
  for (const char* config : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
    if (config != nullptr) {
      ScriptConfig(config);
    } else {
      JuxLib::ActionRegistry::Get().Script(JuxId_ComputeClientConfig,
                                           [](JuxLib::ActionContext&) { return E_FAIL; });
    }
    EXPECT_NE(Write().find("window.zirkinfo.config = null//]]></script>\n"), std::string::npos);
  }
}

// Every full page is HTML that a browser's parser reads without error, and
// each inline script gives the client its texts back byte for byte.
TEST_F(StartPageTest, BrowserReadsPagesAndScriptsBack) {
  if (!std::filesystem::exists("/usr/bin/node")) GTEST_SKIP() << "no /usr/bin/node";
  struct Case {
    const char* what;
    bool trace;
    bool mobile;
    std::string first_json;
    std::vector<std::string> state;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"plain", false, false, "", {"1_0", "{\"a\":1}", "tx"}, {}},
      {"mobile", false, true, "", {"1", "", ""}, {""}},
      {"trace", true, false, "", {"2_1", "x", "y"}, {"<meta name=\"a\" />", ""}},
      {"first data",
       false,
       false,
       "{\"t\":\"</script><!--<script>\",\"u\":\"\\u2028 '\\\"\"}",
       {"1", "</script><!--<script>", "it's \"q\" \\ \n"},
       {}},
  };
  nlohmann::json checks = nlohmann::json::array();
  for (const Case& c : cases) {
    arguments_.trace = c.trace;
    arguments_.first_page_json = WytGuiBase::AnsiStr(c.first_json.c_str());
    arguments_.inline_script =
        WytGuiBase::AnsiStr(StateScript(c.state[0], c.state[1], c.state[2]).c_str());
    arguments_.head_lines = Texts(c.lines);
    checks.push_back({{"what", c.what},
                      {"page", Write({false, c.mobile})},
                      {"state", c.state},
                      {"firstjson", c.first_json},
                      {"config", kConfig}});
  }
  EXPECT_EQ(CheckStartPages(checks), 0);
}

// The engine service object tells the writer what the user agent is.
TEST_F(StartPageTest, ServiceObjectDetectsTheClient) {
  arguments_.client_description = WytGuiBase::AnsiStr("Mozilla/5.0 (iPhone) MSIE");
  ASSERT_EQ(GetThreadEngineViewService()->WriteStartPage(arguments_), S_OK);
  const std::string page(page_.View());
  EXPECT_NE(page.find("<title>Web</title>"), std::string::npos);
  EXPECT_NE(page.find("IE=edge"), std::string::npos);
}

}  // namespace
