// The controls' side of UICtx (juxlib/uictx.h): the site, the engine
// services fetched through it and the values read from them.
#include "juxlib/uictx.h"

#include "com/serviceprovider.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

CJuxValue ErrorValue(HRESULT result) {
  return CJuxValue::InitWithPayload(JuxLib::JuxTag::kStatus, result);
}

// Blank unless already blank, so that a blank word is never rewritten.
void MakeBlank(CJuxValue& value) {
  if (value.GetWord() != CJuxValue::kBlankWord) value = CJuxValue();
}

// A value set from the site keeps the call's failure as an error value,
// so that the next reader sees it without asking again.
void KeepResult(CJuxValue& value, HRESULT result) {
  // Leaves the value alone when it already carries the call's result, so a good value after S_OK
  // and an error value with the same code both survive.
  if (result != value.GetResult()) value = ErrorValue(result);
}

// A cached value is read again while unset, blank, an error or an empty
// text.
bool NeedsFetch(const CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return true;
  return value.GetTag() == JuxLib::JuxTag::kString && *JuxLib::CJuxString::GetChars(value) == 0;
}

}  // namespace

UICtx::UICtx(std::uint8_t edit, const char* prefix, IUnknown* site_unknown) : site(site_unknown) {
  // Leaves `provider` null when the site has no IServiceProvider; GetService then asks the site
  // itself.
  if (site) site.As(&provider);
  edit_byte = edit;
  for (CJuxValue& value : cached_values) value = ErrorValue(OLE_E_BLANK);
  ResetState(edit, 0, prefix, true, true);
}

UICtx::~UICtx() = default;

// Empties the slot first, so a failed fetch never leaves an older service in it. A call that
// reports success but delivers no pointer becomes E_NOINTERFACE, which means that a success code
// here guarantees a filled slot.
template <class Service>
HRESULT UICtx::GetService(ComPtr<Service>& slot) {
  slot.Reset();
  HRESULT hr = E_NOINTERFACE;
  if (provider) {
    hr = provider->QueryService(Service::kIid, Service::kIid, slot.PutVoid());
  } else if (site) {
    hr = site->QueryInterface(Service::kIid, slot.PutVoid());
  }
  return slot ? hr : E_NOINTERFACE;
}

// Remembers only success: an empty slot is asked for again at each call, a filled one is used
// until DropSiteServices. The slot owns the reference and the caller merely borrows the pointer.
template <class Service>
Service* UICtx::Cached(ComPtr<Service>& slot) {
  if (!slot) GetService(slot);
  return slot.Get();
}

// This getter and those after it always ask the site and replace what the given slot held; the
// cached path is Cached.
HRESULT UICtx::GetBranchService(ComPtr<IBranchService>& slot) { return GetService(slot); }
HRESULT UICtx::GetClassAppService(ComPtr<IClassAppService>& slot) { return GetService(slot); }
HRESULT UICtx::GetColorService(ComPtr<IColorService>& slot) { return GetService(slot); }
HRESULT UICtx::GetContextService(ComPtr<IContextService>& slot) { return GetService(slot); }
HRESULT UICtx::GetCustomizeService(ComPtr<ICustomizeService>& slot) { return GetService(slot); }
HRESULT UICtx::GetEditService(ComPtr<IEditService>& slot) { return GetService(slot); }
HRESULT UICtx::GetLookService(ComPtr<ILookService>& slot) { return GetService(slot); }
HRESULT UICtx::GetParentValueService(ComPtr<IParentValueService>& slot) { return GetService(slot); }
HRESULT UICtx::GetPatchService(ComPtr<IPatchService>& slot) { return GetService(slot); }
HRESULT UICtx::GetPeekService(ComPtr<IPeekService>& slot) { return GetService(slot); }
HRESULT UICtx::GetRequestService(ComPtr<IRequestService>& slot) { return GetService(slot); }
HRESULT UICtx::GetStrBufferService(ComPtr<IStrBufferService>& slot) { return GetService(slot); }
HRESULT UICtx::GetValueHintServiceEx(ComPtr<IValueHintServiceEx>& slot) { return GetService(slot); }
HRESULT UICtx::GetDirectoryService(ComPtr<IDirectoryService>& slot) { return GetService(slot); }
HRESULT UICtx::GetContainerService(ComPtr<IContainerService>& slot) { return GetService(slot); }

