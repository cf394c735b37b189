// The page document: its opening and closing, the role area and dashboard
// header of its body, and the page's binding.
#include "framework/controltelemetry.h"
#include "framework/quellbrooksearch.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/elementstack.h"
#include "h/juxrefs.h"
#include "h/mobileuseragent.h"
#include "h/strbuffer.h"
#include "juxlib/juxruntime.h"
#include "pages/pagewriting.h"
#include "pages/xmlpage.h"
#include "portal/dashboard.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using PageWriting::NonEmpty;
using PageWriting::RunningResult;
using Attribute = CmGen::OVTZIRK_1_1001_Page::Attribute;
using Element = CmGen::OVTZIRK_1_1001_Page::Element;

namespace {

// Request modes that LeaveDocument answers in their own way: the first returns start page output
// without closing an element, the other writes the element stack as XML instead of JSON.
constexpr std::int32_t kStartPageMode = 1;
constexpr std::int32_t kXmlMode = 4;

// Values of EnterDocument's `mode` argument, which is separate from the request mode.
constexpr std::int32_t kModeWithoutRoleArea = 9;
constexpr std::int32_t kModeSeven = 7;
constexpr std::int32_t kModeSix = 6;
constexpr std::int32_t kModeTen = 10;

// Index of the engine's transaction variable that adds 2 to the page's flags attribute.
constexpr std::uint32_t kPageFlagsVariable = 17;
constexpr std::int64_t kBackgroundImageKind = 40;

// Indexes for GetScopePropertyFlag, with different defaults: the exit prompt is on while its
// property is blank, whereas the other two need a value that is true.
constexpr std::int32_t kExitPromptProperty = 58;
constexpr std::int32_t kHidePortalPartProperty = 59;
constexpr std::int32_t kSearchProperty = 61;

constexpr std::int32_t kRequestDictionary = 2;
constexpr std::int32_t kCallerDictionary = 3;

// Bits of the flag word the page reads.
constexpr std::uint64_t kFlagRoleArea = 1ull << 23;
constexpr std::uint64_t kFlagMobileCheck = 1ull << 27;
// Asks for the feedback button, but counts in the role area only while kFlagFeedbackOff is clear.
constexpr std::uint64_t kFlagFeedback = 1ull << 41;
constexpr std::uint64_t kFlagButton40 = 1ull << 42;
constexpr std::uint64_t kFlagFeedbackOff = 1ull << 46;
// Without this bit the feedback text is blanked after the settings have been read; the description
// and the two ids stay.
constexpr std::uint64_t kFlagKeepFeedbackText = 1ull << 56;
constexpr std::uint64_t kFlagModeTen = 1ull << 57;

// Button bits of the role area.
constexpr std::int32_t kButtonRoles = 1;
// Set together with kButtonRoles and not on its own. The bits are summed into one attribute: roles
// with choices give 3, and the desktop button makes it 7.
constexpr std::int32_t kButtonRoleChoices = 2;
constexpr std::int32_t kButtonDesktop = 4;
constexpr std::int32_t kButtonFeedback = 0x20;
constexpr std::int32_t kButton40 = 0x40;

// Mode 7 is tested first, so it becomes 6 even with the flag set, while mode 2 with the flag
// becomes 10. The result is just what the page element shows: EnterDocument tests the original
// mode for the role area, so a 9 written as 10 still goes without one.
int PageMode(std::int32_t mode, std::uint64_t flags) {
  if (mode == kModeSeven) return kModeSix;
  if ((flags & kFlagModeTen) != 0) return kModeTen;
  return mode;
}

// A kernel boolean setting: true, or a non-zero integer or enumeration.
bool IsTrue(const CJuxValue& value) { return JuxLib::HasValue(value) && value.ToBoolean(); }

bool WebConfigurationFlag(const JuxLib::CJuxTransaction& transaction,
                          const JuxLib::CJuxObjectCache* attribute) {
  // Stays blank when the kernel gives no value, which IsTrue takes as false.
  CJuxValue value;
  ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction, *attribute,
                                         value);
  return IsTrue(value);
}

// The role text quotes names inside a script string: a backslash before
// each double quote.
void AppendQuoted(std::string& text, std::string_view name) {
  for (const char c : name) {
    if (c == '"') text += '\\';
    text += c;
  }
}

void AppendName(std::string& text, const CJuxObject& object,
                const JuxLib::CJuxTransaction& transaction) {
  const CJuxString name = object.GetName(transaction);
  AppendQuoted(text, CJuxString::GetChars(name));
}

