// The page head of a first load on the recording site: what the page hands
// the engine's start-page writer, and what its own failures answer.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/testing/texts.h"
#include "pages/xmlpage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

using JuxLib::Testing::Texts;

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

constexpr ObjectId kRole = JuxLib::MakeId(2500, 1);
constexpr ObjectId kUser = JuxLib::MakeId(2500, 2);
constexpr ObjectId kDispatcher = JuxLib::MakeId(2500, 3);
constexpr ObjectId kPlainDispatcher = JuxLib::MakeId(2500, 4);
constexpr ObjectId kFeeds = JuxLib::MakeId(2500, 5);
constexpr ObjectId kTheme1 = JuxLib::MakeId(2500, 6);
constexpr ObjectId kTheme2 = JuxLib::MakeId(2500, 7);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

CJuxValueArray List(const std::vector<CJuxValue>& values) {
  CJuxValueArray list;
  for (const CJuxValue& value : values) EXPECT_EQ(S_OK, list.Append(value));
  return list;
}

// The recording site with the services the page head reads and a start-page
// writer that keeps what it was handed.
class PageHeadSite : public knav_testing::RecordingSite,
                     public ILookService,
                     public ITrcBufferService {
 public:
  StartPageArguments received;
  std::string received_page_json;
  int start_page_calls = 0;
  std::string page_text = "<!DOCTYPE HTML>page";
  HRESULT page_result = S_OK;
  std::uint8_t trace = 1;
  std::uint32_t body_size = 3;
  std::uint8_t shell_option = 1;
  CJuxValue dispatcher = Object(kDispatcher);
  CJuxValue theme = Object(kTheme2);
  std::vector<std::pair<ObjectId, std::string>> themes = {{kTheme1, "a"}, {kTheme2, "b"}};
  std::string user_agent = "Mozilla/5.0";
  WytGuiBase::Val trace_entries;
  int dispatcher_calls = 0;
  HRESULT dispatcher_failure = S_OK;

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    void* own = nullptr;
    if (service == IColorService::kIid) own = static_cast<IColorService*>(this);
    if (service == ILookService::kIid) own = static_cast<ILookService*>(this);
    if (service == IUserAgentInfoService::kIid) own = static_cast<IUserAgentInfoService*>(this);
    if (service == ITrcBufferService::kIid) own = static_cast<ITrcBufferService*>(this);
    if (own == nullptr) return RecordingSite::QueryService(service, riid, ppv);
    ++queries[FormatGuid(service)];
    *ppv = own;
    static_cast<IServiceProvider*>(this)->AddRef();
    return S_OK;
  }

  HRESULT WriteStartPage(const StartPageArguments& arguments) override {
    ++start_page_calls;
    received = arguments;
    received.out = nullptr;
    received.transaction = nullptr;
    *arguments.out = WytGuiBase::AnsiStr(page_text.c_str());
    return page_result;
  }
  HRESULT GetClientDebug(std::uint8_t* on) override {
    *on = trace;
    return S_OK;
  }
  HRESULT GetRequestNumber(std::uint32_t* number) override {
    *number = body_size;
    return S_OK;
  }
  HRESULT GetSecurityFlag(std::uint8_t* flag) override {
    *flag = shell_option;
    return S_OK;
  }
  HRESULT GetDispatcher(CJuxValue* out) override {
    ++dispatcher_calls;
    *out = dispatcher;
    return FAILED(dispatcher_failure) ? dispatcher_failure : out->GetResult();
  }

  HRESULT SetTheme(const CJuxValue&) override { return E_NOTIMPL; }
  HRESULT GetThemeName(WytGuiBase::AnsiStr* name, CJuxValue* out) override {
    *out = theme;
    *name = WytGuiBase::AnsiStr("b");
    return S_OK;
  }
  HRESULT GetTheme(CJuxValue* out) override {
    *out = theme;
    return S_OK;
  }
  HRESULT GetThemes(CJuxValueArray* names, CJuxValueArray* objects) override {
    for (const auto& [id, ident] : themes) {
      EXPECT_EQ(S_OK, objects->Append(Object(id)));
      EXPECT_EQ(S_OK, names->Append(Text(ident.c_str())));
    }
    return themes.empty() ? E_UNEXPECTED : S_OK;
  }
  HRESULT GetThemeResourceURL(CJuxValue* url) override {
    *url = Text("../tmp/tb");
    return S_OK;
  }
  HRESULT GetDispatcherResourceURL(CJuxValue* url, bool) override {
    *url = Text("../tmp/dx");
    return S_OK;
  }
  HRESULT GetUserAgentInfo(CJuxValue* out) override {
    *out = Text(user_agent.c_str());
    return S_OK;
  }
  HRESULT Add(const WytGuiBase::Val*) override { return E_NOTIMPL; }
  HRESULT Get(WytGuiBase::Val* entries) override {
    *entries = trace_entries;
    return S_OK;
  }
};

class PageOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    JuxLib::ModelBuilder b;
    b.SetEntry("page head");
    b.AddClassAttributes(JuxId_Dispatcher, {JuxId_lookchanged});
    b.Role(kRole, "everyone");
    b.User(kUser, "anna", {kRole});
    b.Object(kDispatcher, JuxId_Dispatcher, "dispatcher");
    b.Object(kPlainDispatcher, JuxId_Dispatcher, "plain");
    b.Object(kTheme1, JuxId_Dispatcher, "theme1");
    b.Object(kTheme2, JuxId_Dispatcher, "theme2");
    b.Component(kFeeds, "OVTRSS", 1, 1001);
    b.Set(kDispatcher, JuxId_lookchanged,
          JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2024, 3, 5, 14, 7, 9}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
    Configure({{JuxId_bundlebaseurl, "https://b.example"},
               {JuxId_editorbaseurl, "https://e.example"},
               {JuxId_searchdataurl, "https://s.example"}});
    ScriptHost("host.example");
    ScriptFeeds({"News & more"}, {"/feed?a=1&b=2"});
    ASSERT_EQ(page_->SetSite(site_->GetUnknown()), S_OK);
  }

  // The web configuration's answers by key; other keys stay unset.
  static void Configure(std::map<ObjectId, std::string> values) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationValue, [values](JuxLib::ActionContext& call) {
          CJuxObject key;
          EXPECT_EQ(S_OK, key.Assign(JuxLib::GetParameter(call.method, 1)));
          const auto found = values.find(key.GetID());
          if (found == values.end()) return S_OK;
          return JuxLib::SetParameter(call.method, 2, CJuxObject(), Text(found->second.c_str()));
        });
  }
  static void ScriptHost(const char* host) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetServerAddress, [host = std::string(host)](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, CJuxObject(), Text(host.c_str()));
        });
  }
  static void ScriptFeeds(std::vector<std::string> titles, std::vector<std::string> addresses) {
    JuxLib::ActionRegistry::Get().Script(JuxId_GetFeedLinks, [=](JuxLib::ActionContext& call) {
      CJuxValueArray title_list;
      CJuxValueArray address_list;
      for (const std::string& t : titles) EXPECT_EQ(S_OK, title_list.Append(Text(t.c_str())));
      for (const std::string& a : addresses) EXPECT_EQ(S_OK, address_list.Append(Text(a.c_str())));
      JuxLib::SetParameter(call.method, 2, CJuxObject(), title_list);
      return JuxLib::SetParameter(call.method, 3, CJuxObject(), address_list);
    });
  }

  HRESULT Generate(const char* s1 = "1_0", const char* s2 = "{\"a\":1}", const char* s3 = "tx",
                   const CJuxValueArray* head_lines = nullptr) {
    return page_->GenerateAjaxOutput(s1, s2, s3, head_lines);
  }
  std::string Buffer() {
    StrBuffer* buffer = nullptr;
    site_->output->GetBuffer(&buffer);
    return std::string(buffer->View());
  }
  std::string Script() { return std::string(site_->received.inline_script.View()); }

  ComPtr<ComObject<PageHeadSite>> site_ = ComObject<PageHeadSite>::Create();
  ComPtr<ComObject<CXMLPage>> page_ = ComObject<CXMLPage>::Create();
};

