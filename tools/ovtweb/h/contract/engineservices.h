// The services of the engine's service object, the site of every control:
// through them a control being written or read reaches the response
// buffers, the page's element stack, the view scope and context it is
// written in, the request's settings, expressions, themes, the trace buffer
// and the background job queue. A control asks its site's IServiceProvider
// with the interface id as service id:
//
//   ComPtr<IContextService> context;
//   provider->QueryService(IContextService::kIid, IContextService::kIid, context.PutVoid());
//
// Unless a line says otherwise an operation answers E_UNEXPECTED while no
// view call runs on the thread (no current context, or no scope for the
// operations that a view scope answers), and leaves its outputs untouched.
// Texts come back as string values; an empty text as the blank value.
//
// The controls' descriptions name some operations otherwise than the slots
// here; each name is answered by one slot (UICtx offers the names):
//
//   IContextService::GetContextNumber    IContextService::GetRuntimeHandle
//   IContextService::GetRequestMode      IContextService::GetRequestKind
//                                          (UICtx::GetRequestMode)
//   IContextService::GetApplicationMode  IContextService::GetRequestValueNumber:
//                                          the request's first setting
//                                          value, the running application's
//                                          mode (UICtx::GetApplicationMode)
//   IContextService::GetContextProperty(n)
//                                        IContextService::GetProperty(n): the
//                                          scope's property n (3: the
//                                          field's column width)
//   IContextService::GetScopePropertyFlag IContextService::GetPropertyFlag
//   IContextService::GetEngineFlag       IContextService::GetRequestFlagAndValue
//   IParentValueService::GetDisplayMode  IParentValueService::GetParentContextValue
//   ICustomizeService::GetViewStore      ICustomizeService::GetCustomDictionary
//   ICustomizeService::GetFieldCustomization
//                                        ICustomizeService::GetState
//   IPeekService::PeekVariable           IPeekService::LookupPeekVariable
//   IPeekService::GetScopeDictionary     IPeekService::PeekValue: scope
//                                          dictionary n (2 the local, 3 the
//                                          fallback variables, which a
//                                          posted view's read-back peeks at
//                                          as its page was written)
//   IContextService::HasOption           IContextService::HasDispatcherOption
//                                          (UICtx::HasDispatcherOption)
//   IClassAppService::GetClassApplication
//                                        IClassAppService::GetClassAppValue
#pragma once

#include "com/serviceprovider.h"
#include "com/unknown.h"
#include "h/contract/asyncjob.h"
#include "h/contract/controlcontract.h"
#include "h/contract/rpcservices.h"
#include "h/juxvalue.h"
#include "h/trcbufferservice.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class StrBuffer;
struct CallRecord;
namespace JuxLib {
class CJuxValueArray;
}

// The request's description buffer (its third response buffer).
struct IDscBufferService : IUnknown {
  static constexpr IID kIid = MakeGuid("28578541-ED99-4C94-803D-4158B042108A");
  [[nodiscard]] virtual HRESULT GetDscBuffer(StrBuffer** buffer) = 0;

 protected:
  ~IDscBufferService() = default;
};

// Expands the template text of a string value in place (HTML template of
// the running item, with `names` bound to `values`).
struct IPatchService : IUnknown {
  static constexpr IID kIid = MakeGuid("6247B7E4-1576-4738-9B6A-B1FCED77C3C7");
  [[nodiscard]] virtual HRESULT ExpandTemplate(JuxLib::CJuxValue* text,
                                               const JuxLib::CJuxValue& names,
                                               const JuxLib::CJuxValue& values) = 0;

 protected:
  ~IPatchService() = default;
};

// Appends wide text to the request's response buffer; the buffer's status.
struct IWriteService : IUnknown {
  static constexpr IID kIid = MakeGuid("09C70544-0057-466E-973F-1705CC34173B");
  [[nodiscard]] virtual HRESULT Write(LPCOLESTR text) = 0;

 protected:
  ~IWriteService() = default;
};