// Each text of a list, or a single text as a list of one.
template <class Write>
void ForEachText(const CJuxValue* texts, Write write) {
  // A null list writes nothing, so callers can pass optional arguments straight through.
  if (texts == nullptr) return;
  const CJuxValue* data = CJuxValueArray::GetData(*texts);
  const std::uint32_t count = texts->GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) write(data[i]);
}

// An entry of the engine's request dictionary; blank without the service.
CJuxValue RequestEntry(UICtx& context, const char* name, bool fall_back_to_caller) {
  ComPtr<IPeekService> peek;
  if (FAILED(context.GetPeekService(peek))) return {};
  CJuxValue dictionary;
  DropResult("reading the request dictionary", peek->PeekValue(kRequestDictionary, &dictionary));
  auto entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  // Presence decides and not the value: an entry that is there but blank still hides the caller's
  // entry of the same name.
  if (fall_back_to_caller && !entries.HasEntry(name)) {
    DropResult("reading the caller dictionary", peek->PeekValue(kCallerDictionary, &dictionary));
    entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  }
  return entries.GetEntryValue(name);
}

}  // namespace

// Besides the binding, this settles two switches used later: role_area for the buttons written in
// EnterDocument and enterprise_search for the end of LeaveDocument. Neither check alters the
// returned result, which is that of the base call.
HRESULT CXMLPage::BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                std::uint64_t reserved) {
  const HRESULT hr = UIControlCtx::BindAttribute(attribute, name, reserved);
  JuxLib::CJuxRuntime::BootStatic();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  // The configuration can switch the role area off but not on; otherwise role_area keeps the value
  // it had.
  if (WebConfigurationFlag(transaction, JuxRef_webhiderolearea())) role_area = 0;
  bool available = false;
  // A check that fails offers no search.
  DropResult("page document: search availability",
             IsQuellbrookSearchAvailable(*GetContextNumber(), transaction, &available));
  enterprise_search = available ? 1 : 0;
  return hr;
}

HRESULT CXMLPage::EndPageElement(std::uint64_t reserved1, std::uint64_t reserved2) {
  const HRESULT ended = UIControlCtx::EndPageElement(reserved1, reserved2);
  // Reset whatever the base call returned, so the flag does not carry over to the next page
  // element.
  page_image_flag = CJuxValue();
  return ended;
}

// Lists the object's current role followed by the roles it can change to. For role R with choices
// A and B the list is R, A, B; with no choices it is empty and does not hold R alone.
// WriteRoleArea relies on this when it takes a non-empty list as a reason for the choice button.
HRESULT CXMLPage::GetObjectRoleList(CJuxValueArray* roles) {
  roles->Clear();
  const CJuxValue entry = RequestEntry(*this, "mosk_object", true);
  const CJuxObject object = CJuxObject::FromValue(entry);
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  // An object created in this very transaction is not asked for its role; like a missing object,
  // it gives an empty list and S_OK.
  if (!JuxLib::HasValue(object) || transaction.IsCreated(object)) return S_OK;
  CJuxValue role;
  ObjectCallAction_GetObjectRole(object, transaction, role);
  if (!JuxLib::HasValue(role)) return S_OK;
  CJuxValue choices;
  const HRESULT hr = ObjectCallAction_GetRoleChoices(CJuxObject::FromValue(role), transaction,
                                                     CJuxValue(), choices);
  *roles = CJuxValueArray::FromValues(CJuxValueArray::GetData(choices), choices.GetValueCount());
  if (roles->GetCount() == 0) return hr;
  const HRESULT inserted = roles->Insert(0, role);
  // The choices may have come with a failure and still be usable; that failure is reported ahead
  // of the result of the insert.
  return FAILED(hr) ? hr : inserted;
}