TEST_F(PageOutputTest, HandsTheWriterTheRequestsPiecesAndAnswersItsPage) {
  StrBuffer* buffer = nullptr;
  site_->output->GetBuffer(&buffer);
  buffer->Append("page data written before");
  site_->flags = 1ull << 46;
  const CJuxValueArray lines = List({Text("<meta name=\"x\" />"), Text("")});
  ASSERT_EQ(Generate("1_0", "{\"a\":\"</script>\"}", "t'x", &lines), S_OK);
  EXPECT_EQ(Buffer(), "<!DOCTYPE HTML>page");
  const StartPageArguments& got = site_->received;
  EXPECT_EQ(got.icon_base.View(), "");
  EXPECT_EQ(got.script_base.View(), "../tmp/dx/");
  EXPECT_EQ(got.style_base.View(), "../tmp/tb/");
  EXPECT_EQ(got.client_description.View(), "Mozilla/5.0");
  EXPECT_TRUE(got.trace);
  EXPECT_EQ(got.first_page_json.View(), "");
  EXPECT_TRUE(got.document_frame);
  EXPECT_EQ(got.body_size, 3);
  EXPECT_EQ(got.shell_option, 1);
  EXPECT_EQ(CJuxObject::FromValue(got.dispatcher).GetID(), kDispatcher);
  EXPECT_EQ(Texts(got.style_urls),
            (std::vector<std::string>{"https://b.example/stylesheets/embedded.css"}));
  EXPECT_EQ(
      Texts(got.script_urls),
      (std::vector<std::string>{"https://b.example/script-bundle/embedded.js?jQueryObject=ovtjq",
                                "https://e.example/apps/scripts/editor.js?20240305T140709Z"}));
  EXPECT_EQ(Texts(got.head_lines),
            (std::vector<std::string>{"<meta name=\"x\" />", "",
                                      "<link rel=\"alternate\" type=\"application/rss+xml\" "
                                      "title=\"News &amp; more\" href=\"/feed?a=1&amp;b=2\" />"}));
  EXPECT_EQ(lines.GetValueCount(), 2u) << "the caller's lines stay its own";
  EXPECT_EQ(Script(),
            "var zirkurlhost=\"host.example\";"
            "zirkquellbrookdata.url=\"https://s.example\";"
            "zirkreq.state={s1:'1_0',s2:'{\"a\":\"\\u003C/script>\"}',s3:'t\\'x'};"
            "zirktheme.idents={\"JUX.1.2500.1.6\":\"a\",\"JUX.1.2500.1.7\":\"b\"};"
            "zirktheme.addr=\"JUX.1.2500.1.7\";");
}