IContextService* UICtx::ContextService() { return Cached(context_service); }
IStrBufferService* UICtx::StrBufferService() { return Cached(str_buffer_service); }

// Resets the names and bytes in any case, and buffers, transaction and cached values only with
// `drop`. Site and service slots stay. `prefix` is kept as a pointer, not as a copy, so its text
// must live until GetFieldName has used it.
HRESULT UICtx::ResetState(std::uint8_t edit, std::uint8_t query, const char* prefix, bool drop,
                          bool mark) {
  flag_word = 0;
  edit_byte = edit;
  query_byte = query;
  name_prefix = prefix;
  prefix_holder.Release();
  own_name.Release();
  field_name.Release();
  if (drop) {
    str_buffer = nullptr;
    // S_FALSE stands for not asked yet, the one status at which GetResponseBuffer asks the
    // service. Any other value here would leave the buffer null for good.
    str_buffer_status = S_FALSE;
    second_buffer = nullptr;
    second_buffer_status = S_FALSE;
    MakeBlank(dispatcher_url);
    // A null or failed transaction needs no clearing, because GetTransaction fetches anew in both
    // cases.
    if (!transaction.IsNull() && SUCCEEDED(transaction.GetStatus())) {
      transaction = JuxLib::CJuxTransaction();
    }
    for (int number = 1; number <= 9; ++number) MakeBlank(CachedValue(number));
  }
  if (mark) MarkParametersChanged();
  return S_OK;
}

void UICtx::MarkParametersChanged() {
  // Every operation of every control marks: the mark is compared and
  // copied as a word.
  static const CJuxValue kChanged = ErrorValue(S_FALSE);
  if (parameters_changed.GetWord() != kChanged.GetWord()) parameters_changed = kChanged;
}

// Has to name each slot that Cached fills. A slot added to the class but not here would go on
// calling the previous site after a change.
void UICtx::DropSiteServices() {
  element_stack.Reset();
  str_buffer_service.Reset();
  reserved_service1.Reset();
  edit_service.Reset();
  context_service.Reset();
  customize_service.Reset();
  value_hint_service.Reset();
  reserved_service2.Reset();
  look_service.Reset();
  color_service.Reset();
  reserved_service3.Reset();
  branch_service.Reset();
  flag_service.Reset();
  parent_value_service.Reset();
  value_path_service.Reset();
  request_service.Reset();
  drop_flags_service.Reset();
  read_values_service.Reset();
  class_app_service.Reset();
  directory_service.Reset();
  add_local_objects_service.Reset();
  app_view_service.Reset();
  user_agent_service.Reset();
}

void UICtx::ChangeSite(IUnknown* new_site) {
  // Siting on the same object keeps the services, which saves a query for each of them.
  if (new_site == site.Get()) return;
  // A control sited elsewhere must reach the new site's page and request,
  // never the services of the old one.
  DropSiteServices();
  site = ComPtr<IUnknown>(new_site);
  // Cleared before asking, so that a new site without IServiceProvider does not leave the old
  // site's provider in use.
  provider.Reset();
  if (site) site.As(&provider);
}

IElementStackService* UICtx::GetElementStack() { return Cached(element_stack); }

std::uint64_t UICtx::GetFlags() {
  // Zero doubles as not read yet. Flags that really are 0, or a failed read, are therefore asked
  // for again at the next call.
  if (flag_word != 0) return flag_word;
  if (IFlagService* service = Cached(flag_service)) {
    std::uint64_t flags = 0;
    if (SUCCEEDED(service->GetFlags(&flags))) flag_word = flags;
  }
  return flag_word;
}

// The byte given to ResetState is tested first and, when set, spares the flag service.
bool UICtx::IsQueryContext() { return query_byte != 0 || (GetFlags() & kFlagQuery) != 0; }

// Builds the name once and keeps it until ResetState releases it, which also ends the life of the
// returned characters. A prefix given to ResetState wins; the edit service is asked only without
// one. Prefix "3_0_12" and own name "price" give "3_0_12_price", while an empty own name gives the
// prefix alone, with no underscore.
const char* UICtx::GetFieldName() {
  if (field_name.IsEmpty()) {
    if (name_prefix == nullptr) {
      if (IEditService* service = Cached(edit_service)) {
        AnsiStr prefix;
        if (SUCCEEDED(service->GetFieldNamePrefix(&prefix))) prefix_holder = prefix;
      }
    }
    const char* prefix = name_prefix != nullptr ? name_prefix : prefix_holder.GetChars();
    field_name = AnsiStr(prefix);
    if (!own_name.IsEmpty()) {
      field_name.AppendChar('_');
      field_name.AppendAnsiStr(own_name);
    }
  }
  return field_name.GetChars();
}

