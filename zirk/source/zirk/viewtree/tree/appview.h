// AppView: the view of one view step of an application, the root of a view
// tree. It is a view scope that owns the pages (tabs) of the view, each
// owning its items and nested pages, and the control containers of the
// page-level controls: the page document, a flat view, a task pane, an
// in-place area, a portal and a stack dashboard.
//
// Built either on the caller's stack for one request or as part of a cached
// view; its scope is reset before each use in a request.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "language/texts/htmltemplate.h"
#include "viewtree/branches/accesskeys.h"
#include "viewtree/explanations/explanationset.h"
#include "viewtree/item/itemcontainer.h"
#include "viewtree/setup/templatetext.h"
#include "viewtree/templatebranch.h"
#include "viewtree/tree/fieldlocator.h"
#include "viewtree/tree/page.h"
#include "viewtree/tree/valueviewcache.h"
#include "viewtree/tree/viewbranch.h"
#include "viewtree/tree/viewcontrolevent.h"
#include "viewtree/tree/viewdefinitionrecord.h"
#include "viewtree/tree/viewmanager.h"
#include "viewtree/vc.h"
#include "wytgui/ansistr.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct ViewProcessContext;

struct OpenPageChoice;
struct OpenPageOptions;

class AppView : public ViewManager {
 public:
  // (viewtree/tree/appview.cpp)
  AppView();
  ~AppView();

  // ---- Pages; owned
  WytGuiBase::PtrStore<Page> pages;
  // The object of the page the request opens (GetOpenPage); blank while
  // none is open.
  JuxLib::CJuxValue current_page;

  // ---- The view definition
  JuxLib::CJuxValue view_definition;
  // Bits 0x1, 0x4, 0x10, 0x20 and 0x80 are read.
  std::uint32_t options = 0;
  // The definition is of class JUX.1.1001.1.32498 (portal), of class
  // JUX.1.1001.1.32495 (value view).
  bool portal = false;
  bool value_view = false;
  // The view is written without a flat view (and so without a task pane).
  bool no_flat_view = false;
  // The containers that write one value as a document of its own, bounded.
  ValueViewCache value_views;
  bool context_lookup = false;
  JuxLib::CJuxValue second_setup_value;
  // JUX.1.1001.1.32426.
  bool check_created = false;
  // ---- What LoadViewDefinition reads besides (forms/viewsetupdefinition.cpp)
  // The user's language when the view was built; the definition's
  // per-object switch (JUX.1.1001.1.32419) as a value, the one beside the
  // editing switch above; its two display booleans (JUX.1.1001.1.32421,
  // 32422) and its display mode (JUX.1.1001.1.91422) with the second mode
  // (JUX.1.1001.1.156250).
  JuxLib::CJuxValue language;
  JuxLib::CJuxValue per_object_value;
  bool show_object = false;
  bool show_class = false;
  JuxLib::CJuxValue display_mode;
  JuxLib::CJuxValue second_mode;
  // The definition's description text (JUX.1.1001.1.32420) as a template;
  // its caption (JUX.1.1.1.127) is `caption_template`.
  HtmlTemplate description_template;
  // The definition's branch definitions (JUX.1.1001.1.32413) as its branch
  // filter (JUX.1.1001.1.91414) answers them; the template branches keep
  // the definition's own list, whose positions name posted branches.
  JuxLib::CJuxValueArray field_definitions;
  // The target-bound entries of the definition (JUX.1.1001.1.32510), each
  // with its targets.
  struct TargetBoundEntry {
    JuxLib::CJuxValue entry;
    JuxLib::CJuxValueArray targets;
    std::uint32_t target_count = 0;
  };
  std::vector<TargetBoundEntry> target_entries;
  // ---- What SetupViewRoot sets (forms/viewsetuproot.cpp)
  // The per-object and editing switches are 1; the definition's linked
  // object (JUX.1.1001.1.156235); the field definitions whose targets match
  // the view's object.
  bool search_view = false;
  bool editing = false;
  JuxLib::CJuxValue linked_object;
  JuxLib::CJuxValueArray active_field_definitions;
  JuxLib::CJuxValue tab_option;
  // A copy of option bit 0x1.
  bool explore = false;
  // Each attribute is shown once on the view: the attributes shown so far
  // in this request, emptied when the view is prepared
  // (lists/preparation/itempreparation.cpp).
  bool unique_attributes = false;
  JuxLib::CJuxValueArray shown_attributes;
  bool prepare_all = false;
  // The view's exclusion mode: the integer 1 hides the context's excluded
  // attributes and leaves their changeable rules unevaluated.
  JuxLib::CJuxValue exclusion_mode;
  bool ExcludesAttributes() const {
    return JuxLib::HasValue(exclusion_mode) && exclusion_mode.ToInteger() == 1;
  }

