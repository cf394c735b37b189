/*
 * Answers what controls ask of their node by combining the node's own lists with the request's
 * context. The hint and state are read lazily: a status of S_FALSE marks a cache as unloaded, and
 * ResetPosition restores that mark along with clearing the position slots. Branch writing shares
 * one open-branch slot, so each branch has to be ended by DetachControl before the next can start.
 * The remaining methods read or write through borrowed position pointers, or do nothing and report
 * success.
 */
#include "viewtree/tree/viewmanager.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/templatebranch.h"
#include "viewtree/tree/branchnamematch.h"
#include "viewtree/tree/templatebranchwriter.h"

#include <string_view>
#include <utility>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// A text as a string value; blank when empty.
CJuxValue StringOrBlank(std::string_view text) {
  if (text.empty()) return CJuxValue();
  return JuxLib::CJuxString::FromAnsiStr(AnsiStr(text));
}

// The text of a mode argument; empty for none.
std::string_view ModeText(const char* mode) { return mode != nullptr ? mode : ""; }

// The kind of the default branch for `mode`.
std::int32_t DefaultBranchKind(std::string_view mode) {
  // Both kinds lie above 5000, the limit up to which ComputeTargets passes a link text on.
  if (mode == "c") return 5001;
  if (mode == "!") return 5002;
  return 0;
}

}  // namespace

// Marks both caches as unloaded, so the first use of each goes to the context.
ViewManager::ViewManager() { ResetPosition(); }

// Both tests count: a failed read is cached as a status too, but with another code, and is
// therefore treated as loaded.
bool ViewManager::IsNotLoaded(const CJuxValue& cache) {
  return cache.GetTag() == JuxLib::JuxTag::kStatus && cache.GetResult() == S_FALSE;
}

ViewManager::~ViewManager() = default;

// The open branch and its flags are not part of the position and survive this call; only
// DetachControl clears them.
void ViewManager::ResetPosition() {
  SetStatusValue(hint, S_FALSE);
  SetStatusValue(state, S_FALSE);
  value_slot = nullptr;
  index_slot = nullptr;
  context_value = nullptr;
  posted_fields = nullptr;
  fields_read = nullptr;
}

// ---- Properties

HRESULT ViewManager::GetProperty(ViewProcessContext*, std::int32_t id, CJuxValue* value) {
  // The lookup comes before the pointer check, so a missing property answers S_FALSE even when
  // `value` is null.
  const ItemProperty* entry = FindProperty(properties, id);
  if (entry == nullptr) return S_FALSE;
  if (value == nullptr) return E_POINTER;
  *value = StringOrBlank(entry->text.View());
  return S_OK;
}

// Unlike GetProperty, a missing entry is not reported, so the caller must preset `value` to tell
// the cases apart.
HRESULT ViewManager::GetPropertyFlag(ViewProcessContext*, std::int32_t id, CJuxValue* value) {
  const ItemProperty* entry = FindProperty(properties, id);
  if (entry != nullptr && value != nullptr) *value = JuxLib::CJuxBoolean::FromBool(entry->flag);
  return S_OK;
}

// ---- Template branches

