#include "public/publicshell.h"

#include "gate/clientdetection.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/stylesheetnames.h"
#include "public/publicui.h"
#include "request/appcontrol.h"
#include "resources/startpage/startpage.h"
#include "resources/themes/themescache.h"
#include "viewtree/controlclientfiles/controlclientfiles.h"
#include "wytgui/escape.h"

using CmGen::OVTZIRK_1_1001_Page;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The portal's Page, Portal and PortalRoot.
constexpr int kPortalFrameElements = 3;

// Each element of a list, or the value itself when it is set.
template <class Visit>
HRESULT ForEachValue(const CJuxValue& values, Visit visit) {
  if (!values.IsArray()) return JuxLib::HasValue(values) ? visit(values) : S_OK;
  const CJuxValue* entries = CJuxValueArray::GetData(values);
  for (std::uint32_t i = 0; i < values.GetValueCount(); ++i) {
    if (const HRESULT hr = visit(entries[i]); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT WriteFooters(PublicUI& page, const CJuxValue& footers) {
  return ForEachValue(footers, [&](const CJuxValue& footer) {
    const std::string escaped =
        WytGuiBase::EscapeHTML(JuxLib::CJuxString::ToAnsiStr(footer).View());
    const ElementValue text = ElementValue::FromText(escaped);
    HRESULT hr = page.page.WriteElement(OVTZIRK_1_1001_Page::Element::kFooter, &text, {});
    if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);
    return hr;
  });
}

HRESULT CloseTree(PublicUI& page, const CJuxValue& footers) {
  HRESULT hr = CloseSchemaElement(page.page);
  if (SUCCEEDED(hr)) hr = WriteFooters(page, footers);
  for (int i = 0; SUCCEEDED(hr) && page.IsFullPageLoad() && i < kPortalFrameElements; ++i) {
    hr = CloseSchemaElement(page.page);
  }
  if (FAILED(hr)) return hr;
  const PublicResourceUrls urls = GetPublicResourceUrls(page);
  const WytGuiBase::AnsiStr files =
      JoinStyleSheetNames(page.client_files, urls.temp_root, urls.dispatcher, urls.theme);
  if (!files.IsEmpty()) {
    hr = page.page.SetAttribute(OVTZIRK_1_1001_Page::Attribute::kLookelements,
                                ElementValue::FromAnsiStr(files));
  }
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);
  return hr;
}

std::string ThemeScript(const PublicUI& page, const PublicResourceUrls& urls) {
  const std::string address =
      JuxLib::HasValue(page.theme) ? JuxLib::CJuxString::GetChars(page.theme.GetAddress()) : "";
  using WytGuiBase::ExtendedQuote;
  return "zirktheme.idents={" + ExtendedQuote(address) + ":" +
         ExtendedQuote(GetThemeIdent(page.theme)) +
         "};zirktheme.tmproot=" + ExtendedQuote(urls.temp_root) + ";";
}

HRESULT WriteStartPageAnswer(PublicUI& page, WytGuiBase::AnsiStr* out) {
  WytGuiBase::AnsiStr data;
  HRESULT hr = TakePublicPageData(page, &data);
  if (FAILED(hr)) return hr;
  if (page.request == nullptr) return E_POINTER;
  WytGuiBase::AnsiStr agent;
  // A client that sends no user agent describes itself as none.
  DropResult("reading the user agent", GetUserAgentSerial(*page.request, &agent));
  const PublicResourceUrls urls = GetPublicResourceUrls(page);
  StartPageArguments arguments;
  arguments.out = out;
  arguments.transaction = &page.transaction;
  arguments.dispatcher = page.profile;
  arguments.icon_base = WytGuiBase::AnsiStr(urls.resource_base.c_str());
  arguments.script_base = WytGuiBase::AnsiStr(urls.dispatcher.c_str());
  arguments.style_base = WytGuiBase::AnsiStr(urls.theme.c_str());
  arguments.client_description = agent;
  arguments.trace = page.request->GetControl()->IsClientDebug();
  arguments.first_page_json = data;
  arguments.inline_script = WytGuiBase::AnsiStr(ThemeScript(page, urls).c_str());
  return WriteStartPage(arguments,
                        {IsInternetExplorer(agent.View()), IsMobileUserAgent(agent.View())});
}

}  // namespace

void PublicUI::AddClientFiles(const CJuxObject& object) {
  const CZIRKControl* control = request != nullptr ? request->GetControl() : nullptr;
  const bool debug = control != nullptr && control->IsClientDebug();
  CJuxValueArray files;
  CollectControlClientFiles(transaction, CJuxObject::FromValue(profile), object,
                            debug ? nullptr : &files, debug ? &files : nullptr);
  for (std::uint32_t i = 0; i < files.GetCount(); ++i) {
    // A file that cannot be listed is only not loaded.
    if (FAILED(client_files.Append(files[i]))) return;
  }
}

PublicResourceUrls GetPublicResourceUrls(const PublicUI& page) {
  PublicResourceUrls urls;
  urls.resource_base = std::string(page.base_path.View()) + "/ovtasp/";
  urls.temp_root = urls.resource_base + "content/tmp/";
  const CJuxObject profile = CJuxObject::FromValue(page.profile);
  const bool default_profile =
      !JuxLib::HasValue(page.profile) || profile == *JuxRef_DefaultDispatcher();
  urls.dispatcher = urls.temp_root +
                    (default_profile ? std::string("y")
                                     : JuxLib::CJuxString::GetChars(profile.GetSimpleReference())) +
                    "/";
  urls.theme = urls.temp_root + GetThemeIdent(page.theme) + "/";
  return urls;
}

HRESULT TakePublicPageData(PublicUI& page, WytGuiBase::AnsiStr* out) {
  StrBuffer* buffer = nullptr;
  HRESULT hr = page.page.GetBuffer(&buffer);
  if (SUCCEEDED(hr)) hr = page.page.GenerateOutput(ElementStack::kOutputJson, &page.page);
  if (SUCCEEDED(hr)) hr = buffer->GetString(out);
  if (buffer != nullptr) buffer->Reset();
  return hr;
}

HRESULT WritePublicPageShell(PublicUI& page, WytGuiBase::AnsiStr* out, const CJuxValue& footers) {
  if (out == nullptr) return E_POINTER;
  if (const HRESULT hr = CloseTree(page, footers); FAILED(hr)) return hr;
  return page.IsFullPageLoad() ? WriteStartPageAnswer(page, out) : TakePublicPageData(page, out);
}