  // ---- What each preparation sets back (lists/preparation/preparepages.cpp)
  // Two marks of a change the view notes: the change is forgotten when the
  // view is prepared again.
  struct ChangeMarker {
    bool present = false;
    bool changed = false;
  };
  std::array<ChangeMarker, 2> change_markers;
  // Values the view caches while one page is written, blank (OLE_E_BLANK)
  // again before the next.
  struct CachedValues {
    JuxLib::CJuxValue first;
    JuxLib::CJuxValue second;
  };
  std::vector<CachedValues> cached_values;
  // The access keys the view's branches hold, settled again when a branch's
  // shown state changes.
  AccessKeys access_keys;
  // What the view's writing is asked to find: where its fields are
  // (viewtree/tree/fieldlocator.h).
  std::vector<FieldLocator> field_locators;

  // ---- Texts of the view
  WytGuiBase::Queue captions;
  WytGuiBase::Queue titles;
  WytGuiBase::Queue help_entries;
  WytGuiBase::AnsiStr help_text;
  bool help_rendered = false;

  // ---- State the view preparation and the page generation fill
  JuxLib::CJuxValue mode_value;
  JuxLib::CJuxValue answer_value;
  // Values of properties 45, 46 and 51.
  JuxLib::CJuxValue property45;
  JuxLib::CJuxValue property46;
  double property51 = 0;
  // Properties 11, 18 and 65 and the two texts of property 15.
  bool property11 = false;
  bool property65 = false;
  WytGuiBase::AnsiStr property15_text;
  WytGuiBase::AnsiStr property15_second_text;
  ExplanationSet explanations;
  ExplanationSet saved_explanations;
  std::vector<ViewControlEvent> control_events;
  // The set-up value of option 0x4, the query object.
  JuxLib::CJuxValue query_object;
  // The definition aggregates of the view's definition that apply to the
  // object the view is built for (SetupViewRoot, viewtree/viewsetup.h).
  JuxLib::CJuxValueArray applying_definitions;
  // The objects the view's forms were chosen with: the object's attribute
  // list and its aspect chain, or an explore form's own list
  // (forms/exploreformpages.h, forms/buildappview.cpp).
  JuxLib::CJuxValueArray view_objects;
  // The first form's say on showing each attribute once (JUX.1.1.1.17604);
  // blank until a form gave it.
  JuxLib::CJuxValue form_unique_attributes;
  // The label attributes a view of an object names: the class label
  // (JUX.1.1.1.83) for a search view, the class and address labels
  // (JUX.1.1.1.2395) for a common view (forms/buildappview.cpp).
  JuxLib::CJuxValueArray label_attributes;
  // What the kernel's form lookup answered besides the form, for the forms
  // of an object's walk: its first value, the last form's; its second, each
  // form's that gave one (forms/objectinfoforms.cpp).
  JuxLib::CJuxValue form_value;
  JuxLib::CJuxValueArray form_list;
  // A record per entry aggregate of the definition (JuxRef_viewentries,
  // LoadViewDefinition); owned.
  WytGuiBase::PtrStore<ViewDefinitionRecord> definition_records;
  JuxLib::CJuxValueArray task_values;
  JuxLib::CJuxValue task_value;
  // The methods of the target that judge a posted view's values, each
  // handed the validation object (posted/validationmethods.h). No attribute
  // of the view definition names them yet: empty unless set.
  JuxLib::CJuxValueArray validation_methods;
  JuxLib::CJuxValue validation_object;
  JuxLib::CJuxValue extra_task_value;
  bool store_branch_values = false;
  std::uint16_t word = 0;

  // ---- The page-level containers, in this order
  VCDocumentWriter document;
  VCFlatViewWriter flat_view;
  VCTaskWriter task;
  VCInplaceWriter inplace;
  VCXPortal portal_writer;
  VCStackDashboard stack_dashboard;

