// ViewManager: the view scope every node of a view tree stands in (the
// application view, and through Item every item of its pages). Controls
// reach it through the thread's engine service object, the control scope of
// expressions directly; it answers the node's properties, hint variable,
// state, flag word, current value, template branches and posted fields.
//
// A scope is positioned on a value by the code that writes it (the value,
// index and context slots, the posted fields) and returned to its
// unpositioned state by ResetPosition before each new use in a request.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "viewcache/engineviewscope.h"
#include "viewtree/setup/itemsettings.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct ITemplateBranch;
struct ItemProperty;
struct PostedFieldList;
struct TemplateBranchEntry;

class ViewManager : public IEngineViewScope {
 public:
  // ---- IEngineViewScope (viewtree/tree/viewmanager.cpp; GetFlags in
  // viewtree/item/scopeflags.cpp)
  // The text of the first property `id` as a string (blank when empty);
  // S_FALSE and `value` untouched without one.
  [[nodiscard]] HRESULT GetProperty(ViewProcessContext* context, std::int32_t id,
                                    JuxLib::CJuxValue* value) override;
  // The flag of the first property `id` as a boolean; 0 always.
  [[nodiscard]] HRESULT GetPropertyFlag(ViewProcessContext* context, std::int32_t id,
                                        JuxLib::CJuxValue* value) override;
  // Writes the template branches whose names match `pattern` (the request
  // is the text, each branch name the pattern: '_' one character, '%' any
  // run): each matching entry once per matching name, ended at once; the
  // first deferred entry (flag 4) last, without arguments 4 and 5; when
  // nothing matched one default branch (kind 5001 for mode "c", 5002 for
  // "!", the default flag for an empty mode). Stops at the first failure.
  [[nodiscard]] HRESULT WriteBranch(ViewProcessContext* context, const JuxLib::CJuxValue& pattern,
                                    std::int32_t argument1, const JuxLib::CJuxValue& argument2,
                                    const JuxLib::CJuxValue& argument3,
                                    const JuxLib::CJuxValue& argument4,
                                    const JuxLib::CJuxValue& argument5,
                                    const JuxLib::CJuxValue& argument6, const char* mode,
                                    std::uint32_t last) override;
  // Ends the open template branch with its flags; 0 without one.
  [[nodiscard]] HRESULT DetachControl(ViewProcessContext* context) override;
  // The hint variable: loaded on first use from the variable
  // "<identifier path>_hint"; a read answering S_FALSE leaves it unloaded,
  // so the next use reads again. Set changes only the cached value; with
  // `store` SetVariableWithHint also sets the variable.
  [[nodiscard]] HRESULT GetVariable(ViewProcessContext* context, JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT SetVariable(ViewProcessContext* context,
                                    const JuxLib::CJuxValue& value) override;
  [[nodiscard]] HRESULT SetVariableWithHint(ViewProcessContext* context,
                                            const JuxLib::CJuxValue& value,
                                            std::uint8_t store) override;
  // The node's state dictionary, read once from the view's state store.
  [[nodiscard]] HRESULT GetState(ViewProcessContext* context, JuxLib::CJuxValue* state) override;
  [[nodiscard]] HRESULT GetFlags(ViewProcessContext* context, std::uint64_t* flags) override;
  // The value slot's value, else the context's object.
  [[nodiscard]] HRESULT GetValue(ViewProcessContext* context, JuxLib::CJuxValue* value) override;
  // E_UNEXPECTED without a value slot.
  [[nodiscard]] HRESULT SetValue(ViewProcessContext* context,
                                 const JuxLib::CJuxValue& value) override;
  // The context value; `value` untouched without one.
  [[nodiscard]] HRESULT GetContextValue(ViewProcessContext* context,
                                        JuxLib::CJuxValue* value) override;
  // 0, nothing appended.
  [[nodiscard]] HRESULT GetAttributePath(ViewProcessContext* context,
                                         JuxLib::CJuxValueArray* definitions,
                                         JuxLib::CJuxValueArray* indices) override;
  // Appends, for each posted field, its first (`use_first`) or second text
  // and its name without the prefix and one "_" after it; marks the fields
  // read. Nothing without posted fields.
  [[nodiscard]] HRESULT GetVariables(ViewProcessContext* context, JuxLib::CJuxValueArray* values,
                                     JuxLib::CJuxValueArray* names,
                                     std::uint8_t use_first) override;
  [[nodiscard]] HRESULT GetVariableValues(ViewProcessContext* context,
                                          JuxLib::CJuxValueArray* values,
                                          JuxLib::CJuxValueArray* names) override;
  // 0, no effect.
  [[nodiscard]] HRESULT ValidateValue(ViewProcessContext* context, const JuxLib::CJuxValue& value,
                                      std::int32_t skip) override;
  [[nodiscard]] HRESULT GetSelection(ViewProcessContext* context,
                                     JuxLib::CJuxValue* selection) override;
  [[nodiscard]] HRESULT SetSelection(ViewProcessContext* context,
                                     const JuxLib::CJuxValue& selection,
                                     std::int32_t clear_column) override;

  // Returns the scope to its unpositioned state: the hint and state caches
  // unloaded (status S_FALSE), no value, index or context slot, no posted
  // fields.
  void ResetPosition();
  // Whether a lazy cache of a node (hint, state, value setting) still holds
  // its not-loaded status S_FALSE.
  static bool IsNotLoaded(const JuxLib::CJuxValue& cache);

  // ---- Caches of the scope variables (status S_FALSE while not loaded)
  JuxLib::CJuxValue hint;
  JuxLib::CJuxValue state;

  // ---- The open template branch: borrowed from the control while open
  ITemplateBranch* open_branch = nullptr;
  std::uint32_t open_flags = 0;

  // ---- Switches Item::Setup sets at its end (an application view leaves
  // them false)
  bool switch_flag1 = false;
  bool switch_property_byte = false;
  bool switch_candidate_class = false;
  bool switch_children_without_text = false;
  bool switch_definition_bit0 = false;
  bool switch_bit8 = false;

  // ---- Settings and flags
  // The node's answers for the numbered properties, with the property
  // entries by id (GetFlags and Item::SetupFrom read them).
  ItemSettings settings;
  // The flag word GetFlags starts from; Item::Setup rewrites it.
  std::uint64_t stored_flags = 1;
  // Copied from the parent at set-up: bit 0 the fifth switch, bit 1 the
  // changeable rule per selected object, bit 4 stored flag bit 55.
  std::uint32_t definition_flags = 0;
  // Bytes the property entries set (properties 1 and 18), and the node's
  // state in the request.
  bool property1 = false;
  bool property18 = false;
  bool read_only = false;
  bool active = false;
  bool excluded = false;

  // ---- What the node is
  WytGuiBase::AnsiStr name;
  // The kernel object that defines the node (an item's attribute
  // definition), and the object the node shows (the scope object) with its
  // reference text.
  JuxLib::CJuxObject definition;
  JuxLib::CJuxValue object;
  WytGuiBase::AnsiStr object_reference;
  // The dotted kernel references of the node (Item::Setup).
  WytGuiBase::AnsiStr reference_path;
  // The scope prefix: the parent's identifier path, "_" and the own name.
  // Scope variables append "_hint", "_selection", "_selectioncolumn",
  // "_attrpathattrdefs" and "_attrpathindices"; customisation lines match
  // it.
  WytGuiBase::AnsiStr identifier_path;
  JuxLib::CJuxValueArray values;

  // ---- Template branches: entry n carries name n; an entry that applies
  // under several names occurs once per name. Entries are not owned.
  WytGuiBase::Queue branch_names;
  WytGuiBase::LinkedList<TemplateBranchEntry*> branch_entries;
  // ---- Property entries in definition order; not owned.
  WytGuiBase::LinkedList<ItemProperty*> properties;

  // ---- Position: set by the code that writes the node, cleared by
  // ResetPosition; none of them owned.
  JuxLib::CJuxValue* value_slot = nullptr;
  std::uint32_t* index_slot = nullptr;
  JuxLib::CJuxValue* context_value = nullptr;
  PostedFieldList* posted_fields = nullptr;
  std::uint8_t* fields_read = nullptr;

  // ---- The node's values as a list (head, count) with two further values
  JuxLib::CJuxValueArray value_list;
  JuxLib::CJuxValue value_list_first;
  JuxLib::CJuxValue value_list_second;

 protected:
  // A scope is created only as the base of an application view or an item.
  ViewManager();
  ~ViewManager();
  ViewManager(const ViewManager&) = delete;
  ViewManager& operator=(const ViewManager&) = delete;

  // The hint variable loaded (see GetVariable).
  void LoadHint(ViewProcessContext& context);

 public:
  // ---- setup
  // The node's 32-bit option word (bits 0, 1 and 4 are read).
  std::uint32_t option_word = 0;
};
