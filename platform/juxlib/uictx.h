// UICtx: the context every UI control carries. Through it a control reaches
// the engine: the site it was given, the engine services behind that site
// (each fetched while its slot is empty and kept until the site changes or
// the control ends), the request's transaction and current object, the flag
// word of the control being written, its HTML field name and its
// parameters.
//
// The kernel tools declare the class and answer the parameter operations
// (GetCombinedParameters, SetParameters); the controls library defines the
// rest. The order of the fields is the kernel tools' contract: do not
// reorder them.
//
//   context.ResetState(0, 0, nullptr, false, true);   // start of an operation
//   if (context.GetFlags() & UICtx::kFlagEdit) ...
//   const char* name = context.GetFieldName();
#pragma once

#include "com/comptr.h"
#include "com/types.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>
#include <string>
#include <string_view>

class StrBuffer;
struct IAddLocalObjectsService;
struct IBranchService;
struct IClassAppService;
struct IColorService;
struct IContainerService;
struct IContextService;
struct ICustomizeService;
struct IDirectoryService;
struct IDropFlagsService;
struct IEditService;
struct IElementStackService;
struct IFlagService;
struct IGetAppViewService;
struct ILookService;
struct IParentValueService;
struct IPatchService;
struct IPeekService;
struct IReadValuesServiceEx;
struct IRequestService;
struct IServiceProvider;
struct IStrBufferService;
struct IUnknown;
struct IUserAgentInfoService;
struct IValueHintServiceEx;
struct IValuePathService;

class UICtx : public WytGuiBase::ParticleAllocator {
 public:
  // Bits of the flag word the context itself reads (bit n is 1 << n).
  static constexpr std::uint64_t kFlagEdit = 1ull << 1;
  static constexpr std::uint64_t kFlagQuery = 1ull << 3;
  static constexpr std::uint64_t kFlagDropFlags = 1ull << 32;
  static constexpr std::uint64_t kFlagRefetchObject = 1ull << 55;

  // The cached values, by number (1 to 10).
  static constexpr int kCurrentObject = 1;
  static constexpr int kRequestObject = 2;
  static constexpr int kDispatcher = 3;
  static constexpr int kAppView = 4;
  static constexpr int kScriptResource = 7;
  static constexpr int kThemeResource = 9;
  static constexpr int kPageHelp = 10;

  // A context on `site` (may be null), which it holds a reference to.
  UICtx(std::uint8_t edit, const char* name_prefix, IUnknown* site);
  ~UICtx();
  UICtx(const UICtx&) = delete;
  UICtx& operator=(const UICtx&) = delete;

  // ---- Parameters (kernel tools)

  // The parameters of a control's parameter text; see uictxparameters.h.
  static JuxLib::CJuxDictionary SetParameters(
      HRESULT runtime, const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& base,
      const JuxLib::CJuxValue& blank, const JuxLib::CJuxObject& control_class,
      const JuxLib::CJuxValue& text, const JuxLib::CJuxValue& names);

  // The combined parameter dictionary: an entry under every option name of
  // the control's name text (one "name=value" a line, as SetParameters reads
  // it) and of its parameter dictionary, whose entries win. Built again
  // after the parameters were marked changed; the reference stays valid
  // until then.
  const JuxLib::CJuxDictionary& GetCombinedParameters();
  // Whether the combined parameters hold an entry. Most controls have none
  // and ask for each option they know: while the parameters stay unchanged
  // (the blank value once GetCombinedParameters has read a change), the
  // answer is read without a look into the dictionary.
  bool HasParameters() {
    if (parameters_changed.GetWord() != JuxLib::CJuxValue::kBlankWord ||
        !combined_parameters.IsDictionary()) {
      GetCombinedParameters();
    }
    return combined_has_entries;
  }

  // Options of a browser widget (kernel tools; see uictxoptions.cpp). An
  // options text is the members of a JSON object without its braces.