  // ---- The four branch records of the view's own branches (kind 0)
  std::array<TemplateText, 4> branches;
  // The view's template branches, one per branch definition of the view in
  // the order of its definitions, each under its position there as branch
  // id (the id a posted branch names); owned.
  WytGuiBase::PtrStore<TemplateBranch> template_branches;

  // ---- The property entries of the view's definition, which the property
  // lists of its items share (each item keeps those whose targets name it);
  // owned
  WytGuiBase::PtrStore<ItemProperty> definition_properties;

  // ---- The per-attribute control containers the form writers create;
  // owned
  WytGuiBase::PtrStore<VCControlWriter> attribute_writers;

  // ---- records
  // The configuration objects under which the explanations of the view's
  // pages are collected (the view record's help roots).
  JuxLib::CJuxValueArray explanation_roots;

  // ---- lookup
  // The caption of the view, rendered from its template on first request
  // and kept with the view. Null (no text at all) for a context written
  // inside another view's context, which shows its own caption.
  // (viewtree/lookup/appviewcaption.cpp)
  WytGuiBase::AnsiStr GetCaptionText(const ViewProcessContext& context);
  // Renders the caption once; the rendering's result, S_OK when it was
  // rendered before or the context is an inner one.
  [[nodiscard]] HRESULT RenderCaption(const ViewProcessContext& context);
  // The view's template: its definition's caption, which a view of an
  // object takes from its first form with a template (JUX.1.1.1.3539) and
  // keeps when none has one (forms/buildappview.cpp).
  HtmlTemplate caption_template;
  WytGuiBase::AnsiStr caption_text;
  bool caption_rendered = false;

  // The id of the first branch named `name`, byte for byte; 0 when none is.
  // A posted branch reference that is no number names its branch so.
  // (viewtree/lookup/appviewbranches.cpp)
  std::int32_t GetBranchId(std::string_view name) const;
  // `out` becomes the values of the branches, in list order.
  JuxLib::CJuxValueArray& GetBranchValues(JuxLib::CJuxValueArray& out) const;
  std::vector<ViewBranch> branch_list;

  // What the checks of the view's pages read: the definition's record (null
  // when the definition has none, which checks every page) and the view's
  // boolean handed to each check.
  const ViewDefinitionRecord* definition_record = nullptr;
  JuxLib::CJuxValue page_check_value;

  // ---- Page generation (generation/pagesupport/pagechecks.cpp)
  // The answer mode the page is written with: the view's answer value, else
  // the request's, else 20 for a view of mode 5; 40 whenever the context
  // zooms in.
  std::int32_t GetAnswerMode(const ViewProcessContext& context) const;

  // ---- The open page, the current item and the hidden pages
  // Option bit: the only active item of a container may become its focus.
  static constexpr std::uint32_t kOnlyActiveItemFocus = 0x1;
  // Chooses the page the request opens and the pages shown as tabs, and
  // keeps the view's state ("openview", "opentab") and the trail's last
  // entry in step with the choice; a changed view applies its properties
  // again. The last page check's result, or that of the properties.
  // (viewtree/openpage/openpage.cpp, see viewtree/openpage/openpage.h)
  [[nodiscard]] HRESULT GetOpenPage(ViewProcessContext& context,
                                    const OpenPageOptions& open_options, OpenPageChoice& choice);
  // The item of `container` a command acts on: its focus item when one
  // child takes input (with `require_writable` only a writable
  // multiple-value item of an object or aggregate attribute); else, under
  // kOnlyActiveItemFocus, the only active child, or with `allow_first` the
  // first active child, else the child at the container's count. Null
  // otherwise. (viewtree/openpage/currentitem.cpp)
  Item* SelectCurrentItem(ItemContainer* container, bool require_writable, bool allow_first) const;
  // The page objects the user hid ("hiddenviews" of the view's state), a
  // page built from a form standing for its form. A conditional page that
  // is no form page clears them. With fewer than
  // `visible_count` of them, `count` is raised by each unconditional page
  // hidden; else, when every conditional page is hidden, the last of them
  // is shown again and the shorter list stored. (viewtree/openpage/hiddenviews.cpp)
  JuxLib::CJuxValueArray GetHiddenViews(ViewProcessContext& context, std::uint32_t visible_count,
                                        std::uint32_t& count);
};