// The arguments of the client's start page, in the order the page control
// passes them.
struct StartPageArguments {
  WytGuiBase::AnsiStr* out = nullptr;
  std::int32_t context_number = 0;
  const JuxLib::CJuxTransaction* transaction = nullptr;
  JuxLib::CJuxValue dispatcher;
  WytGuiBase::AnsiStr icon_base;
  WytGuiBase::AnsiStr script_base;
  WytGuiBase::AnsiStr style_base;
  WytGuiBase::AnsiStr client_description;
  bool trace = false;
  WytGuiBase::AnsiStr first_page_json;
  JuxLib::CJuxValue head_lines;
  WytGuiBase::AnsiStr inline_script;
  JuxLib::CJuxValue script_urls;
  JuxLib::CJuxValue style_urls;
  bool document_frame = false;
  std::int32_t body_size = 0;
  std::uint8_t shell_option = 0;
};

// The view processing context and the request, read by the control being
// written.
struct IContextService : IUnknown {
  static constexpr IID kIid = MakeGuid("D64A8BE4-D132-4DEE-A99A-D7B249F1FD05");
  // The kernel runtime start's result the context was built with; also the
  // call's result.
  [[nodiscard]] virtual HRESULT GetRuntimeHandle(std::int32_t* handle) = 0;
  // The context's transaction; the calling control is registered (once) to
  // be ended with the context. Its status word.
  [[nodiscard]] virtual HRESULT GetTransaction(JuxLib::CJuxTransaction* transaction) = 0;
  [[nodiscard]] virtual HRESULT GetCurrentObject(JuxLib::CJuxValue* object) = 0;
  // The request's link address, "?dx=" and the dispatcher's address.
  [[nodiscard]] virtual HRESULT GetDispatcherStartURL(JuxLib::CJuxValue* url) = 0;
  // 1 page load, 2 "xhr=1", 3 another "xhr", 4 XML, 5 script answer; 2
  // without a request.
  [[nodiscard]] virtual HRESULT GetRequestKind(std::int32_t* kind) = 0;
  [[nodiscard]] virtual HRESULT GetOpenPages(JuxLib::CJuxValueArray* objects,
                                             JuxLib::CJuxValueArray* captions,
                                             JuxLib::CJuxValue* current) = 0;
  [[nodiscard]] virtual HRESULT GetPageEntries(const JuxLib::CJuxValue& object,
                                               JuxLib::CJuxValueArray* values,
                                               JuxLib::CJuxValueArray* texts) = 0;
  [[nodiscard]] virtual HRESULT GetContextValueA(JuxLib::CJuxValue* value) = 0;
  [[nodiscard]] virtual HRESULT GetProperty(std::int32_t id, JuxLib::CJuxValue* value) = 0;
  [[nodiscard]] virtual HRESULT GetPropertyFlag(std::int32_t id, JuxLib::CJuxValue* value) = 0;
  // Whether the dispatcher's first option list holds `number`.
  [[nodiscard]] virtual HRESULT HasDispatcherOption(std::int32_t number,
                                                    JuxLib::CJuxValue* found) = 0;
  [[nodiscard]] virtual HRESULT GetContextValueB(JuxLib::CJuxValue* value) = 0;
  [[nodiscard]] virtual HRESULT GetContextFlag(std::uint8_t* flag) = 0;
  [[nodiscard]] virtual HRESULT GetRequestNumber(std::uint32_t* number) = 0;
  [[nodiscard]] virtual HRESULT GetRequestValueNumber(std::int32_t* number) = 0;
  [[nodiscard]] virtual HRESULT GetRequestFlag(std::uint8_t* flag) = 0;
  [[nodiscard]] virtual HRESULT GetStateServiceSettings(
      std::uint8_t* use, JuxLib::CJuxValue* state_validity,
      JuxLib::CJuxValue* transaction_validity) = 0;
  [[nodiscard]] virtual HRESULT GetClientDebug(std::uint8_t* on) = 0;
  [[nodiscard]] virtual HRESULT GetRequestText(WytGuiBase::AnsiStr* text) = 0;
  [[nodiscard]] virtual HRESULT GetSecurityFlag(std::uint8_t* flag) = 0;
  [[nodiscard]] virtual HRESULT GetRequestFlagAndValue(std::uint8_t* flag,
                                                       JuxLib::CJuxValue* value) = 0;
  // Needs no view call.
  [[nodiscard]] virtual HRESULT WriteStartPage(const StartPageArguments& arguments) = 0;
  // The arguments in "a=1&c=x%20y" as a new dictionary.
  [[nodiscard]] virtual HRESULT ParseArguments(const JuxLib::CJuxValue& text,
                                               JuxLib::CJuxValue* dictionary) = 0;
  // Whether the current view item is a stop of a guided tour.
  [[nodiscard]] virtual HRESULT IsTourStop(std::uint8_t* stop) = 0;
  // The current view item's version flag and version value (blank for the
  // objects as they are); E_POINTER without an item.
  [[nodiscard]] virtual HRESULT GetVersionContext(std::uint8_t* use_version,
                                                  JuxLib::CJuxValue* version) = 0;