TEST_F(PageOutputTest, PiecesLeftOutByTheirConditions) {
  struct Case {
    const char* what;
    std::map<ObjectId, std::string> configuration;
    const char* s1;
    std::vector<std::pair<ObjectId, std::string>> themes;
    std::vector<std::string> feed_titles;
    std::vector<std::string> feed_addresses;
    std::vector<std::string> scripts;
    std::vector<std::string> styles;
    std::string script;
    std::vector<std::string> head_lines;
  };
  const std::string theme_table =
      "zirktheme.idents={\"JUX.1.2500.1.6\":\"a\",\"JUX.1.2500.1.7\":\"b\"};"
      "zirktheme.addr=\"JUX.1.2500.1.7\";";
  const std::string feed_link =
      "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"News &amp; more\" "
      "href=\"/feed?a=1&amp;b=2\" />";
  const Case cases[] = {
      {"empty S1 writes no state, whatever S2 and S3 hold",
       {},
       "",
       {{kTheme1, "a"}, {kTheme2, "b"}},
       {"News & more"},
       {"/feed?a=1&b=2"},
       {},
       {},
       "var zirkurlhost=\"host.example\";" + theme_table,
       {feed_link}},
      {"editor from the search data address; two titles, one address: no link",
       {{JuxId_searchdataurl, "https://s.example"}},
       "1",
       {},
       {"a", "b"},
       {"/a"},
       {"https://s.example/apps/scripts/editor.js?20240305T140709Z"},
       {},
       "var zirkurlhost=\"host.example\";zirkquellbrookdata.url=\"https://s.example\";"
       "zirkreq.state={s1:'1',s2:'',s3:''};zirktheme.idents={};zirktheme.addr=\"JUX.1.2500.1.7\";",
       {}},
      {"bundle alone",
       {{JuxId_bundlebaseurl, "https://b.example"}},
       "",
       {{kTheme1, "a"}, {kTheme2, "b"}},
       {},
       {},
       {"https://b.example/script-bundle/embedded.js?jQueryObject=ovtjq"},
       {"https://b.example/stylesheets/embedded.css"},
       "var zirkurlhost=\"host.example\";" + theme_table,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Configure(c.configuration);
    ScriptFeeds(c.feed_titles, c.feed_addresses);
    site_->themes = c.themes;
    ASSERT_EQ(page_->GenerateAjaxOutput(c.s1, "", "", nullptr), S_OK);
    EXPECT_EQ(Texts(site_->received.script_urls), c.scripts);
    EXPECT_EQ(Texts(site_->received.style_urls), c.styles);
    EXPECT_EQ(Script(), c.script);
    EXPECT_EQ(Texts(site_->received.head_lines), c.head_lines);
  }
}

TEST_F(PageOutputTest, EditorScriptWithoutChangeTimeHasNoQuery) {
  site_->dispatcher = Object(kPlainDispatcher);
  ASSERT_EQ(Generate(), S_OK);
  EXPECT_EQ(Texts(site_->received.script_urls).back(), "https://e.example/apps/scripts/editor.js");
}

TEST_F(PageOutputTest, NoThemesStillWriteTheTable) {
  site_->themes.clear();
  site_->theme = CJuxValue();
  ScriptHost("");
  Configure({});
  ASSERT_EQ(Generate(""), S_OK);
  EXPECT_EQ(Script(), "zirktheme.idents={};zirktheme.addr=\"\";");
}

// The engine must answer an error, never a blank page.
TEST_F(PageOutputTest, AnEmptyOrFailedStartPageFails) {
  site_->page_text = "";
  EXPECT_EQ(Generate(), E_FAIL);
  EXPECT_EQ(Buffer(), "");
  site_->page_text = "<!DOCTYPE HTML>";
  site_->page_result = E_OUTOFMEMORY;
  EXPECT_EQ(Generate(), E_OUTOFMEMORY);
}

// The dispatcher is asked once while set; a failure stays in the cached
// value as an error, asked again next time.
TEST_F(PageOutputTest, DispatcherIsCachedWhileSet) {
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(CJuxObject::FromValue(*page_->GetCurrentRequest()).GetID(), kDispatcher);
  }
  EXPECT_EQ(site_->dispatcher_calls, 1);
  page_->ResetState(0, 0, nullptr, true, false);
  site_->dispatcher = CJuxValue();
  site_->dispatcher_failure = E_UNEXPECTED;
  EXPECT_EQ(page_->GetCurrentRequest()->GetResult(), E_UNEXPECTED);
  site_->dispatcher_failure = S_OK;
  EXPECT_EQ(page_->GetCurrentRequest()->GetResult(), OLE_E_BLANK);
  EXPECT_EQ(site_->dispatcher_calls, 3);
}

TEST_F(PageOutputTest, ResourceListUnderTheDispatcherAndThemeURLs) {
  const CJuxValueArray names = List({Text("lib/x.js"), Text("a.scss"), Text("c.js")});
  EXPECT_EQ(page_->BuildResourceList(names).View(), "../tmp/lib/x.js;../tmp/tba.css;../tmp/dxc.js");
}

TEST_F(PageOutputTest, TraceEntriesAsJsonOnlyWhenThereAreAny) {
  EXPECT_EQ(page_->GetTraceJSON().View(), "");
  WytGuiBase::ValArray entries;
  entries.Append(WytGuiBase::Val::FromCStr("</script>"));
  site_->trace_entries = WytGuiBase::Val::FromArray(entries);
  EXPECT_EQ(page_->GetTraceJSON().View(), "[\"<\\/script>\"]");
  EXPECT_EQ(site_->Queries<ITrcBufferService>(), 1);
}

}  // namespace
