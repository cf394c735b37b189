// The page head of a first load, the resource list and the trace entries of
// page data.
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/strbuffer.h"
#include "h/stylesheetnames.h"
#include "h/trcbufferservice.h"
#include "h/versionquery.h"
#include "juxlib/juxruntime.h"
#include "pages/xmlpage.h"
#include "wytgui/debugabort.h"
#include "wytgui/escape.h"
#include "wytgui/trace.h"
#include "wytgui/valjson.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::uint64_t kFlagDocumentFrame = 1ull << 46;

// Set in the page head's sense: a list, or a scalar other than an empty
// text; unset, blank and error values are not.
bool IsSetInPageHead(const CJuxValue& value) {
  if (value.IsArray()) return true;
  const JuxLib::JuxTag tag = value.GetTag();
  if (tag == JuxLib::JuxTag::kUnset || tag == JuxLib::JuxTag::kStatus) return false;
  if (tag == JuxLib::JuxTag::kString) return *CJuxString::GetChars(value) != '\0';
  return !value.IsNullReference();
}

// The text of a value; a list's first element stands for it.
std::string FirstTextOf(const CJuxValue& value) {
  if (value.IsArray()) {
    const CJuxValue* data = CJuxValueArray::GetData(value);
    return data != nullptr && value.GetValueCount() > 0 ? CJuxString::GetChars(data[0]) : "";
  }
  return CJuxString::GetChars(value);
}

std::string Quoted(const CJuxValue& value) { return WytGuiBase::ExtendedQuote(FirstTextOf(value)); }

std::string QuotedAddress(const CJuxValue& value) {
  CJuxObject object = CJuxObject::FromValue(value);
  const CJuxString address = object.GetAddress();
  return WytGuiBase::ExtendedQuote(CJuxString::GetChars(address));
}

// The web configuration's value under `key`; blank when it can't be read.
CJuxValue ReadConfiguration(const JuxLib::CJuxTransaction& transaction, const CJuxObject& key) {
  CJuxValue value;
  if (FAILED(ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction,
                                                    key, value))) {
    value = CJuxValue();
  }
  return value;
}

// The element `index` of a list, or the value itself as a list of one.
const CJuxValue& ElementAt(const CJuxValue& list, std::uint32_t index) {
  return list.IsArray() ? CJuxValueArray::GetData(list)[index] : list;
}

// What the engine's start page writes for this request beside its own
// parts: the extra scripts, style sheets and head lines, and the inline
// script handing the client its state, addresses and themes.
struct PageHead {
  CJuxValueArray head_lines;
  CJuxValueArray script_urls;
  CJuxValueArray style_urls;
  std::string inline_script;

  void AddScript(const std::string& url) {
    DropResult("appending to the script addresses",
               script_urls.Append(CJuxString::FromCStr(url.c_str())));
  }
  void AddStyle(const std::string& url) {
    DropResult("appending to the style-sheet addresses",
               style_urls.Append(CJuxString::FromCStr(url.c_str())));
  }
};

void AddConfiguredFiles(UICtx& context, const JuxLib::CJuxTransaction& transaction, PageHead& head,
                        CJuxValue& search_url) {
  CJuxValue editor_url = ReadConfiguration(transaction, *JuxRef_editorbaseurl());
  const CJuxValue bundle_url = ReadConfiguration(transaction, *JuxRef_bundlebaseurl());
  search_url = ReadConfiguration(transaction, *JuxRef_searchdataurl());
  if (IsSetInPageHead(bundle_url)) {
    head.AddStyle(FirstTextOf(bundle_url) + "/stylesheets/embedded.css");
    head.AddScript(FirstTextOf(bundle_url) + "/script-bundle/embedded.js?jQueryObject=ovtjq");
  }
  if (!IsSetInPageHead(editor_url)) editor_url = search_url;
  if (IsSetInPageHead(editor_url)) {
    CJuxObject dispatcher = CJuxObject::FromValue(*context.GetCurrentRequest());
    const JuxLib::CJuxDateTime changed = ObjectGetDateTime_lookchanged(dispatcher, transaction);
    head.AddScript(FirstTextOf(editor_url) + "/apps/scripts/editor.js" +
                   std::string(DateTimeVersionQuery(changed).View()));
  }
}

void AddThemeTable(UICtx& context, std::string& script) {
  AnsiStr ident;
  CJuxValue theme;
  CJuxValueArray idents;
  CJuxValueArray themes;
  if (!context.color_service) context.GetColorService(context.color_service);
  if (IColorService* service = context.color_service.Get()) {
    DropResult("reading the theme", service->GetThemeName(&ident, &theme));
    DropResult("reading the themes", service->GetThemes(&idents, &themes));
  }
  script += "zirktheme.idents={";
  const std::uint32_t count = idents.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) script += ',';
    const CJuxValue object = i < themes.GetValueCount() ? ElementAt(themes, i) : CJuxValue();
    script += QuotedAddress(object) + ":" + Quoted(ElementAt(idents, i));
  }
  script += "};zirktheme.addr=" + QuotedAddress(theme) + ";";
}

