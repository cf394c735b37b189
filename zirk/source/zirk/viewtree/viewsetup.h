// The set-up record under which a view is built: what the builders read
// while they build (the view processing context, the transaction, the
// object the view is built for, the view's flags) and the two guard lists
// that receive what the build depended on. Least form: the forms complete
// it with what their page builders keep.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "viewtree/guards/viewguard.h"

#include <cstdint>
#include <string>
#include <vector>

class AppView;
class Page;
class CacheAppViewGuard;
struct ViewProcessContext;

struct ViewSetup {
  ViewProcessContext* context = nullptr;
  JuxLib::CJuxTransaction transaction;
  // The view definition and the object the view is built for.
  JuxLib::CJuxObject view_definition;
  JuxLib::CJuxValue owner;
  std::uint32_t flags = 0;
  JuxLib::CJuxValue form_request;
  // The items of the view may be edited (forced by the caller or the
  // definition's editing switch), and the view is a search view (the
  // definition's per-object switch).
  bool editable_items = false;
  bool search_view = false;
  // The guards of the view being built; not owned.
  GuardList* passed = nullptr;
  GuardList* failed = nullptr;

  // ---- What the view cache hands a view it builds (InitAppViewSetup,
  // viewtree/guards/viewbuildrecord.h); the forms give the members their use.
  // The value the cache node keeps and a value of the caller, copied.
  JuxLib::CJuxValue node_value;
  JuxLib::CJuxValue value;
  JuxLib::CJuxValue values;
  // The node's key text as a one-element string list.
  JuxLib::CJuxValue key_texts;
  // The user environment's multilingual switch when the build began.
  std::uint8_t multilingual = 0;
  // The engine's running application; blank when none runs.
  JuxLib::CJuxValue application;
  std::uint32_t number = 0;
  // Start at 1.
  std::uint16_t option_word = 1;
  std::uint8_t option_byte = 1;

  // ---- What a form request sets (the forms' set-up of a form request)
  // A form may supply the view's HTML template; the object-information
  // form of a public page runs without (public/objectinfoform.h).
  bool allow_form_template = false;
  // The form part's template category may be derived from the query
  // (GetTemplateCategory).
  bool category_from_query = false;

  // ---- What the form builders keep
  // Copied from the context; the option templates of forms and views are
  // compiled with.
  std::uint32_t template_option = 0;
  // The base names the item trees gave out (Item::SetNameAndIdentifier),
  // the attribute definitions they are expanding, and the nested objects
  // of item definitions being expanded, outermost first (their ids).
  std::vector<std::string> base_names;
  JuxLib::CJuxValueArray attribute_stack;
  JuxLib::CJuxValueArray expanding_objects;
  // A cached view's "commonattributes" of the request; empty for forms.
  JuxLib::CJuxValue common_attributes;
  // A form request's switch for its page builder, and whether a form may add
  // the attribute pages of the objects on its walk.
  bool request_flag = false;
  bool allow_item_tree = true;
  bool lead_item_tree = false;
  // The explore pages added the page of the object itself.
  bool own_page_added = false;
  // ---- What the explore form pages keep across the explore forms of one
  // build (forms/exploreformpages.h); the pages are the view's, not owned.
  // The pages other builders made for the current form, which placeholder A
  // moves; the pages held back for placeholder B; the page records held back
  // until placeholder A; whether each placeholder was met.
  std::vector<Page*> page_list;
  std::vector<Page*> held_pages;
  JuxLib::CJuxValueArray pending_records;
  bool placeholder_a_done = false;
  bool placeholder_b_done = false;
  // An attribute is placed only once in the view.
  bool no_repeated_attributes = false;
  // The view being built; not owned.
  AppView* app_view = nullptr;
  // The page attribute records the form-page use cases collect; null when
  // none are collected. Not owned.
  JuxLib::CJuxValueArray* pages = nullptr;

  // ---- What the form layout readers keep (forms/layout/formlayout.h)
  // The forms whose layouts are being expanded, outermost first (their ids).
  std::vector<std::int64_t> expanding_forms;
  // All language objects, read on the first label text that names one.
  JuxLib::CJuxValueArray languages;
};