  // The combined parameters as an options text, in their order: one value
  // as itself, several as a list; texts as JSON strings, numbers and
  // booleans bare, objects as their address. `control_name` is accepted as
  // callers pass it.
  std::string PrepareOptions(const char* control_name);
  // `text` (an options text, braces around it allowed) with each member
  // named in `names` handed out into the matching `values` entry, a string
  // unquoted, when that entry is still empty, so the first text that names
  // an option decides it; with `hand_out` those members leave the result.
  // Members are split at top-level commas; blanks around them go.
  std::string FinalizeJSONOptions(std::string_view text, std::uint32_t count,
                                  const char* const* names, std::string* values, bool hand_out);

  // ---- The state of one operation

  // Starts an operation: clears the flag word and the field name, takes the
  // edit and query bytes and the name prefix (kept as a pointer: the caller
  // keeps the text alive for the operation), with `drop` also forgets the
  // buffers, the transaction and cached values 1 to 9, with `mark` marks the
  // parameters changed. S_OK.
  HRESULT ResetState(std::uint8_t edit, std::uint8_t query, const char* name_prefix, bool drop,
                     bool mark);
  void MarkParametersChanged();

  // Takes `site` (may be null). A site other than the current one drops
  // every cached service, so that the control reaches the new site's page
  // and request; the same site keeps them.
  void ChangeSite(IUnknown* site);

  // ---- Reading the engine

  IElementStackService* GetElementStack();
  // The flag word; a 0 from the engine is asked again on the next call.
  std::uint64_t GetFlags();
  bool IsQueryContext();
  bool IsEditState() { return edit_byte != 0 || (GetFlags() & kFlagEdit) != 0; }
  // The prefix, and "_" and the control's own name when it has one; cached
  // until the next reset.
  const char* GetFieldName();
  // Asked again while the number is negative.
  std::int32_t* GetContextNumber();
  const JuxLib::CJuxTransaction& GetTransaction();
  const JuxLib::CJuxValue& GetCurrentObject();
  JuxLib::CJuxValue HasDispatcherOption(std::int32_t number);
  const JuxLib::CJuxValue& GetRequestValue();
  // The request's response buffer (borrowed from the site); null when it
  // cannot be had.
  StrBuffer* GetResponseBuffer();
  JuxLib::CJuxValue GetUserAgentInfo();
  // The request's dispatcher (cached value 3), blank while no request runs
  // or an error value with the call's failure; never null.
  const JuxLib::CJuxValue* GetCurrentRequest();
  // "../tmp/..." URLs of the prepared files of the request's dispatcher
  // (its client scripts, cached value 7) and of its theme (cached value 9);
  // never null, may be blank.
  const JuxLib::CJuxValue* GetScriptResourceURL();
  const JuxLib::CJuxValue* GetThemeResourceURL();
  // "0" unless the flag word asks for drop flags.
  WytGuiBase::AnsiStr GetDropFlags(const JuxLib::CJuxValue& object,
                                   const JuxLib::CJuxValue& attribute);
  HRESULT GetValuePath(JuxLib::CJuxValueArray* definitions, JuxLib::CJuxValueArray* indices);
  HRESULT ReadValuesEx(JuxLib::CJuxValueArray* values, JuxLib::CJuxValueArray* names,
                       std::uint32_t use_first);
  HRESULT AddLocalObjects(const JuxLib::CJuxValue& objects);
  // The value hints as an object list; as they are.
  HRESULT GetValueHints(JuxLib::CJuxValueArray* hints);
  HRESULT GetValueHintValues(JuxLib::CJuxValueArray* hints);
  HRESULT AddBranch(const JuxLib::CJuxValue& caption, const JuxLib::CJuxValue& verb,
                    const JuxLib::CJuxValue& target, const JuxLib::CJuxValue& first,
                    const JuxLib::CJuxValue& second, const JuxLib::CJuxValue& text,
                    const char* options, std::uint32_t flags);
  HRESULT CloseBranch();
  // The request mode of the current view (2 without one); 0 without the
  // context service. Not cached.
  std::int32_t GetRequestMode();
  // The object the control shows: the context's own object value when set,
  // else the engine's application view, kept in cached value kAppView (a
  // failure as an error value; left as it was without the service).
  const JuxLib::CJuxValue* GetShownObject();
  // The boolean flag of view scope property `id`; blank without the context
  // service.
  JuxLib::CJuxValue GetScopePropertyFlag(std::int32_t id);
  // The customisation dictionary of the control's page or field.
  HRESULT GetCustomization(JuxLib::CJuxValue* customization);
  // The control's own name, appended to its field name.
  void SetControlName(const char* name);