namespace {

// What EnterDocument keeps of the kernel for the role area.
struct PageScope {
  // The environment and the user are read before the page element is written; `object` is filled
  // in afterwards, ahead of the role area and the dashboard.
  CJuxObject environment;
  CJuxObject user;
  CJuxValue object;  // the current object
};

// Joins the label, position, group, substituted user and domain, leaving out each blank part with
// its separator. With just a position Clerk and a domain North, the label is followed by " - Clerk
// (North)". The dash after the label stays even without a position. Names go through AppendQuoted,
// the fixed labels do not.
std::string RoleText(const JuxLib::CJuxTransaction& transaction, const CJuxObject& user) {
  std::string text = JuxStringRef_StrRoles()->GetChars();
  text += " - ";
  if (const CJuxObject position = JuxLib::CJuxRuntime::GetCurrentUserRolePosition();
      JuxLib::HasValue(position)) {
    AppendName(text, position, transaction);
  }
  if (const CJuxObject group = JuxLib::CJuxRuntime::GetCurrentUserRoleGroup();
      JuxLib::HasValue(group)) {
    CJuxValue group_text;
    ObjectCallAction_GetRoleGroupText(user, transaction, group, group_text);
    const CJuxString group_name = CJuxString::FromValue(group_text);
    text += ' ';
    AppendQuoted(text, CJuxString::GetChars(group_name));
  }
  if (const CJuxObject substitute = JuxLib::CJuxRuntime::GetCurrentUserRoleSubstUser();
      JuxLib::HasValue(substitute)) {
    text += " / ";
    text += JuxStringRef_StrSubstituteFor()->GetChars();
    text += ' ';
    AppendName(text, substitute, transaction);
  }
  if (const CJuxObject domain = JuxLib::CJuxRuntime::GetCurrentDomain(); JuxLib::HasValue(domain)) {
    text += " (";
    AppendName(text, domain, transaction);
    text += ')';
  }
  return text;
}

// The role area: the Buttons element with the buttons the flag word, the
// user and the environment offer.
void WriteRoleArea(CXMLPage& page, RunningResult& rc, const PageScope& scope) {
  const std::uint64_t flags = page.GetFlags();
  const JuxLib::CJuxTransaction& transaction = page.GetTransaction();
  // Each condition below adds its bits. If none does, the Buttons element is not written at all.
  std::int32_t buttons = 0;
  std::string roles;
  // Both switches are needed: the page's own, which the web configuration can clear, and the bit
  // in the flag word.
  if (page.role_area != 0 && (flags & kFlagRoleArea) != 0) {
    roles = RoleText(transaction, scope.user);
    CJuxValueArray choices;
    // Without its choices the role area offers no choice button.
    DropResult("page document: role choices", page.GetObjectRoleList(&choices));
    buttons = choices.GetCount() != 0 ? kButtonRoles | kButtonRoleChoices : kButtonRoles;
  }
  if ((flags & kFlagMobileCheck) != 0) {
    const CJuxValue agent = page.GetUserAgentInfo();
    // The desktop button is for browsers that are not mobile ones.
    if (!IsMobileUserAgent(CJuxString::GetChars(agent))) buttons |= kButtonDesktop;
  }
  CJuxValue symbol;
  CJuxValue feedback[4];  // text, description, application id, form id
  if ((flags & kFlagFeedback) != 0 && (flags & kFlagFeedbackOff) == 0 &&
      UserEnvironmentGetBoolean_envnativeclient(transaction)) {
    buttons |= kButtonFeedback;
    // The settings belong to the current object. Without one the button is still offered, with
    // blank settings.
    if (JuxLib::HasValue(scope.object)) {
      ObjectCallAction_GetFeedbackSettings(CJuxObject::FromValue(scope.object), transaction, symbol,
                                           feedback[0], feedback[1], feedback[2], feedback[3]);
      if ((flags & kFlagKeepFeedbackText) == 0) feedback[0] = CJuxValue();
    }
  }
  if ((flags & kFlagButton40) != 0) buttons |= kButton40;
  // The texts are gathered before this check, but a page that has already failed gets no further
  // element.
  if (buttons == 0 || !rc.Ok()) return;
  const CJuxString symbol_address = CJuxObject::FromValue(symbol).GetAddress();
  rc.Keep(page.WriteButtons(
      ElementValue::Int32(buttons), NonEmpty(roles.c_str()),
      ElementValue::FromString(symbol_address), ElementValue::FromString(feedback[0]),
      ElementValue::FromString(feedback[1]), ElementValue::FromString(feedback[2]),
      ElementValue::FromString(feedback[3])));
  // Closes Buttons, so that the body is the open element again and can take the attributes
  // LeaveDocument adds.
  rc.Close();
}

}  // namespace