 protected:
  ~IContextService() = default;
};

struct IEditService : IUnknown {
  static constexpr IID kIid = MakeGuid("30DC762F-BB14-4E54-BA1A-606B7A55A596");
  // The field-name prefix of the control being written: its index path
  // "3_0_12".
  [[nodiscard]] virtual HRESULT GetFieldNamePrefix(WytGuiBase::AnsiStr* prefix) = 0;
  // The scope's selection; setting it forgets the selected column.
  [[nodiscard]] virtual HRESULT GetSelection(JuxLib::CJuxValue* selection) = 0;
  [[nodiscard]] virtual HRESULT SetSelection(const JuxLib::CJuxValue& selection) = 0;

 protected:
  ~IEditService() = default;
};

struct ICustomizeService : IUnknown {
  static constexpr IID kIid = MakeGuid("700FEAC8-F35F-4959-8221-5D6D1D1E3BAC");
  [[nodiscard]] virtual HRESULT GetState(JuxLib::CJuxValue* state) = 0;
  // The context's customisation dictionary, made on first use.
  [[nodiscard]] virtual HRESULT GetCustomDictionary(JuxLib::CJuxValue* dictionary) = 0;
  // Saves the application state; the four state texts, tagged for the page,
  // whatever the result.
  [[nodiscard]] virtual HRESULT FixState(WytGuiBase::AnsiStr* s1, WytGuiBase::AnsiStr* s2,
                                         WytGuiBase::AnsiStr* s3, WytGuiBase::AnsiStr* s4,
                                         bool skip_transaction_parts) = 0;

 protected:
  ~ICustomizeService() = default;
};

struct IValueHintService : IUnknown {
  static constexpr IID kIid = MakeGuid("37DDE3D4-CD56-44BF-BBB7-5E2683965D4A");
  [[nodiscard]] virtual HRESULT GetValueHint(JuxLib::CJuxValue* hint) = 0;
  [[nodiscard]] virtual HRESULT SetValueHint(const JuxLib::CJuxValue& hint) = 0;

 protected:
  ~IValueHintService() = default;
};

struct IValueHintServiceEx : IValueHintService {
  static constexpr IID kIid = MakeGuid("03645F42-273B-46F8-83DF-B848A51C3394");
  [[nodiscard]] virtual HRESULT SetValueHintEx(const JuxLib::CJuxValue& hint,
                                               std::uint8_t flag) = 0;

 protected:
  ~IValueHintServiceEx() = default;
};

struct ILookService : IUnknown {
  static constexpr IID kIid = MakeGuid("E235ADE5-65E6-4673-B818-861DD29150D2");
  // The prepared files of the request's dispatcher: "../tmp/<name>" with
  // `url`, else the bare name.
  [[nodiscard]] virtual HRESULT GetDispatcherResourceURL(JuxLib::CJuxValue* url, bool as_url) = 0;

 protected:
  ~ILookService() = default;
};