HRESULT ViewManager::WriteBranch(ViewProcessContext* context, const CJuxValue& pattern,
                                 std::int32_t argument1, const CJuxValue& argument2,
                                 const CJuxValue& argument3, const CJuxValue& argument4,
                                 const CJuxValue& argument5, const CJuxValue& argument6,
                                 const char* mode, std::uint32_t last) {
  if (context == nullptr) return E_POINTER;
  // Holds the addresses of the caller's values, not copies, so it must not be used beyond this
  // call.
  BranchArguments arguments{argument1, &argument2, &argument3, &argument4, &argument5, &argument6};
  const char* request_chars = JuxLib::CJuxString::GetChars(pattern);
  const std::string_view request = request_chars != nullptr ? request_chars : "";

  const TemplateBranchEntry* deferred = nullptr;
  bool matched = false;
  auto* name = branch_names.GetHead();
  // Names and entries are walked in step because they pair up by position; the walk ends with the
  // shorter list.
  for (auto* node = branch_entries.GetHead(); node != nullptr && name != nullptr;
       node = node->next, name = name->next) {
    const TemplateBranchEntry& entry = *node->element;
    if (!entry.is_template_branch) continue;
    if (!BranchNameMatches(name->element.View(), request)) continue;
    matched = true;
    if ((entry.flags & TemplateBranchEntry::kDeferred) != 0) {
      // Only the first deferred entry is written, after the others.
      if (deferred == nullptr) deferred = &entry;
      continue;
    }
    HRESULT hr = WriteTemplateBranch(*this, *context, *entry.branch, entry.text.GetChars(),
                                     arguments, mode, true, true);
    if (FAILED(hr)) return hr;
    // WriteTemplateBranch refuses to start while the scope holds an open branch, so without this
    // the next match would fail as nested.
    hr = DetachControl(context);
    if (FAILED(hr)) return hr;
  }

  // The deferred and the default branch stay open: the control writes
  // what they wrap and ends them with DetachControl.
  if (deferred != nullptr) {
    // Without these two the branch keeps its own caption and description even when they are empty,
    // whereas the branches written in the loop fall back to the caller's texts.
    arguments.fourth = nullptr;
    arguments.fifth = nullptr;
    return WriteTemplateBranch(*this, *context, *deferred->branch, deferred->text.GetChars(),
                               arguments, mode, true, true);
  }
  // Every match was already ended in the loop, so the scope holds no open branch here.
  if (matched) return S_OK;
  // No entry matched, so a branch is made up from the mode: "c" gives kind 5001, "!" gives 5002,
  // an empty mode gives kind 0 with the default flag, and any other text gives kind 0 and serves
  // as the target itself.
  TemplateText branch;
  branch.kind = DefaultBranchKind(ModeText(mode));
  if (ModeText(mode).empty()) branch.flags = TemplateText::kDefaultFlag;
  branch.key_modifiers = static_cast<std::int32_t>(last);
  return WriteTemplateBranch(*this, *context, branch, "", arguments, mode, true, true);
}

HRESULT ViewManager::DetachControl(ViewProcessContext*) {
  if (open_branch == nullptr) return S_OK;
  // The slot is emptied before EndBranch runs, so the scope is free again even if that call fails,
  // and a second DetachControl finds nothing to end.
  ITemplateBranch* branch = std::exchange(open_branch, nullptr);
  const std::uint32_t flags = std::exchange(open_flags, 0);
  return branch->EndBranch(flags, 0, 0);
}

// ---- The hint variable and the state

void ViewManager::LoadHint(ViewProcessContext& context) {
  if (!IsNotLoaded(hint)) return;
  const AnsiStr name = identifier_path.ConcatCStr("_hint");
  // The read goes straight into the cache. A failure code then replaces the hint as a status,
  // which counts as loaded, so the read is not tried again until ResetPosition.
  const HRESULT hr = context.GetVariable(name.GetChars(), &hint);
  // S_FALSE leaves the cache unloaded: the next use reads again.
  if (hr != hint.GetResult()) SetStatusValue(hint, hr);
}

HRESULT ViewManager::GetVariable(ViewProcessContext* context, CJuxValue* value) {
  if (context == nullptr || value == nullptr) return E_POINTER;
  // A failed read is not returned as an error: the caller gets S_OK and finds the failure status
  // in `value`.
  LoadHint(*context);
  *value = hint;
  return S_OK;
}

HRESULT ViewManager::SetVariable(ViewProcessContext* context, const CJuxValue& value) {
  if (context == nullptr) return E_POINTER;
  LoadHint(*context);
  // Any value but an S_FALSE status also marks the cache as loaded, so later reads return it
  // without asking the context.
  hint = value;
  return S_OK;
}

HRESULT ViewManager::SetVariableWithHint(ViewProcessContext* context, const CJuxValue& value,
                                         std::uint8_t store) {
  // The cache is changed first, so it already holds the new value if setting the context's
  // variable then fails.
  if (HRESULT hr = SetVariable(context, value); FAILED(hr)) return hr;
  if (store != 0)
    return context->SetVariable(identifier_path.ConcatCStr("_hint").GetChars(), value);
  return S_OK;
}

