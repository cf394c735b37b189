// The page's own requests: the object-role, role and dashboard menus, the
// toggle of a dashboard view and the change of tab.
#include "framework/controlparameters.h"
#include "framework/controltelemetry.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/menuctx.h"
#include "h/privatedictionary.h"
#include "juxlib/juxruntime.h"
#include "lists/settingskey.h"
#include "pages/pagerequestparts.h"
#include "pages/xmlpage.h"

#include <cstdio>
#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// The engine's view environment among the caller values.
constexpr std::int32_t kViewEnvironment = 3;

// Callers pass the prefix's own length as `least`. "DASHBOARD" has exactly 9 characters and
// passes; "DASHBOAR:x" is long enough but differs at the ninth character and fails.
bool StartsWith(std::string_view text, std::string_view prefix, std::size_t least) {
  return text.size() >= least && text.substr(0, prefix.size()) == prefix;
}

// Anything but a dictionary gives a blank, so a customization that could not be had reads as one
// without hidden views.
CJuxValue EntryOf(const CJuxValue& dictionary, const char* key) {
  if (dictionary.GetTag() != JuxLib::JuxTag::kDictionary) return CJuxValue();
  return CJuxDictionary::FromValue(dictionary).GetEntry(key);
}

// Closes the Menu element a menu context opened.
HRESULT CloseMenu(CMenuCtx& menu) {
  // Without an element stack there is nothing to pop, and E_UNEXPECTED then ends the caller's
  // chain of SUCCEEDED checks.
  IElementStackService* stack = menu.GetElementStack();
  return stack != nullptr ? stack->PopElement(nullptr, true) : E_UNEXPECTED;
}

// The view environment, blank when the site offers none.
CJuxValue ViewEnvironment(UICtx& context) {
  // A failed peek is dropped here; callers look at the tag instead and answer S_FALSE for anything
  // but a dictionary. An entry set through the returned value shows in the site's own environment,
  // so nobody writes the dictionary back.
  CJuxValue environment;
  ComPtr<IPeekService> peek;
  if (SUCCEEDED(context.GetPeekService(peek))) {
    DropResult("reading the view environment", peek->PeekValue(kViewEnvironment, &environment));
  }
  return environment;
}

}  // namespace

void TraceHiddenViewsNotStored(HRESULT failure) {
  // The text takes 46 characters with its eight hex digits, plus the terminator. Longer wording
  // has to stay within the buffer, or snprintf cuts it short.
  char text[64];
  std::snprintf(text, sizeof text, "CXMLPage: hidden views not stored (0x%08x)",
                static_cast<unsigned>(failure));
  SendControlTrace(kControlEventDoDefault, text);
}

// Entries such as "hiddenviews" and "mosk_zoomview" are read as lists, so a single object is
// wrapped before it goes to SetEntry.
CJuxValue OneElementList(const CJuxValue& value) { return CJuxValueArray::FromValues(&value, 1); }

// "JUX" alone is too short and names nothing, while "JUX." already counts as an address and goes
// to the object lookup.
bool IsReferenceAddress(std::string_view text) {
  return text.size() > 3 && text.starts_with("JUX.");
}

// The order decides what an ambiguous text means. "TEST:letter" does not begin with "JUX.", is
// then tried as a language, and is looked up as a component object last.
CJuxObject ResolveReferenceText(const AnsiStr& text) {
  if (IsReferenceAddress(text.View())) return CJuxRuntime::GetObjectA(text.GetChars(), true);
  CJuxObject language = CJuxRuntime::GetLanguage(text.GetChars(), false);
  // Both checks are needed to fall through: a language that is present but empty must not hide a
  // component object of the same name.
  if (JuxLib::HasValue(language) && !JuxLib::IsEmptyValue(language)) return language;
  return CJuxRuntime::GetComponentObject(*JuxRef_ComponentObject(), text.GetChars(), true);
}