struct IContainerService : IUnknown {
  static constexpr IID kIid = MakeGuid("73E778ED-3FC8-4C71-8227-8ABD76B30B37");
  // A custom control by the ProgID of `definition` (JUX.1.1.1.9565), sited
  // on this service and initialised with `parameters`.
  [[nodiscard]] virtual HRESULT CreateCustomControl(IUnknown** control, std::uintptr_t reserved,
                                                    const JuxLib::CJuxObject& attribute,
                                                    const JuxLib::CJuxObject& definition,
                                                    const JuxLib::CJuxValue& parameters) = 0;

 protected:
  ~IContainerService() = default;
};

struct IBranchService : IUnknown {
  static constexpr IID kIid = MakeGuid("9E4227A4-39C3-4FCC-8CAB-D5FAE215D168");
  // Writes the scope's template branches whose names match `pattern`
  // (IEngineViewScope::WriteBranch).
  [[nodiscard]] virtual HRESULT AddBranch(const JuxLib::CJuxValue& pattern, std::int32_t argument1,
                                          const JuxLib::CJuxValue& argument2,
                                          const JuxLib::CJuxValue& argument3,
                                          const JuxLib::CJuxValue& argument4,
                                          const JuxLib::CJuxValue& argument5,
                                          const JuxLib::CJuxValue& argument6, const char* mode,
                                          std::uint32_t last) = 0;
  [[nodiscard]] virtual HRESULT CloseBranch() = 0;

 protected:
  ~IBranchService() = default;
};

struct IFlagService : IUnknown {
  static constexpr IID kIid = MakeGuid("C122B289-541A-43D2-BD8C-50C44418C268");
  [[nodiscard]] virtual HRESULT GetFlags(std::uint64_t* flags) = 0;

 protected:
  ~IFlagService() = default;
};

struct IRequestService : IUnknown {
  static constexpr IID kIid = MakeGuid("5B6F76BB-A815-4224-9A8E-4B35B06E03D5");
  // The request's own IECB, and its host's IECB operation 23.
  [[nodiscard]] virtual HRESULT GetHostChannel(IUnknown** channel) = 0;
  [[nodiscard]] virtual HRESULT CallHostExtension(IUnknown* argument) = 0;
  // The request object as a kernel interface value.
  [[nodiscard]] virtual HRESULT GetRequestObject(JuxLib::CJuxValue* request) = 0;
  [[nodiscard]] virtual HRESULT GetDispatcher(JuxLib::CJuxValue* dispatcher) = 0;
  // The request's stored argument text, "&sp=1" appended when "sp" is set.
  [[nodiscard]] virtual HRESULT GetRequestArguments(JuxLib::CJuxValue* arguments) = 0;

 protected:
  ~IRequestService() = default;
};

struct ILogoService : IUnknown {
  static constexpr IID kIid = MakeGuid("2984BF20-5D7D-44AB-A6BF-E487344AD377");
  [[nodiscard]] virtual HRESULT GetLogo(WytGuiBase::AnsiStr* logo) = 0;
  [[nodiscard]] virtual HRESULT SetLogo(const char* logo) = 0;

 protected:
  ~ILogoService() = default;
};

struct IUserAgentInfoService : IUnknown {
  static constexpr IID kIid = MakeGuid("C8F5EAD8-A699-4647-B858-924BAFDC0460");
  [[nodiscard]] virtual HRESULT GetUserAgentInfo(JuxLib::CJuxValue* user_agent) = 0;

 protected:
  ~IUserAgentInfoService() = default;
};

struct IParentValueService : IUnknown {
  static constexpr IID kIid = MakeGuid("C1BB657E-2C03-49C1-BCE0-BED2A2B1FE54");
  [[nodiscard]] virtual HRESULT GetParentValue(JuxLib::CJuxValue* value) = 0;
  [[nodiscard]] virtual HRESULT SetParentValue(const JuxLib::CJuxValue& value) = 0;
  [[nodiscard]] virtual HRESULT GetParentContextValue(JuxLib::CJuxValue* value) = 0;

 protected:
  ~IParentValueService() = default;
};

