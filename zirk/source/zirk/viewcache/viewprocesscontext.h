// The view processing context, in the least form the application-view cache
// reads: the transaction of the view's generation, the request control and
// the serial of the cache lookup, which the items of a cached view compare
// with the serial of their last preparation so that each is prepared once
// per lookup. View generation completes it.
#pragma once

#include "com/comptr.h"
#include "com/hresult.h"
#include "h/contract/engineservices.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "viewcache/readerrors.h"
#include "wytgui/ansistr.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class APPControl;
class AppView;
class CZIRKControl;
class IControlContainer;
class JseParser;
struct CallRecord;
struct ContainerEntry;
struct ITemplate;
struct ITemplateBranch;
struct NamedControls;
struct IUnknown;
struct ZoomRecord;

// What of the transaction a page carries back: its backup with its changes
// (S3, S4), or, a page of a view whose property flag 67 is set, only its
// variables (S5) in their place.
enum class CarriedTransaction : std::uint8_t { kBackup, kVariables };

struct ViewProcessContext {
  // An empty context, for tests and for the view cache's own lookups.
  ViewProcessContext() = default;
  explicit ViewProcessContext(const JuxLib::CJuxTransaction& transaction)
      : transaction(transaction) {}
  // The context of a view call: `engine` is the call's record, `caller` its
  // data word, `values` the caller's value dictionary, `variables` and
  // `scope` the call's variables, `app` the request adapter (may be null),
  // `index_path` and `overlay_path` the caller's paths and `named` the
  // named controls the caller looks for (may be null). Reads the user's
  // language, the dispatcher options of the request's dispatcher object and
  // sets up the call's parser. (viewcache/viewprocesscontext.cpp)
  ViewProcessContext(const CallRecord* engine, const JuxLib::CJuxTransaction& transaction,
                     const void* caller, const JuxLib::CJuxValue& values,
                     const JuxLib::CJuxValue& variables, const JuxLib::CJuxValue& scope,
                     APPControl* app, const JuxLib::CJuxValue& index_path,
                     const JuxLib::CJuxValue& overlay_path, NamedControls* named);
  // The context of a call without caller paths or named controls (form
  // pages, drop targets, public pages, value views); the same reads.
  ViewProcessContext(const CallRecord* engine, const JuxLib::CJuxTransaction& transaction,
                     APPControl* app, std::intptr_t caller_number, const JuxLib::CJuxValue& values,
                     const JuxLib::CJuxValue& variables, const JuxLib::CJuxValue& scope);
  // The end of the call: the collected objects (`local_objects`) go to the
  // kernel (JUX.1.1001.1.32582 on the current user, parameter 1) when there
  // are any, and every control of `page_elements` is ended
  // (IPageElement::EndPageElement(0, 0)), loses its site and is released. Only the
  // context the call built does this: a copy (a nested view's, a test's)
  // and a moved-from context end nothing. (viewcache/viewprocesscontext.cpp)
  ~ViewProcessContext();
  ViewProcessContext(const ViewProcessContext&) = default;
  ViewProcessContext(ViewProcessContext&&) = default;
  ViewProcessContext& operator=(const ViewProcessContext&) = default;
  ViewProcessContext& operator=(ViewProcessContext&&) = default;

  // Whether this context is the one that ends the call.
  class CallOwnership {
   public:
    CallOwnership() = default;
    CallOwnership(const CallOwnership&) : owner_(false) {}
    CallOwnership(CallOwnership&& other) noexcept : owner_(std::exchange(other.owner_, false)) {}
    CallOwnership& operator=(const CallOwnership&) { return *this; }
    CallOwnership& operator=(CallOwnership&&) noexcept { return *this; }
    bool IsOwner() const { return owner_; }

   private:
    bool owner_ = true;
  };
  CallOwnership call_ownership;

  JuxLib::CJuxTransaction transaction;
  // The request's control; null when the view is generated without one.
  CZIRKControl* control = nullptr;
  std::uint32_t request_serial = 0;
  // The context of the view this one is written inside; null for a view
  // written on its own.
  const ViewProcessContext* outer = nullptr;

