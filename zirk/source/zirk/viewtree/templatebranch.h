// TemplateBranch: one clickable action a view offers next to its data, set
// up from a branch definition aggregate or an application object; and the
// template-branch entries of a view node, under whose names a control asks
// for the branches it writes (IEngineViewScope::WriteBranch).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "language/texts/htmltemplate.h"
#include "viewtree/explanations/explanationset.h"
#include "viewtree/setup/templatetext.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>

struct AccessKeys;
struct ViewProcessContext;

struct TemplateBranch : WytGuiBase::ParticleAllocator {
  TemplateBranch() = default;
  TemplateBranch(const TemplateBranch&) = delete;
  TemplateBranch& operator=(const TemplateBranch&) = delete;

  // Sets the record up from the branch `definition` (an aggregate of
  // JUX.1.1001.1.32441) under the branch id `id`: texts, options, the
  // condition, targets with their explanations (collected for
  // `entry_object` under `help_roots`, their aggregates made with
  // `context_value`), caption markers ("<<<" flag 0x1, ">>>" 0x2, "[]"
  // 0x4), the parsed templates, the icon, the key combination and the
  // access key from `keys`; the branch stays shown when it has something to
  // show or a target carries a branch text. The first failure of targets,
  // explanations and templates; the steps after a target failure still
  // run. (viewtree/branches/branchdefinition.cpp)
  [[nodiscard]] HRESULT ApplyDefinition(ViewProcessContext& context,
                                        const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxValue& context_value,
                                        const JuxLib::CJuxValue& definition, std::int32_t id,
                                        AccessKeys& keys, const JuxLib::CJuxValue& entry_object,
                                        const JuxLib::CJuxValue& help_roots);

  // Makes the record the branch of `application` (kind 5013) that an
  // application entry offers: its `expression` (shared when parsed), its
  // `icon` (none: the application's object icon) and `name` as the caption
  // (empty: the application's caption; no caption when `icon_only` and
  // there is an icon). Application branches get no access key.
  // (viewtree/setup/applicationbranches.cpp)
  [[nodiscard]] HRESULT ApplyApplication(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& application,
                                         const JuxLib::CJuxExpression& expression,
                                         const JuxLib::CJuxObject& icon,
                                         const WytGuiBase::AnsiStr& name, bool icon_only);

  // ---- Targets (JUX.1.1001.1.32423): empty for application branches
  JuxLib::CJuxValueArray targets;
  std::uint32_t target_count = 0;
  // The branch definition aggregate.
  JuxLib::CJuxValue definition;
  // The part handed to the branch writer.
  TemplateText text;
  // JUX.1.1001.1.32416.
  WytGuiBase::AnsiStr name;

  // ---- Condition
  WytGuiBase::AnsiStr condition_text;
  bool has_condition = false;
  bool uses_row_value = false;
  JuxLib::CJuxExpression condition;
  // The state when no condition decides, and whether the branch is shown.
  bool default_state = true;
  bool shown = true;
  // The object a "zirkoptbranch" condition names; 1 for "true ||".
  JuxLib::CJuxValue branch_option;
  bool branch_option_sense = false;

  // ---- Options of the definition (JUX.1.1001.1.32425)
  bool option1 = false;
  bool option15 = false;
  bool display_kind8 = false;
  bool boolean_option = false;
  bool option3 = false;
  bool option5 = false;
  bool option6 = false;
  bool option22 = false;
  bool option7 = false;
  bool option16 = false;
  bool option20 = false;

  // ---- Texts
  HtmlTemplate caption_template;
  HtmlTemplate description_template;
  HtmlTemplate display_template;
  // JUX.1.1001.1.32532.
  WytGuiBase::AnsiStr template_text;
  ExplanationSet explanations;
};

// A template-branch entry of a view node: the branch record it writes, the
// text handed with it and the bits that decide how it is written.
struct TemplateBranchEntry : WytGuiBase::ParticleAllocator {
  // Flag bit of `flags`: the entry is deferred and written last.
  static constexpr std::uint32_t kDeferred = 0x4;

  // The record written; not owned.
  TemplateText* branch = nullptr;
  // The text handed with it (the link text); empty when none.
  WytGuiBase::AnsiStr text;
  std::uint32_t flags = 0;
  // Only entries marked as template branches are written by WriteBranch.
  bool is_template_branch = false;
  // The branch expression of an application branch (kind 5013) and its
  // result (EvaluateControlCondition).
  JuxLib::CJuxExpression expression;
  bool result = true;

  // ---- evaluation
  // Some target of the entry's branch carries a JUX.1.1001.1.32433 value
  // (HasTargetText): a page holding the entry has something to show.
  bool has_target_text = false;

  // ---- setup
  // The targets of the branch's definition: the items the entry applies to
  // and the names it is written under there (IsBranchEntryApplicable).
  JuxLib::CJuxValueArray targets;
  std::uint32_t target_count = 0;
  // An item it applies to keeps it as its own entry; and it goes to the
  // parent-entry list of such an item.
  bool own = false;
  bool for_parent = false;
};

// Reads the targets of the branch `definition` (an aggregate) into `entry`
// and notes whether one carries a branch name; the status of the target
// list (LoadBranchTargets). (viewtree/setup/templatebranchentry.cpp)
[[nodiscard]] HRESULT LoadTemplateBranchEntry(TemplateBranchEntry& entry,
                                              const JuxLib::CJuxValue& definition);
