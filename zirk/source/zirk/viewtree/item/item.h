// Item: one field or container of a page: it shows an attribute (or a fixed
// value) of the current object through a control, or groups child items.
// Every item is a view scope; what it does not hold itself (a value slot,
// a context value) it asks its parent item for.
//
// An item owns its child items (deleted through the virtual destructor),
// its pages, its containers with their interfaces, its parsed expressions,
// texts and values. Branch entries and property entries belong to the
// field definition.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "juxlib/transaction.h"
#include "language/texts/attributepath.h"
#include "language/texts/htmltemplate.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/explanations/explanationset.h"
#include "viewtree/item/itemcontainer.h"
#include "viewtree/item/itemloadchecks.h"
#include "viewtree/item/itemsetuprecord.h"
#include "viewtree/lists/formviews.h"
#include "viewtree/templatebranch.h"
#include "viewtree/tree/viewmanager.h"
#include "viewtree/vc.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ColumnItem;
class Item;
class Page;
struct ControlParameter;
struct FormCell;
struct FormReader;
struct PostedRowCursor;
struct ItemPreparation;
struct ItemDefinitionRecord;
struct ObjectTreeNode;
struct QueryTextTerms;

// What Item::Setup sets an item up from: the field definition and what the
// parent hands down. Nothing is owned.
struct ItemSetupArguments {
  ViewProcessContext* context = nullptr;
  // The field definition (its record of the view's set-up) and the
  // parent's container context.
  const ItemDefinitionRecord* definition_record = nullptr;
  const void* container_context = nullptr;
  const void* pass_through = nullptr;
  JuxLib::CJuxTransaction transaction;
  // The definition's branch entries, property entries and control
  // parameters.
  const WytGuiBase::LinkedList<TemplateBranchEntry*>* branch_entries = nullptr;
  const WytGuiBase::LinkedList<ItemProperty*>* properties = nullptr;
  const WytGuiBase::LinkedList<ControlParameter*>* control_parameters = nullptr;
  bool flag1 = false;
  bool flag2 = false;
  // ---- The parent
  WytGuiBase::AnsiStr parent_identifier_path;
  WytGuiBase::AnsiStr parent_reference_path;
  Item* parent = nullptr;
  JuxLib::CJuxObject parent_definition;
  const WytGuiBase::LinkedList<ItemProperty*>* parent_properties = nullptr;
  std::uint32_t parent_definition_flags = 0;
  WytGuiBase::LinkedList<TemplateBranchEntry*>* parent_entries = nullptr;
  // The item whose lists are copied; null for a set-up from the definition.
  Item* source = nullptr;
};

// How Item::SetupFromCell takes a cell: a list column's cell, with the
// cell's changeable and mandatory rules, a search column.
struct CellSetupFlags {
  bool cell_flag = false;
  bool rules = true;
  bool search_column = false;
};

// How Item::WriteTemplateBranches walks a list of branches.
struct TemplateBranchWalk {
  // Each branch carries its access key and key modifiers.
  bool with_key = false;
  // The first default branch is held back, written last and left open:
  // the caller ends it (DetachControl) once it has written what the branch
  // wraps.
  bool defer_default = false;
  // Default branches are left out, unless held back.
  bool skip_default = false;
  // A search form: application expressions are not evaluated, and branches
  // with option 16 are left out.
  bool query_mode = false;
  // The default icon of a held-back branch and of a branch with flag 0x10.
  const char* caller_text = "";
};

class Item : public ViewManager, public WytGuiBase::ParticleAllocator {
 public:
  // Slots of the table of parsed expressions.
  enum ExpressionSlot : std::uint32_t {
    kVisible = 0,
    kChangeable = 1,
    kMust = 2,
    kListSetting = 8,
    kListSettingForRow = 9,
    kValueSetting = 10,
    kValueSettingForRow = 11,
    kExpressionCount = 14,
  };
  // Construction kinds.
  static constexpr std::int32_t kColumnKind = 1;

  // (viewtree/item/item.cpp)
  Item(std::int32_t construction_kind, std::int32_t item_mode);
  virtual ~Item();