  // ---- The view call the context serves (steps/flow/viewcalls.h builds it).
  const CallRecord* call_record = nullptr;
  APPControl* adapter = nullptr;
  // The object the view shows, and the application view that shows it.
  JuxLib::CJuxValue object;
  JuxLib::CJuxValue view;
  // The target of the cached view's line (JUX.1.1001.1.32412) unless the
  // caller set one.
  JuxLib::CJuxValue view_target;
  // The caller's data pointer of the call record.
  const void* data = nullptr;
  // The local variables of the calling step: on the step engine's road its
  // scope dictionary (the zoom stack, list selections, "sys_refresh").
  JuxLib::CJuxValue variables;
  // The caller's values: on the step engine's road the run's state
  // dictionary ("sys_..." engine variables, "sys_states", the flags the
  // steps leave for the page such as "sys_isswitchout"), which the state
  // save carries as S2.
  JuxLib::CJuxValue parameters;
  // The running step's index path (cut to its depth) and overlay path.
  JuxLib::CJuxValue index_path;
  JuxLib::CJuxValue overlay_path;
  // The thread's engine service object while the call runs; not held.
  IUnknown* engine_service = nullptr;
  // The query mode a posted view is read with, and the query text of a
  // search view (SetContextQueryText, viewcache/contextquerytext.h).
  std::uint8_t query_mode = 0;
  std::string query_text;
  // Set by the read of a value that differs from the one it replaces: the
  // warnings of this read are shown again even when the user saw them.
  bool force_warnings = false;
  // The request query of the page ("ax=<object>&<arguments>").
  std::string request_query;
  // The row state of the innermost zoom level (GetZoomRowState).
  std::int64_t zoom_row_count = 0;
  std::int64_t zoom_row_index = 0;
  // The innermost zoom level (LoadZoomState): the caller's parsed record
  // (null without a zoom), its list object and whether it is read-only.
  const ZoomRecord* zoom = nullptr;
  JuxLib::CJuxValue zoom_object;
  bool zoom_read_only = false;
  // The text of the failure a page reports.
  std::string result_text;
  // The two lists of the view's zoom target, read with the target; empty
  // while none is read.
  JuxLib::CJuxValue zoom_path;
  JuxLib::CJuxValue zoom_list;
  // The access mode of each class asked for (steps/engineutilities/accessmode.h), by the
  // class's id.
  std::map<std::int64_t, std::int64_t> class_access_modes;

  // ---- What the context reads of the request and the user
  // Fills an unset `value` with the request's serial-context value (the
  // theme the request shows; APPControl::GetSerialContextValue).
  void FillSerialContextValue(JuxLib::CJuxValue& value) const;
  // The text (JUX.1.1001.1.91420) of the first target entry
  // (JUX.1.1001.1.116517) of kind `kind` (JUX.1.1001.1.116516) of the
  // request's theme, else of its base themes (JUX.1.1001.1.91416) in turn,
  // each theme once; blank when none has one. (viewcache/themetargettext.cpp)
  JuxLib::CJuxValue FindTargetText(std::int64_t kind) const;
  // The user's setting (JUX.1.1001.1.91432) for `object` in this context's
  // application view: of the user environment's view settings
  // (JUX.1.1001.1.91433) those of the view (JUX.1.1001.1.91430) are kept on
  // the first call; the one of the object (JUX.1.1001.1.91431) answers.
  // Blank when there is none. (viewcache/userviewsetting.cpp)
  JuxLib::CJuxValue FindUserViewSetting(const JuxLib::CJuxValue& object);
  JuxLib::CJuxValue user_view_settings;
  bool user_view_settings_read = false;

  // ---- Zoom entries (viewcache/zoomentries.cpp)
  // The zoom path and zoom list both hold entries.
  bool HasZoomTargets() const;
  // By the zoom state (viewcache/zoomstate.h) of the variables, with n rows
  // and row i shown: a next row (n > 0 and i < n - 1), a previous one
  // (n > 0 and i > 0).
  bool HasNextZoomEntry() const;
  bool HasPreviousZoomEntry() const;

  // ---- The views' state dictionaries (viewcache/statedictionary.cpp)
  // The state dictionary of the item `ident` (the identification text of
  // an item) in the state dictionary of this context's view: found in the
  // engine variables' "sys_states" under the view's settings key, else in
  // the user environment's settings "ox", else new; an item's entry that is
  // no dictionary is replaced by an empty one after a trace (event 101)
  // naming `ident` and `attribute_definition`. The answer is private (split)
  // and stored back. The first failure.
  [[nodiscard]] HRESULT GetStateDictionary(std::string_view ident,
                                           const JuxLib::CJuxObject& attribute_definition,
                                           JuxLib::CJuxDictionary* answer);
  // The view's state dictionary once found, and the user environment's
  // settings dictionary once loaded; blank before.
  JuxLib::CJuxValue view_states;
  JuxLib::CJuxValue user_settings;

