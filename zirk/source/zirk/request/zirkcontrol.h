// CZIRKControl: the request object. One COM object per HTTP request (and per
// in-process rendering call) between the engine and the host's request
// channel. It implements the channel's own interfaces as a forwarding proxy,
// so that the engine, the controls and the other libraries all talk to one
// object, and it owns what the request builds: the response buffers, the
// parsed request arguments, the element stack and the per-request switches.
//
//   ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
//   control->AttachRequest(host);
//   ...                                  // the request runs
//   control->DetachRequest(nullptr);
//
// Forwarding: every IWSInOut operation goes to the same operation of the
// attached host with the same arguments (E_UNEXPECTED without a host);
// IECB 23 to 25, IWSInOutInternal and IServiceProvider ask the host for that
// interface on each call (E_NOTIMPL without a host or the interface).
// AddHeader and the redirect go through IECBAccessService, so that a header
// always reaches the host. Server variables are read whole: the length hint
// the callers pass is not a cut.
//
// Threads: a control belongs to the thread that built it, the request's
// thread. Work for the request on another thread gets a child control
// (CreateControl), which acts on its outer control. Output that arrives from
// another thread still lands in the response buffers, but only under the
// request's lock (BufferAccess), so that such writers never interleave.
#pragma once

#include "com/comobject.h"
#include "com/comptr.h"
#include "com/serviceprovider.h"
#include "com/stream.h"
#include "h/contract/controlinterfaces.h"
#include "h/elementstackpool.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "host/wsinout.h"
#include "input/requestinput.h"
#include "juxlib/transaction.h"
#include "request/pendingapplication.h"
#include "request/userprofileanswers.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CZIRKControl : public ComObjectRoot,
                     public IOVTZIRKControl,
                     public IServiceProvider,
                     public IECBAccessService,
                     public IOVTZIRKControlAccess,
                     public IWSAccess,
                     public IECB,
                     public IWSInOutInternal,
                     public IWSServerText {
 public:
  using Interfaces =
      ComInterfaces<IDispatch, IWSAccess, IOVTZIRKControlAccess, IECBAccessService, IWSInOut,
                    IWSInOutInternal, IServiceProvider, IECB, IOVTZIRKControl, IWSServerText>;

  static constexpr std::uint32_t kStepLimit = 500000;
  // The module that serves requests, as attached requests name it.
  static constexpr const char* kHostModule = "ovtplom.dll";

  // What an answer is for: a page load (no "xhr"), "xhr" 1, another "xhr";
  // 0 for a child control, which produces no page output.
  enum ResponseKind : std::int32_t {
    kNoOutput = 0,
    kPageLoad = 1,
    kXhrRequest = 2,
    kOtherXhr = 3,
    // Only the queued client events, as a page element in JSON.
    kScriptAnswer = 5,
  };

  // One of the request's buffers, for the caller's writes and reads. From a
  // thread other than the request's, the request's lock is held while the
  // access lives.
  class BufferAccess {
   public:
    BufferAccess(StrBuffer* buffer, std::unique_lock<std::recursive_mutex> lock)
        : buffer_(buffer), lock_(std::move(lock)) {}
    StrBuffer* get() const { return buffer_; }
    StrBuffer* operator->() const { return buffer_; }
    StrBuffer& operator*() const { return *buffer_; }
    bool IsLocked() const { return lock_.owns_lock(); }

   private:
    StrBuffer* buffer_;
    std::unique_lock<std::recursive_mutex> lock_;
  };

  // ---- IOVTZIRKControl
  // GetServerVariable, GetFormVariable and GetQueryStringVariable: E_POINTER
  // for a null name or out pointer; the value as a new BSTR (empty when
  // absent). The lookups answer S_FALSE for an absent name.
  [[nodiscard]] HRESULT GetServerVariable(BSTR variablename, BSTR* variablevalue) override;
  [[nodiscard]] HRESULT GetFormVariable(BSTR variablename, BSTR* variablevalue) override;
  [[nodiscard]] HRESULT GetQueryStringVariable(BSTR variablename, BSTR* variablevalue) override;
  [[nodiscard]] HRESULT SetLogo(BSTR logocontent) override;
  // Also IWSInOut operation 9: E_POINTER for a null name or value, else
  // IECBAccessService operation 5.
  [[nodiscard]] HRESULT AddHeader(BSTR name, BSTR value) override;
  // The host's texts of IWSInOut 14, 13, 15, 16 and 11, its status (17, 18).
  [[nodiscard]] HRESULT get_method(BSTR* value) override;
  [[nodiscard]] HRESULT get_querystring(BSTR* value) override;
  [[nodiscard]] HRESULT get_pathinfo(BSTR* value) override;
  [[nodiscard]] HRESULT get_pathtranslated(BSTR* value) override;
  [[nodiscard]] HRESULT get_contenttype(BSTR* value) override;
  [[nodiscard]] HRESULT get_status(LONG* value) override;
  [[nodiscard]] HRESULT put_status(LONG value) override;

  // ---- IDispatch over the static id table (controldispatch.h)
  [[nodiscard]] HRESULT GetTypeInfoCount(UINT* count) override;
  [[nodiscard]] HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
  [[nodiscard]] HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                      DISPID* ids) override;
  [[nodiscard]] HRESULT Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags,
                               DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                               UINT* argument_error) override;

  // ---- The control's own operations, after the dual interface's.
  // The control's own IECB, with a reference added.
  [[nodiscard]] virtual HRESULT GetIECB(IECB** ecb);
  // The answer to a client whose state id is not the server's: status 428,
  // with `with_detail` the error headers of kernel error JUX.1.1001.1.439371,
  // then X-OVT-ACTIVESTATEID with the server's state id (a string value).
  // The texts are URL-escaped. The first failure ends it.
  [[nodiscard]] virtual HRESULT AnswerStateMismatch(bool with_detail,
                                                    const JuxLib::CJuxValue& state_id);
  // Status 302 and the header Location with `url`, which is neither escaped
  // nor checked here; the first failure.
  [[nodiscard]] virtual HRESULT Redirect(BSTR url);

  // ---- IServiceProvider: the host's.
  [[nodiscard]] HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override;

  // ---- IECBAccessService and IWSAccess (shared operations)
  [[nodiscard]] HRESULT CallHostECB(IUnknown* argument) override;
  [[nodiscard]] HRESULT GetServerVariableValue(const char* name, JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT SetLogoText(const char* text) override;
  [[nodiscard]] HRESULT SetLocationHeader(const char* url) override;
  [[nodiscard]] HRESULT AddResponseHeader(const char* name, const char* value) override;
  // IWSAccess only.
  [[nodiscard]] HRESULT GetFormValue(const char* name, JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT GetFormDictionary(JuxLib::CJuxValue* dictionary) override;
  [[nodiscard]] HRESULT GetFormValueAgain(const char* name, JuxLib::CJuxValue* value) override;

  // ---- IOVTZIRKControlAccess
  [[nodiscard]] HRESULT GetControl(CZIRKControl** control) override;
  [[nodiscard]] HRESULT CreateControl(IOVTZIRKControlAccess** child) override;
  [[nodiscard]] HRESULT DetachRequest(ElementNode* receiver) override;

  // ---- IWSInOut and IECB: forwarded to the host.
  [[nodiscard]] HRESULT Reserved1() override;
  [[nodiscard]] HRESULT WriteResponse(BSTR status_line, BSTR headers, BSTR body) override;
  [[nodiscard]] HRESULT GetRequestStream(IUnknown** stream) override;
  [[nodiscard]] HRESULT Reserved4() override;
  [[nodiscard]] HRESULT Reserved5() override;
  [[nodiscard]] HRESULT SendResponse(BSTR content_type, BSTR status_line, const char* body,
                                     ULONG length) override;
  [[nodiscard]] HRESULT SendError(BSTR title, BSTR text, BSTR status_line, BOOL escape) override;
  [[nodiscard]] HRESULT GetServerVariable(BSTR name, BSTR* value, ULONG max_length) override;
  // ---- IWSServerText: the host's own UTF-8 text when it hands one out, so
  // that a request's reads of its headers skip two conversions each; else
  // the host's GetServerVariable converted.
  [[nodiscard]] HRESULT GetServerVariableUtf8(const char* name, BSTR* value) override;
  [[nodiscard]] HRESULT Reserved10() override;
  [[nodiscard]] HRESULT GetContentType(BSTR* value) override;
  [[nodiscard]] HRESULT Reserved12() override;
  [[nodiscard]] HRESULT GetQueryString(BSTR* value) override;
  [[nodiscard]] HRESULT GetMethod(BSTR* value) override;
  [[nodiscard]] HRESULT GetPathInfo(BSTR* value) override;
  [[nodiscard]] HRESULT GetPathTranslated(BSTR* value) override;
  [[nodiscard]] HRESULT GetStatus(LONG* code) override;
  [[nodiscard]] HRESULT SetStatus(LONG code) override;
  [[nodiscard]] HRESULT Reserved19() override;
  [[nodiscard]] HRESULT IsClientConnected(LONG* connected) override;
  [[nodiscard]] HRESULT Reserved21() override;
  [[nodiscard]] HRESULT Reserved22() override;
  [[nodiscard]] HRESULT Reserved23(IUnknown* argument) override;
  [[nodiscard]] HRESULT Reserved24() override;
  [[nodiscard]] HRESULT Reserved25() override;

  // ---- IWSInOutInternal: forwarded to the host's.
  [[nodiscard]] HRESULT ReservedInternal1() override;
  [[nodiscard]] HRESULT ReservedInternal2() override;
  [[nodiscard]] HRESULT GetRequestRefusals(WSTextList* reasons) override;
  [[nodiscard]] HRESULT ReservedInternal4() override;

  // ---- The request's life (engine side)

  // Holds `host` (a new host replaces the old one), drops the in-process
  // input and query text, and names the serving module.
  void AttachRequest(IWSInOut* host);
  // Lets go of everything that belongs to the request's channel; see
  // IOVTZIRKControlAccess::DetachRequest.
  void Detach(ElementNode* receiver);
  // The host's status record, asked for once and kept; null when the host
  // has none (the next call asks again). Not owned.
  RequestStatusRecord* GetHostLock();

  // The body and content type of the answer: the alternative buffer when it
  // holds text, else the response buffer. A failed buffer's status is the
  // result and leaves `body` as it was.
  [[nodiscard]] HRESULT GetResponse(WytGuiBase::AnsiStr* body, WytGuiBase::AnsiStr* content_type);

  // The buffers (BufferAccess says when the request's lock is held).
  BufferAccess GetResponseBuffer() { return Access(&response_); }
  BufferAccess GetAlternativeBuffer() { return Access(&alternative_response_); }
  BufferAccess GetDescriptionBuffer() { return Access(&description_); }
  // Taken from the process-wide pool for the control's life; null when none
  // could be had.
  ElementStack* GetElementStack() const { return element_stack_.Get(); }

  // In-process callers (rendering without an HTTP request): the body stream
  // (a kernel interface value answering ISequentialStream, a one-element
  // list looked through; anything else leaves none), the query text, the
  // module text (also the second request text), the import-check object and
  // the request's content type.
  void SetRequestInput(const JuxLib::CJuxValue& body, const WytGuiBase::AnsiStr& query,
                       const WytGuiBase::AnsiStr& module, const JuxLib::CJuxValue& import_check,
                       const WytGuiBase::AnsiStr& content_type);

  // ---- Request arguments, parsed once (a child asks its outer control)

  // A query argument or a posted value by exact name: S_OK and the value
  // (also when empty), S_FALSE and the empty text when absent, or the
  // failure of parsing the query string or reading the body.
  [[nodiscard]] HRESULT GetQueryArgumentStatus(std::string_view name, WytGuiBase::AnsiStr* value);
  [[nodiscard]] HRESULT GetFormValue(std::string_view name, WytGuiBase::AnsiStr* value);
  // Reads the posted form once and answers the load status; uploads are
  // checked for `import_check`, or for the control's own import-check
  // object when it holds no value.
  [[nodiscard]] HRESULT LoadPostedForm(const JuxLib::CJuxValue& import_check);

  // ---- Fields the engine reads and writes

  // The control's identity, as QueryInterface answers IUnknown.
  IUnknown* AsUnknown() { return static_cast<IDispatch*>(this); }
  // The control of the request this child works for; null for a request's
  // own control.
  CZIRKControl* GetOuterControl() const;
  // The thread that built the control.
  DWORD GetRequestThread() const { return request_thread_; }
  [[nodiscard]] HRESULT GetRuntimeResult() const { return runtime_result_; }
  IWSInOut* GetHost() const { return input_.GetHost(); }
  // The request's arguments and body, from the host or the in-process
  // caller's input.
  RequestInput& GetRequestInput() { return RequestOwner().input_; }

  WytGuiBase::AnsiStr GetModuleName() const { return module_text_; }
  const WytGuiBase::AnsiStr& GetLogoText() const { return logo_text_; }
  const WytGuiBase::AnsiStr& GetArgumentText() const { return argument_text_; }
  [[nodiscard]] HRESULT SetArgumentText(const WytGuiBase::AnsiStr& text);
  const WytGuiBase::AnsiStr& GetContentType() const { return content_type_; }
  void SetContentType(const WytGuiBase::AnsiStr& text) { content_type_ = text; }

  const JuxLib::CJuxValue& GetProfileObject() const { return dispatcher_; }
  [[nodiscard]] HRESULT SetProfileObject(const JuxLib::CJuxValue& dispatcher);
  // The theme the request shows: blank until SetTheme (resources/themes/themechoice.h)
  // accepts one for the user.
  const JuxLib::CJuxValue& GetTheme() const { return theme_; }
  void StoreTheme(const JuxLib::CJuxValue& theme) { theme_ = theme; }
  // Time travel: the request shows the objects as of the date (request
  // argument "tt"; "." is now and leaves the flag off). A child answers and
  // changes its request's. Ending it blanks the date and clears the flag.
  const JuxLib::CJuxValue& GetTimeTravelDate() { return RequestOwner().time_travel_date_; }
  bool IsInTimeTravel() { return RequestOwner().time_travel_ != 0; }
  [[nodiscard]] HRESULT SetTimeTravel(const JuxLib::CJuxValue& date, bool in_time_travel);
  void EndTimeTravel();
  void SetPostCommitUI(const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second);
  const JuxLib::CJuxValue& GetPostCommitUI(int index) const { return post_commit_ui_[index]; }

  // Client debugging: with an empty text the engine component's default (a
  // value in JUX.1.1.1.10294 of JUX.1.1001.1.32400, read in `transaction`);
  // "1" or "true" (any case) switch it on; "0", "false" or a text that is no
  // whole decimal number switch it off; any other number leaves it. S_OK.
  [[nodiscard]] HRESULT SetClientDebug(const JuxLib::CJuxTransaction& transaction,
                                       std::string_view text);
  // The server's active state id, as the request's state-id check found it.
  const WytGuiBase::AnsiStr& GetStateId() const { return state_id_; }
  void SetStateId(const WytGuiBase::AnsiStr& id) { state_id_ = id; }
  // The state-service settings as the request last read them
  // (appstate/stateserviceconfig.h): whether a service is used and the
  // view-state and transaction validities, blank when not configured.
  struct StateServiceRecord {
    bool use = false;
    JuxLib::CJuxValue state_validity;
    JuxLib::CJuxValue transaction_validity;
  };
  StateServiceRecord& StateService() { return state_service_; }
  // The page's context object is an action object (the page pipeline asks
  // the object).
  bool IsActionObject() const { return action_object_; }
  void SetActionObject(bool on) { action_object_ = on; }
  // Help mode of the page; it follows the state dictionary's "sys_help".
  bool IsHelp() const { return help_; }
  void SetHelp(bool on) { help_ = on; }
  // The posted view's read changed a stored value or a selection.
  bool IsChanged() const { return changed_; }
  void SetChanged(bool on) { changed_ = on; }
  // The request's user agent (HTTP_USER_AGENT, read whole), read once and
  // kept for the request. One that cannot be read is empty, answers the
  // read's failure and is asked for again on the next call.
  [[nodiscard]] HRESULT GetUserAgent(WytGuiBase::AnsiStr* user_agent);

  ResponseKind GetResponseKind() const { return response_kind_; }
  void SetResponseKind(ResponseKind kind) { response_kind_ = kind; }

  // ---- Local rendering: the request kind of an XML transformation.
  static constexpr ResponseKind kXmlTransformation = static_cast<ResponseKind>(4);

  // ---- Request kind flags (requestflags.cpp)
  // Reads "xhr", "pt", "sp" and "mssid" into the response kind and the flags
  // below; "xhr" and "pt", when not empty, are appended to `argument_text`
  // (when given) as "&name=value" with the value URL-escaped. An empty
  // "xhr" counts as none. Numbers are read whole: "01x" is no number. S_OK,
  // or the failure of reading the query (the flags then read as none).
  [[nodiscard]] HRESULT ReadRequestFlags(WytGuiBase::AnsiStr* argument_text);
  bool IsXhr() const { return xhr_; }
  bool IsPtFlag() const { return pt_flag_; }
  bool IsSpFlag() const { return sp_flag_; }
  // The last non-empty "mssid" the request read.
  const WytGuiBase::AnsiStr& GetMssid() const { return mssid_; }

  // ---- What the request-state restore carries over
  // The user agent of the request this one nests in.
  void SetUserAgent(const WytGuiBase::AnsiStr& user_agent) { user_agent_ = user_agent; }
  // The language the request asked for; blank when none was chosen. A
  // restored transaction whose user speaks another one is switched to it.
  JuxLib::CJuxValue& RequestLanguage() { return request_language_; }
  // Empties the parsed query arguments and posted values: a call on a
  // given object reads no request arguments.
  void ClearRequestArguments() { GetRequestInput().ClearArguments(); }
  bool IsClientDebug() const { return client_debug_; }
  void SetClientDebugFlag(bool on) { client_debug_ = on; }
  // Internet Explorer mode, decided with the security headers of a page load.
  bool IsInternetExplorerMode() const { return ie_mode_; }
  void SetInternetExplorerMode(bool on) { ie_mode_ = on; }

  std::uint32_t& StepCounter() { return step_counter_; }
  std::uint32_t GetStepLimit() const { return step_limit_; }
  // Stays in force for the rest of the request.
  void SetStepLimit(std::uint32_t limit) { step_limit_ = limit; }
  // Counts one step: true while the old count was below the limit; beyond
  // it the counter stays at the limit, so every further step fails too.
  bool CountStep() {
    if (step_counter_++ < step_limit_) return true;
    step_counter_ = step_limit_;
    return false;
  }
  std::int32_t GetMaxStepDepth() const { return max_step_depth_; }

  // The pending client script and the queued client events (a JSON array
  // text and three parallel lists: names, values, flags).
  WytGuiBase::AnsiStr& ClientScript() { return client_script_; }
  WytGuiBase::AnsiStr& QueuedEventsText() { return queued_events_text_; }
  JuxLib::CJuxValue& QueuedEventNames() { return queued_event_names_; }
  JuxLib::CJuxValue& QueuedEventValues() { return queued_event_values_; }
  JuxLib::CJuxValue& QueuedEventFlags() { return queued_event_flags_; }
  // The two switches that keep the page from refreshing after a script or
  // a client action.
  JuxLib::CJuxValue& ScriptWithoutRefresh() { return script_without_refresh_; }
  JuxLib::CJuxValue& ActionWithoutRefresh() { return action_without_refresh_; }
  // Appends `item` (JSON text, not escaped) to the queued-events array
  // text. (request/clientevents.cpp)
  void AppendClientEventText(std::string_view item);
  // Whether a script, or a client-action, step may leave the page as it is:
  // its no-refresh switch is on, nothing was committed in the request, the
  // posted "s1" is `index_path` ("3_0_12") and, for a client action, the
  // posted "p1" is 5001 or 5002.
  bool CanSkipScriptRefresh(const JuxLib::CJuxValue& index_path);
  bool CanSkipActionRefresh(const JuxLib::CJuxValue& index_path);

  // What the request's commits leave for its end, which chooses the user
  // interface after a commit: a modified root transaction was committed
  // (the committed flag, and the commit state: enumeration 1 once it
  // succeeded), the commit had changes, and the post-commit user-interface
  // entries with the length of the index path they were last recorded at.
  bool IsCommitted() const { return committed_; }
  void MarkCommitted() { committed_ = true; }
  // The post-commit application shows what the commit left.
  void ClearCommitted() { committed_ = false; }
  bool HasPostCommitChanges() const { return post_commit_changes_; }
  void MarkPostCommitChanges() { post_commit_changes_ = true; }
  JuxLib::CJuxValue& CommitState() { return commit_state_; }
  // The sound the answer plays (an enumeration); blank for none.
  JuxLib::CJuxValue& Sound() { return sound_; }
  // The answer mode the request asks pages to be written with; blank for
  // none.
  JuxLib::CJuxValue& AnswerValue() { return answer_value_; }
  // The resources page preparation lists for the answer; filled under the
  // serial context (APPControl::GetSerialContext).
  JuxLib::CJuxValueArray& SerialContextList() { return serial_context_list_; }
  JuxLib::CJuxValue& PostCommitUIList() { return post_commit_ui_list_; }
  JuxLib::CJuxValue& PostCommitUIDepth() { return post_commit_ui_depth_; }
  // A view's branch asked for the application queued for after the commit
  // (viewcache/postcommitapplication.h takes it).
  bool IsPostCommitApplication() const { return post_commit_application_; }
  void MarkPostCommitApplication() { post_commit_application_ = true; }

  // ---- The step engine's switches for the request
  // The step trace: each step writes its enter and leave lines.
  bool IsStepTrace() const { return step_trace_; }
  void SetStepTrace(bool on) { step_trace_ = on; }
  // A commit step or the root commit of the request failed.
  bool IsCommitFailed() const { return commit_failed_; }
  void MarkCommitFailed() { commit_failed_ = true; }
  // A TRANSACTION that waits for the user rolls its scope back.
  bool IsDetachAbort() const { return detach_abort_; }
  void SetDetachAbort(bool on) { detach_abort_ = on; }
  // The application call the request keeps for a later run.
  PendingApplication& PendingCall() { return pending_call_; }
  // The setting the running application gives the request (its
  // enumeration JUX.1.1001.1.156250, APPControl::KeepApplicationEnumeration);
  // blank until an application has one. It is the first setting value, which
  // the controls read as the application's mode.
  JuxLib::CJuxValue& ApplicationSetting() { return service_values_.setting_values[0]; }
  // The application that answers a failed request instead of the
  // fatal-error page, and its arguments (a dictionary).
  JuxLib::CJuxValue& ErrorApplication() { return error_application_; }
  JuxLib::CJuxValue& ErrorApplicationArguments() { return error_application_arguments_; }
  // Under time travel (a date set), each entry of `dictionary` that lists
  // objects other than component objects is set again with their versions
  // as of the request's date (GetObjectVersions, h/objectversions.h). S_OK,
  // or the first failure, which leaves the entries after it as they were.
  // (request/versionentries.cpp)
  [[nodiscard]] HRESULT ApplyVersionEntries(const JuxLib::CJuxTransaction& transaction,
                                            HRESULT runtime, const JuxLib::CJuxValue& dictionary);

  // ---- The context a portal switch leaves for the next request
  // (request/switchcontext.cpp): the application, the index path cut to the
  // calling step, the scope dictionaries and the transaction.
  struct SwitchContext {
    JuxLib::CJuxValue object;
    JuxLib::CJuxValue index_path;
    JuxLib::CJuxValue dictionary;
    JuxLib::CJuxTransaction transaction;
  };
  // Replaces the switch context by the given values. S_OK.
  [[nodiscard]] HRESULT SetSwitchContext(const JuxLib::CJuxValue& object,
                                         const JuxLib::CJuxValue& index_path,
                                         const JuxLib::CJuxValue& dictionary,
                                         const JuxLib::CJuxTransaction& transaction);
  const SwitchContext& GetSwitchContext() const { return switch_context_; }

  // ---- What the request entry sets for the page (entry/requestroad/requestroad.h)
  // The page's "fx" number (0: none).
  std::uint32_t GetFx() const { return fx_; }
  void SetFx(std::uint32_t fx) { fx_ = fx; }
  // The client asked for a refresh of what is pending ("refreshpending").
  bool IsRefreshPending() const { return refresh_pending_; }
  void SetRefreshPending() { refresh_pending_ = true; }
  // The text of the page's transaction backup; after a '#' the backup that
  // is dropped when the page never reaches the client.
  const WytGuiBase::AnsiStr& GetBackupText() const { return backup_text_; }
  void SetBackupText(const WytGuiBase::AnsiStr& text) { backup_text_ = text; }
  // The state service's keys of the entries that hold that backup for the
  // page, dropped with it.
  const std::vector<std::string>& GetStoredBackups() const { return stored_backups_; }
  void AddStoredBackup(std::string reference) { stored_backups_.push_back(std::move(reference)); }

  // ---- What the engine service object reads of the request
  // (entry/engineservices/engineviewservice.h), set by the steps that own them: the page's
  // link address (its URL without arguments), the four setting values, a
  // flag byte with the value beside it and a text of the request.
  struct ServiceFields {
    WytGuiBase::AnsiStr link_address;
    JuxLib::CJuxValue setting_values[4];
    std::uint8_t flag = 0;
    JuxLib::CJuxValue flag_value;
    WytGuiBase::AnsiStr text;
  };
  ServiceFields& ServiceValues() { return service_values_; }
  const ServiceFields& ServiceValues() const { return service_values_; }
  // ---- What the end of an application run answers (entry/startstop/applicationstop.cpp)
  // The objects whose selection the client refreshes (an object list).
  JuxLib::CJuxValue& RefreshList() { return refresh_list_; }
  // Replaces the refresh-pending flag: the run's commit decides it.
  void StoreRefreshPending(bool on) { refresh_pending_ = on; }

  // ---- The user-profile filter's answers of this request
  // (viewtree/guards/userprofilefilter.h)
  UserProfileAnswers& UserProfileFilterAnswers() { return user_profile_answers_; }

  // ---- The selection of the request (OVTZIRKSetSelection's parameters 1
  // and 3): the selected object, and whether a view remembers it as the
  // page it opens.
  const JuxLib::CJuxValue& GetSelectedObject() const { return selected_object_; }
  bool GetRememberSelection() const { return remember_selection_; }
  void SetSelection(const JuxLib::CJuxValue& object, bool remember) {
    selected_object_ = object;
    remember_selection_ = remember;
  }

 protected:
  CZIRKControl();
  virtual ~CZIRKControl();

 private:
  BufferAccess Access(StrBuffer* buffer);
  // A request argument by `lookup`, handed out as a new BSTR.
  [[nodiscard]] HRESULT LookUpText(HRESULT (CZIRKControl::*lookup)(std::string_view,
                                                                   WytGuiBase::AnsiStr*),
                                   BSTR name, BSTR* value);
  // A host text operation, checked the same way for each property.
  [[nodiscard]] HRESULT HostText(HRESULT (IWSInOut::*get)(BSTR*), BSTR* value);

  // The host's `I`, asked for on each call; null without a host.
  template <class I>
  ComPtr<I> HostInterface() const;
  // `op` of the host (E_UNEXPECTED without one), of its IECB or its
  // IWSInOutInternal (E_NOTIMPL without a host or the interface).
  template <class... Params, class... Args>
  [[nodiscard]] HRESULT ToHost(HRESULT (IWSInOut::*op)(Params...), Args... args);
  template <class... Params, class... Args>
  [[nodiscard]] HRESULT ToHostECB(HRESULT (IECB::*op)(Params...), Args... args);
  template <class... Params, class... Args>
  [[nodiscard]] HRESULT ToHostInternal(HRESULT (IWSInOutInternal::*op)(Params...), Args... args);

  // The control whose request arguments count: the outer control of a
  // child, else this one.
  CZIRKControl& RequestOwner();
  bool CanSkipRefresh(const JuxLib::CJuxValue& without_refresh,
                      const JuxLib::CJuxValue& index_path);

  const DWORD request_thread_;
  SwitchContext switch_context_;
  ComPtr<IOVTZIRKControl> outer_;
  // The host channel and the in-process caller's input, with the parsed
  // query arguments and posted values; its form list removes the
  // directories of uploaded files when the control goes.
  RequestInput input_;
  RequestStatusRecord* host_record_ = nullptr;

  StrBuffer response_;
  StrBuffer alternative_response_;
  StrBuffer description_;
  WytGuiBase::AnsiStr content_type_;

  WytGuiBase::AnsiStr second_request_text_;
  WytGuiBase::AnsiStr module_text_;
  JuxLib::CJuxValue upload_value_;
  WytGuiBase::AnsiStr logo_text_;
  WytGuiBase::AnsiStr argument_text_;

  HRESULT runtime_result_;
  JuxLib::CJuxValue dispatcher_;
  JuxLib::CJuxValue theme_;
  JuxLib::CJuxValue time_travel_date_;
  std::uint8_t time_travel_ = 0;
  JuxLib::CJuxValue post_commit_ui_[2];
  ResponseKind response_kind_ = kNoOutput;
  // Request kind flags.
  bool xhr_ = false;
  bool pt_flag_ = false;
  bool sp_flag_ = false;
  WytGuiBase::AnsiStr mssid_;
  JuxLib::CJuxValue request_language_;
  bool client_debug_ = false;
  bool ie_mode_ = false;

  std::uint32_t step_counter_ = 0;
  std::uint32_t step_limit_ = kStepLimit;
  std::int32_t max_step_depth_;

  WytGuiBase::AnsiStr client_script_;
  WytGuiBase::AnsiStr queued_events_text_;
  JuxLib::CJuxValue queued_event_names_;
  JuxLib::CJuxValue queued_event_values_;
  JuxLib::CJuxValue queued_event_flags_;
  JuxLib::CJuxValue script_without_refresh_;
  JuxLib::CJuxValue action_without_refresh_;
  bool action_object_ = false;
  bool committed_ = false;
  bool post_commit_changes_ = false;
  bool post_commit_application_ = false;
  JuxLib::CJuxValue commit_state_;
  JuxLib::CJuxValue sound_;
  JuxLib::CJuxValue answer_value_;
  JuxLib::CJuxValueArray serial_context_list_;
  JuxLib::CJuxValue post_commit_ui_list_;
  JuxLib::CJuxValue post_commit_ui_depth_;
  bool step_trace_ = false;
  bool commit_failed_ = false;
  bool detach_abort_ = false;
  JuxLib::CJuxValue error_application_;
  JuxLib::CJuxValue error_application_arguments_;
  PendingApplication pending_call_;

  // The gate's findings and the client.
  WytGuiBase::AnsiStr state_id_;
  StateServiceRecord state_service_;
  WytGuiBase::AnsiStr user_agent_;
  bool help_ = false;
  bool changed_ = false;

  PooledElementStack element_stack_;

  // Set by the request entry.
  std::uint32_t fx_ = 0;
  bool refresh_pending_ = false;
  WytGuiBase::AnsiStr backup_text_;
  std::vector<std::string> stored_backups_;

  // Read by the engine service object.
  ServiceFields service_values_;
  // What the end of an application run answers.
  JuxLib::CJuxValue refresh_list_;

  UserProfileAnswers user_profile_answers_;
  JuxLib::CJuxValue selected_object_;
  bool remember_selection_ = false;
};