// Starts the answer and leaves the page element, and the body if one was written, open for
// LeaveDocument. Whether there is a body depends on uri_base and body_switch, and LeaveDocument
// makes the same test to know what to close, so a caller must give both calls matching values.
HRESULT CXMLPage::EnterDocument(
    std::int32_t body_switch, std::int32_t switch_out, const char* script,
    const char* client_action, std::int32_t mode, std::int32_t dashboard_header,
    std::int32_t auto_refresh, const char* caption, const char* description, const char* uri_base,
    const char* default_branch, const char* cancel_branch, std::int32_t refresh_pending,
    const JuxLib::CJuxValue* context_object, const JuxLib::CJuxValueArray* event_names,
    const JuxLib::CJuxValueArray* event_arguments, const JuxLib::CJuxValueArray* event_focus,
    const JuxLib::CJuxValue* header, const JuxLib::CJuxValue* footer, const char* help_path,
    std::int32_t overlay_count, std::int32_t size, std::int32_t sound,
    const JuxLib::CJuxValue* breadcrumb, std::int32_t editable, std::int32_t hidden_pages) {
  ControlOperationEvents events(kControlEventEnterDocument, "CXMLPage");
  const std::int32_t request_mode = GetRequestMode();
  RunningResult rc(*this, ResetState(0, 0, nullptr, false, true));
  if (rc.Ok()) {
    IElementStackService* stack = CmGenBaseXml::GetElementStack();
    // Elements left from an earlier answer are cleared before the page element is written. A
    // missing stack is no error at this point.
    rc.Keep(stack != nullptr ? stack->Clear() : S_OK);
  }
  // The head goes out even when the reset failed, because LeaveDocument writes the tail without
  // looking at the result.
  if (request_mode == PageWriting::kHiddenFrameMode) {
    if (StrBuffer* buffer = GetResponseBuffer()) WriteHiddenFrameHead(*buffer);
  }

  GetContextNumber();
  PageScope scope{JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                  JuxLib::CJuxRuntime::GetCurrentUser(), CJuxValue()};
  const std::uint64_t flags = GetFlags();
  if (rc.Ok()) {
    rc.Keep(WritePage(NonEmpty(caption), NonEmpty(description), NonEmpty(uri_base),
                      ElementValue::Int32(PageMode(mode, flags)), ElementValue::Int32(switch_out),
                      ElementValue::Int32(overlay_count), ElementValue::Int32(size)));
  }
  rc.SetIgnored(Attribute::kIseditable, ElementValue::Int32(editable));
  rc.SetIgnored(Attribute::kScript, NonEmpty(script));
  rc.SetIgnored(Attribute::kClientaction, NonEmpty(client_action));

  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  scope.object = GetCurrentObject();
  if (JuxLib::HasValue(scope.object)) {
    const bool locked =
        transaction.GetVariableValue(*JuxRef_TxVarEngine(), kPageFlagsVariable, *JuxRef_Boolean())
            .ToBoolean();
    const bool marked = WebConfigurationFlag(transaction, JuxRef_webpageobjectflags());
    const CJuxObject object = CJuxObject::FromValue(scope.object);
    const CJuxString identification = object.GetIdentification();
    const CJuxString class_address = object.GetClass().GetAddress();
    // Two independent bits in one number: marked alone gives 1, locked alone 2, both 3.
    rc.Set(Attribute::kFlags, ElementValue::Int32((marked ? 1 : 0) + (locked ? 2 : 0)));
    rc.Set(Attribute::kObject, ElementValue::FromString(identification));
    rc.Set(Attribute::kObjectclass, ElementValue::FromString(class_address));
  }
  if (context_object != nullptr && JuxLib::HasValue(*context_object)) {
    const CJuxString identification = CJuxObject::FromValue(*context_object).GetIdentification();
    rc.Set(Attribute::kContextobject, ElementValue::FromString(identification));
  }
  // A trail that cannot be written does not fail the page; its result stays out of rc. With false,
  // the crumb texts are derived and not taken as given.
  DropResult("page document: breadcrumbs", WriteBreadCrumbItems(breadcrumb, false));
  if (const CJuxValue* shown = GetShownObject(); JuxLib::HasValue(*shown)) {
    const CJuxString address = CJuxObject::FromValue(*shown).GetAddress();
    rc.Set(Attribute::kAppview, ElementValue::FromString(address));
  }
  if (refresh_pending != 0)
    rc.Set(Attribute::kRefreshpending, ElementValue::Int32(refresh_pending));
  PageWriting::WriteQueuedEvents(*this, rc, event_names, event_arguments, event_focus);
  // Headers come before footers, and each text becomes an element of its own.
  for (const auto& [texts, element] :
       {std::pair{header, Element::kHeader}, std::pair{footer, Element::kFooter}}) {
    ForEachText(texts, [&](const CJuxValue& text) {
      // This leaves the lambda for one text, not the loop. The failure stays in rc, so the
      // remaining texts are passed over in the same way.
      if (!rc.Ok()) return;
      const ElementValue value = ElementValue::Text(CJuxString::GetChars(text));
      rc.Keep(WriteElement(element, &value, {}));
      rc.Close();
    });
  }
  if (sound != 0) rc.Set(Attribute::kSound, ElementValue::Int32(sound));

  // A base address selects the full body with its attributes and role area. Without one, a
  // body_switch of 0 gives an empty body and other values give none.
  if (uri_base != nullptr && *uri_base != '\0') {
    if (rc.Ok()) rc.Keep(WriteDocBody());
    rc.Set(Attribute::kDefaultbranch, NonEmpty(default_branch));
    rc.Set(Attribute::kCancelbranch, NonEmpty(cancel_branch));
    rc.Set(Attribute::kHelpdocumentpath, NonEmpty(help_path));
    rc.Set(Attribute::kAutorefresh, ElementValue::Int32(auto_refresh));
    rc.Set(Attribute::kHiddenpagescnt, ElementValue::Int32(hidden_pages));
    // The kernel is asked for an image just when the user's environment wants one, and a blank
    // answer leaves the attribute off.
    if (UserEnvironmentGetBoolean_envbackgroundimage(transaction)) {
      CJuxValue image;
      CJuxValue unused1;
      CJuxValue unused2;
      ObjectCallAction_GetBackgroundImage(CJuxObject::FromValue(scope.object), transaction, image,
                                          JuxLib::CJuxEnum::FromInt64(kBackgroundImageKind),
                                          unused1, unused2);
      if (JuxLib::HasValue(image)) rc.Set(Attribute::kBgimage, ElementValue::FromString(image));
    }
    if (mode != kModeWithoutRoleArea) WriteRoleArea(*this, rc, scope);
  } else if (body_switch == 0 && rc.Ok()) {
    rc.Keep(WriteDocBody());
  }

  if (dashboard_header != 0) {
    CJuxValue value;
    // A page without a current object (an application started by address)
    // has no dashboard value to ask for; asking would fail the whole page.
    if (rc.Ok() && JuxLib::HasValue(scope.object)) {
      // Unlike the dashboard calls further down, a failure here is kept in rc and so fails the
      // page.
      rc.Keep(ObjectCallAction_GetDashboardValue(CJuxObject::FromValue(scope.object), transaction,
                                                 value));
    }
    const std::int32_t runtime = *GetContextNumber();
    // Both bits are handed on separately; they are not combined here as they are for the role
    // area's button.
    const bool feedback = (flags & kFlagFeedback) != 0;
    const bool feedback_off = (flags & kFlagFeedbackOff) != 0;
    CJuxValue dashboard;
    CJuxValue text;
    // The dashboard is written as far as it goes; the page stands without it.
    DropResult("page document: user dashboard",
               GetUserDashboard(&dashboard, runtime, transaction, scope.user, scope.environment));
    DropResult("page document: dashboard text",
               GetDashboardText(&text, runtime, transaction, scope.object, dashboard));
    DropResult(
        "page document: dashboard part",
        WriteDashboardPart(*this, runtime, transaction, text, feedback, feedback_off, &value));
    // The qualified name picks the schema method that opens the element. The call with the leading
    // colons below is the free function that fills it with entries.
    const HRESULT opened = CmGen::OVTZIRK_1_1001_Page::WriteDashboardHeader();
    DropResult("page document: dashboard header", opened);
    // Entries and close depend on the opening having worked; closing after a failed opening would
    // end the element around it.
    if (SUCCEEDED(opened)) {
      DropResult("page document: dashboard header entries",
                 ::WriteDashboardHeader(*this, runtime, transaction, feedback, feedback_off, true));
      DropResult("page document: dashboard header close", CmGen::CloseSchemaElement(*this));
    }
  }
  return rc.Get();
}