// S_FALSE passes a SUCCEEDED check, so a page without a view environment carries on as usual.
HRESULT SetViewEnvironmentView(UICtx& context, const CJuxValue& view) {
  const CJuxValue environment = ViewEnvironment(context);
  if (environment.GetTag() != JuxLib::JuxTag::kDictionary) return S_FALSE;
  CJuxDictionary dictionary = CJuxDictionary::FromValue(environment);
  for (const char* key : {"mosk_zoomview", "mosk_openview"}) {
    const HRESULT hr = JuxLib::HasValue(view) ? dictionary.SetEntry(key, OneElementList(view))
                                              : dictionary.ClearEntry(key);
    // The first failure ends the loop, which can leave "mosk_zoomview" changed and "mosk_openview"
    // as it was.
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Unlike SetViewEnvironmentView this has no clearing branch: a blank `value` is wrapped and set
// like any other.
HRESULT SetViewEnvironmentEntry(UICtx& context, const char* key, const CJuxValue& value) {
  const CJuxValue environment = ViewEnvironment(context);
  if (environment.GetTag() != JuxLib::JuxTag::kDictionary) return S_FALSE;
  return CJuxDictionary::FromValue(environment).SetEntry(key, OneElementList(value));
}

// Picks the handler by the text of "sys_branchexpr". A null request gives an empty verb, which
// matches no branch, so the result of ResetState comes back unchanged. The same happens for an
// unknown verb.
HRESULT CXMLPage::HandleRequest(const CJuxDictionary* request, const CJuxValue*, std::uint8_t*) {
  HRESULT hr = ResetState(1, 0, nullptr, false, true);
  GetContextNumber();
  CJuxDictionary arguments = request != nullptr ? *request : CJuxDictionary();
  const AnsiStr verb = JuxLib::CJuxString::ToAnsiStr(arguments.GetEntryValue("sys_branchexpr"));
  // `text` points into `verb`, so `verb` has to live as long as the comparisons below.
  const std::string_view text = verb.View();
  if (text == "IV_OBJROLE_MENU" || text == "IV_ROLE_MENU") {
    CMenuCtx menu(*this, false);
    if (SUCCEEDED(hr)) hr = menu.BeginMenu(AnsiStr());
    if (SUCCEEDED(hr)) {
      hr = text == "IV_ROLE_MENU" ? WriteRoleMenu(menu) : WriteObjectRoleMenu(menu);
    }
    if (SUCCEEDED(hr)) hr = CloseMenu(menu);
  } else if (StartsWith(text, "DASHBOARD", 9) || StartsWith(text, "IV_DASHBOARD", 12)) {
    // The menu verb also begins with "IV_DASHBOARD", so it has to be told apart before the rest is
    // taken as a toggle. A bare "DASHBOARD" reaches the toggle too, names no view there and
    // changes nothing.
    if (text == "IV_DASHBOARD_MENU") {
      hr = WriteDashboardMenu(arguments, hr);
    } else if (SUCCEEDED(hr)) {
      hr = ToggleHiddenView(arguments, verb, CJuxValue());
    }
  } else if (StartsWith(text, "CHANGETAB", 9)) {
    // ChangeTab and WriteDashboardMenu take the result so far and hold back their own writes if it
    // is a failure; the toggle has no such parameter and is guarded here instead.
    hr = ChangeTab(arguments, verb, hr);
  }
  return hr;
}

// Writes the templates first, then one toggle entry for each open page. With templates the page
// entries go into a submenu; without them they stand directly in the menu.
HRESULT CXMLPage::WriteDashboardMenu(const CJuxDictionary& request, HRESULT hr) {
  CJuxValue customization;
  GetCustomization(&customization);
  const CJuxValue hidden = EntryOf(customization, "hiddenviews");
  const CJuxValue template_in_use = EntryOf(customization, "template").Scalar();
  CMenuCtx menu(*this, false);
  if (SUCCEEDED(hr)) hr = menu.BeginMenu(AnsiStr(JuxStringRef_StrActions()->GetChars()));
  CJuxValueArray pages;
  CJuxValueArray captions;
  CJuxValue templates;
  // Without them the menu stands with no page entries.
  if (IContextService* service = ContextService()) {
    DropResult("reading the open pages", service->GetOpenPages(&pages, &captions, &templates));
  }
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  CJuxValueArray template_list;
  // The list is taken even after an earlier failure, but its own result counts only if nothing
  // failed before, so the first failure is the one returned.
  const HRESULT taken = template_list.Assign(templates);
  if (SUCCEEDED(hr)) hr = taken;
  const std::uint32_t template_count = template_list.GetCount();
  for (std::uint32_t i = 0; SUCCEEDED(hr) && i < template_count; ++i) {
    const CJuxObject choice = CJuxObject::FromValue(template_list[i]);
    AnsiStr command("SETTEMPLATE:");
    command.AppendAnsiStr(JuxLib::CJuxString::ToAnsiStr(choice.GetAddress()));
    hr = menu.AddEntry(
        choice == CJuxObject::FromValue(template_in_use) ? kPageEntryInForce : kPageEntryNotInForce,
        JuxLib::CJuxString::ToAnsiStr(choice.GetName(transaction)), command, AnsiStr(), AnsiStr(),
        kPageMenuCommand, AnsiStr(), false);
  }
  // This condition on `template_count` has to match the one that closes the submenu at the end, or
  // the stack is popped once too often or too seldom.
  if (template_count > 0 && SUCCEEDED(hr)) {
    hr = menu.BeginSubMenu(AnsiStr(JuxStringRef_StrDashboardViews()->GetChars()), AnsiStr(),
                           AnsiStr());
  }
  const CJuxObject user = CJuxRuntime::GetCurrentUser();
  for (std::uint32_t i = 0; i < pages.GetCount(); ++i) {
    // A hidden view gets kind 5 and a visible one kind 4. `captions` runs parallel to `pages`, so
    // one index serves both.
    const bool is_hidden = JuxLib::ValueArrayFindObject(hidden, pages[i], 0) != JuxLib::kNotFound;
    CJuxDictionary toggle = NewPrivateDictionary();
    if (SUCCEEDED(hr)) {
      hr = toggle.SetEntry("qualifier",
                           OneElementList(JuxLib::CJuxString::FromCStr("DASHBOARD_TOGGLE")));
    }
    if (SUCCEEDED(hr)) {
      hr = toggle.SetEntry("page", OneElementList(CJuxObject::FromValue(pages[i]).GetAddress()));
    }
    CJuxValue command;
    CJuxValue unused;
    // The dictionary becomes the text the client sends back when the entry is chosen; it names the
    // toggle and the page's address.
    ObjectCallAction_EncodeClientText(user, transaction, toggle, command, unused, unused);
    if (SUCCEEDED(hr)) {
      hr = menu.AddEntry(is_hidden ? kPageEntryNotInForce : kPageEntryInForce,
                         JuxLib::CJuxString::ToAnsiStr(captions[i]),
                         JuxLib::CJuxString::ToAnsiStr(command.Scalar()), AnsiStr(), AnsiStr(),
                         kPageMenuCommand, AnsiStr(), false);
    }
  }
  // The menu stands whether or not the reset could be stored.
  if (pages.GetCount() == 0) {
    if (HRESULT stored = SaveHiddenViews(request, customization, true); FAILED(stored)) {
      TraceHiddenViewsNotStored(stored);
    }
  }
  // The submenu was opened last and so closes first; the second call closes the menu itself.
  if (template_count > 0 && SUCCEEDED(hr)) hr = CloseMenu(menu);
  if (SUCCEEDED(hr)) hr = CloseMenu(menu);
  return hr;
}

// Takes "CHANGETAB:tab|view". "CHANGETAB:TEST:letter|JUX.1" splits at the first colon, then at the
// bar, into tab "TEST:letter" and view "JUX.1". Nothing is saved to the user settings here, in
// contrast to the toggle.
HRESULT CXMLPage::ChangeTab(CJuxDictionary& request, const AnsiStr& verb, HRESULT hr) {
  AnsiStr before;
  AnsiStr after;
  if (SUCCEEDED(hr)) hr = SplitAtColon(verb.View(), before, after);
  const std::string_view parts = after.View();
  const std::size_t bar = parts.find('|');
  // Without a bar `find` gives npos, the whole text is the tab and the view stays empty. Text
  // after a second bar is dropped below.
  const AnsiStr tab_text(parts.substr(0, bar));
  std::string_view rest =
      bar == std::string_view::npos ? std::string_view() : parts.substr(bar + 1);
  const AnsiStr view_text(rest.substr(0, rest.find('|')));
  CJuxObject tab;
  CJuxObject view;
  if (!tab_text.IsEmpty()) tab = ResolveReferenceText(tab_text);
  // The tab may be an address, a language or a component reference, but the view has to be an
  // address: "CHANGETAB:|nothing" changes nothing.
  if (IsReferenceAddress(view_text.View())) {
    GetContextNumber();
    view = CJuxRuntime::GetObjectA(view_text.GetChars(), true);
  }
  if (JuxLib::HasValue(tab)) {
    // A tab named alone serves as its own view. The reverse does not hold: a view without a tab
    // leaves the customization alone and reaches just the view environment.
    if (!JuxLib::HasValue(view)) view = tab;
    CJuxValue customization;
    if (SUCCEEDED(hr)) hr = GetCustomization(&customization);
    CJuxDictionary dictionary = CJuxDictionary::FromValue(customization);
    if (SUCCEEDED(hr)) hr = dictionary.SetEntry("openview", OneElementList(view));
    if (SUCCEEDED(hr)) hr = dictionary.SetEntry("opentab", OneElementList(tab));
    if (SUCCEEDED(hr))
      hr = request.SetEntry("sys_writemode", OneElementList(JuxLib::CJuxInteger::FromInt64(0)));
  }
  if (JuxLib::HasValue(view) && SUCCEEDED(hr)) hr = SetViewEnvironmentView(*this, view);
  return hr;
}

// A given `object` wins over the address in `verb`. The view is appended if it is not in the list
// and removed if it is, so two toggles of B turn [A] into [A, B] and back into [A].
HRESULT CXMLPage::ToggleHiddenView(const CJuxDictionary& request, const AnsiStr& verb,
                                   const CJuxValue& object) {
  CJuxValue view = object;
  if (!JuxLib::HasValue(view)) {
    AnsiStr before;
    AnsiStr after;
    // A verb without a colon names no view.
    DropResult("hidden-view toggle: the verb's address", SplitAtColon(verb.View(), before, after));
    if (IsReferenceAddress(after.View())) {
      GetContextNumber();
      view = CJuxRuntime::GetObjectA(after.GetChars(), true);
    }
  }
  if (!JuxLib::HasValue(view) || JuxLib::IsEmptyValue(view)) return S_OK;
  CJuxValue customization;
  GetCustomization(&customization);
  // Without a customization dictionary there is no list to change, which counts as success.
  if (customization.GetTag() != JuxLib::JuxTag::kDictionary) return S_OK;
  CJuxDictionary dictionary = CJuxDictionary::FromValue(customization);
  CJuxValueArray hidden;
  HRESULT hr = hidden.Assign(dictionary.GetEntry("hiddenviews"), JuxLib::CJuxType::OBJECT);
  const std::uint32_t at = JuxLib::ValueArrayFindObject(hidden, view, 0);
  if (SUCCEEDED(hr)) hr = at == JuxLib::kNotFound ? hidden.Append(view) : hidden.Delete(at);
  if (SUCCEEDED(hr)) hr = dictionary.SetEntry("hiddenviews", hidden);
  // A list that could not be changed is not stored.
  if (FAILED(hr)) return hr;
  // The toggle stands whether or not the settings could be stored.
  if (HRESULT stored = SaveHiddenViews(request, customization, false); FAILED(stored)) {
    TraceHiddenViewsNotStored(stored);
  }
  return S_OK;
}

// Stores a dictionary that holds at most "hiddenviews", so other entries of the customization are
// not sent along. With `reset` it is sent empty, which is how a dashboard without pages drops its
// hidden views.
HRESULT CXMLPage::SaveHiddenViews(const CJuxDictionary& request, const CJuxValue& customization,
                                  bool reset) {
  CJuxValue key;
  if (const HRESULT read = GetSettingsKey(&key, *this, request); FAILED(read)) return read;
  // A page without a settings key has no place to store to; that is success, not a failure to
  // trace.
  if (!JuxLib::HasValue(key)) return S_OK;
  CJuxObject owner = CJuxObject::FromValue(GetCurrentObject());
  // The settings belong to the page's current object, and to the current user when there is none.
  if (!JuxLib::HasValue(owner)) {
    GetContextNumber();
    owner = CJuxRuntime::GetCurrentUser();
  }
  GetContextNumber();
  CJuxDictionary settings = CJuxRuntime::CreateDictionary();
  if (!reset && customization.GetTag() == JuxLib::JuxTag::kDictionary) {
    const HRESULT copied =
        settings.CopyEntry(CJuxDictionary::FromValue(customization), "hiddenviews");
    if (FAILED(copied)) return copied;
  }
  return ObjectCallAction_SaveUserSettings(owner, GetTransaction(), JuxLib::CJuxEnum::FromInt64(0),
                                           settings, JuxLib::CJuxString::FromCStr("sys_root"), key,
                                           CJuxValue(), CJuxValue());
}