std::int32_t* UICtx::GetContextNumber() {
  if (context_number < 0) {
    if (IContextService* service = ContextService()) {
      std::int32_t number = context_number;
      // The number is the return value, not a status, so it is stored without a SUCCEEDED test;
      // what the service writes to the local is not used. A negative number is asked for again
      // next time.
      context_number = service->GetRuntimeHandle(&number);
    }
  }
  return &context_number;
}

const JuxLib::CJuxTransaction& UICtx::GetTransaction() {
  if (transaction.IsNull() || FAILED(transaction.GetStatus())) {
    // The transaction carries its own status, which the next call reads.
    if (IContextService* service = ContextService()) {
      DropResult("reading the transaction", service->GetTransaction(&transaction));
    }
  }
  return transaction;
}

const CJuxValue& UICtx::GetCurrentObject() {
  CJuxValue& object = CachedValue(kCurrentObject);
  // The value is tested before the flags, so an unset object costs no flag query for this test.
  // With the refetch flag set, even a good cached object is read again at every call.
  if (JuxLib::HasValue(object) && (GetFlags() & kFlagRefetchObject) == 0) return object;
  if (IContextService* service = ContextService()) {
    // The service writes straight into the cache slot, so after a failure KeepResult is what puts
    // the error there.
    KeepResult(object, service->GetCurrentObject(&object));
  }
  return object;
}

// Not cached. A missing service and a failed call both give what `found` then holds, which is
// blank unless the service wrote to it.
CJuxValue UICtx::HasDispatcherOption(std::int32_t number) {
  CJuxValue found;
  if (IContextService* service = ContextService()) {
    DropResult("reading a dispatcher option", service->HasDispatcherOption(number, &found));
  }
  return found;
}

const CJuxValue& UICtx::GetRequestValue() {
  CJuxValue& request = CachedValue(kRequestObject);
  if (JuxLib::HasValue(request)) return request;
  if (IRequestService* service = Cached(request_service)) {
    KeepResult(request, service->GetRequestObject(&request));
  }
  return request;
}

StrBuffer* UICtx::GetResponseBuffer() {
  // Asks once per reset: a failure or a missing service is remembered in the status, and later
  // calls return null without another query.
  if (str_buffer_status == S_FALSE) {
    if (IStrBufferService* service = StrBufferService()) {
      str_buffer_status = service->GetBuffer(&str_buffer);
      if (FAILED(str_buffer_status)) str_buffer = nullptr;
    } else {
      str_buffer_status = E_NOINTERFACE;
    }
  }
  return str_buffer;
}

CJuxValue UICtx::GetUserAgentInfo() {
  CJuxValue user_agent;
  if (IUserAgentInfoService* service = Cached(user_agent_service)) {
    DropResult("reading the user agent", service->GetUserAgentInfo(&user_agent));
  }
  return user_agent;
}

const CJuxValue* UICtx::GetCurrentRequest() {
  CJuxValue& dispatcher = CachedValue(kDispatcher);
  // Also refetches an empty text, whereas GetRequestValue tests with HasValue alone.
  if (!NeedsFetch(dispatcher)) return &dispatcher;
  if (IRequestService* service = Cached(request_service)) {
    KeepResult(dispatcher, service->GetDispatcher(&dispatcher));
  }
  return &dispatcher;
}

// Here the failure is not stored as an error value; the slot keeps what the call left in it, and
// NeedsFetch decides at the next call whether to ask again.
const CJuxValue* UICtx::GetScriptResourceURL() {
  CJuxValue& url = CachedValue(kScriptResource);
  if (!NeedsFetch(url)) return &url;
  if (ILookService* service = Cached(look_service)) {
    DropResult("reading the script resource address",
               service->GetDispatcherResourceURL(&url, true));
  }
  return &url;
}

const CJuxValue* UICtx::GetThemeResourceURL() {
  CJuxValue& url = CachedValue(kThemeResource);
  if (!NeedsFetch(url)) return &url;
  if (IColorService* service = Cached(color_service)) {
    DropResult("reading the theme resource address", service->GetThemeResourceURL(&url));
  }
  return &url;
}