namespace {

// A null state is sent as an empty text, so the event goes out for each state whether or not it
// was given.
void SendPageState(const char* name, const char* state) {
  SendStateValueEvent(kControlEventLeaveDocumentStateValue, name, state != nullptr ? state : "");
}

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The state service's lifetimes as integers: a boolean as 0 or 1, other
// values as 0.
ElementValue Lifetime(const CJuxValue& value) {
  return ElementValue::Int32(static_cast<std::int32_t>(value.ToInteger()));
}

// The page's enterprise search information, when the view asks for it.
void WriteSearchInfo(CXMLPage& page, RunningResult& rc) {
  const CJuxObject object = CJuxObject::FromValue(page.GetCurrentObject());
  // A search result view gets the information without a property being set; other views need the
  // search property to be true.
  const bool search_view = JuxLib::HasValue(object) && object.IsClass(*JuxRef_SearchResultView());
  if (!search_view && !IsTrue(page.GetScopePropertyFlag(kSearchProperty))) return;
  WytGuiBase::AnsiStr view_text;
  // Without a context service, or when the text cannot be read, the kernel is asked with whatever
  // view_text holds, which is empty at the start.
  if (IContextService* context = page.ContextService()) {
    DropResult("reading the view text", context->GetRequestText(&view_text));
  }
  const CJuxString text = CJuxString::FromCStr(view_text.GetChars());
  const JuxLib::CJuxTransaction& transaction = page.GetTransaction();
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  CJuxValue result;
  // For a search result view the user is the one asked and the view is an argument; otherwise the
  // current object answers for itself.
  if (search_view) {
    ObjectCallAction_GetViewSearchInfo(user, transaction, object, *JuxRef_EnterpriseSearchContext(),
                                       text, result);
  } else {
    ObjectCallAction_GetObjectSearchInfo(object, transaction, object,
                                         *JuxRef_EnterpriseSearchContext(), text, result);
  }
  CJuxValue encoded;
  const HRESULT hr = ObjectCallAction_EncodeClientText(user, transaction, result, encoded,
                                                       CJuxValue(), CJuxValueArray());
  // The attribute carries the encoded form. If encoding fails, the attribute is left off and the
  // page's result does not change.
  if (SUCCEEDED(hr)) rc.Set(Attribute::kSearchinfo, ElementValue::FromString(encoded));
}

// LeaveDocument's end of a body with attributes: its last attributes, its
// close, then the page's enterprise search information.
void WriteBodyEnd(CXMLPage& page, RunningResult& rc, const char* state4, const char* focus_id,
                  const char* class_name) {
  // Modified means that a fourth state was given; its content is not looked at.
  rc.Set(Attribute::kIsmodified, ElementValue::Int32(IsEmpty(state4) ? 0 : 1));
  rc.Set(Attribute::kFocusid, NonEmpty(focus_id));
  rc.Set(Attribute::kClassname, NonEmpty(class_name));
  if (IContextService* context = page.ContextService()) {
    // Starts at 0, so a settings call that fails without setting it leaves the three attributes
    // off.
    std::uint8_t active = 0;
    CJuxValue state_lifetime;
    CJuxValue transaction_lifetime;
    DropResult("reading the state service settings",
               context->GetStateServiceSettings(&active, &state_lifetime, &transaction_lifetime));
    if (active != 0) {
      rc.Set(Attribute::kKzsactive, ElementValue::Boolean(true));
      rc.Set(Attribute::kKzsstatettl, Lifetime(state_lifetime));
      rc.Set(Attribute::kKzstxttl, Lifetime(transaction_lifetime));
    }
  }
  // Either unsaved state or a request entry asks for the prompt. The entry is read just when
  // state4 is empty, and with false the caller's dictionary is not searched for it.
  if (!IsEmpty(state4) || IsTrue(RequestEntry(page, "sys_forceexitprompt", false))) {
    // Only a property set to something other than true keeps the prompt off.
    const CJuxValue prompt = page.GetScopePropertyFlag(kExitPromptProperty);
    // A blank property or a true one gives the prompt; a property set to false gives none.
    if (!JuxLib::HasValue(prompt) || IsTrue(prompt)) {
      rc.Set(Attribute::kExitprompt, NonEmpty(JuxStringRef_StrExitPrompt()->GetChars()));
    }
  }
  if (IsTrue(page.GetScopePropertyFlag(kHidePortalPartProperty))) {
    rc.Set(Attribute::kHideportalpart, ElementValue::Boolean(true));
  }
  // After this close the page element is the open one, so the search information goes on the page
  // and not on the body.
  rc.Close();
  // The switch comes from BindAttribute, which has to have run for the search to be offered.
  if (page.enterprise_search != 0) WriteSearchInfo(page, rc);
}

}  // namespace