// The user's feed links, when the feed component is installed; a title
// list that does not match its address list adds none.
void AddFeedLinks(const JuxLib::CJuxTransaction& transaction, const CJuxObject& user,
                  CJuxValueArray& head_lines) {
  if (!JuxLib::HasValue(JuxLib::CJuxRuntime::GetSoftwareComponent("OVTRSS@1.1001", false))) return;
  CJuxValue unused = CJuxValueArray();
  CJuxValue titles = CJuxValueArray();
  CJuxValue addresses = CJuxValueArray();
  CJuxValue* arguments[] = {&unused, &titles, &addresses};
  if (FAILED(user.CallActionEx(transaction, *JuxRef_GetFeedLinks(), 3, 7, arguments))) return;
  const std::uint32_t count = titles.GetValueCount();
  if (count == 0 || count != addresses.GetValueCount()) return;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string link = "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"" +
                             WytGuiBase::EscapeHTML(FirstTextOf(ElementAt(titles, i))) +
                             "\" href=\"" +
                             WytGuiBase::EscapeHTML(FirstTextOf(ElementAt(addresses, i))) + "\" />";
    DropResult("appending to the head lines",
               head_lines.Append(CJuxString::FromCStr(link.c_str())));
  }
}

// "<url>/" of a cached resource URL.
AnsiStr WithSlash(const CJuxValue& url) { return AnsiStr((FirstTextOf(url) + "/").c_str()); }

}  // namespace

HRESULT CXMLPage::GenerateAjaxOutput(const char* state1, const char* state2, const char* state3,
                                     const CJuxValueArray* head_lines) {
  StrBuffer* buffer = GetResponseBuffer();
  // No buffer, no page: the engine must answer an error, never a blank page.
  if (buffer == nullptr) return E_FAIL;
  IContextService* context = ContextService();
  std::uint8_t trace = 0;
  if (context != nullptr)
    DropResult("reading the client trace switch", context->GetClientDebug(&trace));
  WytGuiTrace::TraceMsg(4096, 1, "ctlpage", "GenerateAjaxOutput: istrace = %s",
                        trace != 0 ? "true" : "false");
  buffer->Reset();

  PageHead head;
  GetContextNumber();
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  CJuxValue search_url;
  AddConfiguredFiles(*this, transaction, head, search_url);

  CJuxValue host;
  CJuxValue* host_argument[] = {&host};
  if (SUCCEEDED(user.CallActionEx(transaction, *JuxRef_GetServerAddress(), 1, 1, host_argument)) &&
      IsSetInPageHead(host)) {
    head.inline_script += "var zirkurlhost=" + Quoted(host) + ";";
  }
  if (IsSetInPageHead(search_url)) {
    head.inline_script += "zirkquellbrookdata.url=" + Quoted(search_url) + ";";
  }
  if (state1 != nullptr && *state1 != '\0') {
    const auto quote = [](const char* text) {
      return WytGuiBase::ExtendedQuote(text != nullptr ? text : "", '\'', 0);
    };
    head.inline_script += "zirkreq.state={s1:" + quote(state1) + ",s2:" + quote(state2) +
                          ",s3:" + quote(state3) + "};";
  }
  AddThemeTable(*this, head.inline_script);

  if (head_lines != nullptr) {
    // A copy of the caller's lines, so that the feed links never reach them.
    const CJuxValue* lines = CJuxValueArray::GetData(*head_lines);
    for (std::uint32_t i = 0; lines != nullptr && i < head_lines->GetValueCount(); ++i) {
      if (const HRESULT appended = head.head_lines.Append(lines[i]); FAILED(appended)) {
        return appended;
      }
    }
  }
  GetContextNumber();
  AddFeedLinks(transaction, user, head.head_lines);

  StartPageArguments arguments;
  AnsiStr page;
  arguments.out = &page;
  arguments.script_base = WithSlash(*GetScriptResourceURL());
  arguments.style_base = WithSlash(*GetThemeResourceURL());
  const CJuxValue user_agent = GetUserAgentInfo();
  if (user_agent.GetTag() == JuxLib::JuxTag::kString) {
    arguments.client_description = CJuxString::ToAnsiStr(user_agent);
  }
  std::uint32_t body_size = 0;
  if (context != nullptr) {
    DropResult("reading the shell option", context->GetSecurityFlag(&arguments.shell_option));
    if (FAILED(context->GetRequestNumber(&body_size))) body_size = 0;
  }
  arguments.body_size = static_cast<std::int32_t>(body_size);
  arguments.document_frame = (GetFlags() & kFlagDocumentFrame) != 0;
  arguments.dispatcher = *GetCurrentRequest();
  arguments.transaction = &transaction;
  arguments.context_number = *GetContextNumber();
  arguments.trace = trace != 0;
  arguments.head_lines = head.head_lines;
  arguments.inline_script = AnsiStr(head.inline_script.c_str());
  arguments.script_urls = head.script_urls;
  arguments.style_urls = head.style_urls;
  HRESULT written = E_NOINTERFACE;
  if (context != nullptr) written = context->WriteStartPage(arguments);
  buffer->AppendAnsiStr(page);
  if (FAILED(written)) return written;
  if (FAILED(buffer->GetStatus())) return buffer->GetStatus();
  return buffer->GetLength() == 0 ? E_FAIL : S_OK;
}

AnsiStr CXMLPage::BuildResourceList(const CJuxValueArray& names) {
  const std::string script_url = FirstTextOf(*GetScriptResourceURL());
  const std::string theme_url = FirstTextOf(*GetThemeResourceURL());
  return JoinStyleSheetNames(names, "../tmp/", script_url, theme_url);
}

AnsiStr CXMLPage::GetTraceJSON() {
  if (!trace_service && provider) {
    provider->QueryService(ITrcBufferService::kIid, ITrcBufferService::kIid,
                           trace_service.PutVoid());
  }
  if (!trace_service) return {};
  WytGuiBase::Val entries;
  if (FAILED(trace_service->Get(&entries)) || entries.IsNull()) return {};
  AnsiStr text;
  AnsiStr error;
  if (!WytGuiBase::Val2JSON(entries, text, error, 0, true)) {
    WytGuiBase::SetErrorMessage(error.View());
    return {};
  }
  return text;
}