  // ---- Scope operations the item answers itself (viewtree/item/item.cpp;
  // GetFlags in viewtree/item/scopeflags.cpp, ValidateValue in
  // viewtree/item/itemsetup.cpp)
  // Id 3 the identifier path; 18 the property-18 byte; 60 the value
  // setting (evaluated once per preparation); else the item settings, else
  // the property list.
  [[nodiscard]] HRESULT GetProperty(ViewProcessContext* context, std::int32_t id,
                                    JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT GetFlags(ViewProcessContext* context, std::uint64_t* flags) override;
  // Own slot, else the parent's; the top item answers as ViewManager.
  [[nodiscard]] HRESULT GetValue(ViewProcessContext* context, JuxLib::CJuxValue* value) override;
  // Own slot, else the parent's; E_UNEXPECTED when neither has one.
  [[nodiscard]] HRESULT SetValue(ViewProcessContext* context,
                                 const JuxLib::CJuxValue& value) override;
  [[nodiscard]] HRESULT GetContextValue(ViewProcessContext* context,
                                        JuxLib::CJuxValue* value) override;
  // The parent's path first, then the own definitions with 0 for every
  // index but the last, which is the item's row index. With stored flag
  // bit 62 the scope variables "_attrpathattrdefs" and "_attrpathindices"
  // answer when either holds a value.
  [[nodiscard]] HRESULT GetAttributePath(ViewProcessContext* context,
                                         JuxLib::CJuxValueArray* definitions,
                                         JuxLib::CJuxValueArray* indices) override;
  // 0 when `skip` is set; else JuxRef_ErrNotPermitted with the name of the
  // context's object for a value the entry's value scope does not accept
  // (prepared with force: the entry-access rule and the set access always
  // decide).
  [[nodiscard]] HRESULT ValidateValue(ViewProcessContext* context, const JuxLib::CJuxValue& value,
                                      std::int32_t skip) override;
  [[nodiscard]] HRESULT GetSelection(ViewProcessContext* context,
                                     JuxLib::CJuxValue* selection) override;
  [[nodiscard]] HRESULT SetSelection(ViewProcessContext* context,
                                     const JuxLib::CJuxValue& selection,
                                     std::int32_t clear_column) override;

  // ---- Set-up from the field definition (viewtree/item/itemsetup.cpp); the
  // slots follow the destructor in this order.
  // Setup with the source item's paths, definition, properties and flags.
  [[nodiscard]] virtual HRESULT SetupFrom(const ItemSetupArguments& arguments, Item& source);
  [[nodiscard]] virtual HRESULT Setup(const ItemSetupArguments& arguments);
  // The applications the item offers branches for: the list kept from an
  // earlier set-up, else those the control's "BranchApps" names (";"
  // between parts, each an address, a language or an object reference;
  // parts naming nothing are left out), else the attribute definition's
  // JUX.1.1.1.22025. Fails only out of memory. (viewtree/item/itembranchapps.cpp)
  [[nodiscard]] HRESULT GetBranchApps(const JuxLib::CJuxTransaction& transaction,
                                      JuxLib::CJuxValueArray& apps) const;
  // Recomputes the access-state byte of the settings.
  // (viewtree/item/scopeoperations.cpp)
  [[nodiscard]] virtual HRESULT UpdateAccessState(ViewProcessContext& context,
                                                  const JuxLib::CJuxTransaction& transaction);
  // Prepares the item once per request (the context's request serial);
  // `force` prepares again. (viewtree/item/scopeoperations.cpp)
  [[nodiscard]] HRESULT PrepareItem(ViewProcessContext& context, bool force);

  // The value column `column` of the customisation line of `list` that
  // applies to the item; `out` untouched without one.
  // (viewtree/item/itemstate.cpp)
  [[nodiscard]] HRESULT FindCustomization(ViewProcessContext& context,
                                          const JuxLib::CJuxObject& list,
                                          const JuxLib::CJuxObject& column,
                                          JuxLib::CJuxValue* out) const;
  // Preloads attribute values of an object list. (viewtree/item/itemloadvalues.cpp)
  [[nodiscard]] HRESULT LoadValues(ViewProcessContext& context, const JuxLib::CJuxValue& value);
  // The item can be written: see the item predicates.
  // (viewtree/item/itempredicates.cpp)
  bool IsWritable() const;
  // The item may be changed: its changeable byte, or its edit byte while a
  // branch value commits at once or the answer prefixes its control ids
  // (IsControlIdPrefixed). (viewtree/item/itempredicates.cpp)
  bool IsChangeable(const ViewProcessContext& context) const;

  // ---- Kind
  std::int32_t construction_kind;
  // The kind flags word given at construction: bit 1 (2) a view item, bit 2
  // (4) an item a reported continuation includes, bit 3 (8) the item has
  // display line items. 2 sets stored flag bit 45 at set-up.
  std::int32_t item_mode;
  static constexpr std::int32_t kDisplayLineItems = 0x8;

  // ---- Tree
  // The parent item; null for an item directly on a page.
  Item* parent = nullptr;
  ItemContainer children;
  // Pages of a container item with tabs.
  WytGuiBase::PtrStore<Page> pages;

  // ---- The attribute shown
  AttributePath attribute_path;
  // JUX.1.1.1.160 of the definition.
  JuxLib::CJuxObject attribute;
  // JUX.1.1.1.5974 and JUX.1.1.1.12667 of the definition.
  JuxLib::CJuxValue enumeration;
  bool definition_boolean = false;
  // The item's own value and a second one.
  JuxLib::CJuxValue value;
  JuxLib::CJuxValue second_value;
  // A value the definition gives instead of an attribute (status S_FALSE:
  // none).
  JuxLib::CJuxValue fixed_value;
  // The class-427 lists (JUX.1.1.1.158, JUX.1.1.1.157), or the definition.
  JuxLib::CJuxValueArray unique_list;
  JuxLib::CJuxValueArray unique_second_list;
  // The candidate access flag (class JUX.1.1.1.426) and the multiple-value
  // mark.
  bool candidate = false;
  bool multiple = false;
  bool unique = false;
  // The item may be written even where IsWritable says no.
  bool always_writable = false;

  // ---- Per request
  // The value setting (property 60), status S_FALSE until computed in a
  // preparation.
  JuxLib::CJuxValue value_setting;
  // The request serial of the last preparation.
  std::uint32_t prepared_serial = 0;
  // The expressions of the definition, unparsed (E_POINTER) until set.
  std::array<JuxLib::CJuxExpression, kExpressionCount> expressions;

  // ---- Branches
  JuxLib::CJuxValueArray branch_targets;
  // Branch applications and their status.
  JuxLib::CJuxValueArray branch_apps;
  JuxLib::CJuxValue branch_apps_status;
  // Entries flagged for the parent, and the own-flagged ones; not owned.
  WytGuiBase::LinkedList<TemplateBranchEntry*> parent_entries;
  WytGuiBase::LinkedList<TemplateBranchEntry*> own_entries;

  // ---- Bytes the property entries set (properties 2, 10, 11, 14, 65, 66)
  // and the texts and value of properties 3, 15 and 35
  bool property2 = false;
  bool property10 = false;
  // Property 10 stays off whatever entry applies: a create form's lead item.
  bool property10_held_off = false;
  bool property11 = false;
  bool property14 = false;
  bool property65 = false;
  bool property66 = false;
  WytGuiBase::AnsiStr property3_text;
  WytGuiBase::AnsiStr property15_text;
  JuxLib::CJuxValue property35_value;
  JuxLib::CJuxValue mode_value;

  // ---- Marks of the set-up and preparation that GetFlags reads
  bool defined_visible = true;
  bool list_entry = false;
  bool leaf_container = false;
  bool zoom = false;
  bool complex = false;
  bool container = false;
  bool input_container = false;
  bool override_byte = false;
  bool attribute_byte1 = false;
  bool attribute_byte2 = false;
  bool marked_child = false;
  bool marker_suppression = false;
  bool flat = false;
  bool builds_reference_path = false;
  bool any_child = false;
  bool all_children = false;

  // ---- Containers, in construction order
  // The control definitions the set-up queued for the item's attribute;
  // `control_writer` points at them.
  ControlDefinitionStore control_definitions;
  VCFlatViewWriter flat_view;
  VCListViewWriter list_view;
  VCBaseListWriter base_list;
  VCControlWriter control_writer;
  VCInplaceWriter inplace;
  VCMenubarWriter menubar;
  VCTaskWriter task;

  // ---- setup
  // Makes the set-up add stored flag bit 49, as the property-14 byte does;
  // either keeps property 23 from changing stored flag 0x10000.
  bool bit49_marker = false;
  // The bytes behind stored flag bits 6 and 8 (the latter 1 at
  // construction), the marker a parent's set-up counts its children by,
  // and the structure kind (a definition of class JUX.1.1.1.420,
  // JUX.1.1.1.421 or JUX.1.1.1.3621).
  bool bit6_byte = false;
  bool bit8_byte = true;
  bool marker = false;
  bool structure_kind = false;
  // The record of the field definition the item was set up from; not
  // owned.
  const ItemDefinitionRecord* setup_record = nullptr;
  // The branches of the applications the item offers (GetBranchApps).
  WytGuiBase::PtrStore<TemplateBranch> application_branches;
  // Set up with flag 2 and without a reference path (an item without a
  // fixed value).
  bool flag2_without_reference_path = false;
  // JUX.1.1.1.164 of the definition; true when unset or not a boolean.
  bool listed = true;
  // ---- evaluation
  // The item is edited, and is a query (search) item: the control scope's
  // "isedit" and "isvalue".
  bool edit = false;
  bool query = false;
  // A list's posted selection (posted/selectionread.h): the boolean
  // attribute of its row aggregates that marks a selected row (unset: the
  // selection goes to the view variables), and the key text that makes the
  // posted entries keys rather than rows.
  JuxLib::CJuxObject selection_attribute;
  WytGuiBase::AnsiStr selection_key;
  // The expression a posted value must satisfy (ValidateScopeExpression):
  // the attribute definition's validate rule (forms/itemexpressions.h).
  JuxLib::CJuxExpression scope_expression;
  // Item::LoadValues preloads the values of this child's path.
  bool load_values = false;
  // The rule of what may be entered (PrepareEntryValueScope): for a value,
  // the rights of which the context's object must grant one; and whether
  // every entry is checked against it.
  JuxLib::CJuxExpression entry_expression;
  bool entry_evaluation = false;
  // The rule of the enumeration setting a list column shows for a value
  // (ReadItemEnumerationSetting).
  JuxLib::CJuxExpression enumeration_expression;
  // The row settings of the list row being written (EvaluateListRowCondition).
  JuxLib::CJuxValue row_list_setting;
  JuxLib::CJuxValue row_value_setting;

  // ---- predicates
  static constexpr std::int32_t kEditKind = 2;
  static constexpr std::int64_t kObjectListKind = 11;
  // The control entry's mode unless `ignore_entry`; else the explicit mode
  // value; else 3 for a container (marks, child items or an object
  // container), 1 when read-only, else the attribute path's mode.
  // (viewtree/item/itempredicates.cpp)
  std::int32_t GetItemMode(bool ignore_entry) const;
  // The alternative name when enabled and not empty, else the name.
  const WytGuiBase::AnsiStr& GetEffectiveName() const;
  // The stored control-id prefix, unless the context generates ids or the
  // item is never written as an input (option bit 4): then `given`, or when
  // that is empty the context's whole index path ("3_0_12").
  WytGuiBase::AnsiStr GetControlIdPrefix(const ViewProcessContext& context,
                                         const WytGuiBase::AnsiStr& given) const;
  bool HasChildrenWithoutText() const;
  bool IsReadOnlyObjectList() const;
  // The kind code ("co", "pg": GetValueKindAbbreviation) is a container's
  // or a page's.
  bool IsPageOrContainerKind() const;
  // Whether aggregate lines are written for the item: its own rules, else
  // the first child that prepares and has them. Computed once per
  // preparation. (viewtree/item/aggregatelines.cpp)
  bool CheckAggregateLines(ViewProcessContext& context);

  std::int64_t value_kind = 0;
  // ---- How a list shows its columns (lists/columns): as the defined
  // column items, with the full and the simple column definitions (column
  // settings, JUX.1.1.1.642) of the field; whether it offers display kinds,
  // the one asked for (a text or a list of texts), the kind shown as
  // `value_kind`'s text (current_value_reference), and in-place editing.
  // A list shows the column items its definition made unless its set-up
  // says otherwise.
  bool column_items = true;
  JuxLib::CJuxAggregate full_column_definition;
  JuxLib::CJuxAggregate simple_column_definition;
  bool display_kinds = false;
  JuxLib::CJuxValue requested_display_kind;
  JuxLib::CJuxValue current_value_reference;
  bool inplace_option = false;
  WytGuiBase::AnsiStr alternative_name;
  bool alternative_name_enabled = false;
  WytGuiBase::AnsiStr control_id_prefix;
  // The source text of the item's template text record.
  WytGuiBase::AnsiStr template_text;
  bool shown = true;
  // The control entry the item is written through, when it has one.
  bool control_entry_present = false;
  std::int32_t control_entry_mode = 0;
  // The branch expression (unparsed, E_POINTER, until set): GetFlags sets
  // bit 54 for it.
  JuxLib::CJuxExpression branch_expression;
  // CheckAggregateLines' answer and whether it is computed; PrepareItem
  // clears both.
  bool aggregate_lines_computed = false;
  bool aggregate_lines = false;

  // ---- Row mode (viewtree/item/itemrowmode.cpp)
  // 2 when the first row switch is set, the second is clear, `flag` is
  // false and no posted row is left to read (`rows` null or used up); else 2
  // when the third row switch is set; else 1.
  std::int32_t GetRowMode(const PostedRowCursor* rows, bool flag) const;
  // Bytes the item's properties set for its row mode.
  bool row_switch1 = false;
  bool row_switch2 = false;
  bool row_switch3 = false;

  // ---- Preparation for the open page and the containers
  // Whether PrepareItem has work: the item is active, not excluded and not
  // prepared in this request unless `force`. (viewtree/item/scopeoperations.cpp)
  bool NeedsPreparation(const ViewProcessContext& context, bool force) const;
  // PrepareItemEvalOnly, then PrepareItemControl; the result of the first.
  // (lists/preparation/itempreparation.cpp)
  [[nodiscard]] HRESULT PrepareItem(ViewProcessContext& context, const ItemPreparation& preparation,
                                    bool force);
  // The evaluations of the item for the request, once per request serial
  // unless `force`: its caption and attribute text (RenderCaption,
  // RenderAttributeText), its options, its access, the view's excluded
  // attributes, its changeable, mandatory and visibility rules, the zoom (with the preparation's
  // check a zoom into another attribute hides the item, and a zoom into its own while it is hidden
  // fails with the kernel error JUX.1.1001.1.116750), its own control's container for the display
  // mode with the layout it answers, its edit rules when it is edited through it, its menu bar and
  // task pane when it has them, and its mode. `edit` (the value is written as an input field) is
  // the caller's inline switch, the item's inline capability and `editable`; an input its control
  // edits in place sets the context's inline-edit flag. A failure of one step is answered; the
  // steps that do not need success still run. (lists/preparation/itempreparation.cpp)
  [[nodiscard]] HRESULT PrepareItemEvalOnly(ViewProcessContext& context,
                                            const ItemPreparation& preparation, bool force);
  // The settings of a view-mode item (mode 1) that depend on its control:
  // the complex flag and a list item's column items; layout bit 3 (value
  // 8) is cleared when the columns fail, fewer than two children are
  // included or a zoom row is left to read. S_OK for the other modes.
  [[nodiscard]] HRESULT PrepareItemControl(ViewProcessContext& context,
                                           const ItemPreparation& preparation, bool force);
  // Renders `template_text`, an HTML template of the model, as the item's
  // caption; an empty text renders nothing and an empty rendering keeps the
  // caption the item had. The parse's or the rendering's failure.
  // (lists/preparation/itemcaption.cpp)
  [[nodiscard]] HRESULT RenderCaption(const ViewProcessContext& context,
                                      const WytGuiBase::AnsiStr& template_text);
  HtmlTemplate caption_parts;
  // Renders the attribute definition's text template (JUX.1.1.1.18616),
  // when it has one, as the item's attribute text. The parse's or the
  // rendering's failure. (lists/preparation/itemcaption.cpp)
  [[nodiscard]] HRESULT RenderAttributeText(const ViewProcessContext& context);
  HtmlTemplate attribute_text_parts;
  WytGuiBase::AnsiStr attribute_text;
  // The attribute definition's edit rules (JUX.1.1.1.18154 and
  // JUX.1.1.1.18155), parsed when the item is first prepared for editing
  // through a control of its own, and again while a parse failed.
  std::array<JuxLib::CJuxExpression, 2> edit_expressions;
  // The item's attribute is one the view excludes (the view's exclusion
  // mode 1 and the context's excluded attributes): it is hidden and its
  // rules are not evaluated. Decided again in every preparation.
  bool excluded_by_view = false;
  // The tasks of the item; its task pane is prepared when it has one.
  JuxLib::CJuxValueArray task_values;
  // The item's modes after its preparation: 2 and 4 edit the value.
  static constexpr std::int32_t kViewMode = 1;
  static constexpr std::int32_t kEditMode = 2;
  static constexpr std::int32_t kOwnFormMode = 3;
  static constexpr std::int32_t kMandatoryListMode = 4;
  std::int32_t prepared_mode = kViewMode;
  // The display mode asks for editing (2 or 3).
  bool edit_mode = false;
  // The caller and the rules let the value be changed; the caller's
  // restrict switch as the preparation took it; the item is editable
  // under a restricting caller too.
  bool editable = false;
  bool restricted = false;
  bool unrestricted = false;
  // The item shows the object its parent shows: no access check.
  bool same_object = false;
  // The mandatory rule's answer as customised (else as evaluated), and the
  // mandatory flag or that answer.
  bool mandatory_override = false;
  bool effective_mandatory = false;
  // Bits 0 and 4 of the prepared container's layout word, bit 0 of its
  // data layout, and bit 1 of it: the control edits in place.
  bool layout_bit0 = false;
  bool layout_bit4 = false;
  bool data_layout_bit0 = false;
  bool inline_edit_capable = false;
  // The one countable item of its page (PrepareChildren, viewtree/lists/pagetree.h).
  bool sole_item = false;
  // The item may be shown complex, and always is when it may.
  bool complex_capable = false;
  bool always_complex = false;
  // The column items of a list item: its column setting from the column
  // source cascade (kept in its state, the list's settings dictionary),
  // else the one that dictionary kept while a posted view is read back, or
  // the user's for a fed list or the attribute the call asks for ("attrdef");
  // with `column_items` its defined column items shown as the continuation
  // asks and given the setting's widths and captions, else the setting's
  // columns (then the fuzzy ones) made column items in their order before
  // the other children, which are hidden. The cascade's or the first
  // failing column's result; a state that cannot be read changes nothing.
  // (lists/columns/columnitems.cpp)
  [[nodiscard]] HRESULT PrepareColumnItems(ViewProcessContext& context);
  // The column item of `column` (a JUX.1.1.1.641 aggregate: path, caption,
  // width, sort, its flags), through AddColumnItem.
  [[nodiscard]] HRESULT AddColumnItemFromSetting(ViewProcessContext& context,
                                                 const JuxLib::CJuxAggregate& column,
                                                 bool is_fuzzy);
  // The offered column item of `path` moved to the front and shown with
  // the caption (blank: the kernel name of the path's last attribute),
  // width and sort; without one a new column item of them in front, set up
  // under the list from the first offered column of the path (the in-place
  // edit item: its control), with the field object of the first offered
  // column that has one (else the list's). Either is registered for
  // `objects`.
  // E_OUTOFMEMORY when none can be made, else the new item's result.
  [[nodiscard]] HRESULT AddColumnItem(ViewProcessContext& context,
                                      const JuxLib::CJuxValueArray& path,
                                      const WytGuiBase::AnsiStr& caption,
                                      const JuxLib::CJuxValue& width, std::int32_t direction,
                                      std::int32_t number, std::int32_t position, bool is_fixed,
                                      const JuxLib::CJuxValueArray& objects, bool is_fuzzy,
                                      bool no_plain);
  // The user's settings of the field's full and simple column definitions
  // (under the field object's address) kept in step with them: a setting
  // that is missing, of another definition object, or whose columns are not
  // the definition's (their number, or one not equal) takes the
  // definition's; with `store_definitions` a change is saved for the field
  // object and, when `column_source` is 0, for the current object. The
  // definition object and columns of the set shown (`simple`).
  // (lists/columns/definedcolumns.cpp)
  void SyncDefinedColumns(ViewProcessContext& context, const JuxLib::CJuxValue& column_source,
                          JuxLib::CJuxValue& definition_object,
                          JuxLib::CJuxValue& definition_columns, bool simple);
  bool store_definitions = false;
  // Saves `list_settings` as the user's settings of the list `list_name`
  // under `identification` (JUX.1.1001.1.38345 on the current user; the
  // list's value type passed along with `with_type`), in a kernel
  // transaction of its own, committed when the action succeeds. Its result.
  [[nodiscard]] HRESULT SaveUserListSettings(const JuxLib::CJuxDictionary& list_settings,
                                             std::string_view list_name,
                                             std::string_view identification, bool with_type);
  // The list asks for a column item per attribute of its aggregates: it
  // shows its column items but has no attribute definition to name its
  // columns (its rows come from a variable). (lists/columns/aggregatecolumns.cpp)
  bool NeedsAttributeColumns() const;
  // Those column items, through AddColumnItem with the attribute's caption,
  // the last attribute first: the attributes of the item's own variable,
  // else the visible attributes (JUX.1.1.1.157) of the type of the
  // aggregate the context variable named like the list holds. OLE_E_BLANK
  // when that type lists none; else the first failure.
  // (lists/columns/aggregatecolumns.cpp)
  [[nodiscard]] HRESULT AddAggregateAttributeColumns(ViewProcessContext& context);
  // The objects the list's column items are registered for (JUX.1.1.1.17724
  // of their columns), each with its column items, the last registered
  // first; rebuilt by each preparation without `column_items`.
  struct ColumnObjects {
    JuxLib::CJuxObject object;
    std::vector<ColumnItem*> columns;
  };
  std::vector<ColumnObjects> column_objects;
  // The value kind is unset, 1 or 4, the item is active, not excluded and
  // not doubly suppressed. (viewtree/item/itemcontainer.cpp)
  bool IsShownValueItem() const;
  bool IsDoublySuppressed() const { return suppressed[0] && suppressed[1]; }
  // `first` and `second` are equal values of the item's attribute: by the
  // control's comparer (0) when it offers one, else as kernel values; for
  // a candidate (object reference) attribute as object lists of one length,
  // in any order when the attribute's JUX.1.1.1.12843 says so, else in
  // order. (forms/writers/itemvaluesequal.cpp)
  bool ValuesEqual(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& first,
                   const JuxLib::CJuxValue& second) const;

  // The two suppressions of the item; both together hide it.
  std::array<bool, 2> suppressed{};
  // The required-item check bytes the item's preparation leaves: the first
  // two for the final check, the third for the other.
  std::array<bool, 3> required_checks{};
  // The control entry hides the item.
  bool control_entry_hidden = false;
  // The form page the item stands for; unset when none.
  JuxLib::CJuxValue form_page_value;

  // ---- Lists: cells, continuation and checks of posted lists
  // The second object of the call context a list of the item holds.
  JuxLib::CJuxObject call_context_object;

  // ---- Loading the attribute (lists/loading/itemattributeload.cpp)
  // How the value is written: 1 through the item's own control, 2 its text
  // handed back, 3 a summary, 4 its text for raw output. Modes 2 and 4 load
  // the display text of the value; 3 switches the forced direct read off.
  static constexpr std::int32_t kControlValue = 1;
  static constexpr std::int32_t kTextValue = 2;
  static constexpr std::int32_t kSummaryValue = 3;
  static constexpr std::int32_t kRawTextValue = 4;
  std::int32_t value_mode = kControlValue;
  // The form layout and the column preparation keep the item's value from
  // its path (it is computed): no direct read and no streaming.
  std::array<bool, 2> computed_value{};
  // The item's value for `object_value` into `value`, and, when
  // `secondary` is given, the secondary value its attribute definition's
  // JUX.1.1.1.17745 asks for (1774301 the value, 1774302 its text, else
  // blank). Without `load` the view variable named by the item's identifier;
  // a streamed list the slice its control asked for (nothing without a
  // request); a mandatory list or modes 2 and 4 (without `force_direct`)
  // the display text along the path in the user's language; else the path
  // read directly, then the value setting (expression slot 10) or the view variable when the
  // path has no start on the value. Sends its telemetry event.
  [[nodiscard]] HRESULT LoadAttribute(ViewProcessContext& context, JuxLib::CJuxValue& value,
                                      JuxLib::CJuxValue* secondary,
                                      const JuxLib::CJuxValue& object_value, bool load,
                                      bool force_direct);
  // What LoadAttribute asks of the item and its definition alone.
  ItemLoadChecks ReadLoadChecks(const ViewProcessContext& context) const;
  // LoadAttribute with the item's checks read before.
  [[nodiscard]] HRESULT LoadAttribute(ViewProcessContext& context, JuxLib::CJuxValue& value,
                                      JuxLib::CJuxValue* secondary,
                                      const JuxLib::CJuxValue& object_value, bool load,
                                      bool force_direct, const ItemLoadChecks& checks);
  // LoadAttribute for `object` as the context's current object, which is
  // put back after; `data` is the caller's scratch start (the walk keeps its
  // own) and a non-zero `mode` asks for the direct read. A failure becomes
  // an error value in `out` carrying it; S_OK.
  [[nodiscard]] HRESULT LoadAttributeForObject(ViewProcessContext& context,
                                               const JuxLib::CJuxValue& object,
                                               JuxLib::CJuxValue* out,
                                               const JuxLib::CJuxValue& data, std::int32_t mode);
  // LoadAttributeForObject with the item's checks read before.
  [[nodiscard]] HRESULT LoadAttributeForObject(ViewProcessContext& context,
                                               const JuxLib::CJuxValue& object,
                                               JuxLib::CJuxValue* out,
                                               const JuxLib::CJuxValue& data, std::int32_t mode,
                                               const ItemLoadChecks& checks);
  // Every step of the item's path is an attribute of the value the steps
  // before reached from `object_value` (true for an empty path).
  bool HasPathOnValue(const ViewProcessContext& context,
                      const JuxLib::CJuxValue& object_value) const;
  // The value the item's value setting (expression slot 10) gives for
  // `object_value` (viewtree/evaluation/itemvalueresult.h); false (`out`
  // untouched) without a setting or a value. (lists/loading/valueexpression.cpp)
  bool EvaluateValueExpression(ViewProcessContext& context, const JuxLib::CJuxValue& object_value,
                               JuxLib::CJuxValue& out);
  // ---- State checks (lists/checks/itemstatechecks.cpp)
  // The item's cell is set from the form layout.
  bool cell = false;
  // "isvisible", "ischangeable" and "ismust" of the item for an expression
  // that only needs its state, written into `dictionary` in that order (a
  // failed write ends it with its result). Without `evaluate` only the
  // visibility rule is evaluated; with it the set access, the current
  // object's read-only and check-out marks and the changeable and must rules
  // too. `scope` is the rules' outer variables when set.
  [[nodiscard]] HRESULT PrepareItemExprOnly(ViewProcessContext& context,
                                            JuxLib::CJuxDictionary& dictionary, bool evaluate,
                                            const JuxLib::CJuxValue& scope);
  // A boolean list item (class JUX.1.1.1.422) outside a form cell whose
  // control option "NotNull" is on, with a control other than the list view,
  // being edited: it must not be left empty.
  bool IsMandatoryList(ViewProcessContext& context);
  // IsMandatoryList with the checks of the item's definition read before.
  bool IsMandatoryList(ViewProcessContext& context, const ItemLoadChecks& checks);
  // The item shows a boolean list (class JUX.1.1.1.422) outside a form cell.
  bool MayBeMandatoryList() const;
  // A control of the item is not the list view; false without controls.
  bool HasNonListViewControl() const;
  // A control of the item is the enterprise search's feeded list.
  bool HasFeededListControl() const;
  // The list view kind: the stored one (`list_kind`) when set; else 380,
  // or with `derive` 382 for an item with the list-view flag (`list_flag`)
  // or, when every control of the item is a list view, for a content
  // attribute (class JUX.1.1.1.424 or JUX.1.1.1.42).
  std::int32_t GetListViewKind(bool derive) const;
  // The column name the column preparation sets, else the name.
  const WytGuiBase::AnsiStr& GetColumnName() const;
  WytGuiBase::AnsiStr column_name;
  // ---- Field access per object (lists/checks/fieldaccess.h)
  // The item may be changed for the current object; narrowed per object by
  // its access-set expression, whose answer names the rights of which the
  // user must hold one.
  bool write = false;
  JuxLib::CJuxExpression access_set_expression;
  // ---- Streaming (lists/loading/liststreaming.cpp)
  // The attribute definition allows streaming (boolean JUX.1.1.1.20128).
  bool AllowsStreaming(const ViewProcessContext& context) const;
  // The list is loaded in slices: streaming allowed, the value not computed,
  // a path of one step, no point in time asked for, and more than 100
  // values on the current object.
  bool IsStreamedList(ViewProcessContext& context) const;
  // IsStreamedList with the checks of the item's definition read before.
  bool IsStreamedList(ViewProcessContext& context, const ItemLoadChecks& checks) const;
  // Streaming allowed, the value not computed and a path of one step.
  bool MayStream(const ViewProcessContext& context) const;
  // Reads and removes "streamingoffest" and "streaminglimit" of the item's
  // state; false, removing nothing, unless both are there.
  bool TakeStreamingWindow(ViewProcessContext& context, std::int64_t& offset, std::int64_t& limit);
  // ---- Writing the item's value (forms/writers/)
  // Writes `value` at `level` (0 at the top, one more per nested value) by
  // the value mode: through the item's embedded form page, its control, its
  // entries (a flat view of sub-items, a list, a base list of values) or as
  // a summary; the text modes hand the value's text to `text` and write
  // nothing. `write_mode` is the request's "sys_writemode" for a list (0
  // all, 1 the rows, 2 the aggregation line). The first failure.
  // (forms/writers/itemwritevalue.cpp)
  [[nodiscard]] HRESULT WriteValue(ViewProcessContext& context, std::int32_t level,
                                   const JuxLib::CJuxValue& value, std::int32_t write_mode,
                                   WytGuiBase::AnsiStr* text);
  // Writes one value through the item's own control: an object value as
  // the version the view chooses; read-only with `display_only` (through
  // IViewValueReadOnly when the control offers it) or `view_only`, else as
  // the posted field named by the context's index path when the item is
  // edited. A control that cannot be made or fails is traced and the value
  // is left out; only the version lookup's failure is answered.
  // (forms/writers/itemwritevalue.cpp)
  [[nodiscard]] HRESULT WriteControlValue(ViewProcessContext& context,
                                          const JuxLib::CJuxValue& value, bool view_only,
                                          bool display_only);
  // The entries of `values` as a flat view of the sub-items, one block per
  // entry (at least one), each sub-item in its grid cell or as a float
  // entry. The values' failed status, else the first failure.
  // (forms/writers/flatentries.cpp)
  [[nodiscard]] HRESULT WriteValueFlatEntries(ViewProcessContext& context, std::int32_t level,
                                              const JuxLib::CJuxValue& values);
  // The entries of `values` as the item's list control: the sub-items
  // prepared as its columns, a list context prepared over the values (a
  // placeholder list for a multiple attribute the item cannot write, a
  // selection list under view option 18), then by `write_mode` the whole
  // list (0), its rows alone (1) or, for a list without groups, its
  // aggregation line alone (2). The values' failed
  // status, else the first failure. (forms/writers/listentries.cpp)
  [[nodiscard]] HRESULT WriteValueListEntries(ViewProcessContext& context, std::int32_t level,
                                              const JuxLib::CJuxValue& values,
                                              std::int32_t write_mode);
  // The item as a form entry without a grid cell on `writer`: the entry
  // head (caption, control id, mandatory marker, `captions` of compared
  // objects; the item's branches unless it has sub-items of its own or a
  // form page), the value and the entry's end. Nothing for an item that is
  // not readable, or hidden when empty with an empty value; a failed
  // `load_result` writes the head and the end alone.
  // (forms/writers/floatentry.cpp)
  [[nodiscard]] HRESULT WriteFloatEntry(ViewProcessContext& context, std::int32_t level,
                                        const JuxLib::CJuxValue& value, VCFlatViewWriter& writer,
                                        HRESULT load_result, const JuxLib::CJuxValue* captions);
  // The item's branches that open one of its entries (without keys,
  // default branches left out) in its flat view, then the end of the branch
  // it holds open. (forms/writers/floatentry.cpp)
  [[nodiscard]] HRESULT WriteEntryBranches(ViewProcessContext& context, bool flag);
  // Writes the item's field of a search form, with the item as the engine
  // service's scope: the condition `query` files for it (none with bit 5 of
  // the layout word), edited as the posted field named by the context's
  // index path (shown read-only by a control that cannot edit it) or shown
  // read-only; for an object-list field (kind value 11, a query item) the
  // record's stored terms the search configuration maps to it, which become
  // the item's variable; for an item with sub-items and no template its
  // sub-items' fields (WriteQueryFields). Nothing for another kind value or
  // an item that is not readable. The control's failure is not answered.
  // (forms/writers/itemwritequeryfield.cpp)
  [[nodiscard]] HRESULT WriteQueryField(ViewProcessContext& context, std::int32_t level,
                                        const QueryTextTerms& query);
  // The sub-items' search fields on a grid of their own in the item's flat
  // view, inside one entry with the item's entry branches; each field below
  // its index. The first failure.
  [[nodiscard]] HRESULT WriteQueryFields(ViewProcessContext& context, std::int32_t level,
                                         const QueryTextTerms& query);
  // ---- What the form writers read and the form cells set (forms/)
  // The value mode (value_mode, above) is 1, through the control, unless
  // the set-up says otherwise: the preparation that chooses it is not built.
  // The item's view variable, unique on its page (SetNameAndIdentifier).
  WytGuiBase::AnsiStr identifier;
  // The name the page builder gave the entry the item was set up from, by
  // its position in the kernel's display order ("P(3)"); empty for others.
  WytGuiBase::AnsiStr entry_identifier;
  WytGuiBase::AnsiStr caption;
  // Wins over `caption` when not empty.
  WytGuiBase::AnsiStr alternative_caption;
  WytGuiBase::AnsiStr caption_template;
  // The item writes a value at all.
  bool readable = true;
  // The cell continues a spanning cell: it takes no index of its own.
  bool mirror = false;
  // The two layout-cell flags; both: a cell of the layout only.
  std::array<bool, 2> layout_cell{};
  bool IsLayoutOnly() const { return layout_cell[0] && layout_cell[1]; }
  bool same_row = false;
  bool new_row = false;
  // A float entry or grid cell with an empty value is passed over.
  bool hide_when_empty = false;
  // An edited container item offers one more, empty, entry.
  bool empty_entry = false;
  // The item shows its value through a form of sub-items (a flat view),
  // one form view per object shown (PrepareValueForm).
  bool value_form = false;
  FormViews form_views;
  // A container of values without sub-items: its values are the entries
  // of a base list.
  bool value_container = false;
  bool caption_flag = false;
  // A list of the item is never a placeholder list; a placeholder list
  // prepares its sub-items as placeholders; the item's list selects.
  bool no_placeholder = false;
  bool placeholder_prepare = false;
  bool select_flag = false;
  // The list and entry predicates of the item's settings: an edited list
  // prepares its sub-items for editing only with the entry setting, and
  // without the list setting an aggregate list that may be shown complex
  // narrows its sub-items when a value is asked for. The settings' entries
  // are not told apart yet: both hold.
  bool list_setting = true;
  bool entry_setting = true;
  // A search field of the free-text search: it shows the text search's
  // condition.
  bool text_search = false;
  // The sub-items are laid out on a grid of `nested_column_count` columns.
  bool layout_flag = false;
  std::uint32_t nested_column_count = 0;
  std::uint32_t layout_word = 0;
  // The list kind of the item's grid entry (an enumeration); unset: 380.
  JuxLib::CJuxValue list_kind;
  // The display integer a grid cell's width choice tests.
  JuxLib::CJuxValue display_integer;
  // The embedded form page the item's value is written through; one of
  // `pages`, or null.
  Page* form_page = nullptr;
  // As the owner of a value-form page: a leading item goes first, and the
  // page's help entries are written unless the help entry says not to.
  bool leading_item = false;
  bool has_help_entry = false;
  bool help_entry = false;
  // The texts of the layout-cell record (with the first layout-cell flag).
  std::array<WytGuiBase::AnsiStr, 2> layout_cell_texts;
  // The item's option list (enumerations; AssignOptions), its set-up from
  // a form cell and what the options set. (forms/cells/)
  JuxLib::CJuxValueArray options;
  bool option3 = false;
  std::array<bool, 2> option26{};
  bool option27 = false;
  std::uint32_t view_flags = 0;
  bool display_item = false;
  bool object_list_form = false;
  bool list_flag = false;
  bool no_mandatory = false;
  bool inline_capable = false;
  bool definition_changeable = false;
  bool search_column = false;
  bool cell_flag = false;
  bool frame = true;
  std::array<JuxLib::CJuxValue, 4> display_enumerations;
  std::array<JuxLib::CJuxValue, 3> display_integers;
  JuxLib::CJuxValue picture;
  // ---- The columns a nested layout gives a list item (forms/layoutcolumns.h)
  // The layout record of the item's cell.
  ItemSetup cell_setup;
  // The column-tree roots: of the "detail" layout, of the "simple" one.
  std::array<JuxLib::CJuxAggregate, 2> column_trees;
  // The object nodes the column items were set up with.
  std::vector<std::unique_ptr<ObjectTreeNode>> tree_nodes;
  // The explanations of the cell's object. (forms/cells/itemcellsetup.cpp)
  ExplanationSet explanations;
  // A column shows a line-display attribute; the simple layout gave columns.
  bool extra_columns = false;
  bool second_columns = false;
  // Makes column tree `which` (0 detail, 1 simple) when it is blank, naming
  // the item's attribute definition (a definition item's own, else its
  // cell's); a root that is set stays. E_OUTOFMEMORY when it
  // cannot be made. (forms/layoutcolumns.cpp)
  [[nodiscard]] HRESULT EnsureColumnTreeRoot(std::size_t which);
  // Stores `options` and the option bytes and view-flag bits they give
  // (3 with a candidate attribute: 0x40; 26: 0x10; 27). S_OK.
  // (forms/cells/itemoptions.cpp)
  [[nodiscard]] HRESULT AssignOptions(const JuxLib::CJuxValueArray& options,
                                      const JuxLib::CJuxTransaction& transaction);
  // Sets the item up from the form cell `cell` that `reader` reads: the
  // object `shown` and the cell's attribute path, `options`, its name
  // (unique on the page) and caption, its flags; a static element's fixed
  // value and control (a rule line: "Mode=hr", no caption), a form page's
  // control ("Mode=formpage"), a list field's nested column count, the
  // display settings of an entry, the control a layout cell names, the
  // column-tree roots of a cell with a nested layout and, inside a view, an
  // object field's display items (through its filter, recorded as a guard),
  // an entry field's children (its sub-entries, else its attribute's) and
  // the explanations of the cell's entry or object. The first failure.
  // (forms/cells/itemcellsetup.cpp)
  [[nodiscard]] HRESULT SetupFromCell(const FormCell& cell, FormReader& reader,
                                      const JuxLib::CJuxValue& shown,
                                      const JuxLib::CJuxValueArray& options,
                                      const CellSetupFlags& flags);
  // `name` as the item's name; its identifier is the name, followed by the
  // number of earlier equal names of `used` when there are any ("name",
  // "name1", "name2"); the name joins `used` unless `keep`.
  // (forms/cells/itemnames.cpp)
  void SetNameAndIdentifier(const WytGuiBase::AnsiStr& name, std::vector<std::string>& used,
                            bool keep);

  // ---- Template branches (viewtree/item/itembranches.cpp)
  // Writes the shown branches of `branches`, in order, each through
  // WriteTemplateBranch in the item's scope with its name as link text,
  // and ends each at once. An application branch (kind 5013) with an
  // application object and a parsed expression is shown as its expression
  // reads in the item's control scope, outside query mode. A default branch
  // (flag 4) shows the icon JUX.1.1.1.16709 and loses its flag, unless it
  // is held back or skipped (`walk`); a branch with flag 0x10 and a held-back
  // one keep their flag and take the caller's text as default icon. The
  // first failure of an evaluation, a write or an end stops the walk and is
  // answered; a branch the control failed to open is not left open.
  [[nodiscard]] HRESULT WriteTemplateBranches(
      ViewProcessContext& context, const WytGuiBase::LinkedList<TemplateBranch*>& branches,
      const TemplateBranchWalk& walk);
  // For each shown branch of the item's applications and each of its
  // targets: its caption, its icon address and the target's text
  // (JUX.1.1001.1.91424), appended to the three lists side by side.
  // E_OUTOFMEMORY when a list cannot grow.
  [[nodiscard]] HRESULT CollectBranchTexts(WytGuiBase::Queue& captions, WytGuiBase::Queue& icons,
                                           WytGuiBase::Queue& targets) const;

  // ---- Fields with their branches (viewtree/item/itemfields.cpp)
  // The item's value field on the flat view `container`: in the
  // container's branch scope, the item's branches with their keys (a list
  // item only when it has entries of its own), then BeginValue, the value
  // written at `level` + 1 through the item's control (or the fixed value's
  // text, when the item has one: nothing when that text is empty) and
  // EndValue, flagged for value kind 4. A failed `state` (the value's load)
  // writes nothing and answers S_OK; otherwise the first failure.
  [[nodiscard]] HRESULT WriteValueField(ViewProcessContext& context,
                                        VCSingle<IFlatViewWriter>& container, std::int32_t level,
                                        const JuxLib::CJuxValue& field_value, HRESULT state);
  // The item's search field the same way: its branches, then BeginValue
  // without texts, the fixed value's text or the search condition `query`
  // files for the item (WriteQueryField at `level` + 1), and EndValue.
  [[nodiscard]] HRESULT WriteSearchField(ViewProcessContext& context,
                                         VCSingle<IFlatViewWriter>& container, std::int32_t level,
                                         const QueryTextTerms& query, HRESULT state);

  // `more`: the list goes on (the property-1 flag, or a zoom row not read to
  // its end while the zoom target holds no value); `stored`: the stored
  // continuation byte. Whether the continuation is reported: only with list
  // flag bit 3, then for a stored continuation once no zoom row is left, or
  // for the continuation option while the zoom target holds a value.
  // (viewtree/item/continuationflags.cpp)
  bool GetContinuationFlags(const ViewProcessContext& context, bool* more, bool* stored) const;
  // The item must have a value (its must rule, as the preparation left it).
  bool mandatory = false;
  std::uint32_t list_flags = 0;
  bool stored_continuation = false;
  bool continuation_option = false;

  // ---- Form fields (viewtree/item/formfielditem.cpp)
  // Sets the width in characters from `width`; unset leaves the item's own
  // field width. Least form until the list views are built.
  void SetDisplayWidth(const JuxLib::CJuxValue& width);
  // Takes the field's further objects and object nodes for the item's list
  // presentation. Least form until the list views are built: the objects
  // are kept.
  [[nodiscard]] HRESULT SetupListPresentation(
      const JuxLib::CJuxTransaction& transaction,
      const std::vector<std::unique_ptr<ObjectTreeNode>>& nodes,
      const JuxLib::CJuxValue& further_objects);
  // The form field's definition object.
  JuxLib::CJuxObject field_definition;
  WytGuiBase::AnsiStr label;
  std::int64_t display_width = 0;
  std::array<JuxLib::CJuxValue, 2> layout_enumerations;
  JuxLib::CJuxValue layout_number;
  // The shown attribute is plain (changeable and not marked otherwise), the
  // field does not ask for a plain control, the attribute shows a line's
  // display action, the field is a plain input; the set-up's second flag.
  bool plain_field = false;
  bool not_plain = false;
  bool line_display = false;
  bool plain_input = false;
  bool second_flag = false;
  JuxLib::CJuxValue presentation_objects;
  // ---- Storing posted and chosen values (viewtree/item/itemstore.cpp)
  // Stores a posted `value` along the item's attribute path from `target`
  // (else the context's object), or, for an item that writes through its
  // control, hands it to the control (a failure is recorded as a read
  // error of the field unless `no_error_record`, and not returned).
  // `changed` tells whether the stored value differs from the old one on a
  // changeable item that does not keep its values unchanged; a custom write
  // always counts as a change. The result of the load or the store.
  [[nodiscard]] HRESULT StoreAttribute(ViewProcessContext& context, const JuxLib::CJuxValue& value,
                                       bool no_error_record, std::int32_t control_write,
                                       const JuxLib::CJuxValue& target, bool& changed);
  // Stores a value chosen through a branch, when the view stores branch
  // values: through StoreAttribute, or for an item that commits at once in a
  // transaction of its own (dropped when the kernel refuses the change).
  // A stored value with no target also goes into the variable the item's
  // identifier names, or the branch application's result when `branch_app`
  // holds a value. The store's result.
  [[nodiscard]] HRESULT StoreBranchValue(ViewProcessContext& context,
                                         const JuxLib::CJuxValue& value,
                                         const JuxLib::CJuxValue& target,
                                         const JuxLib::CJuxValue& branch_app, bool& changed,
                                         bool through_path);
  // "sys_branchappresult" := `value`, and the item's own variable too when
  // `branch_app` names the item. The result of setting "sys_branchappresult".
  [[nodiscard]] HRESULT StoreBranchAppResult(ViewProcessContext& context,
                                             const JuxLib::CJuxValue& value,
                                             const JuxLib::CJuxValue& branch_app);
  // Hands `values` to the item's control to store. Least form until the
  // posted-values reader gives controls their write: S_OK.
  // (viewtree/item/itemcustomwrite.cpp)
  [[nodiscard]] HRESULT WriteCustomValue(ViewProcessContext& context,
                                         const JuxLib::CJuxValueArray& values,
                                         std::int32_t control_write);
  // Either byte makes the item write through its control, not its path.
  bool custom_write = false;
  bool custom_write_option = false;
  bool changeable = false;
  // The item never reports a change.
  bool keep_unchanged = false;
  // A branch value is committed at once.
  bool immediate_commit = false;

  // ---- In-place editing (viewtree/inplace/inplaceedititem.h)
  // The form record of an in-place edit item: the edit form it was made
  // with; blank when none.
  JuxLib::CJuxValue inplace_form;

  // ---- What the item trees set (forms/definitionpage.h)
  // An item definition gave the caption; the attribute definition's
  // reference text; the item was built for a search view.
  bool own_caption = false;
  WytGuiBase::AnsiStr definition_reference;
  bool search_item = false;
  // Children were built from an aggregate type or an object list's
  // columns; aggregate children stand inline (a single value, or a search
  // view); the attribute the type keeps out of its columns; "top" for a
  // multi-valued attribute.
  bool composite = false;
  bool inline_children = false;
  JuxLib::CJuxValue excluded_attribute;
  WytGuiBase::AnsiStr vertical_alignment;
  // The expressions of the attribute definition beside the rules the
  // preparation reads (visible, changeable, mustbedef in `expressions`,
  // accset in `access_set_expression`, validate in `scope_expression`).
  enum FormExpression : std::uint32_t {
    kChange,
    kAccessSetLine,
    kWeight,
    kControlStyle,
    kControlOptions,
    kFormExpressionCount,
  };
  std::array<JuxLib::CJuxExpression, kFormExpressionCount> form_expressions;
};