  // ---- The application state that leaves with the answer
  // (viewcache/statesave.cpp)
  // Freezes the running application into the state parts, each made only
  // while empty (the changes S4 and variables S5 anew on every call that
  // does not skip them):
  //   S1 the index path "3_0_12"; S2 the backup of `parameters` after its
  //   "sys_swcreq" names the components the state was made with; S3 the
  //   transaction's backup; S4 "#" and what follows the first "#" of S3;
  //   S5 the backup of {"txvars", "txisclone"} when the transaction has
  //   variables to carry or is a clone.
  // The request object keeps a copy of S3 as made, and the keys of the
  // service's entries of S3 and S4, for the answer to drop when the page
  // never reaches the client (entry/requestroad/requestanswer.h).
  // With a state service configured S2, S3 and S4 are stored there and
  // become "AppState:" references; a part whose store fails stays
  // serialised (one kernel event kStateFallbackEvent per call). Every part
  // is then tagged for the page in `tagged_state`, all under one page id.
  // Only the parts the page carries are tagged and named in S1 (`carried`),
  // since the restore refuses a post that lacks a part S1 names.
  // The first failure of making S2 to S5; the state service never fails it.
  [[nodiscard]] HRESULT FixState(bool skip_transaction_parts,
                                 CarriedTransaction carried = CarriedTransaction::kBackup);
  // S1 to S5 as made: serialised text or a state-service reference.
  std::array<std::string, 5> state;
  // The same parts tagged (state/pagestatetag.h); empty for an empty part.
  std::array<std::string, 5> tagged_state;
  // The page id of this answer's parts; made by the first FixState.
  std::string state_page_id;
  // The running application and the step objects of the running frames;
  // the requirement text names their components.
  JuxLib::CJuxValue application;
  std::vector<JuxLib::CJuxObject> step_chain;

  // ---- What the engine service object reads for the control being
  // written (entry/engineservices/engineviewservice.h)
  // The kernel runtime start's result of the use case that built the context.
  std::int32_t runtime_handle = 0;
  // The three values the view use case passed in (peek kinds 1 to 3).
  std::array<JuxLib::CJuxValue, 3> caller_values;
  // The position of the control being written in the page tree.
  static constexpr std::uint32_t kMaxIndexEntries = 128;
  std::array<std::uint32_t, kMaxIndexEntries> index_entries{};
  std::uint32_t index_count = 0;
  // The two value slots a control reads of its context, and the flag: the
  // editable-list byte the list output sets for each list it writes.
  JuxLib::CJuxValue context_value_a;
  JuxLib::CJuxValue context_value_b;
  std::uint8_t context_flag = 0;
  // The customisation dictionary, made on first use.
  JuxLib::CJuxValue custom_dictionary;
  // The controls to end with the context, each once, in registration order:
  // those that took the request's transaction or its response buffer while
  // they were written (`current_writer`).
  std::vector<ComPtr<IPageElement>> page_elements;
  // Objects the context hands to the kernel when it ends.
  JuxLib::CJuxValueArray local_objects;

  // ---- Control creation (viewtree/controldefinitions/cachedcontrollookup.h)
  // The control cache's entry being built, which collects the controls
  // created meanwhile; not held, null outside a creation.
  ContainerEntry* current_entry = nullptr;
  // Every control is made anew and kept by no control cache.
  bool no_control_cache = false;

