// A recording site: a test double of the engine service object over a real
// element stack and buffer, answering the services a control context reads
// and counting each service query.
#pragma once

#include "com/comobject.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/elementstack.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace knav_testing {

using JuxLib::CJuxValue;

// The engine's site as a control sees it: the services a control context
// reads, the element stack and buffer of an RPC context, and a count of the
// queries per service.
class RecordingSite : public ComObjectRoot,
                      public IServiceProvider,
                      public IFlagService,
                      public IContextService,
                      public IEditService,
                      public IRequestService,
                      public IColorService,
                      public IPeekService,
                      public ICustomizeService,
                      public IGetAppViewService,
                      public IUserAgentInfoService,
                      public IParentValueService,
                      public IValuePathService,
                      public IAddLocalObjectsService,
                      public IValueHintServiceEx,
                      public IBranchService,
                      public IDropFlagsService {
 public:
  using Interfaces = ComInterfaces<IServiceProvider>;

  // Holds refused and unknown services too, since QueryService counts before it decides. The key
  // is the service id, not the interface id asked for with it.
  std::map<std::string, int> queries;  // by interface id text
  std::uint64_t flags = 0;
  int flag_calls = 0;
  // Negative on purpose of the cache: UICtx::GetContextNumber takes a number below 0 as not yet
  // read, so with -5 each of its calls arrives here, while with 7 only the first does.
  std::int32_t context_number = -5;
  int context_number_calls = 0;
  int current_object_calls = 0;
  CJuxValue current_object = JuxLib::CJuxString::FromCStr("first");
  std::string field_prefix = "3_0_12";
  ComPtr<CRpcCtx<CmGen::CommonSchema>> output = CRpcCtx<CmGen::CommonSchema>::Create();

  // Reads through operator[], so asking about a service that was never queried gives 0 and leaves
  // a zero entry in the map. That insertion is also why the method is not const.
  template <class Service>
  int Queries() {
    return queries[FormatGuid(Service::kIid)];
  }
  // Takes the output as Document does, so a second call straight after yields only what was
  // written in between.
  std::string Json() { return Document(ElementStack::kOutputJson); }

  // Decides by `service` alone: the withheld list first, then the two services of `output`, then
  // the site's own interfaces. `riid` matters only for the two of `output`; for the others the
  // pointer is that of the service's own interface, so a caller passes the same id twice, as
  // UICtx::GetService does.
  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    // Comes before the withheld check so that repeated asking shows. With the element stack
    // withheld, two UICtx::GetElementStack calls count 2, because an empty slot is asked for
    // again; with it offered they count 1.
    ++queries[FormatGuid(service)];
    // Stands before all the answers below, so a test can withhold the element stack and the buffer
    // as well as the site's own services, whatever the offer switches say.
    for (const GUID& missing : withheld) {
      if (service == missing) {
        *ppv = nullptr;
        return E_NOINTERFACE;
      }
    }
    // Both services come from the one RPC context that Document later generates from, so what a
    // control writes can be read back there. Its QueryInterface picks the interface and takes the
    // reference, hence the direct return.
    if (service == IElementStackService::kIid || service == IStrBufferService::kIid) {
      return output->QueryInterface(riid, ppv);
    }
    *ppv = nullptr;
    // Every cast selects the base subobject of its service. The bases lie at different addresses
    // and a void pointer carries no type, so storing plain `this` would make the caller use the
    // wrong function table.
    if (service == IFlagService::kIid) *ppv = static_cast<IFlagService*>(this);
    if (service == IContextService::kIid) *ppv = static_cast<IContextService*>(this);
    if (service == IEditService::kIid) *ppv = static_cast<IEditService*>(this);
    if (service == IRequestService::kIid) *ppv = static_cast<IRequestService*>(this);
    if (service == IColorService::kIid) *ppv = static_cast<IColorService*>(this);
    if (service == IPeekService::kIid) *ppv = static_cast<IPeekService*>(this);
    if (service == ICustomizeService::kIid) *ppv = static_cast<ICustomizeService*>(this);
    if (service == IGetAppViewService::kIid) *ppv = static_cast<IGetAppViewService*>(this);
    if (service == IUserAgentInfoService::kIid) {
      *ppv = static_cast<IUserAgentInfoService*>(this);
    }
    // With the switch off the pointer stays null and the query ends in E_NOINTERFACE below, just
    // as for a service the site does not know.
    if (service == IParentValueService::kIid && offer_parent_value) {
      *ppv = static_cast<IParentValueService*>(this);
    }
    if (service == IValuePathService::kIid) *ppv = static_cast<IValuePathService*>(this);
    if (service == IAddLocalObjectsService::kIid) {
      *ppv = static_cast<IAddLocalObjectsService*>(this);
    }
    if (service == IValueHintServiceEx::kIid) *ppv = static_cast<IValueHintServiceEx*>(this);
    if (service == IBranchService::kIid) *ppv = static_cast<IBranchService*>(this);
    if (service == IDropFlagsService::kIid && offer_drop_flags) {
      *ppv = static_cast<IDropFlagsService*>(this);
    }
    if (*ppv == nullptr) return E_NOINTERFACE;
    // The COM rule for a pointer handed out: the caller owns one reference and releases it. The
    // cast names one of the many interface bases through which AddRef is inherited.
    static_cast<IServiceProvider*>(this)->AddRef();
    return S_OK;
  }

  // UICtx::GetFlags caches only a nonzero word. With `flags` at 0 the count therefore grows with
  // every read of a context; with other flags it grows once until the context's next ResetState.
  HRESULT GetFlags(std::uint64_t* out) override {
    ++flag_calls;
    *out = flags;
    return S_OK;
  }

  // Gives the number both through `handle` and as the return value, because
  // UICtx::GetContextNumber takes it from the return value.
  HRESULT GetRuntimeHandle(std::int32_t* handle) override {
    ++context_number_calls;
    *handle = context_number;
    return context_number;
  }
  // Returns the transaction's own status, so a test that prepares a failed transaction makes the
  // call fail without any further switch.
  HRESULT GetTransaction(JuxLib::CJuxTransaction* transaction) override {
    if (request_transaction.has_value()) {
      *transaction = *request_transaction;
      return transaction->GetStatus();
    }
    *transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    return transaction->GetStatus();
  }
  // Returns the result the value itself carries. An error value in `current_object` thus makes the
  // call fail with the same code, and UICtx then finds value and result in agreement and keeps the
  // value as it is.
  HRESULT GetCurrentObject(CJuxValue* object) override {
    ++current_object_calls;
    *object = current_object;
    return object->GetResult();
  }
  HRESULT GetDispatcherStartURL(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetRequestKind(std::int32_t* kind) override {
    *kind = request_kind;
    return S_OK;
  }
  HRESULT GetOpenPages(JuxLib::CJuxValueArray*, JuxLib::CJuxValueArray*, CJuxValue*) override {
    return E_NOTIMPL;
  }
  HRESULT GetPageEntries(const CJuxValue&, JuxLib::CJuxValueArray*,
                         JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  HRESULT GetContextValueA(CJuxValue*) override { return E_NOTIMPL; }
  // An unknown id gives S_FALSE and leaves `value` untouched. SUCCEEDED accepts S_FALSE, so a
  // caller has to compare with S_OK to tell the two cases apart.
  HRESULT GetProperty(std::int32_t id, CJuxValue* value) override {
    const auto found = properties.find(id);
    if (found == properties.end()) return S_FALSE;
    *value = found->second;
    return S_OK;
  }
  // Unlike GetProperty, an unknown id is a success here and overwrites `value` with a blank one.
  HRESULT GetPropertyFlag(std::int32_t id, CJuxValue* value) override {
    const auto found = property_flags.find(id);
    *value = found != property_flags.end() ? found->second : CJuxValue();
    return S_OK;
  }
  // An empty set means that the service has no such operation, not that no option is set. With
  // {4}, number 4 gives true and 5 gives false, both with S_OK; to test for false the set needs
  // some other number in it.
  HRESULT HasDispatcherOption(std::int32_t number, CJuxValue* found) override {
    if (dispatcher_options.empty()) return E_NOTIMPL;
    *found = JuxLib::CJuxBoolean::FromBool(dispatcher_options.contains(number) ? 1 : 0);
    return S_OK;
  }
  HRESULT GetContextValueB(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetContextFlag(std::uint8_t* flag) override {
    *flag = list_editable;
    return S_OK;
  }
  HRESULT GetRequestNumber(std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestValueNumber(std::int32_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestFlag(std::uint8_t*) override { return E_NOTIMPL; }
  // The two lifetimes are handed out even while the use byte is 0, so a test can see whether a
  // control respects the byte.
  HRESULT GetStateServiceSettings(std::uint8_t* use, CJuxValue* state_validity,
                                  CJuxValue* transaction_validity) override {
    *use = state_service_active;
    *state_validity = state_lifetime;
    *transaction_validity = transaction_lifetime;
    return S_OK;
  }
  HRESULT GetClientDebug(std::uint8_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestText(WytGuiBase::AnsiStr* text) override {
    *text = WytGuiBase::AnsiStr(view_text.c_str());
    return S_OK;
  }
  HRESULT GetSecurityFlag(std::uint8_t*) override { return E_NOTIMPL; }
  HRESULT GetRequestFlagAndValue(std::uint8_t* flag, CJuxValue* value) override {
    *flag = engine_flag;
    *value = engine_flag_value;
    return S_OK;
  }
  HRESULT WriteStartPage(const StartPageArguments&) override { return E_NOTIMPL; }
  HRESULT ParseArguments(const CJuxValue&, CJuxValue*) override { return E_NOTIMPL; }
  HRESULT IsTourStop(std::uint8_t* stop) override {
    *stop = tour_stop ? 1 : 0;
    return S_OK;
  }
  // The version is written whether or not the flag is set; a caller has to look at `use_version`
  // before it uses the value.
  HRESULT GetVersionContext(std::uint8_t* use_version, CJuxValue* version) override {
    *use_version = use_version_flag ? 1 : 0;
    *version = item_version;
    return S_OK;
  }
  // The view item's guided-tour mark and version context.
  bool tour_stop = false;
  bool use_version_flag = false;
  CJuxValue item_version;

  HRESULT GetFieldNamePrefix(WytGuiBase::AnsiStr* prefix) override {
    *prefix = WytGuiBase::AnsiStr(field_prefix.c_str());
    return S_OK;
  }
  HRESULT GetSelection(CJuxValue*) override { return E_NOTIMPL; }
  // Keeps just the last value. GetSelection answers E_NOTIMPL, so tests read the member instead.
  HRESULT SetSelection(const CJuxValue& chosen) override {
    selection = chosen;
    return S_OK;
  }

  HRESULT GetHostChannel(IUnknown**) override { return E_NOTIMPL; }
  HRESULT CallHostExtension(IUnknown*) override { return E_NOTIMPL; }
  HRESULT GetRequestObject(CJuxValue* request) override {
    *request = JuxLib::CJuxString::FromCStr("request");
    return S_OK;
  }
  // UICtx::GetCurrentRequest turns this failure into an error value in its cache and asks again at
  // its next call. The service pointer stays cached, so the query count does not grow with it.
  HRESULT GetDispatcher(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetRequestArguments(CJuxValue*) override { return E_NOTIMPL; }

  HRESULT SetTheme(const CJuxValue&) override { return E_NOTIMPL; }
  HRESULT GetThemeName(WytGuiBase::AnsiStr* name, CJuxValue* theme_out) override {
    *name = WytGuiBase::AnsiStr(theme_name.c_str());
    *theme_out = theme;
    return S_OK;
  }
  HRESULT GetTheme(CJuxValue* theme_out) override {
    *theme_out = theme;
    return S_OK;
  }
  HRESULT GetThemes(JuxLib::CJuxValueArray*, JuxLib::CJuxValueArray*) override { return E_NOTIMPL; }
  HRESULT GetThemeResourceURL(CJuxValue*) override { return E_NOTIMPL; }

  // Kinds count from 1 and the array from 0, so kind 2 reads peek_values[1]. The range check keeps
  // 0, 4 and negative kinds out of the array; they give a blank value with S_OK.
  HRESULT PeekValue(std::int32_t kind, CJuxValue* value) override {
    *value = kind >= 1 && kind <= 3 ? peek_values[kind - 1] : CJuxValue();
    return S_OK;
  }
  // Joins kind and name into the map's key: kind 2 and name "Partner" look up "2:Partner". A
  // missing key gives S_FALSE with `value` untouched. `name` must not be null, since it is
  // appended to a string.
  HRESULT LookupPeekVariable(std::int32_t kind, const char* name, CJuxValue* value) override {
    const auto found = peek_variables.find(std::to_string(kind) + ":" + name);
    if (found == peek_variables.end()) return S_FALSE;
    *value = found->second;
    return S_OK;
  }

  HRESULT GetState(CJuxValue* state) override {
    if (!customization.IsDictionary()) return E_NOTIMPL;
    *state = customization;
    return S_OK;
  }
  // A test may fill `view_store` beforehand. Content that is not a dictionary is replaced at the
  // first call, and the new dictionary stays for the calls after it.
  HRESULT GetCustomDictionary(CJuxValue* dictionary) override {
    if (!view_store.IsDictionary()) view_store = JuxLib::CJuxDictionary::Create();
    *dictionary = view_store;
    return S_OK;
  }
  // Writes the four texts even when `fix_state_result` is a failure, so a test can check that a
  // control ignores them then. All four pointers are written through and must not be null.
  HRESULT FixState(WytGuiBase::AnsiStr* s1, WytGuiBase::AnsiStr* s2, WytGuiBase::AnsiStr* s3,
                   WytGuiBase::AnsiStr* s4, bool skip_transaction_parts) override {
    fix_state_calls.push_back(skip_transaction_parts);
    WytGuiBase::AnsiStr* parts[] = {s1, s2, s3, s4};
    for (int i = 0; i < 4; ++i) *parts[i] = WytGuiBase::AnsiStr(fixed_state[i].c_str());
    return fix_state_result;
  }

  // Value and result are set independently. With a failing result UICtx::GetShownObject keeps the
  // error and disregards the view given here.
  HRESULT GetAppViewObject(CJuxValue* view) override {
    *view = app_view;
    return app_view_result;
  }

  HRESULT GetUserAgentInfo(CJuxValue* agent) override {
    *agent = JuxLib::CJuxString::FromCStr(user_agent.c_str());
    return S_OK;
  }

  // What the page's services answer.
  std::vector<GUID> withheld;  // services the site answers E_NOINTERFACE for
  // The dispatcher's options, and the control's customisation dictionary;
  // without them the site answers E_NOTIMPL.
  std::set<std::int32_t> dispatcher_options;
  CJuxValue customization;
  // The view scope's properties by id, the scope's display mode, the view's
  // store (made on first use), the engine flag and the caller values'
  // variables by "<kind>:<name>".
  std::map<std::int32_t, CJuxValue> properties;
  CJuxValue display_mode;
  CJuxValue view_store;
  std::uint8_t engine_flag = 0;
  CJuxValue engine_flag_value;
  std::map<std::string, CJuxValue> peek_variables;
  std::int32_t request_kind = 3;
  std::map<std::int32_t, CJuxValue> property_flags;  // scope property flags by id
  std::uint8_t state_service_active = 0;
  CJuxValue state_lifetime;
  CJuxValue transaction_lifetime;
  std::string view_text;
  std::string theme_name;
  CJuxValue theme;
  CJuxValue peek_values[3];  // caller values (dictionaries) of kinds 1 to 3
  std::string fixed_state[4];
  HRESULT fix_state_result = S_OK;
  std::vector<bool> fix_state_calls;  // the skip argument of each FixState
  CJuxValue app_view;
  HRESULT app_view_result = S_OK;
  std::string user_agent;
  std::uint8_t list_editable = 0;  // the context byte of an editable list
  CJuxValue selection;             // what SetSelection was given last
  // The request's transaction, when a test prepares one; a new one each
  // time otherwise.
  std::optional<JuxLib::CJuxTransaction> request_transaction;

  // Appends to the caller's arrays rather than replacing their content, and stops at the first
  // append that fails, with the earlier entries left in place. `value_path_result` is returned
  // only after both arrays are filled, so a failure set there still comes with the full path.
  HRESULT GetValuePath(JuxLib::CJuxValueArray* definitions,
                       JuxLib::CJuxValueArray* indices) override {
    for (std::uint32_t i = 0; i < path_definitions.GetCount(); ++i) {
      if (const HRESULT hr = definitions->Append(path_definitions[i]); FAILED(hr)) return hr;
    }
    // Runs by its own count, so the two lists may differ in length.
    for (std::uint32_t i = 0; i < path_indices.GetCount(); ++i) {
      if (const HRESULT hr = indices->Append(path_indices[i]); FAILED(hr)) return hr;
    }
    return value_path_result;
  }
  // Adds one entry for each call in call order, so the size is also the number of calls.
  HRESULT AddLocalObjects(const CJuxValue& objects) override {
    local_objects.push_back(objects);
    return S_OK;
  }
  // Each branch as "<pattern>|<verb>|<symbol>|<caption>|<mode>", and the
  // closings.
  HRESULT AddBranch(const CJuxValue& pattern, std::int32_t, const CJuxValue& verb,
                    const CJuxValue& symbol, const CJuxValue& first, const CJuxValue& caption,
                    const CJuxValue&, const char* mode, std::uint32_t) override {
    // Kept apart because the joined line below leaves the first text out. Both vectors grow
    // together, so the same index means the same branch in each.
    branch_first_texts.push_back(JuxLib::CJuxString::ToString(first));
    // Pattern "P", verb "V", an empty symbol, caption "C" and a null mode give "P|V||C|": empty
    // parts keep their separators, so positions stay fixed. The null check is needed because a
    // null pointer cannot be appended to a string.
    branches.push_back(JuxLib::CJuxString::ToString(pattern) + "|" +
                       JuxLib::CJuxString::ToString(verb) + "|" +
                       JuxLib::CJuxString::ToString(symbol) + "|" +
                       JuxLib::CJuxString::ToString(caption) + "|" + (mode != nullptr ? mode : ""));
    return S_OK;
  }
  // Counts without checking that a branch is open; a test for balance compares the count with the
  // size of `branches`.
  HRESULT CloseBranch() override {
    ++closed_branches;
    return S_OK;
  }
  std::vector<std::string> branches;
  int closed_branches = 0;
  std::vector<std::string> branch_first_texts;  // the first text of each branch

  HRESULT GetValueHint(CJuxValue* hint) override {
    *hint = value_hint;
    return S_OK;
  }
  HRESULT SetValueHint(const CJuxValue& hint) override {
    value_hint = hint;
    return S_OK;
  }
  // The byte is ignored, so both setters end in the same `value_hint`, which GetValueHint then
  // hands back.
  HRESULT SetValueHintEx(const CJuxValue& hint, std::uint8_t) override {
    return SetValueHint(hint);
  }

  // The value path, local objects and value hints of the field.
  JuxLib::CJuxValueArray path_definitions;
  JuxLib::CJuxValueArray path_indices;
  HRESULT value_path_result = S_OK;
  std::vector<CJuxValue> local_objects;  // each list handed to AddLocalObjects
  CJuxValue value_hint;

  // The page written so far as XML (element names shown), then cleared.
  std::string Xml() { return Document(ElementStack::kOutputXml); }
  // The page written so far in `format`, then cleared.
  std::string Document(std::uint32_t format) {
    // The RPC context is both the generator and the target of the output. A failure is dropped
    // here and reaches a test only through the text that comes back.
    DropResult("generating the page", output->GenerateOutput(format, output.Get()));
    StrBuffer* buffer = nullptr;
    DropResult("taking the output buffer", output->GetBuffer(&buffer));
    // The characters are copied out before the reset, which clears the buffer they come from.
    std::string text(buffer->View());
    // Without this the next Document, Json or Xml call would return this output again in front of
    // the new one.
    buffer->Reset();
    return text;
  }

  // The parent value, offered only when asked for.
  bool offer_parent_value = false;
  CJuxValue parent_value;
  HRESULT GetParentValue(CJuxValue* value) override {
    *value = parent_value;
    return S_OK;
  }
  HRESULT SetParentValue(const CJuxValue&) override { return E_NOTIMPL; }
  // Answers with `display_mode`, not with `parent_value`. It is reached through the parent value
  // service, so `offer_parent_value` must be set for a control to read the display mode.
  HRESULT GetParentContextValue(CJuxValue* value) override {
    *value = display_mode;
    return S_OK;
  }

  // The drop flags of every object, offered only when asked for.
  bool offer_drop_flags = false;
  std::string drop_flags;
  // Gives the same text for whatever object and attribute. UICtx::GetDropFlags comes here only
  // when `flags` contains its drop flag bit and `offer_drop_flags` is set; otherwise it returns
  // "0" by itself.
  HRESULT GetDropFlags(const CJuxValue&, const CJuxValue&, WytGuiBase::AnsiStr* flags) override {
    *flags = WytGuiBase::AnsiStr(drop_flags.c_str());
    return S_OK;
  }
};

}  // namespace knav_testing