// Returns "0" in three cases: the flag bit is off, the service is missing, or the call fails.
// Testing the bit first avoids a query for pages without drop flags.
AnsiStr UICtx::GetDropFlags(const CJuxValue& object, const CJuxValue& attribute) {
  if ((GetFlags() & kFlagDropFlags) != 0) {
    if (IDropFlagsService* service = Cached(drop_flags_service)) {
      AnsiStr flags;
      if (SUCCEEDED(service->GetDropFlags(object, attribute, &flags))) return flags;
    }
  }
  return AnsiStr("0");
}

HRESULT UICtx::GetValuePath(CJuxValueArray* definitions, CJuxValueArray* indices) {
  IValuePathService* service = Cached(value_path_service);
  return service ? service->GetValuePath(definitions, indices) : E_NOINTERFACE;
}

HRESULT UICtx::ReadValuesEx(CJuxValueArray* values, CJuxValueArray* names,
                            std::uint32_t use_first) {
  IReadValuesServiceEx* service = Cached(read_values_service);
  return service ? service->ReadValuesEx(values, names, static_cast<std::uint8_t>(use_first))
                 : E_NOINTERFACE;
}

HRESULT UICtx::AddLocalObjects(const CJuxValue& objects) {
  IAddLocalObjectsService* service = Cached(add_local_objects_service);
  return service ? service->AddLocalObjects(objects) : E_NOINTERFACE;
}

HRESULT UICtx::GetValueHint(CJuxValue* hint) {
  IValueHintServiceEx* service = Cached(value_hint_service);
  return service ? service->GetValueHint(hint) : E_NOINTERFACE;
}

HRESULT UICtx::GetValueHints(CJuxValueArray* hints) {
  CJuxValue hint;
  const HRESULT hr = GetValueHint(&hint);
  // Runs whether or not the hint could be read, so the array is assigned from `hint` in either
  // case. The failure of the read takes precedence over that of the assignment.
  const HRESULT taken = hints->Assign(hint, JuxLib::CJuxType::OBJECT);
  return FAILED(hr) ? hr : taken;
}

// Differs from GetValueHints only in naming no type to Assign.
HRESULT UICtx::GetValueHintValues(CJuxValueArray* hints) {
  CJuxValue hint;
  const HRESULT hr = GetValueHint(&hint);
  const HRESULT taken = hints->Assign(hint);
  return FAILED(hr) ? hr : taken;
}

HRESULT UICtx::AddBranch(const CJuxValue& caption, const CJuxValue& verb, const CJuxValue& target,
                         const CJuxValue& first, const CJuxValue& second, const CJuxValue& text,
                         const char* options, std::uint32_t flags) {
  if (!branch_service) {
    if (HRESULT hr = GetBranchService(branch_service); FAILED(hr)) return hr;
  }
  // The names shift on the way: `caption` goes to the first place, which the service's
  // implementers may call the pattern, and `text` to the place after the two texts. The 0 fills
  // the number in between, which callers cannot set.
  return branch_service->AddBranch(caption, 0, verb, target, first, second, text, options, flags);
}

HRESULT UICtx::CloseBranch() {
  if (!branch_service) {
    if (HRESULT hr = GetBranchService(branch_service); FAILED(hr)) return hr;
  }
  return branch_service->CloseBranch();
}

const CJuxValue* UICtx::GetShownObject() {
  CJuxValue& shown = CachedValue(kAppView);
  if (JuxLib::HasValue(shown)) return &shown;
  if (IGetAppViewService* service = Cached(app_view_service)) {
    // Read into a local first, so a view delivered along with a failure never reaches the cache.
    // The error stored instead does not count as a value, and the next call asks again.
    CJuxValue view;
    const HRESULT hr = service->GetAppViewObject(&view);
    if (FAILED(hr)) {
      shown = ErrorValue(hr);
    } else {
      shown = view;
    }
  }
  return &shown;
}

// Asks the service at every call, since flags of different ids share no cache slot. Without a
// context service the result is blank.
CJuxValue UICtx::GetScopePropertyFlag(std::int32_t id) {
  CJuxValue flag;
  if (IContextService* service = ContextService()) {
    DropResult("reading a scope property flag", service->GetPropertyFlag(id, &flag));
  }
  return flag;
}
