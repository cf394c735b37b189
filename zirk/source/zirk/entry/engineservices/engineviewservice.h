// CEngineViewService: the thread's engine service object, the site of every
// control (h/contract/engineservices.h lists its services). It holds no request of
// its own: a view use case binds the view scope and the view processing
// context it writes in for the length of one call, and the operations read
// the context, its adapter's request or the scope:
//
//   EngineViewBinding binding(service, &scope, &context);
//   control->...                            // the control calls its site
//
// Nested bindings on one thread see the innermost pair and restore the outer
// one when they end. The request the operations read is the adapter's main
// control (the effective request); through a child control (work for the
// request on another thread) the buffer operations are traced, and output
// from a thread other than the request's lands in the request's buffers
// under its lock.
//
// One object per thread (GetEngineViewService, entry/module/engview.h), called on
// that thread only; it keeps the library loaded while it lives.
#pragma once

#include "com/comobject.h"
#include "h/contract/engineservices.h"
#include "h/strbuffer.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/engineviewscope.h"

#include <cstdint>
#include <string_view>

class APPControl;

class CEngineViewService : public ComObjectRoot,
                           public IServiceProvider,
                           public IStrBufferService,
                           public IDscBufferService,
                           public ITrcBufferService,
                           public IPatchService,
                           public IWriteService,
                           public IContextService,
                           public IEditService,
                           public ICustomizeService,
                           public IValueHintServiceEx,
                           public ILookService,
                           public IContainerService,
                           public IBranchService,
                           public IFlagService,
                           public IRequestService,
                           public ILogoService,
                           public IUserAgentInfoService,
                           public IParentValueService,
                           public IValuePathService,
                           public IPeekService,
                           public IEvaluateService,
                           public IDropFlagsService,
                           public IReadValuesService,
                           public IReadValuesServiceEx,
                           public IClassAppService,
                           public IDirectoryService,
                           public IAddLocalObjectsService,
                           public IColorService,
                           public IGetAppViewService,
                           public ICheckValueService,
                           public IElementStackService,
                           public IAJobProcessor,
                           public IEngineViewBinding {
 public:
  // IUnknown answers IServiceProvider.
  using Interfaces =
      ComInterfaces<IServiceProvider, IStrBufferService, IDscBufferService, ITrcBufferService,
                    IPatchService, IWriteService, IContextService, IEditService, ICustomizeService,
                    IValueHintServiceEx, IValueHintService, ILookService, IContainerService,
                    IBranchService, IFlagService, IRequestService, ILogoService,
                    IUserAgentInfoService, IParentValueService, IValuePathService, IEvaluateService,
                    IPeekService, IDropFlagsService, IReadValuesService, IReadValuesServiceEx,
                    IClassAppService, IDirectoryService, IAddLocalObjectsService, IColorService,
                    IGetAppViewService, ICheckValueService, IElementStackService, IAJobProcessor,
                    IEngineViewBinding>;

  // The pair a view call binds; null while none runs.
  IEngineViewScope* GetScope() const { return scope_; }
  ViewProcessContext* GetContext() const { return context_; }
  // Sets the pair and answers the one it replaces (EngineViewBinding).
  using Binding = EngineViewPair;
  Binding Bind(Binding binding);
  // ---- IEngineViewBinding: Bind, for the view generation's page scope.
  EngineViewPair BindView(EngineViewPair pair) override { return Bind(pair); }

  // ---- IServiceProvider: the service's interface when `service` is `riid`.
  [[nodiscard]] HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override;

  // ---- Buffers and writing
  [[nodiscard]] HRESULT GetBuffer(StrBuffer** buffer) override;
  [[nodiscard]] HRESULT GetDscBuffer(StrBuffer** buffer) override;
  [[nodiscard]] HRESULT Write(LPCOLESTR text) override;
  [[nodiscard]] HRESULT Add(const WytGuiBase::Val* entry) override;
  [[nodiscard]] HRESULT Get(WytGuiBase::Val* entries) override;
  [[nodiscard]] HRESULT ExpandTemplate(JuxLib::CJuxValue* text, const JuxLib::CJuxValue& names,
                                       const JuxLib::CJuxValue& values) override;

  // ---- IContextService (entry/engineservices/engineviewcontext.cpp)
  [[nodiscard]] HRESULT GetRuntimeHandle(std::int32_t* handle) override;
  [[nodiscard]] HRESULT GetTransaction(JuxLib::CJuxTransaction* transaction) override;
  [[nodiscard]] HRESULT GetCurrentObject(JuxLib::CJuxValue* object) override;
  [[nodiscard]] HRESULT GetDispatcherStartURL(JuxLib::CJuxValue* url) override;
  [[nodiscard]] HRESULT GetRequestKind(std::int32_t* kind) override;
  [[nodiscard]] HRESULT GetOpenPages(JuxLib::CJuxValueArray* objects,
                                     JuxLib::CJuxValueArray* captions,
                                     JuxLib::CJuxValue* current) override;
  [[nodiscard]] HRESULT GetPageEntries(const JuxLib::CJuxValue& object,
                                       JuxLib::CJuxValueArray* values,
                                       JuxLib::CJuxValueArray* texts) override;
  [[nodiscard]] HRESULT GetContextValueA(JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT GetProperty(std::int32_t id, JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT GetPropertyFlag(std::int32_t id, JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT HasDispatcherOption(std::int32_t number, JuxLib::CJuxValue* found) override;
  [[nodiscard]] HRESULT GetContextValueB(JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT GetContextFlag(std::uint8_t* flag) override;
  [[nodiscard]] HRESULT GetRequestNumber(std::uint32_t* number) override;
  [[nodiscard]] HRESULT GetRequestValueNumber(std::int32_t* number) override;
  [[nodiscard]] HRESULT GetRequestFlag(std::uint8_t* flag) override;
  [[nodiscard]] HRESULT GetStateServiceSettings(std::uint8_t* use,
                                                JuxLib::CJuxValue* state_validity,
                                                JuxLib::CJuxValue* transaction_validity) override;
  [[nodiscard]] HRESULT GetClientDebug(std::uint8_t* on) override;
  [[nodiscard]] HRESULT GetRequestText(WytGuiBase::AnsiStr* text) override;
  [[nodiscard]] HRESULT GetSecurityFlag(std::uint8_t* flag) override;
  [[nodiscard]] HRESULT GetRequestFlagAndValue(std::uint8_t* flag,
                                               JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT WriteStartPage(const StartPageArguments& arguments) override;
  [[nodiscard]] HRESULT ParseArguments(const JuxLib::CJuxValue& text,
                                       JuxLib::CJuxValue* dictionary) override;
  // The view tree marks no item as a guided tour's stop: false while a view
  // call runs.
  [[nodiscard]] HRESULT IsTourStop(std::uint8_t* stop) override;
  // The view tree keeps no version per item: the objects as they are.
  [[nodiscard]] HRESULT GetVersionContext(std::uint8_t* use_version,
                                          JuxLib::CJuxValue* version) override;

  // ---- Scope forwarders and context values (entry/engineservices/engineviewcontext.cpp)
  [[nodiscard]] HRESULT GetFieldNamePrefix(WytGuiBase::AnsiStr* prefix) override;
  [[nodiscard]] HRESULT GetSelection(JuxLib::CJuxValue* selection) override;
  [[nodiscard]] HRESULT SetSelection(const JuxLib::CJuxValue& selection) override;
  [[nodiscard]] HRESULT GetState(JuxLib::CJuxValue* state) override;
  [[nodiscard]] HRESULT GetCustomDictionary(JuxLib::CJuxValue* dictionary) override;
  [[nodiscard]] HRESULT FixState(WytGuiBase::AnsiStr* s1, WytGuiBase::AnsiStr* s2,
                                 WytGuiBase::AnsiStr* s3, WytGuiBase::AnsiStr* s4,
                                 bool skip_transaction_parts) override;
  [[nodiscard]] HRESULT GetValueHint(JuxLib::CJuxValue* hint) override;
  [[nodiscard]] HRESULT SetValueHint(const JuxLib::CJuxValue& hint) override;
  [[nodiscard]] HRESULT SetValueHintEx(const JuxLib::CJuxValue& hint, std::uint8_t flag) override;
  [[nodiscard]] HRESULT CreateCustomControl(IUnknown** control, std::uintptr_t reserved,
                                            const JuxLib::CJuxObject& attribute,
                                            const JuxLib::CJuxObject& definition,
                                            const JuxLib::CJuxValue& parameters) override;
  [[nodiscard]] HRESULT AddBranch(const JuxLib::CJuxValue& pattern, std::int32_t argument1,
                                  const JuxLib::CJuxValue& argument2,
                                  const JuxLib::CJuxValue& argument3,
                                  const JuxLib::CJuxValue& argument4,
                                  const JuxLib::CJuxValue& argument5,
                                  const JuxLib::CJuxValue& argument6, const char* mode,
                                  std::uint32_t last) override;
  [[nodiscard]] HRESULT CloseBranch() override;
  [[nodiscard]] HRESULT GetFlags(std::uint64_t* flags) override;
  [[nodiscard]] HRESULT GetParentValue(JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT SetParentValue(const JuxLib::CJuxValue& value) override;
  [[nodiscard]] HRESULT GetParentContextValue(JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT GetValuePath(JuxLib::CJuxValueArray* definitions,
                                     JuxLib::CJuxValueArray* indices) override;
  [[nodiscard]] HRESULT PeekValue(std::int32_t kind, JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT LookupPeekVariable(std::int32_t kind, const char* name,
                                           JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT Evaluate(const CallRecord* record,
                                 const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxValue& scope,
                                 const JuxLib::CJuxValue& expression,
                                 JuxLib::CJuxValueArray* values) override;
  [[nodiscard]] HRESULT GetDropFlags(const JuxLib::CJuxValue& object,
                                     const JuxLib::CJuxValue& attribute,
                                     WytGuiBase::AnsiStr* flags) override;
  [[nodiscard]] HRESULT ReadValues(JuxLib::CJuxValueArray* values,
                                   JuxLib::CJuxValueArray* names) override;
  [[nodiscard]] HRESULT ReadValuesEx(JuxLib::CJuxValueArray* values, JuxLib::CJuxValueArray* names,
                                     std::uint8_t use_first) override;
  [[nodiscard]] HRESULT GetClassAppValue(const JuxLib::CJuxObject& class_object,
                                         const JuxLib::CJuxObject& key,
                                         JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT GetClassAppValueEx(const JuxLib::CJuxObject& class_object,
                                           const JuxLib::CJuxObject& key, std::int32_t ignored,
                                           JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT AddLocalObjects(const JuxLib::CJuxValue& objects) override;
  [[nodiscard]] HRESULT GetAppViewObject(JuxLib::CJuxValue* view) override;
  [[nodiscard]] HRESULT ValidateValue(const JuxLib::CJuxValue& value, std::int32_t number) override;

  // ---- Request values, resources and themes (entry/engineservices/engineviewrequest.cpp)
  [[nodiscard]] HRESULT GetHostChannel(IUnknown** channel) override;
  [[nodiscard]] HRESULT CallHostExtension(IUnknown* argument) override;
  [[nodiscard]] HRESULT GetRequestObject(JuxLib::CJuxValue* request) override;
  [[nodiscard]] HRESULT GetDispatcher(JuxLib::CJuxValue* dispatcher) override;
  [[nodiscard]] HRESULT GetRequestArguments(JuxLib::CJuxValue* arguments) override;
  [[nodiscard]] HRESULT GetLogo(WytGuiBase::AnsiStr* logo) override;
  [[nodiscard]] HRESULT SetLogo(const char* logo) override;
  [[nodiscard]] HRESULT GetUserAgentInfo(JuxLib::CJuxValue* user_agent) override;
  [[nodiscard]] HRESULT GetDispatcherResourceURL(JuxLib::CJuxValue* url, bool as_url) override;
  [[nodiscard]] HRESULT GetDirectory(JuxLib::CJuxValue* directory) override;
  [[nodiscard]] HRESULT SetTheme(const JuxLib::CJuxValue& theme) override;
  [[nodiscard]] HRESULT GetThemeName(WytGuiBase::AnsiStr* name, JuxLib::CJuxValue* theme) override;
  [[nodiscard]] HRESULT GetTheme(JuxLib::CJuxValue* theme) override;
  [[nodiscard]] HRESULT GetThemes(JuxLib::CJuxValueArray* names,
                                  JuxLib::CJuxValueArray* themes) override;
  [[nodiscard]] HRESULT GetThemeResourceURL(JuxLib::CJuxValue* url) override;

  // ---- IElementStackService: the effective request's element stack.
  [[nodiscard]] HRESULT PushElement(const CmGen::SchemaInfo* schema, std::uint8_t element,
                                    const ElementValue* text, bool escape) override;
  [[nodiscard]] HRESULT PopElement(const ElementValue* text, bool escape) override;
  [[nodiscard]] HRESULT SetAttribute(std::uint8_t index, const ElementValue& value) override;
  [[nodiscard]] HRESULT GetCurrentElement(ElementNode** node) override;
  [[nodiscard]] HRESULT GenerateOutput(std::uint32_t flags, IStrBufferService* buffer) override;
  [[nodiscard]] HRESULT Clear() override;

  // ---- IAJobProcessor: the process-wide job pool (state/asyncjobpool.h).
  [[nodiscard]] HRESULT Put(IUnknown* job, IAJobStatus** status) override;

 protected:
  CEngineViewService() = default;
  // Appends what other threads wrote through this object to the request.
  ~CEngineViewService();

 private:
  // Lists the control being written (the context's current writer) among
  // those the context ends, once (GetTransaction, GetBuffer).
  void ListWrittenControl();
  // The bound context's adapter, as it was when bound; null without a
  // context.
  APPControl* Adapter() const { return adapter_; }
  // The adapter's main control (the effective request); null without one.
  CZIRKControl* Request() const;
  // The effective request's element stack; null without one. Inline: every
  // element a writer opens or closes asks for it.
  ElementStack* Stack() const {
    return adapter_ != nullptr ? adapter_->GetElementStack() : nullptr;
  }
  // Sets `*out` to what `read` answers of the effective request, `none`
  // without one; E_UNEXPECTED unbound, E_POINTER without `out`.
  template <class T, class Read>
  [[nodiscard]] HRESULT FromRequest(T* out, T none, Read read) const;
  // The scope's slot `op` with the context first; E_UNEXPECTED unbound.
  template <class... Params, class... Args>
  [[nodiscard]] HRESULT ToScope(HRESULT (IEngineViewScope::*op)(ViewProcessContext*, Params...),
                                Args&&... args);
  // Hands out `access`'s buffer: the buffer itself on the request's
  // thread; from another thread a staging buffer of this object, appended
  // to the request's buffer under its lock when the binding ends.
  [[nodiscard]] HRESULT HandOut(CZIRKControl::BufferAccess access, StrBuffer& staging,
                                StrBuffer** buffer);
  void FlushStaging();

  IEngineViewScope* scope_ = nullptr;
  ViewProcessContext* context_ = nullptr;
  // The context's adapter, read once per binding: a bound context keeps its
  // adapter, and the adapter follows its own attachments.
  APPControl* adapter_ = nullptr;
  // Output of other threads, and the buffers it goes to.
  StrBuffer response_staging_;
  StrBuffer description_staging_;
  CZIRKControl* staging_request_ = nullptr;
};

// Binds `scope` and `context` into `service` for its life, then restores the
// pair it replaced. A null service binds nothing.
class EngineViewBinding {
 public:
  EngineViewBinding(CEngineViewService* service, IEngineViewScope* scope,
                    ViewProcessContext* context)
      : service_(service),
        saved_(service != nullptr ? service->Bind({scope, context})
                                  : CEngineViewService::Binding{}) {}
  ~EngineViewBinding() {
    if (service_ != nullptr) service_->Bind(saved_);
  }
  EngineViewBinding(const EngineViewBinding&) = delete;
  EngineViewBinding& operator=(const EngineViewBinding&) = delete;

 private:
  CEngineViewService* service_;
  CEngineViewService::Binding saved_;
};

// The calling thread's service object as the class it is; null when none
// can be had.
CEngineViewService* GetThreadEngineViewService();
