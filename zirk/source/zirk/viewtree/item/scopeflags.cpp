/*
 * Builds the 64-bit flag word of a view scope by OR-ing bits together; no step clears a bit that
 * an earlier one set. The base method starts from the stored bits and those of the settings, then
 * adds the bits that depend on the request. The item's method runs the base first and adds the
 * bits of its own state. Without a context both stop after the stored and settings bits.
 */
#include "language/expressions/parsedexpression.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/viewmanager.h"

namespace {

// The one is 64 bits wide before the shift, since most bits used here lie above 31 and would not
// fit an int. `n` must stay within 0 to 63; ScopeBit(5) is 32.
constexpr std::uint64_t ScopeBit(int n) { return std::uint64_t{1} << n; }

// The request-dependent bits of a scope.
std::uint64_t RequestBits(const ViewManager& scope, ViewProcessContext& context) {
  const ItemSettings& settings = scope.settings;
  const CZIRKControl* control = context.control;
  const bool pt = IsPtRequest(context);
  const bool prefixed = IsControlIdPrefixed(context);
  std::uint64_t flags = 0;
  // Two independent ways to bit 60: a help control whose settings answer 38, or a pt request on a
  // scope with a non-empty value list. The null test must come first, as a request may have no
  // control.
  if ((control != nullptr && control->IsHelp() && settings.Answer(38)) ||
      (pt && scope.value_list.GetCount() > 0)) {
    flags |= ScopeBit(60);
  }
  if (pt) flags |= ScopeBit(46);
  if (settings.Answer(62) && control != nullptr && control->IsSpFlag() &&
      context.caller_values[1].GetValueCount() == 0) {
    flags |= ScopeBit(42);
  }
  if (context.sixth_flag) flags |= ScopeBit(50);
  if (IsPageOrControlIdPrefixed(context)) flags |= ScopeBit(57);
  if (prefixed) flags |= ScopeBit(61);
  // An entry for property 44 decides by its own flag, and only a missing entry falls back on
  // IsEnabled. An entry with a false flag therefore keeps bit 34 off even in enabled settings.
  const ItemProperty* property44 = settings.Get(44);
  const bool option44 = property44 != nullptr ? property44->flag : settings.IsEnabled();
  if (option44 && !pt) flags |= ScopeBit(34);
  return flags;
}

// A column child whose column value is a non-zero integer keeps bit 15 off.
bool HasActiveColumnWithValue(const Item& item) {
  // Looks at direct children only and stops at the first match; inactive columns don't count.
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    const Item& child = *node->element;
    if (child.active && child.construction_kind == Item::kColumnKind &&
        child.value.ToInteger() != 0) {
      return true;
    }
  }
  return false;
}

// The bits of the item itself and of how it is written.
std::uint64_t ItemBits(const Item& item, const ViewProcessContext& context) {
  const bool prefixed = IsControlIdPrefixed(context);
  const bool has_children = item.children.GetCount() > 0;
  std::uint64_t flags = 0;
  if (item.list_entry) flags |= ScopeBit(1);
  if (item.leaf_container && !has_children) flags |= ScopeBit(51);
  if (item.zoom) flags |= ScopeBit(58);
  // Bit 40 and the writable test exclude each other, but the zoom target below can still add bit
  // 59, so one word may hold both 40 and 59.
  if (IsPageOrControlIdPrefixed(context)) {
    flags |= ScopeBit(40);
  } else if (item.IsWritable() && context.zoom_row == nullptr) {
    flags |= ScopeBit(59);
  }
  if (JuxLib::HasValue(context.zoom_target)) flags |= ScopeBit(59);
  if (item.list_entry || (item.complex && (item.settings.base4 || prefixed))) flags |= ScopeBit(53);
  if (item.complex) flags |= ScopeBit(5);
  if (context.zoom_row != nullptr) flags |= ScopeBit(44);
  if (context.sixth_flag) flags |= ScopeBit(50);
  // The children are walked only when the settings answer 22.
  if (item.settings.Answer(22) && !HasActiveColumnWithValue(item)) flags |= ScopeBit(15);
  if (item.marked_child && !item.marker_suppression) flags |= ScopeBit(63);
  if (item.settings.IsEnabled() && IsParsed(item.branch_expression) &&
      item.construction_kind != Item::kEditKind) {
    flags |= ScopeBit(54);
  }
  return flags;
}

}  // namespace

HRESULT ViewManager::GetFlags(ViewProcessContext* context, std::uint64_t* flags) {
  // Checked before anything else because the word is written even without a context.
  if (flags == nullptr) return E_POINTER;
  *flags = stored_flags | settings.GetFlagBits();
  if (context != nullptr) *flags |= RequestBits(*this, *context);
  return S_OK;
}

HRESULT Item::GetFlags(ViewProcessContext* context, std::uint64_t* flags) {
  const HRESULT hr = ViewManager::GetFlags(context, flags);
  // The status is tested first: after E_POINTER `flags` is null and must not be written through.
  if (SUCCEEDED(hr) && context != nullptr) *flags |= ItemBits(*this, *context);
  return hr;
}