// Builds the pages and items of the view `setup` names into `view`,
// recording the guards of the build into the set-up record's lists. By the
// line's template kind: 16 the pages of an explore form (JUX.1.1.1.2641),
// 17 the page of the form page the set-up's first argument names (none:
// OLE_E_BLANK); any other (5, object information) the pages of the forms
// the kernel chooses along the object's chain (BuildObjectInfoForm). A view
// without display mode takes 1 with view flag 0x1, else 2.
// (forms/buildappview.cpp)
[[nodiscard]] HRESULT BuildAppView(ViewSetup& setup, CacheAppViewGuard& view, std::uint64_t kind);

// Starts `setup` for the build of the view of `definition` (may be blank):
// the context, its transaction, the definition and the passed-guard list;
// the items are editable when `force` is set or the definition's editing
// switch is 1, the view is a search view when its per-object switch is 1;
// the user environment's multilingual switch as the build begins.
// (forms/viewsetupbase.cpp)
void InitViewSetupBase(ViewSetup& setup, ViewProcessContext& context,
                       const JuxLib::CJuxValue& definition, GuardList* passed, bool force);

// Builds the pages and items of the application view object the set-up
// names into `view`, recording the search aspect, the pages' access and
// forms and the multilingual switch as its guards; `flags` are the cache
// line's view flags, `reset` drops the pages left without items and
// `control_owner` (null: the view itself) owns the controls of the view. (forms/buildappview.cpp)
[[nodiscard]] HRESULT ProcessApplicationViewView(ViewSetup& setup, CacheAppViewGuard& view,
                                                 bool reset, AppView* control_owner,
                                                 std::uint32_t flags);

// Reads the set-up's view definition into `view`: the definition and the
// user's language, its editing and per-object switches as values, its
// check of created objects, its two display booleans and two modes (read
// whatever follows); its caption and description texts as templates; its
// help root (as the kernel answers it from the web configuration's),
// recorded as a guard, with the chain of help configurations from it, which
// ends at one met again; its branch definitions, through its branch filter
// when it names one (the filter's answer recorded as a guard); its property
// entries; its target-bound entries with their targets; and a definition
// record per entry aggregate (JuxRef_viewentries, InitDefinitionRecord),
// where a record that cannot be made gives E_FAIL. The first failure ends
// the reading; what was read before stays with the view.
// (forms/viewsetupdefinition.cpp)
[[nodiscard]] HRESULT LoadViewDefinition(ViewSetup& setup, AppView& view);

// The root of `view` once its pages are built: with `reset` the pages
// without items are dropped and freed; the view keeps whether its
// per-object and editing switches are 1, the reference of the set-up's
// object, its definition's linked object and `flags` (with 0x4
// `fixed_value` as its query object) and starts its flag word at 1, or at
// 0x80000000000001 with 0x10; the definition aggregates of the set-up's
// definition (JuxRef_viewdefinitionentries) whose targets match the
// set-up's object become its applying definitions, the field definitions
// that match its active ones, and the property entries whose targets apply
// to the view itself its own properties, each applied; then the items of each page are set up
// (SetupPageItems) until one fails, whose failure is answered.
// `control_owner` (null: the view itself) is to own the controls of the
// view: the view's containers take their owner when a writer creates
// their control, so the build keeps none. (forms/viewsetuproot.cpp)
[[nodiscard]] HRESULT SetupViewRoot(ViewSetup& setup, AppView& view, bool reset,
                                    AppView* control_owner, std::uint32_t flags,
                                    const JuxLib::CJuxValue& fixed_value);

// Sets up each item of `page` with the view's properties, included in the
// page, until one fails; the page's only active item becomes its sole item
// and, without a failure, every item computes its access state.
// (forms/viewsetuproot.cpp)
[[nodiscard]] HRESULT SetupPageItems(ViewSetup& setup, AppView& view, Page& page);

// An entry without targets (JuxRef_branchtargets) matches every object;
// otherwise one of its targets must hold no step name (JuxRef_stepname) and
// an object list (JuxRef_targetobjects) that is empty or holds `object`.
// (forms/viewsetuproot.cpp)
bool TargetsMatchObject(const JuxLib::CJuxAggregate& entry, const JuxLib::CJuxValue& object);

// Records a copy of `guard` in the passed-guard list of the view being
// built; E_OUTOFMEMORY when the copy cannot be made.
template <class G>
[[nodiscard]] HRESULT AddViewGuard(ViewSetup& setup, const G& guard) {
  return setup.passed->Add<G>(guard);
}