struct IValuePathService : IUnknown {
  static constexpr IID kIid = MakeGuid("B9C5100B-A8FF-41BC-8A5A-EAA98261E5CC");
  // Appends the scope's attribute path to both lists.
  [[nodiscard]] virtual HRESULT GetValuePath(JuxLib::CJuxValueArray* definitions,
                                             JuxLib::CJuxValueArray* indices) = 0;

 protected:
  ~IValuePathService() = default;
};

// The three caller values of the context (kinds 1 to 3).
struct IPeekService : IUnknown {
  static constexpr IID kIid = MakeGuid("F9D95667-2600-4C6D-8A19-11BA61FB5628");
  [[nodiscard]] virtual HRESULT PeekValue(std::int32_t kind, JuxLib::CJuxValue* value) = 0;
  // Kind 2 falls back to caller value 3 for names it does not hold.
  [[nodiscard]] virtual HRESULT LookupPeekVariable(std::int32_t kind, const char* name,
                                                   JuxLib::CJuxValue* value) = 0;

 protected:
  ~IPeekService() = default;
};

struct IEvaluateService : IUnknown {
  static constexpr IID kIid = MakeGuid("02803C8F-844A-4041-8C4D-B5A694136B14");
  // Appends the value of the step-language expression to `values`.
  [[nodiscard]] virtual HRESULT Evaluate(const CallRecord* record,
                                         const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxValue& scope,
                                         const JuxLib::CJuxValue& expression,
                                         JuxLib::CJuxValueArray* values) = 0;

 protected:
  ~IEvaluateService() = default;
};

struct IDropFlagsService : IUnknown {
  static constexpr IID kIid = MakeGuid("D57D2D4B-6624-459F-AB09-9C26A014E42A");
  [[nodiscard]] virtual HRESULT GetDropFlags(const JuxLib::CJuxValue& object,
                                             const JuxLib::CJuxValue& attribute,
                                             WytGuiBase::AnsiStr* flags) = 0;

 protected:
  ~IDropFlagsService() = default;
};

struct IReadValuesService : IUnknown {
  static constexpr IID kIid = MakeGuid("847654BD-48D6-4471-8389-208BB8DEB06C");
  // Appends the posted fields' second texts and names.
  [[nodiscard]] virtual HRESULT ReadValues(JuxLib::CJuxValueArray* values,
                                           JuxLib::CJuxValueArray* names) = 0;

 protected:
  ~IReadValuesService() = default;
};

// Not derived from IReadValuesService.
struct IReadValuesServiceEx : IUnknown {
  static constexpr IID kIid = MakeGuid("FF820245-CA00-4F20-BB10-7C32AF06A3F6");
  // Appends the posted fields' values and names; `use_first` takes the
  // first texts.
  [[nodiscard]] virtual HRESULT ReadValuesEx(JuxLib::CJuxValueArray* values,
                                             JuxLib::CJuxValueArray* names,
                                             std::uint8_t use_first) = 0;

 protected:
  ~IReadValuesServiceEx() = default;
};

struct IClassAppService : IUnknown {
  static constexpr IID kIid = MakeGuid("9FBFD7AC-0672-4ABE-B0DC-A70CAF067E47");
  [[nodiscard]] virtual HRESULT GetClassAppValue(const JuxLib::CJuxObject& class_object,
                                                 const JuxLib::CJuxObject& key,
                                                 JuxLib::CJuxValue* value) = 0;
  [[nodiscard]] virtual HRESULT GetClassAppValueEx(const JuxLib::CJuxObject& class_object,
                                                   const JuxLib::CJuxObject& key,
                                                   std::int32_t ignored,
                                                   JuxLib::CJuxValue* value) = 0;

 protected:
  ~IClassAppService() = default;
};

// The process-wide resource directory; needs no view call.
struct IDirectoryService : IUnknown {
  static constexpr IID kIid = MakeGuid("29A29EBE-7ED5-4FAC-89F8-88750B0B7EEB");
  [[nodiscard]] virtual HRESULT GetDirectory(JuxLib::CJuxValue* directory) = 0;