  // ---- The engine's answers under the names the controls' descriptions
  // give them; each on the slot that answers it (h/contract/engineservices.h
  // holds the map). Each fails with E_NOINTERFACE when the site lacks the
  // service and otherwise passes the service's result on.

  // Read-only: the read-only byte of the last reset, or flag bit 3 (which
  // search forms set, so IsQueryContext asks the same).
  bool IsReadOnly() { return IsQueryContext(); }
  // The view scope's property `number` as text (3: the column width of the
  // item being written, 6: whether a list shows its objects' icons); S_OK
  // when the scope has it, 1 (S_FALSE) when not.
  HRESULT GetContextProperty(std::int32_t number, JuxLib::CJuxValue* value);
  // The list display mode of the enclosing scope ("cv", "co", "pg" ...).
  HRESULT GetDisplayMode(JuxLib::CJuxValue* mode);
  // The dictionary the engine keeps for the current view, created empty on
  // first use.
  HRESULT GetViewStore(JuxLib::CJuxValue* store);
  // The engine flag and its value, which an object input hands to its
  // option-list action.
  HRESULT GetEngineFlag(std::uint8_t* flag, JuxLib::CJuxValue* value);
  // Engine variable `name` of caller value `selector` (1 to 3); the peek
  // service is asked of the site for this call only.
  HRESULT PeekVariable(std::int32_t selector, const char* name, JuxLib::CJuxValue* value);
  // The class application value of `key` for `class_object`, blank when
  // none; when the service's result and the status the value carries
  // differ, the value becomes a status value of the result.
  HRESULT GetClassApplication(const JuxLib::CJuxObject& class_object, const JuxLib::CJuxObject& key,
                              JuxLib::CJuxValue* value);
  // The mode the running application gives the request (its enumeration
  // JUX.1.1001.1.156250, the request's first setting value); 0 without the
  // context service or a mode.
  std::int32_t GetApplicationMode();
  // A new content of the current object, or of the current user when the
  // context has none; the status of the new value.
  HRESULT CreateContent(JuxLib::CJuxContent* content);
  // A new aggregate of `type`; the status of the new value.
  HRESULT CreateAggregate(JuxLib::CJuxAggregate* aggregate, const JuxLib::CJuxObject& type);
  // Whether the list being written may be edited: the byte the engine's
  // list output sets for it (its view options hold option 18 and its item
  // is writable); false without the context service or that byte.
  bool IsListEditable();
  // Whether the current view item is a guided tour's stop; false without
  // the context service or an answer.
  bool IsTourStop();
  // The current view item's version flag and value; the service's result,
  // E_NOINTERFACE without it (the outputs then stay as they are).
  HRESULT GetVersionContext(bool* use_version, JuxLib::CJuxValue* version);
  // Makes `selection` (a value list) the selection of the list being
  // written, through the site's edit service fetched into its cache slot.
  HRESULT SetSelection(const JuxLib::CJuxValue& selection);

  // ---- Service getters: release what `slot` holds, then ask the site.
  // E_NOINTERFACE when the slot stays empty.

