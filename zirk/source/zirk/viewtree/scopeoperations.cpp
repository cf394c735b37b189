/*
 * Keeps small pieces of request and item state: the index path with its search for a target item,
 * the zoom value, combined texts, and an item's access and preparation state.
 */
#include "viewtree/scopeoperations.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/item.h"
#include "viewtree/templatetext.h"

#include <utility>

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

HRESULT PushPathIndex(ViewProcessContext& context, std::uint32_t depth, std::uint32_t index,
                      const Item* item) {
  // Checked before anything is written, so a refused push leaves the path as it was.
  if (depth >= kMaxPathDepth) return E_FAIL;
  context.index_entries[depth] = index;
  // Cuts deeper levels: a push at depth 2 onto five levels leaves three.
  context.index_count = depth + 1;
  if (item != nullptr && !context.target_identifier.empty() && !context.target_found &&
      item->identifier_path.View() == context.target_identifier) {
    context.target_found = true;
    context.found_target_path =
        FormatIndexEntries(context.index_entries.data(), context.index_count, 0).View();
  }
  return S_OK;
}

AnsiStr TemplateText::GetCombined(bool combine) const {
  if (!combine || description.IsEmpty()) return caption;
  if (caption.IsEmpty()) return description;
  AnsiStr combined = caption.ConcatChar(' ');
  combined.AppendAnsiStr(description);
  return combined;
}

void ViewProcessContext::MoveZoomValueIn(CJuxValue& value) {
  // Without this the value would be unset right after its move onto itself.
  if (&value == &zoom_value) return;
  zoom_value = std::move(value);
  value = CJuxValue::Unset();
}

HRESULT Item::UpdateAccessState(ViewProcessContext&, const JuxLib::CJuxTransaction&) {
  settings.access_state = candidate;
  return S_OK;
}

HRESULT Item::PrepareItem(ViewProcessContext& context, bool force) {
  if (!active || excluded) return S_OK;
  // One preparation per request is enough unless `force` asks for another.
  if (!force && prepared_serial == context.request_serial) return S_OK;
  prepared_serial = context.request_serial;
  // The value setting is computed again in this preparation.
  SetStatusValue(value_setting, S_FALSE);
  return S_OK;
}
