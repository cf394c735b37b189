/*
 * Answers the questions the view scopes ask of one item in the page tree. Values, the context
 * value and the attribute path are resolved by climbing the `parent` chain, with ViewManager as
 * the last resort for the first two. Selections, and a path flagged as stored, live in context
 * variables whose names start with `identifier_path`, so that path must be set before they are
 * used. The value setting is computed on first request and kept in `value_setting` until its
 * status is reset.
 */
#include "viewtree/item/item.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/itemstate.h"
#include "viewtree/scopes/objecttreenode.h"
#include "viewtree/scopes/requestvariables.h"
#include "viewtree/tree/page.h"

#include <string>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

Item::Item(std::int32_t construction_kind, std::int32_t item_mode)
    : construction_kind(construction_kind), item_mode(item_mode) {
  // Status S_FALSE means "not computed yet", which differs from a computed but empty setting,
  // whose status GetProperty turns to S_OK.
  SetStatusValue(value_setting, S_FALSE);
  SetStatusValue(fixed_value, S_FALSE);
}

Item::~Item() {
  // Deleted in the destructor body, so the item's other members still exist while the children and
  // pages are destroyed.
  children.DeleteOwned();
  pages.DeleteOwned();
}

// ---- Properties

HRESULT Item::GetProperty(ViewProcessContext* context, std::int32_t id, CJuxValue* value) {
  switch (id) {
    case 3:
      if (value == nullptr) return E_POINTER;
      *value = JuxLib::CJuxString::FromAnsiStr(identifier_path);
      return S_OK;
    case 18:
      // The answer is the result code alone and `value` is not written, so it may be null here.
      // S_FALSE passes SUCCEEDED, so callers must compare with S_OK.
      return property18 ? S_OK : S_FALSE;
    case 60:
      if (context == nullptr || value == nullptr) return E_POINTER;
      if (IsNotLoaded(value_setting)) {
        ValueItemState setting;
        if (const HRESULT hr =
                EvaluateItemValueSetting(setting, *context, *this, CJuxValue(), false);
            FAILED(hr)) {
          // Leaves `value_setting` not loaded, so the next request evaluates it again.
          return hr;
        }
        if (setting.found) {
          value_setting =
              JuxLib::HasValue(setting.customised_value) ? setting.customised_value : setting.value;
        }
        ClearAttributePathVariables(setting.guard);
        // Computed, even when empty: evaluated once per preparation.
        if (IsNotLoaded(value_setting)) SetStatusValue(value_setting, S_OK);
      }
      *value = value_setting;
      return S_OK;
    default:
      break;
  }
  const HRESULT hr = settings.QueryProperty(id, value);
  // S_FALSE counts as an answer too; any other result, failures included, is dropped and the
  // property list is asked.
  if (hr == S_OK || hr == S_FALSE) return hr;
  return ViewManager::GetProperty(context, id, value);
}

// ---- Values: the own slot, else the parent's

HRESULT Item::GetValue(ViewProcessContext* context, CJuxValue* value) {
  if (value_slot == nullptr && parent != nullptr) return parent->GetValue(context, value);
  return ViewManager::GetValue(context, value);
}

HRESULT Item::SetValue(ViewProcessContext* context, const CJuxValue& value) {
  if (value_slot == nullptr && parent != nullptr) return parent->SetValue(context, value);
  return ViewManager::SetValue(context, value);
}

HRESULT Item::GetContextValue(ViewProcessContext* context, CJuxValue* value) {
  // Tests `context_value`, not `value_slot`: an item can hold its own value and still take the
  // context value from an ancestor.
  if (context_value == nullptr && parent != nullptr) {
    return parent->GetContextValue(context, value);
  }
  return ViewManager::GetContextValue(context, value);
}

// ---- Attribute path

namespace {

// The 64-bit operand is needed because shifting a plain int by 62 is undefined.
constexpr std::uint64_t kStoredAttributePath = std::uint64_t{1} << 62;

// Appends the values of the scope variable `name` to `list`; whether it
// held any.
bool AppendScopeVariable(const ViewProcessContext& context, const AnsiStr& name,
                         CJuxValueArray& list) {
  CJuxValue stored;
  if (FAILED(context.GetVariable(name.GetChars(), &stored))) return false;
  const std::uint32_t count = stored.GetValueCount();
  if (count == 0) return false;
  // A single value is appended whole; an array is flattened, so the list gains its elements and
  // not a nested array.
  if (!stored.IsArray()) return SUCCEEDED(list.Append(stored));
  const CJuxValue* values = CJuxValueArray::GetData(stored);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (FAILED(list.Append(values[i]))) return false;
  }
  return true;
}

}  // namespace

HRESULT Item::GetAttributePath(ViewProcessContext* context, CJuxValueArray* definitions,
                               CJuxValueArray* indices) {
  if (context == nullptr || definitions == nullptr || indices == nullptr) return E_POINTER;
  if ((stored_flags & kStoredAttributePath) != 0) {
    const bool stored_definitions = AppendScopeVariable(
        *context, identifier_path.ConcatCStr("_attrpathattrdefs"), *definitions);
    const bool stored_indices =
        AppendScopeVariable(*context, identifier_path.ConcatCStr("_attrpathindices"), *indices);
    if (stored_definitions || stored_indices) return S_OK;
  }
  // The outermost item comes first.
  HRESULT result = S_OK;
  // The parent's result is kept, not checked: own definitions are appended whatever it was, and it
  // is answered at the end.
  if (parent != nullptr) result = parent->GetAttributePath(context, definitions, indices);
  const CJuxValueArray& own = attribute_path.definitions;
  const std::uint32_t count = own.GetCount();
  if (count == 0) return result;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (const HRESULT hr = definitions->Append(own[i]); FAILED(hr)) return hr;
    // With three definitions and a row index of 4 the indices are 0, 0, 4; without an index slot
    // the last is 0 as well. One index per definition keeps both lists aligned.
    const std::int64_t index =
        i + 1 < count ? 0 : (index_slot != nullptr ? static_cast<std::int64_t>(*index_slot) : 0);
    if (const HRESULT hr = indices->Append(JuxLib::CJuxInteger::FromInt64(index)); FAILED(hr)) {
      return hr;
    }
  }
  return result;
}

// ---- Selection: the scope variables "<prefix>_selection" and
// "<prefix>_selectioncolumn"

HRESULT Item::GetSelection(ViewProcessContext* context, CJuxValue* selection) {
  if (context == nullptr || selection == nullptr) return E_POINTER;
  const std::string name = std::string(identifier_path.View()) + "_selection";
  return context->GetVariable(name.c_str(), selection);
}

HRESULT Item::SetSelection(ViewProcessContext* context, const CJuxValue& selection,
                           std::int32_t clear_column) {
  if (context == nullptr) return E_POINTER;
  const std::string prefix(identifier_path.View());
  // Handled first, so a failure here leaves the selection as it was.
  if (clear_column != 0) {
    const HRESULT hr = TakeRequestEntry(*context, (prefix + "_selectioncolumn").c_str());
    if (FAILED(hr)) return hr;
  }
  const std::string name = prefix + "_selection";
  // An empty selection is never stored as a variable; its entry goes through TakeRequestEntry
  // instead.
  if (selection.GetValueCount() == 0) return TakeRequestEntry(*context, name.c_str());
  return context->SetVariable(name.c_str(), selection, JuxLib::CJuxObject(), true, true);
}