  HRESULT GetBranchService(ComPtr<IBranchService>& slot);
  HRESULT GetClassAppService(ComPtr<IClassAppService>& slot);
  HRESULT GetColorService(ComPtr<IColorService>& slot);
  HRESULT GetContextService(ComPtr<IContextService>& slot);
  HRESULT GetCustomizeService(ComPtr<ICustomizeService>& slot);
  HRESULT GetEditService(ComPtr<IEditService>& slot);
  HRESULT GetLookService(ComPtr<ILookService>& slot);
  HRESULT GetParentValueService(ComPtr<IParentValueService>& slot);
  HRESULT GetPatchService(ComPtr<IPatchService>& slot);
  HRESULT GetPeekService(ComPtr<IPeekService>& slot);
  HRESULT GetRequestService(ComPtr<IRequestService>& slot);
  HRESULT GetStrBufferService(ComPtr<IStrBufferService>& slot);
  HRESULT GetValueHintServiceEx(ComPtr<IValueHintServiceEx>& slot);
  HRESULT GetDirectoryService(ComPtr<IDirectoryService>& slot);
  HRESULT GetContainerService(ComPtr<IContainerService>& slot);

  // The context service, fetched once; null when the site has none.
  IContextService* ContextService();
  IStrBufferService* StrBufferService();

  // Fields, in the kernel tools' order.
  ComPtr<IUnknown> site;
  ComPtr<IServiceProvider> provider;
  ComPtr<IElementStackService> element_stack;
  ComPtr<IStrBufferService> str_buffer_service;
  ComPtr<IUnknown> reserved_service1;
  ComPtr<IEditService> edit_service;
  ComPtr<IContextService> context_service;
  ComPtr<ICustomizeService> customize_service;
  ComPtr<IValueHintServiceEx> value_hint_service;
  ComPtr<IUnknown> reserved_service2;
  ComPtr<ILookService> look_service;
  ComPtr<IColorService> color_service;
  ComPtr<IUnknown> reserved_service3;
  ComPtr<IBranchService> branch_service;
  ComPtr<IFlagService> flag_service;
  ComPtr<IParentValueService> parent_value_service;
  ComPtr<IValuePathService> value_path_service;
  ComPtr<IRequestService> request_service;
  ComPtr<IDropFlagsService> drop_flags_service;
  ComPtr<IReadValuesServiceEx> read_values_service;
  ComPtr<IClassAppService> class_app_service;
  ComPtr<IDirectoryService> directory_service;
  ComPtr<IAddLocalObjectsService> add_local_objects_service;
  ComPtr<IGetAppViewService> app_view_service;
  ComPtr<IUserAgentInfoService> user_agent_service;
  StrBuffer* str_buffer = nullptr;
  HRESULT str_buffer_status = S_FALSE;  // S_FALSE: not fetched yet
  void* second_buffer = nullptr;
  HRESULT second_buffer_status = S_FALSE;
  const char* name_prefix = nullptr;
  WytGuiBase::AnsiStr prefix_holder;
  WytGuiBase::AnsiStr own_name;
  WytGuiBase::AnsiStr field_name;
  JuxLib::CJuxValue attribute_definition;
  JuxLib::CJuxValue definition_object;
  WytGuiBase::AnsiStr control_name;
  JuxLib::CJuxValue parameters_changed;  // error value S_FALSE after a change
  JuxLib::CJuxDictionary control_parameters;
  JuxLib::CJuxValue dispatcher_url;
  std::int32_t context_number = E_POINTER;
  JuxLib::CJuxTransaction transaction;
  JuxLib::CJuxValue cached_values[10];  // number n at index n - 1
  std::uint8_t edit_byte = 0;
  std::uint8_t query_byte = 0;
  std::uint64_t flag_word = 0;
  // Built by GetCombinedParameters.
  JuxLib::CJuxDictionary combined_parameters;
  bool combined_has_entries = false;

  JuxLib::CJuxValue& CachedValue(int number) { return cached_values[number - 1]; }

 private:
  // Forgets every cached service that does not outlive a change of site.
  void DropSiteServices();
  template <class Service>
  HRESULT GetService(ComPtr<Service>& slot);
  // Fetches `slot` when empty; the service or null.
  template <class Service>
  Service* Cached(ComPtr<Service>& slot);
  HRESULT GetValueHint(JuxLib::CJuxValue* hint);
};