HRESULT ViewManager::GetState(ViewProcessContext* context, CJuxValue* out) {
  if (context == nullptr || out == nullptr) return E_POINTER;
  if (IsNotLoaded(state)) {
    JuxLib::CJuxDictionary dictionary;
    const HRESULT hr = context->GetStateDictionary(identifier_path.View(), definition, &dictionary);
    state = dictionary;
    // A code that differs from the stored value's own result replaces the dictionary: a failure is
    // cached and returned with S_OK, while S_FALSE leaves the state unloaded and the next call
    // reads again.
    if (hr != state.GetResult()) SetStatusValue(state, hr);
  }
  *out = state;
  return S_OK;
}

// ---- Values

HRESULT ViewManager::GetValue(ViewProcessContext* context, CJuxValue* value) {
  if (context == nullptr || value == nullptr) return E_POINTER;
  *value = value_slot != nullptr ? *value_slot : context->object;
  return S_OK;
}

HRESULT ViewManager::SetValue(ViewProcessContext*, const CJuxValue& value) {
  // GetValue can fall back to the context's object, but a write has no such fallback and needs a
  // positioned scope.
  if (value_slot == nullptr) return E_UNEXPECTED;
  *value_slot = value;
  return S_OK;
}

HRESULT ViewManager::GetContextValue(ViewProcessContext*, CJuxValue* value) {
  // A missing context value is not reported, so a caller has to preset `value` to notice it.
  if (context_value != nullptr && value != nullptr) *value = *context_value;
  return S_OK;
}

HRESULT ViewManager::GetAttributePath(ViewProcessContext*, CJuxValueArray*, CJuxValueArray*) {
  return S_OK;
}

// ---- Posted fields

HRESULT ViewManager::GetVariables(ViewProcessContext*, CJuxValueArray* values,
                                  CJuxValueArray* names, std::uint8_t use_first) {
  // Tested before the output pointers, so null arrays are accepted when there are no posted
  // fields.
  if (posted_fields == nullptr) return S_OK;
  if (values == nullptr || names == nullptr) return E_POINTER;
  PostedFieldList& fields = *posted_fields;
  // The cursors live in the shared lists and keep their place from an earlier walk, so all three
  // are rewound together. Another walk over the same lists must not start inside this one.
  fields.names.SetCursor(nullptr);
  fields.first_texts.SetCursor(nullptr);
  fields.second_texts.SetCursor(nullptr);
  while (
      WytGuiBase::ParallelListCursor::Next(fields.names, fields.first_texts, fields.second_texts)) {
    const AnsiStr& text = use_first != 0 ? fields.first_texts.GetCursor()->element
                                         : fields.second_texts.GetCursor()->element;
    // Each field appends one value and one name, which keeps the two arrays aligned by index; an
    // empty text is appended as a blank, not skipped.
    if (HRESULT hr = values->Append(StringOrBlank(text.View())); FAILED(hr)) return hr;
    if (HRESULT hr = names->Append(StringOrBlank(fields.GetCurrentName())); FAILED(hr)) return hr;
  }
  // Set only after the whole walk, so a failed append leaves the fields unmarked, though entries
  // appended before it remain in the arrays.
  if (fields_read != nullptr) *fields_read = 1;
  return S_OK;
}

HRESULT ViewManager::GetVariableValues(ViewProcessContext* context, CJuxValueArray* values,
                                       CJuxValueArray* names) {
  // The 0 selects the second texts.
  return GetVariables(context, values, names, 0);
}

// ---- Slots a view manager leaves empty

HRESULT ViewManager::ValidateValue(ViewProcessContext*, const CJuxValue&, std::int32_t) {
  return S_OK;
}

// Succeeds without touching the output, so the caller sees whatever it held before.
HRESULT ViewManager::GetSelection(ViewProcessContext*, CJuxValue*) { return S_OK; }

HRESULT ViewManager::SetSelection(ViewProcessContext*, const CJuxValue&, std::int32_t) {
  return S_OK;
}