  // ---- What the view tree's nodes read and write while they are written
  // (viewtree/)
  // The dictionary of the current variable scope; blank when the scope is
  // the engine variables themselves.
  JuxLib::CJuxValue scope;
  // Reads the variable `name` of `variables`, else (when `variables` does
  // not hold the name and `scope` is a dictionary) of `scope`, as
  // LookupScopeEntry does: its result (S_FALSE for a name neither holds,
  // OLE_E_BLANK for an unset entry). (viewcache/contextvariables.cpp)
  [[nodiscard]] HRESULT GetVariable(const char* name, JuxLib::CJuxValue* value) const;
  // Sets the variable `name` of `variables`, and with `also_in_scope` of a
  // `scope` dictionary that has entries too; `type_or_attribute`, when set,
  // is recorded for the entry; `strip_contents` removes the contents of
  // content values first. The result of writing `variables`.
  [[nodiscard]] HRESULT SetVariable(const char* name, const JuxLib::CJuxValue& value,
                                    const JuxLib::CJuxObject& type_or_attribute = {},
                                    bool also_in_scope = false, bool strip_contents = false);
  // The current value of the call, the dictionary of the current values and
  // the dictionary behind it; the value kind (7 for a page part written
  // for a control-id-prefixed answer).
  JuxLib::CJuxValue current_value;
  JuxLib::CJuxValue current_dictionary;
  JuxLib::CJuxValue fallback_dictionary;
  std::int32_t value_kind = 0;
  // The template branch interface of the current control scope; not held.
  ITemplateBranch* current_template_branch = nullptr;
  // The identifier path of the item whose index path is looked for, and the
  // index path found for it ("3_0_12"; PushPathIndex).
  std::string target_identifier;
  bool target_found = false;
  std::string found_target_path;
  // The value the flat-entry writer hands to the zoom stack and takes back.
  JuxLib::CJuxValue zoom_value;
  // Moves `value` into `zoom_value`, releasing the old one; `value` is left
  // unset. (viewtree/item/scopeoperations.cpp)
  void MoveZoomValueIn(JuxLib::CJuxValue& value);
  // The UI path of the control being written: the chain of attribute steps
  // that, with the row indices of `ui_path_indices`, leads from the item's
  // object to the value the control shows inside it
  // (viewtree/evaluation/uipathattributes.h); and the kind of the branch it
  // came with, a zoom branch's naming no attribute of the item's own.
  JuxLib::CJuxValue ui_path;
  std::int32_t ui_path_kind = 0;
  // The zoom row the request addresses (null: none), the zoom-in target
  // and the zoom level of the written item.
  const void* zoom_row = nullptr;
  JuxLib::CJuxValue zoom_target;
  bool zoom_level = false;
  std::string zoom_level_field_id;
  // The caption of what a zoomed view shows (" / "-joined item captions)
  // and whether a flat item writes more than one entry (the form writers).
  WytGuiBase::AnsiStr caption_text;
  bool multi_entry = false;
  // The dispatcher's option list (enumeration values).
  JuxLib::CJuxValueArray dispatcher_options;
  // The dispatcher's options list `option`. (viewcache/viewprocesscontext.cpp)
  bool HasDispatcherOption(std::int64_t option) const;
  // Control ids of grid cells come from the index path; the sixth flag
  // byte of the context (flag bit 50 of the scopes).
  bool generated_ids = false;
  bool sixth_flag = false;
  // The view shows a search result, and the current branch adds to one
  // (lists/columns/searchresultview.h sets both).
  bool search_result = false;
  bool add_to_search_result = false;
  // A posted view is being read back (posted/readvalues.h, for the read),
  // with the attribute definitions of the items read so far: while both
  // are set a list takes the columns its settings dictionary kept when the
  // page was written instead of deciding them again (lists/columns).
  bool read_back = false;
  JuxLib::CJuxValueArray read_values;
  // The display kinds lists may take (enumerations, lists/columns), and
  // whether the view may edit a list in place and does.
  JuxLib::CJuxValueArray permitted_display_kinds;
  bool inplace_permitted = true;
  bool inplace_state = false;
  // The request's "pt" flag, read once (IsPtRequest): -1 not read yet.
  std::int8_t pt_request = -1;
  // The step-language parser of the call; not held (`call_parser` holds the
  // one the call's constructor set up).
  JseParser* parser = nullptr;
  // Decides a page condition given as an object: `fallback` unless the
  // user environment's entry for the current item names the condition
  // object, whose boolean then decides. The status of reading the user
  // environment. (viewcache/conditionobject.cpp)
  [[nodiscard]] HRESULT EvaluateConditionObject(bool* out, const JuxLib::CJuxObject& condition,
                                                bool fallback);