 protected:
  ~IDirectoryService() = default;
};

// Objects the context hands to the kernel when it ends.
struct IAddLocalObjectsService : IUnknown {
  static constexpr IID kIid = MakeGuid("F5AF76C1-123B-4349-8286-50E1F7D7DF06");
  [[nodiscard]] virtual HRESULT AddLocalObjects(const JuxLib::CJuxValue& objects) = 0;

 protected:
  ~IAddLocalObjectsService() = default;
};

// The request's theme among the cached themes the user may read.
struct IColorService : IUnknown {
  static constexpr IID kIid = MakeGuid("76378706-7F0C-4380-BA24-6616152800FC");
  // E_FAIL, theme unchanged, for a theme that is not readable and cached.
  [[nodiscard]] virtual HRESULT SetTheme(const JuxLib::CJuxValue& theme) = 0;
  // An unset `theme` becomes the request's; `name` its prepared name.
  [[nodiscard]] virtual HRESULT GetThemeName(WytGuiBase::AnsiStr* name,
                                             JuxLib::CJuxValue* theme) = 0;
  [[nodiscard]] virtual HRESULT GetTheme(JuxLib::CJuxValue* theme) = 0;
  // E_UNEXPECTED with empty lists when none is readable.
  [[nodiscard]] virtual HRESULT GetThemes(JuxLib::CJuxValueArray* names,
                                          JuxLib::CJuxValueArray* themes) = 0;
  [[nodiscard]] virtual HRESULT GetThemeResourceURL(JuxLib::CJuxValue* url) = 0;

 protected:
  ~IColorService() = default;
};

struct IGetAppViewService : IUnknown {
  static constexpr IID kIid = MakeGuid("E25A2C13-9969-460E-9B4D-B87FFF5C3580");
  [[nodiscard]] virtual HRESULT GetAppViewObject(JuxLib::CJuxValue* view) = 0;

 protected:
  ~IGetAppViewService() = default;
};

struct ICheckValueService : IUnknown {
  static constexpr IID kIid = MakeGuid("8643BC01-1999-474E-BFB3-071C68067F1B");
  [[nodiscard]] virtual HRESULT ValidateValue(const JuxLib::CJuxValue& value,
                                              std::int32_t number) = 0;

 protected:
  ~ICheckValueService() = default;
};

// Queues a job on the process-wide job pool; needs no view call.
struct IAJobProcessor : IUnknown {
  static constexpr IID kIid = MakeGuid("FE8FC39D-29A5-4A39-B52B-EBEF0A7062F0");
  [[nodiscard]] virtual HRESULT Put(IUnknown* job, IAJobStatus** status) = 0;

 protected:
  ~IAJobProcessor() = default;
};

// The ids of every service of the engine service object, in the order of its
// interface map (IValueHintService shares the table of IValueHintServiceEx).
inline constexpr const IID* kEngineServiceIids[] = {
    &IServiceProvider::kIid,     &IStrBufferService::kIid,
    &IDscBufferService::kIid,    &ITrcBufferService::kIid,
    &IPatchService::kIid,        &IWriteService::kIid,
    &IContextService::kIid,      &IEditService::kIid,
    &ICustomizeService::kIid,    &IValueHintServiceEx::kIid,
    &IValueHintService::kIid,    &ILookService::kIid,
    &IContainerService::kIid,    &IBranchService::kIid,
    &IFlagService::kIid,         &IRequestService::kIid,
    &ILogoService::kIid,         &IUserAgentInfoService::kIid,
    &IParentValueService::kIid,  &IValuePathService::kIid,
    &IEvaluateService::kIid,     &IPeekService::kIid,
    &IDropFlagsService::kIid,    &IReadValuesService::kIid,
    &IReadValuesServiceEx::kIid, &IClassAppService::kIid,
    &IDirectoryService::kIid,    &IAddLocalObjectsService::kIid,
    &IColorService::kIid,        &IGetAppViewService::kIid,
    &ICheckValueService::kIid,   &IElementStackService::kIid,
    &IAJobProcessor::kIid,
};