// Finishes what EnterDocument opened: closes the body if there is one, puts the states, resources,
// theme and trace on the page element, closes it and serialises the stack as XML or JSON depending
// on the request mode.
HRESULT CXMLPage::LeaveDocument(std::int32_t body_switch, const char* uri_base,
                                const JuxLib::CJuxValueArray* head_lines, const char* state1,
                                const char* state2, const char* state3, const char* state4,
                                const char* state5, const char* focus_id, const char* class_name,
                                const JuxLib::CJuxValueArray* resources) {
  ControlOperationEvents events(kControlEventLeaveDocument, "CXMLPage");
  const std::int32_t request_mode = GetRequestMode();
  // The events are sent before any result is known, so they also go out for the start page and for
  // a failing call.
  SendPageState("State S1", state1);
  SendPageState("State S2", state2);
  SendPageState("State S3", state3);
  SendPageState("State S4", state4);
  SendPageState("State S5", state5);
  RunningResult rc(*this, ResetState(0, 0, nullptr, false, true));
  if (request_mode == kStartPageMode) {
    // A first load answers the start page; the element tree stays as it is.
    if (rc.Ok()) rc.Keep(GenerateAjaxOutput(state1, state2, state3, head_lines));
    return rc.Get();
  }
  // Mirrors the choice in EnterDocument: a full body is ended by WriteBodyEnd, an empty one by a
  // plain close, and with no body there is nothing to close before the page element. A mismatch
  // would put the states on the wrong element.
  if (!IsEmpty(uri_base)) {
    WriteBodyEnd(*this, rc, state4, focus_id, class_name);
  } else if (body_switch == 0) {
    rc.Close();
  }
  rc.Set(Attribute::kState1, NonEmpty(state1));
  rc.Set(Attribute::kState2, NonEmpty(state2));
  // A fifth state takes the place of the third and fourth, so a page carries states 1, 2 and 5 or
  // states 1 to 4. The modified attribute on the body still follows state4.
  if (!IsEmpty(state5)) {
    rc.Set(Attribute::kState5, NonEmpty(state5));
  } else {
    rc.Set(Attribute::kState3, NonEmpty(state3));
    rc.Set(Attribute::kState4, NonEmpty(state4));
  }
  if (resources != nullptr) {
    const WytGuiBase::AnsiStr names = BuildResourceList(*resources);
    rc.Set(Attribute::kLookelements, NonEmpty(names.GetChars()));
  }
  // Having no color service is not an error; the page then goes without a theme address.
  if (ComPtr<IColorService> colors; SUCCEEDED(GetColorService(colors))) {
    WytGuiBase::AnsiStr ident;
    CJuxValue theme;
    DropResult("reading the theme", colors->GetThemeName(&ident, &theme));
    const CJuxString address = CJuxObject::FromValue(theme).GetAddress();
    rc.Set(Attribute::kThemeaddr, ElementValue::FromString(address));
  }
  if (rc.Ok()) {
    // Reading the trace hands its entries out: only for a page that carries them.
    const WytGuiBase::AnsiStr trace = GetTraceJSON();
    rc.Set(Attribute::kTrace, NonEmpty(trace.GetChars()));
  }
  // Closes the page element. Attributes must be set before this point, and the output below needs
  // the finished tree.
  rc.Close();

  IElementStackService* stack = CmGenBaseXml::GetElementStack();
  if (request_mode == kXmlMode) {
    if (rc.Ok()) {
      // XML needs the element stack, so a missing one is an error in this mode, although
      // EnterDocument accepts it.
      rc.Keep(stack != nullptr ? stack->GenerateOutput(ElementStack::kOutputXml, GetStringBuffer())
                               : E_UNEXPECTED);
    }
    return rc.Get();
  }
  // Also passed to the JSON writer, since data inside the frame stands in a script element and has
  // to be written to suit it.
  const bool hidden_frame = request_mode == PageWriting::kHiddenFrameMode;
  if (rc.Ok()) rc.Keep(PageWriting::GeneratePageJson(stack, GetStringBuffer(), hidden_frame));
  // The tail follows even when there is no data, to close the script that EnterDocument's head
  // opened.
  if (hidden_frame) {
    if (StrBuffer* buffer = GetResponseBuffer()) WriteHiddenFrameTail(*buffer);
  }
  return rc.Get();
}