  // ---- evaluation
  // What the control scope of an expression reads (viewtree/evaluation/controlscope.h).
  // The item a control is being written for, when there is one: its
  // object, whether it is edited and whether it is a query (search) item.
  struct CurrentItem {
    bool present = false;
    JuxLib::CJuxValue object;
    bool edit = false;
    bool query = false;
  };
  CurrentItem current_item;
  // The edit-common, calculated-cell-edit and calculated-widget bytes.
  bool edit_common = false;
  bool calc_cell_edit = false;
  bool calc_widget = false;
  // The value of a view of one attribute; blank otherwise.
  JuxLib::CJuxValue single_attribute_value;
  // The context object of the control being written; unset when none.
  JuxLib::CJuxValue context_value;
  // The row indices the client reports for `ui_path`.
  JuxLib::CJuxValue ui_path_indices;

  // ---- The trail and the compared objects (viewtree/history/breadcrumb.h,
  // viewtree/history/comparedobjects.h)
  // The trail of BreadcrumbEntry aggregates, built once per context: empty
  // until `breadcrumb_built`.
  JuxLib::CJuxValueArray breadcrumb;
  bool breadcrumb_built = false;
  // The trail ends on an object shown without a view, and no view was asked
  // to open.
  bool plain_object = false;
  // A comparison view's objects and the prefix shown above each, in order.
  JuxLib::CJuxValueArray compared_objects;
  JuxLib::CJuxValueArray compared_prefixes;
  // Builds the trail once per context (viewtree/history/breadcrumb.h).
  [[nodiscard]] HRESULT BuildBreadcrumb(const JuxLib::CJuxValue& state_dictionary, bool update);
  // Drops or empties the trail's last entry, or shows it through a view
  // (viewtree/history/breadcrumb.h).
  [[nodiscard]] HRESULT TrimLastBreadcrumbEntry();
  [[nodiscard]] HRESULT SetLastBreadcrumbView(const JuxLib::CJuxValue& view,
                                              const JuxLib::CJuxValue& page,
                                              const JuxLib::CJuxValue& text);
  // The context object, and a comparison view's objects and their prefixes
  // (viewtree/history/comparedobjects.h).
  [[nodiscard]] HRESULT SetObject(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT LoadCompareObjects(const char* name);
  [[nodiscard]] HRESULT BuildCompareObjectPrefixes();

  // ---- View guards and building records (viewtree/guards/viewguard.h,
  // viewtree/guards/namedcontrol.h)
  // What the form guard found for the controls to read (its kept value 8);
  // blank while none.
  JuxLib::CJuxValue form_result;
  // The named controls the caller hands in; null when it hands in none.
  NamedControls* named_controls = nullptr;

  // ---- The open page of the view (viewtree/openpage/openpage.h)
  // The application view being processed; not held.
  AppView* app_view = nullptr;
  // The attribute the request zooms to ("mosk_attrdef"); blank while none.
  JuxLib::CJuxValue zoom_attribute;
  // Takes "mosk_attrdef" of the variables (else of the scope) as the zoom
  // attribute, and as the zoom-in target too when "mosk_iszoomin" is an
  // integer, enumeration or boolean reading true; another "mosk_iszoomin"
  // leaves the target. S_OK. (viewcache/zoomtarget.cpp)
  [[nodiscard]] HRESULT ReadZoomTarget();
  // The first visible page opens where the trail's last entry would
  // otherwise be trimmed.
  bool first_page = false;

  // ---- Control containers and writer scopes (viewtree/vc.h)
  // The interface of the innermost writer scope and the template of its
  // control (the template branch is `current_template_branch`); not held.
  IUnknown* current_writer = nullptr;
  ITemplate* current_template = nullptr;
  // The container whose control is being made; not held.
  IControlContainer* current_container = nullptr;

  // ---- The page pipeline (generation/pipeline/appviewpage.h)
  // The item preparation reached the zoom target.
  bool zoom_found = false;
  // The focus value that follows `current_value`: consumed by the first
  // page header written after it was set.
  JuxLib::CJuxValue focus_value;
  // The view being written is the special view JUX.1.1001.1.439220, the
  // fed-list view: the call asks for the list of the attribute its parameter
  // "attrdef" names, and such a list shows the columns its user keeps for
  // that attribute and the current object (lists/columns).
  bool special_view = false;
  // The page is written without input fields, whatever the view says.
  bool no_edit = false;
  // The parent types the context object was opened under; blank while the
  // kernel named none.
  JuxLib::CJuxValue parent_types;

  // ---- The page's navigation (AppView::PreparePages)
  // The page preparation handled a navigation: the user's hidden pages are
  // not applied to this page.
  bool navigation = false;
  // Bit 1 of the view's option word (its mandatory rules are not
  // evaluated), and the view is a portal.
  bool view_option = false;
  bool portal = false;
  // The attributes a view of exclusion mode 1 hides.
  JuxLib::CJuxValueArray excluded_attributes;
  // A prepared item is edited in place by its control.
  bool inline_edit = false;
  // The configured access keys the view's branches hold, copied from the
  // view.
  std::vector<WytGuiBase::AnsiStr> access_keys;
  // The pages' conditions are evaluated in the next preparation (which
  // clears the flag), and a shown page is a special form page
  // (JUX.1.1.1.18836).
  bool page_condition = false;
  bool special_page = false;
  // The counter value, 0 after a preparation.
  JuxLib::CJuxValue counter_value;

  // ---- Page generation support (generation/)
  // The first of the context's flag bytes: a titled view of mode 5 sounds
  // only while it is clear.
  std::uint8_t first_flag = 0;
  // The result texts 1 to 6 of the page generation, and its focus field and
  // focus mode.
  std::array<WytGuiBase::AnsiStr, 6> result_texts;
  WytGuiBase::AnsiStr focus_field;
  WytGuiBase::AnsiStr focus_mode;
  // The first two read-error lists of a posted view; unset while none.
  JuxLib::CJuxValue read_errors_a;
  JuxLib::CJuxValue read_errors_b;
  // The read errors of the posted view, written with the page's messages.
  ReadErrorLists read_errors;
  // `zoom_target` holds a value: of tags 1 to 125 immediate or with a
  // payload, or a value array. (viewcache/viewprocesscontext.cpp)
  bool HasValue() const;
  // The request behind the adapter (its bound child when there is one) is a
  // page load (request kind 1); false without a request.
  // (viewcache/viewprocesscontext.cpp)
  bool IsPlainRequest() const;
  // Makes `value` the current value (unless it is that very value) and the
  // call-context mode of the transaction. (generation/pagesupport/focusmode.cpp)
  void SetCurrentValue(const JuxLib::CJuxValue& value);
  // The focus field ("sys_focusfield") and the focus mode: the reference of
  // `focus_value` in the focus enumeration (JUX.1.1001.1.156361), or of its
  // value 10 when not `enabled` or the field is "nofocus". S_OK.
  // (generation/pagesupport/focusmode.cpp)
  [[nodiscard]] HRESULT SetFocusMode(bool enabled, const JuxLib::CJuxValue& focus_value);

  // ---- What a view call's constructor reads (viewcache/viewprocesscontext.cpp)
  // The caller's number (the second constructor's caller word).
  std::intptr_t caller_number = 0;
  // The current user's language when the call began.
  JuxLib::CJuxObject user_language;
  // The view object: the dispatcher object of the request behind `adapter`;
  // blank without one. The dispatcher options are its.
  JuxLib::CJuxObject view_object;
  // The parser over the call's variables and scope; copies share it.
  std::shared_ptr<JseParser> call_parser;
};

// The user environment's settings dictionary (JUX.1.1001.1.32523), read once
// into `user_settings`; a new empty dictionary when it has none.
// (viewcache/statedictionary.cpp)
const JuxLib::CJuxValue& LoadUserEnvironmentDictionary(ViewProcessContext& context);
// Sets each entry of `source` into `target`; an entry holding a dictionary
// whose key `target` also has merges into the target's dictionary (made
// private) one level deeper. Depth 0 merges nothing; the first failure.
// (viewcache/statedictionary.cpp)
[[nodiscard]] HRESULT MergeDictionaryDeep(JuxLib::CJuxDictionary& target,
                                          const JuxLib::CJuxDictionary& source, int depth);

// The object variable `name` of the context's parameters; when missing or a
// ghost object, of its engine variables. Blank when neither holds one.
JuxLib::CJuxObject GetObjectVariable(const ViewProcessContext& context, const char* name);
// The text variable `name` the same way, then of its scope (a view answered
// in place reads the request's variables before the step's); a blank value
// falls back too.
JuxLib::CJuxValue GetStringVariable(const ViewProcessContext& context, const char* name);
// The object the view's page shows: the call's object; an application
// started without one shows the object it was called on, the context object
// of the variables.
JuxLib::CJuxValue GetPageObject(const ViewProcessContext& context);
